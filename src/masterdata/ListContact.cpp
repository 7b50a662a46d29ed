/*
 * Contact records with traders, listed and edited. The list window adds a period bar that works on
 * the list's filter set and refreshes the grid when it changes, alongside date, trader, time and
 * text filters. The editor binds a trader lookup and fills the contact person from the chosen
 * trader's Contactor whenever the trader changes. LocateRecord records the loaded trader with a
 * loading flag set, so loading a record alone never rewrites that field. Saving requires a trader,
 * a date and a subject.
 */
#include "ListContact.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "Clock.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "GridUtils.h"
#include "PeriodBar.h"
#include "ListDM.h"
#include "MasterSQL.h"
#include "MWStdFun.h"

TListContactForm::TListContactForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListContactForm"));
    setWindowTitle(QStringLiteral("联系记录"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListContact"), QStringLiteral("List")));
    SetTableName(QStringLiteral("T_Contact"));
}

void TListContactForm::FormCreate()
{
    TListFlatGridForm::FormCreate();
    // Paused contacts are listed too.
    ckbShowAll->hide();
    btnFilter->show();
    // The bar gets its own zero-margin row widget; if Panel1's layout is not a box layout, the
    // widget stays a child of Panel1 but is not inserted into any layout.
    auto* bar = new QWidget(Panel1);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // The period bar is given the list's filter set; each change it makes reruns the query and
    // returns focus to the grid.
    m_dateBar = new TPeriodBar(bar, row, &Filters(), [this] {
        RefreshList();
        DBGridList->setFocus();
    });
    if (auto* top = qobject_cast<QBoxLayout*>(Panel1->layout()))
        top->insertWidget(0, bar);
    // Brings the bar's controls in line with the filter conditions as they stand after creation.
    ShowFilterControls();
}

void TListContactForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    // Base columns first, then the contact columns in display order; each true flag lets its title
    // sort, and the closed column comes last.
    AddGridColumn(DBGridList, QStringLiteral("ContactDate"), QStringLiteral("日期"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("TraderName"), QStringLiteral("联系单位"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("UseTime"), QStringLiteral("用时(小时)"), true, 60);
    AddGridColumn(DBGridList, QStringLiteral("RecontactDate"), QStringLiteral("再联系日期"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("主题"), true, 100);
    AddGridColumn(DBGridList, QStringLiteral("Describe"), QStringLiteral("联系内容"), true, 200);
    AddClosedColumn();
}

void TListContactForm::SetupFilters()
{
    TListFlatGridForm::SetupFilters();
    TModiReport& f = Filters();
    f.AddDateFilter(QStringLiteral("ContactDate"), QStringLiteral("日期"), 0, 0, ftDate, QStringLiteral("ContactDate"));
    // Trader choices come from the shared qryTrader lookup and are matched on TraderID.
    f.AddFilter(QStringLiteral("TraderID"), QStringLiteral("往来单位"), 0, QString(),
        SharedLookup(QStringLiteral("qryTrader")), ftNormList, QStringLiteral("TraderID"));
    f.AddSimpleFilter(QStringLiteral("UseTime"), QStringLiteral("用时(小时)"), 0, ftNumber, QStringLiteral("UseTime"));
    f.AddDateFilter(
        QStringLiteral("RecontactDate"), QStringLiteral("再联系日期"), 0, 0, ftDate, QStringLiteral("RecontactDate"));
    f.AddSimpleFilter(QStringLiteral("Name"), QStringLiteral("主题"), 0, ftString, QStringLiteral("Name"));
    f.AddSimpleFilter(QStringLiteral("Describe"), QStringLiteral("联系内容"), 0, ftString, QStringLiteral("Describe"));
}

void TListContactForm::AddRecord()
{
    OpenEditForNew<TListContactEditForm>();
}

void TListContactForm::EditRecord()
{
    OpenEditForRow<TListContactEditForm>();
}

void TListContactForm::ShowFilterControls()
{
    // m_dateBar stays null until FormCreate builds it, so a call before then does nothing.
    if (m_dateBar)
        m_dateBar->ShowFilterControls();
}

TListContactEditForm::TListContactEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListContactEditForm"));
    setWindowTitle(QStringLiteral("联系记录"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListContact"), QStringLiteral("Edit")));
    SetTableName(QStringLiteral("T_Contact"));

    // The trader lookup is created here but gets its list data set only in FormCreate.
    DBLkupTraderID = new DBLookupCombo(this);
    DBLkupTraderID->setObjectName(QStringLiteral("DBLkupTraderID"));
    DBLkupTraderID->setDataField(QStringLiteral("TraderID"));
    // The code box holds the contact person: contacts have no code.
    LabelCode->setText(QStringLiteral("联系人："));
    DBEditCode->setDataField(QStringLiteral("LinkMan"));
    LabelName->setText(QStringLiteral("主题："));
    DBDateContactDate = new DBDateEdit(this);
    DBDateContactDate->setObjectName(QStringLiteral("DBDateContactDate"));
    DBDateContactDate->setDataField(QStringLiteral("ContactDate"));
    DBEditUseTime = new DBEdit(this);
    DBEditUseTime->setObjectName(QStringLiteral("DBEditUseTime"));
    DBEditUseTime->setDataField(QStringLiteral("UseTime"));
    DBDateRecontactDate = new DBDateEdit(this);
    DBDateRecontactDate->setObjectName(QStringLiteral("DBDateRecontactDate"));
    DBDateRecontactDate->setDataField(QStringLiteral("RecontactDate"));
    DBMemoDescribe = new DBMemo(this);
    DBMemoDescribe->setObjectName(QStringLiteral("DBMemoDescribe"));
    DBMemoDescribe->setDataField(QStringLiteral("Describe"));

    // The trader row goes above the inherited rows at index 0; the other fields are appended after
    // them in order.
    FieldsLayout->insertRow(0, new QLabel(QStringLiteral("联系单位："), this), DBLkupTraderID);
    AddField(new QLabel(QStringLiteral("日期："), this), DBDateContactDate);
    // Use time sits in a margin-free row with a trailing hours label, so the box and its unit
    // share one form row.
    auto* useTime = new QWidget(this);
    auto* useRow = new QHBoxLayout(useTime);
    useRow->setContentsMargins(0, 0, 0, 0);
    useRow->addWidget(DBEditUseTime);
    useRow->addWidget(new QLabel(QStringLiteral("小时"), useTime));
    AddField(new QLabel(QStringLiteral("花费时间："), this), useTime);
    AddField(new QLabel(QStringLiteral("再联系日期："), this), DBDateRecontactDate);
    AddField(new QLabel(QStringLiteral("联系内容："), this), DBMemoDescribe);
}

void TListContactEditForm::FormCreate()
{
    TListFlatEditForm::FormCreate();
    // Every trader, ordered by code.
    m_traders = new DataSet(this);
    m_traders->setConnectionName(QStringLiteral("UserDB"));
    m_traders->setSql(QStringLiteral("select KeyID, Code, Name, Contactor from T_Trader order by Code"));
    BindLookup(DBLkupTraderID, m_traders, true, QStringLiteral("TraderID"));
    // Only a change to TraderID, matched case-insensitively, triggers TraderChosen; other fields
    // and a null field pointer are ignored.
    connect(qryEdit, &DataSet::fieldChanged, this, [this](Field* f) {
        if (f && f->name().compare(QLatin1String("TraderID"), Qt::CaseInsensitive) == 0)
            TraderChosen();
    });
}

void TListContactEditForm::QueryOnNewRecord()
{
    TListFlatEditForm::QueryOnNewRecord();
    // A new contact is dated today, after the base call has set its other defaults.
    qryEdit->field(QStringLiteral("ContactDate"))->setDate(Clock::today());
}

void TListContactEditForm::LocateRecord(int keyID)
{
    // While m_loading is set, field changes raised by loading the record reach TraderChosen but
    // are ignored there.
    m_loading = true;
    TListFlatEditForm::LocateRecord(keyID);
    // The loaded trader becomes the baseline, or a null value when no row is loaded. Example: a
    // contact with trader 7 loads; picking 7 again changes nothing, while picking 9 fills LinkMan
    // from trader 9's Contactor.
    m_trader
        = qryEdit->isActive() && !qryEdit->isEmpty() ? qryEdit->field(QStringLiteral("TraderID"))->value() : QVariant();
    m_loading = false;
}

void TListContactEditForm::TraderChosen()
{
    const QVariant trader = qryEdit->field(QStringLiteral("TraderID"))->value();
    // Returns during loading and when the trader equals the last one seen, so re-selecting the
    // same trader keeps a contact person the user typed.
    if (m_loading || trader == m_trader)
        return;
    m_trader = trader;
    // The Contactor is looked up in the trader list by KeyID and written over any LinkMan already
    // present, after EnsureEditing puts the record into edit state.
    const QVariant contactor = m_traders->lookup(QStringLiteral("KeyID"), trader, QStringLiteral("Contactor"));
    EnsureEditing();
    qryEdit->field(QStringLiteral("LinkMan"))->setValue(contactor);
}

bool TListContactEditForm::CheckRecord()
{
    // Checks run in this order and stop at the first failure: one message is shown, focus moves to
    // that box and the save is refused.
    const struct {
        const char* field;
        QWidget* box;
        QString message;
    } checks[] = {{"TraderID", DBLkupTraderID, QStringLiteral("联系单位不可以为空。")},
        {"ContactDate", DBDateContactDate, QStringLiteral("日期不可以为空。")},
        {"Name", DBEditName, QStringLiteral("主题不可以为空。")}};
    for (const auto& c : checks) {
        Field* f = qryEdit->field(QLatin1String(c.field));
        // A missing field, a null value or text made only of blanks all count as empty; a subject
        // of three spaces, for example, fails with the subject message.
        if (!f || f->isNull() || f->asString().trimmed().isEmpty()) {
            ShowInfo(c.message);
            c.box->setFocus();
            return false;
        }
    }
    return true;
}
