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
    AddSelectColumn(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 80);
    AddSelectColumn(QStringLiteral("BillCode"), QStringLiteral("单据编号"), 100);
    AddSelectColumn(QStringLiteral("ItemName"), UDNames.Item.isEmpty() ? QStringLiteral("收支明细") : UDNames.Item, 80);
    AddSelectColumn(QStringLiteral("Amt"), m_words.amtTitle, 80);
    AddSelectColumn(QStringLiteral("UnusedAmt"), m_words.unusedTitle, 80);
    AddSelectColumn(QStringLiteral("AccDays"), QStringLiteral("账期(天)"), 60);
}

void TSeleInvoBaseForm::LoadCandidates()
{
    DataSet* master = BillMaster();
    const bool external = !master || !master->field(QStringLiteral("OuterFlag"))
        || master->field(QStringLiteral("OuterFlag"))->asInt() != 0;
    const QString keyField = external ? QStringLiteral("TraderID") : QStringLiteral("EmpID");
    const QVariant key = master ? master->field(keyField)->value() : QVariant();
    DataSet* names = ListData().query(external ? QStringLiteral("qryTrader") : QStringLiteral("qryEmp"));
    ShowCounterparty(external ? QStringLiteral("往来单位") : QStringLiteral("员工"),
        names ? names->lookup(QStringLiteral("KeyID"), key, QStringLiteral("Name")).toString() : QString());
    const QString sql = FillPlaceholders(SqlSection(kSqlFile, QStringLiteral("Candidates")),
        {QStringLiteral("##InvoS"), m_words.linesTable, QStringLiteral("##Invo"), m_words.invoTable,
            QStringLiteral("##Party"), keyField});
    SetCandidateSQL(sql, {key});
    TSeleSTraderForm::LoadCandidates();
    for (const char* name : {"Amt", "UnusedAmt"}) {
        if (Field* f = cdsSelM->field(QString::fromLatin1(name)))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
    }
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
