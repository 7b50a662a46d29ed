/*
 * A list window whose rows TFundView computes into qryList instead of reading them by query. A
 * deadline picker and two check boxes make up the settings; they are loaded in FormCreate and
 * saved on close. Refresh and LoadList always recompute. Focusing the grid recomputes only when
 * the settings differ from those of the last computation, so coming back to the grid after
 * changing a box brings the rows up to date. Editing or double-clicking a row opens its bill by
 * type.
 */
#include "ListFundView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "DBControls.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "MWFundPub.h"
#include "MWStdFun.h"
#include "Waiting.h"

TListFundViewForm::TListFundViewForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListFundViewForm"));
    setWindowTitle(QStringLiteral("资金展望"));
}

void TListFundViewForm::FormCreate()
{
    // The rows are computed here, not read by a statement.
    TFundView::DefineFields(*qryList);
    // The fields are defined before the base set-up, so qryList already has them when that set-up
    // runs.
    TListFlatGridForm::FormCreate();

    // Sorting, add, edit, delete, refresh, show-all and filter controls are hidden; null entries
    // are skipped.
    for (QWidget* w : std::initializer_list<QWidget*> {
             LabelSortBy, cmbSortColumn, rgSortType, btnNew, btnEdit, btnDelete, btnRefresh, ckbShowAll, btnFilter})
        if (w)
            w->hide();

    LabelDeadline = new QLabel(QStringLiteral("展望日期："), Panel1);
    DatePickerDeadline = new QDateEdit(Panel1);
    DatePickerDeadline->setObjectName(QStringLiteral("DatePickerDeadline"));
    DatePickerDeadline->setCalendarPopup(true);
    DatePickerDeadline->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    TakeTypedWholeDates(DatePickerDeadline, QStringLiteral("展望日期"));
    m_btnRefresh = new QPushButton(QStringLiteral("刷新(&R)"), Panel1);
    m_btnRefresh->setObjectName(QStringLiteral("m_btnRefresh"));
    // Label, picker and button go to the front of Panel1's row in that order, but only when its
    // layout is a box layout; the check boxes go to the front of Panel2 in the same way.
    if (auto* top = qobject_cast<QBoxLayout*>(Panel1->layout())) {
        top->insertWidget(0, LabelDeadline);
        top->insertWidget(1, DatePickerDeadline);
        top->insertWidget(2, m_btnRefresh);
    }
    ckbIncludeUnaudi = new QCheckBox(QStringLiteral("包含未审核单据"), Panel2);
    ckbIncludeUnaudi->setObjectName(QStringLiteral("ckbIncludeUnaudi"));
    ckbIncludeDueBill = new QCheckBox(QStringLiteral("包含根据定期交易预期要发生的业务"), Panel2);
    ckbIncludeDueBill->setObjectName(QStringLiteral("ckbIncludeDueBill"));
    if (auto* bottom = qobject_cast<QBoxLayout*>(Panel2->layout())) {
        bottom->insertWidget(0, ckbIncludeUnaudi);
        bottom->insertWidget(1, ckbIncludeDueBill);
    }

    // The last saved deadline and options are restored before anything is computed.
    const FundViewSettings s = FundViewSettings::Load();
    DatePickerDeadline->setDate(s.deadline);
    ckbIncludeUnaudi->setChecked(s.includeUnaudi);
    ckbIncludeDueBill->setChecked(s.includeDueBill);

    // The button always recomputes, even when the settings have not changed.
    connect(m_btnRefresh, &QPushButton::clicked, this, [this] { compute(false); });
    // Looking at a bill needs no editing right: a double click opens it directly.
    disconnect(DBGridList, &DBGrid::rowDoubleClicked, nullptr, nullptr);
    connect(DBGridList, &DBGrid::rowDoubleClicked, this, [this](int) { OpenCurrentBill(); });
    // The filter catches the grid's focus-in events for eventFilter.
    DBGridList->installEventFilter(this);
}

void TListFundViewForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    // The rows keep their computed order: titles do not sort.
    AddGridColumn(DBGridList, QStringLiteral("DueDate"), QStringLiteral("日期"), false, 60);
    AddGridColumn(DBGridList, QStringLiteral("BillCode"), QStringLiteral("单据编号"), false, 80);
    AddGridColumn(DBGridList, QStringLiteral("BillName"), QStringLiteral("单据名称"), false, 64);
    AddGridColumn(DBGridList, QStringLiteral("TEName"), QStringLiteral("单位、员工"), false, 80);
    AddGridColumn(DBGridList, QStringLiteral("Debit"), QStringLiteral("流入金额"), false, 80);
    AddGridColumn(DBGridList, QStringLiteral("Credit"), QStringLiteral("流出金额"), false, 80);
    AddGridColumn(DBGridList, QStringLiteral("Balance"), QStringLiteral("余额"), false, 80);
    AddGridColumn(DBGridList, QStringLiteral("Remark"), QStringLiteral("备注"), false, 80);
    AddGridColumn(DBGridList, QStringLiteral("Brief"), QStringLiteral("说明"), false, 120);
}

FundViewSettings TListFundViewForm::Settings() const
{
    // A snapshot of the picker and both boxes, compared with the last computed settings and saved
    // on close.
    return {DatePickerDeadline->date(), ckbIncludeUnaudi->isChecked(), ckbIncludeDueBill->isChecked()};
}

void TListFundViewForm::LoadList()
{
    compute(false);
}

void TListFundViewForm::compute(bool onlyWhenChanged)
{
    // Stops without computing when the typed deadline is not taken.
    if (!TakeTypedDateNow(DatePickerDeadline))
        return;
    // With onlyWhenChanged set, an earlier computation with equal settings is kept as it is.
    if (onlyWhenChanged && m_view.computed() && m_view.lastSettings() == Settings())
        return;
    ShowWaiting(QStringLiteral("正在处理中，"), 320, QStringLiteral("请稍候......"));
    const bool ok = m_view.Compute(*qryList, Settings(), LinkData().UserDB());
    // The waiting notice is closed before any error is shown.
    HideWaiting();
    if (!ok)
        ShowError(m_view.lastError());
}

void TListFundViewForm::EditRecord()
{
    OpenCurrentBill();
}

void TListFundViewForm::OpenCurrentBill()
{
    if (!qryList->isActive() || qryList->isEmpty())
        return;
    // Rows with a positive KeyID stand for a bill and open through their BillTypeID.
    const int key = int(qryList->field(QStringLiteral("KeyID"))->asInt());
    if (key > 0) {
        OpenBillByType(int(qryList->field(QStringLiteral("BillTypeID"))->asInt()), key);
        return;
    }
    // A row without a positive key opens nothing; only projected recurring movements explain why,
    // and other such rows stay silent.
    if (qryList->field(QStringLiteral("OBType"))->asInt() == TFundView::kMovement)
        ShowInfo(QStringLiteral("预期的定期交易，尚未制单，不能查看。"));
}

bool TListFundViewForm::eventFilter(QObject* o, QEvent* e)
{
    // Entering the grid recomputes only when the settings have changed; the event then still goes
    // on to the base filter.
    if (o == DBGridList && e->type() == QEvent::FocusIn)
        compute(true);
    return TListFlatGridForm::eventFilter(o, e);
}

void TListFundViewForm::closeEvent(QCloseEvent* e)
{
    // The current settings are saved before the base close handling runs.
    Settings().Save();
    TListFlatGridForm::closeEvent(e);
    // Accepting after the base call lets the window close whatever the base did with the event.
    e->accept();
}
