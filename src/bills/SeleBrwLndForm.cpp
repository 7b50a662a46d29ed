/*
 * A single base, parameterised by caption, amount title and loan table, serves both the borrowing
 * and the lending selection dialog. It lays out the shared bill columns plus amount, open amount
 * and term. Its LoadCandidates takes the Candidates section of one SQL resource, fills "##Loan"
 * with the table and hands it to LoadPartyCandidates, which fills "##Party".
 */
#include "SeleBrwLndForm.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "SqlText.h"

namespace {

const QString kSqlFile = QStringLiteral(":/sql/bills/SeleBrwLndForm.sql");

} // namespace

TSeleBrwLndBaseForm::TSeleBrwLndBaseForm(const Words& words, QWidget* parent)
    : TSeleSTraderForm(parent)
    , m_words(words)
{
    setWindowTitle(m_words.caption);
}

void TSeleBrwLndBaseForm::SetupSelectColumns()
{
    AddBillColumns();
    // The three numeric columns are right-aligned.
    AddSelectColumn(QStringLiteral("TotalAmt"), m_words.amtTitle, 80)->setAlignment(Qt::AlignRight);
    AddSelectColumn(QStringLiteral("UnusedAmt"), QStringLiteral("未还金额"), 80)->setAlignment(Qt::AlignRight);
    AddSelectColumn(QStringLiteral("AccDays"), QStringLiteral("账期(天)"), 60)->setAlignment(Qt::AlignRight);
}

void TSeleBrwLndBaseForm::LoadCandidates()
{
    // "##Loan" is filled here and "##Party" later, so one statement serves both tables and both
    // kinds of party.
    LoadPartyCandidates(FillPlaceholders(SqlSection(kSqlFile, QStringLiteral("Candidates")),
                            {QStringLiteral("##Loan"), m_words.loanTable}),
        {QStringLiteral("TotalAmt"), QStringLiteral("UnusedAmt")});
}

TSeleBorrowForm::TSeleBorrowForm(QWidget* parent)
    : TSeleBrwLndBaseForm(
        {QStringLiteral("选择借入单"), QStringLiteral("借入金额"), QStringLiteral("M_Borrow")}, parent)
{
    setObjectName(QStringLiteral("SeleBorrowForm"));
}

TSeleLendForm::TSeleLendForm(QWidget* parent)
    : TSeleBrwLndBaseForm({QStringLiteral("选择借出单"), QStringLiteral("借出金额"), QStringLiteral("M_Lend")}, parent)
{
    setObjectName(QStringLiteral("SeleLendForm"));
}
