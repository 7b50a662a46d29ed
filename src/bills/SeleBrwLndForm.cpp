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
    AddSelectColumn(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 80);
    AddSelectColumn(QStringLiteral("BillCode"), QStringLiteral("单据编号"), 100);
    AddSelectColumn(QStringLiteral("ItemName"), UDNames.Item.isEmpty() ? QStringLiteral("收支明细") : UDNames.Item, 80);
    AddSelectColumn(QStringLiteral("TotalAmt"), m_words.amtTitle, 80)->setAlignment(Qt::AlignRight);
    AddSelectColumn(QStringLiteral("UnusedAmt"), QStringLiteral("未还金额"), 80)->setAlignment(Qt::AlignRight);
    AddSelectColumn(QStringLiteral("AccDays"), QStringLiteral("账期(天)"), 60)->setAlignment(Qt::AlignRight);
}

void TSeleBrwLndBaseForm::LoadCandidates()
{
    DataSet* master = BillMaster();
    Field* outer = master ? master->field(QStringLiteral("OuterFlag")) : nullptr;
    const bool external = !outer || outer->asInt() != 0;
    const QString keyField = external ? QStringLiteral("TraderID") : QStringLiteral("EmpID");
    const QVariant key = master ? master->field(keyField)->value() : QVariant();
    DataSet* names = ListData().query(external ? QStringLiteral("qryTrader") : QStringLiteral("qryEmp"));
    ShowCounterparty(external ? QStringLiteral("往来单位") : QStringLiteral("员工"),
        names ? names->lookup(QStringLiteral("KeyID"), key, QStringLiteral("Name")).toString() : QString());
    const QString sql = FillPlaceholders(SqlSection(kSqlFile, QStringLiteral("Candidates")),
        {QStringLiteral("##Loan"), m_words.loanTable, QStringLiteral("##Party"), keyField});
    SetCandidateSQL(sql, {key});
    TSeleSTraderForm::LoadCandidates();
    for (const char* name : {"TotalAmt", "UnusedAmt"}) {
        if (Field* f = cdsSelM->field(QString::fromLatin1(name)))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
    }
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
