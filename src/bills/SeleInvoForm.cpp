/*
 * Lists a counterparty's open invoice lines so that a collection or a payment can settle them. The
 * base form does the work, and its two subclasses only hand it different Words. SetupSelectColumns
 * adds the bill columns and three right-aligned columns, and LoadCandidates fills the Candidates
 * query with the table names from the Words.
 */
#include "SeleInvoForm.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "SqlText.h"

namespace {

const QString kSqlFile = QStringLiteral(":/sql/bills/SeleInvoForm.sql");

} // namespace

TSeleInvoBaseForm::TSeleInvoBaseForm(const Words& words, QWidget* parent)
    : TSeleSTraderForm(parent)
    , m_words(words)
{
    setWindowTitle(m_words.caption);
}

void TSeleInvoBaseForm::SetupSelectColumns()
{
    AddBillColumns();
    AddSelectColumn(QStringLiteral("Amt"), m_words.amtTitle, 80)->setAlignment(Qt::AlignRight);
    AddSelectColumn(QStringLiteral("UnusedAmt"), m_words.unusedTitle, 80)->setAlignment(Qt::AlignRight);
    AddSelectColumn(QStringLiteral("AccDays"), QStringLiteral("账期(天)"), 60)->setAlignment(Qt::AlignRight);
}

void TSeleInvoBaseForm::LoadCandidates()
{
    // ##InvoS becomes the lines table and ##Invo the invoice table, e.g. M_RInvoS and M_RInvo for
    // a collection; the Amt and UnusedAmt field names are handed on with the query.
    LoadPartyCandidates(
        FillPlaceholders(SqlSection(kSqlFile, QStringLiteral("Candidates")),
            {QStringLiteral("##InvoS"), m_words.linesTable, QStringLiteral("##Invo"), m_words.invoTable}),
        {QStringLiteral("Amt"), QStringLiteral("UnusedAmt")});
}

TSeleRInvoForm::TSeleRInvoForm(QWidget* parent)
    : TSeleInvoBaseForm({QStringLiteral("选择收入单"), QStringLiteral("收入金额"), QStringLiteral("未收金额"),
                            QStringLiteral("M_RInvo"), QStringLiteral("M_RInvoS")},
        parent)
{
    setObjectName(QStringLiteral("SeleRInvoForm"));
}

TSelePInvoForm::TSelePInvoForm(QWidget* parent)
    : TSeleInvoBaseForm({QStringLiteral("选择支出单"), QStringLiteral("支出金额"), QStringLiteral("未付金额"),
                            QStringLiteral("M_PInvo"), QStringLiteral("M_PInvoS")},
        parent)
{
    setObjectName(QStringLiteral("SelePInvoForm"));
}
