/*
 * Two report windows analyse income and expense by a pair of dimensions (handler, item, object
 * type, object or department). They share the statement file, the conditions and a TRptTwoKinds
 * pair of lists in the condition bar. The two-level report lets SQL section SQLPartC place B rows
 * under A groups. The cross table pivots in code: it makes one amount column per B entry read in
 * InitColumns (up to kMaxColumns, plus an unnamed column and a total) and one cdsReport row per A
 * entry in BuildSQL. Sources places the conditions into the union of sources, and WithDimensions
 * fills in the chosen dimensions' key columns and tables. A change of dimensions takes effect only
 * once the focus leaves both lists; the window is then retitled, its schemes are reloaded and the
 * report starts again.
 */
#include "RptCross.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QSqlQuery>
#include <QTimer>

#include "DataSet.h"
#include "FilterPub.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MWStdFun.h"
#include "Report.h"
#include "ReportPeriod.h"
#include "ReportQuery.h"
#include "SqlText.h"
#include "ValueFormat.h"

namespace {
// The cap on the B columns of the cross table. The notice shown when the cap is reached states the
// same number, so the two must change together.
constexpr int kMaxColumns = 250;
// The caption of the column that collects rows whose B key reads as 0 (Col0).
const QString kUnnamed = QStringLiteral("【未指定】");

// The dimension codes serve as the lists' item data and must stay unique. KindList relies on this
// table and its own text list having the same five entries in the same order.
const TRptDimension kDimensions[] = {
    {10, "RepID", "T_Emp", "Rep"},
    {20, "ItemID", "T_Item", "Item"},
    {30, "ObjectTpID", "T_ObjectTp", "ObjectTp"},
    {40, "ObjectID", "T_Object", "Object"},
    {50, "DeptID", "T_Dept", "Dept"},
};

QString Latin(const char* s)
{
    return QString::fromLatin1(s);
}

// Gives the amount field per B key: key 12 becomes "Col12", and key 0 is the unnamed column.
QString ColumnOf(qint64 key)
{
    return QStringLiteral("Col") + QString::number(key);
}

// The statement template: the sources of the income-expense summary (section
// PartA) and the sections of this family.
QString CrossSQL()
{
    return SqlResource(QStringLiteral(":/sql/reports/IncomeOutgo.sql")) + QStringLiteral("\n")
        + SqlResource(QStringLiteral(":/sql/reports/Cross.sql"));
}

// The period (merge group 1) in every source, the other conditions
// (merge group 0) on the union.
QString Sources(TRptBaseForm& w)
{
    // Only the PartA sources are used, and ##DoneOnly is removed outright. Each marker gets its
    // leading " and " or " where " only when there is condition text, so an empty condition still
    // leaves valid SQL.
    QString part = GetSQLSection(w.qrySQL, QStringLiteral("--PartA"), QStringLiteral("--PartB"));
    QString period = w.Conditions().BuildWhere(false, true, false);
    QString where = w.Conditions().BuildWhere(true, false, false);
    part = TRptBaseForm::ReplaceMarker(
        part, QStringLiteral("##SQL001"), period.isEmpty() ? QString() : QStringLiteral(" and ") + period);
    part = TRptBaseForm::ReplaceMarker(part, QStringLiteral("##DoneOnly"), QString());
    return TRptBaseForm::ReplaceMarker(
        part, QStringLiteral("##SQL002"), where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
}

// The section with the dimension markers and the sources in place. The
// column and table names come from kDimensions, never from the user.
QString WithDimensions(const QString& section, int a, int b, const QString& sources)
{
    // An unknown code falls back to the first dimension through DimensionOf rather than failing.
    const TRptDimension& da = DimensionOf(a);
    const TRptDimension& db = DimensionOf(b);
    QString sql = TRptBaseForm::ReplaceMarker(section, QStringLiteral("##SQLPartAtoB"), sources);
    sql = TRptBaseForm::ReplaceMarker(sql, QStringLiteral("##AKeyID"), Latin(da.keyColumn));
    sql = TRptBaseForm::ReplaceMarker(sql, QStringLiteral("##BKeyID"), Latin(db.keyColumn));
    sql = TRptBaseForm::ReplaceMarker(sql, QStringLiteral("##ATable"), Latin(da.table));
    return TRptBaseForm::ReplaceMarker(sql, QStringLiteral("##BTable"), Latin(db.table));
}

void AddCrossConditions(TRptBaseForm& w)
{
    // Adds the period condition on the bill date, with its default period looked up by the
    // window's object name; the six standard conditions are then declared on the "VA." columns of
    // the sources.
    w.Conditions().AddDateFilter(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 1,
        ReportStartPeriod(w.objectName(), 4), ftDate, QStringLiteral("A.BillDate"));
    for (const char* name : {"RepID", "ItemTpID", "ItemID", "ObjectTpID", "ObjectID", "DeptID"})
        w.AddStandardCondition(Latin(name), QStringLiteral("VA."));
}

QComboBox* KindList(TRptBaseGridForm* owner, const char* name, const QString& label, int at)
{
    // Builds one dimension list with items in kDimensions order and their code as item data. The
    // label goes at layout position `at` and the list at `at`+1, so calls at 0 and 2 give label,
    // list, label, list.
    auto* list = new QComboBox(owner->m_pnlFilter);
    list->setObjectName(QLatin1String(name));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const QString by = QStringLiteral("按");
    const QStringList texts = {QStringLiteral("按经办人"), by + UDNames.Item, by + UDNames.ObjectTp,
        by + UDNames.Object, QStringLiteral("按部门")};
    for (int i = 0; i < texts.size(); ++i)
        list->addItem(texts[i], kDimensions[i].code);
    owner->FilterLayout->insertWidget(at, new QLabel(label, owner->m_pnlFilter));
    owner->FilterLayout->insertWidget(at + 1, list);
    return list;
}
} // namespace

const TRptDimension& DimensionOf(int code)
{
    for (const TRptDimension& d : kDimensions)
        if (d.code == code)
            return d;
    // Any code not in the table yields the first entry, so callers always get a usable dimension.
    return kDimensions[0];
}

// ---------------------------------------------------------------- the lists

TRptTwoKinds::TRptTwoKinds(TRptBaseGridForm* owner, const QString& labelA, const QString& labelB)
    : QObject(owner)
    , m_owner(owner)
{
    // A starts on the first dimension and B on the second, so they never start out equal. m_lastA
    // and m_lastB hold the pair the report was last built with, and KindsLeft compares against
    // them.
    ComboBoxKindByA = KindList(owner, "ComboBoxKindByA", labelA, 0);
    ComboBoxKindByB = KindList(owner, "ComboBoxKindByB", labelB, 2);
    owner->FilterLayout->insertSpacing(4, 8);
    ComboBoxKindByA->setCurrentIndex(0);
    ComboBoxKindByB->setCurrentIndex(1);
    m_lastA = 0;
    m_lastB = 1;
    for (QComboBox* list : {ComboBoxKindByA, ComboBoxKindByB}) {
        // A choice only adjusts the lists; the report is rebuilt later, from the focus-out filter.
        connect(list, &QComboBox::activated, this, [this, list] { KindChanged(list); });
        list->installEventFilter(this);
    }
}

int TRptTwoKinds::KindA() const
{
    return ComboBoxKindByA->currentData().toInt();
}

int TRptTwoKinds::KindB() const
{
    return ComboBoxKindByB->currentData().toInt();
}

QString TRptTwoKinds::ReportKey(const QString& componentName) const
{
    // The scheme key depends on both dimensions, so each pair keeps its own saved schemes.
    return componentName + QStringLiteral("_") + Latin(DimensionOf(KindA()).suffix) + QStringLiteral("_")
        + Latin(DimensionOf(KindB()).suffix);
}

void TRptTwoKinds::KindChanged(QComboBox*)
{
    // When a pick makes both lists equal, B is moved away whichever list was picked: to the second
    // entry if A is on the first, otherwise to the first. For example, A on index 3 with B picked
    // to index 3 puts B on index 0. The blocker keeps B's index change from emitting signals.
    if (KindA() != KindB())
        return;
    const QSignalBlocker block(ComboBoxKindByB);
    ComboBoxKindByB->setCurrentIndex(ComboBoxKindByA->currentIndex() == 0 ? 1 : 0);
}

void TRptTwoKinds::KindsLeft()
{
    // Equal dimensions cannot run, so the focus goes back to B and nothing else changes.
    if (KindA() == KindB()) {
        ComboBoxKindByB->setFocus();
        return;
    }
    const int a = ComboBoxKindByA->currentIndex(), b = ComboBoxKindByB->currentIndex();
    // There is no rebuild when the pair is the one last built.
    if (a == m_lastA && b == m_lastB)
        return;
    m_lastA = a;
    m_lastB = b;
    // The title is made from both texts with each "按" turned into "和"; "按经办人" plus "按部门" gives
    // "和经办人和部门". The report's main title then follows the window title.
    QString kinds = ComboBoxKindByA->currentText() + ComboBoxKindByB->currentText();
    kinds.replace(QStringLiteral("按"), QStringLiteral("和"));
    m_owner->setWindowTitle(m_owner->BaseCaption() + QStringLiteral(" - ") + kinds);
    m_owner->Layout().sMainTitle0 = m_owner->windowTitle();
    // The schemes are reloaded before InitReport because their key, ReportKey, changes with the
    // pair.
    m_owner->LoadSchemeList();
    m_owner->InitReport(true);
}

bool TRptTwoKinds::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // The focus may move from one list to the other: decide once it has landed.
        QTimer::singleShot(0, this, [this] {
            if (!ComboBoxKindByA->hasFocus() && !ComboBoxKindByB->hasFocus())
                KindsLeft();
        });
    }
    // The event is passed on to the base filter, not consumed, so the lists still handle their own
    // focus loss.
    return QObject::eventFilter(watched, event);
}

bool RefuseSameKinds(TRptTwoKinds& kinds, const QString& refusal)
{
    // Returns true when refused, after showing the message and moving the focus to B; false lets
    // the caller go on.
    if (kinds.KindA() != kinds.KindB())
        return false;
    ShowInfo(refusal);
    kinds.ComboBoxKindByB->setFocus();
    return true;
}

void EnlargeMainTitle(rpt::Report& report)
{
    for (int i = 0; i < report.reportHeaderCount(); ++i) {
        // The main-title control of each report header, when present, gets 12-point type (based on
        // its own font, or else the report's) and the fixed width. Headers without such a control
        // are left alone.
        if (rpt::ReportControl* c = report.reportHeader(i)->findControl(QStringLiteral("sbMainTitle"))) {
            QFont f = c->font.value_or(report.font());
            f.setPointSize(12);
            c->font = f;
            c->width = 10.64;
        }
    }
}

DataSet& NewKindRows(TRptBaseGridForm& w, const QString& keyField)
{
    // Marks this run's rows as computed and replaces cdsReport. Callers add their amount fields
    // and then call createDataSet, since the table is not created here.
    w.UseComputedRows();
    delete w.cdsReport;
    w.cdsReport = new DataSet(&w);
    w.cdsReport->setObjectName(QStringLiteral("cdsReport"));
    DataSet& ds = *w.cdsReport;
    ds.addField(keyField, FieldType::Integer);
    ds.addField(QStringLiteral("AKindCode"), FieldType::String, FieldKind::Data, 255);
    ds.addField(QStringLiteral("AKindName"), FieldType::String, FieldKind::Data, 255);
    ds.setLogChanges(false);
    return ds;
}

bool ReadKindRows(TRptBaseGridForm& w, const QString& sql, const QVariantList& binds)
{
    w.SetReportSQL(sql, binds);
    // Records the statement and runs it. Only Failed shows a message, and only Ok returns true, so
    // any other result ends the caller quietly.
    const TReportQuery::Result result = w.qryReport->Run(sql, binds);
    if (result == TReportQuery::Result::Failed)
        ShowError(QStringLiteral("统计报表数据失败：") + w.qryReport->ErrorText());
    return result == TReportQuery::Result::Ok;
}

// ---------------------------------------------------------------- two levels

TRptTwoLayerIOFXRptForm::TRptTwoLayerIOFXRptForm(QWidget* parent)
    : TRptTwoKindsForm<TRptDetailNormForm>(QStringLiteral("一级分类："), QStringLiteral("二级分类："),
        QStringLiteral("一级分类和二级分类不可以相同"), parent)
{
    setObjectName(QStringLiteral("RptTwoLayerIOFXRptForm"));
    SetBaseCaption(QStringLiteral("实际收支多级分类分析表"));
    qrySQL = CrossSQL();
}

void TRptTwoLayerIOFXRptForm::InitConditions()
{
    TRptDetailNormForm::InitConditions();
    AddCrossConditions(*this);
}

void TRptTwoLayerIOFXRptForm::InitColumns()
{
    TRptDetailNormForm::InitColumns();
    TRLReportInfo& l = Layout();
    // AKeyID and BKeyID are kept as data only; A shows as the group heading rather than as a
    // column.
    for (const char* name : {"AKeyID", "BKeyID"})
        l.AddColumn(Latin(name), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("AKindName"), rdtText, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("BKindCode"), rdtText, true, 64, QStringLiteral("编号"));
    l.AddColumn(QStringLiteral("BKindName"), rdtText, true, 160, QStringLiteral("名称"))->Mandatory = true;
    l.AddColumn(QStringLiteral("DAmt"), rdtAmount, true, 120, QStringLiteral("收入金额"));
    l.AddColumn(QStringLiteral("CAmt"), rdtAmount, true, 120, QStringLiteral("支出金额"));
    l.AddColumn(QStringLiteral("Balance"), rdtAmount, true, 120, QStringLiteral("收支结余"));
    for (const char* name : {"DAmt", "CAmt", "Balance"})
        l.AddSummary(Latin(name), 1);
    // Groups follow AKindCode order, with AKindName as the heading for each AKeyID. Rows within a
    // group sort by BKindCode by default.
    l.FGroupOrderByField = QStringLiteral("AKindCode");
    l.SetGroupBy(QStringLiteral("AKeyID"), QStringLiteral("AKindName"));
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("BKindCode");
    l.RptMainTitleFont.Size = 12;
}

void TRptTwoLayerIOFXRptForm::BuildSQL()
{
    // Uses SQLPartC with the chosen dimensions and the sources in place, followed by the detail
    // sort order.
    SetReportSQL(
        WithDimensions(GetSQLSection(QStringLiteral("SQLPartC")), Kinds->KindA(), Kinds->KindB(), Sources(*this))
        + GetDetailOrderBy());
}

// ---------------------------------------------------------------- cross table

TRptPeriodCrossForm::TRptPeriodCrossForm(QWidget* parent)
    : TRptBasePeriodForm(parent)
{
}

void TRptPeriodCrossForm::BuildGroups(rpt::Report& report)
{
    // Builds only the grid and a grand total, with no group subtotals, for the cross table.
    TRptBasePeriodForm::BuildGroups(report);
    BuildGrid(report);
    Layout().AddGrandTotal(report);
}

TRptIncomeOutgoJCForm::TRptIncomeOutgoJCForm(QWidget* parent)
    : TRptTwoKindsForm<TRptPeriodCrossForm>(
        QStringLiteral("横向："), QStringLiteral("纵向："), QStringLiteral("横向和纵向不可以相同"), parent)
{
    setObjectName(QStringLiteral("RptIncomeOutgoJCForm"));
    SetBaseCaption(QStringLiteral("实际收支交叉分析表"));
    qrySQL = CrossSQL();
    // For each record, AllSum is recomputed from the visible amount columns, replacing the total
    // stored by BuildSQL.
    Report->onProcessRecord = [this] { SumVisibleColumns(); };
}

void TRptIncomeOutgoJCForm::InitConditions()
{
    TRptPeriodCrossForm::InitConditions();
    AddCrossConditions(*this);
}

void TRptIncomeOutgoJCForm::InitColumns()
{
    TRptPeriodCrossForm::InitColumns();
    TRLReportInfo& l = Layout();
    l.AddColumn(QStringLiteral("AKeyID"), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("AKindCode"), rdtText, true, 64, QStringLiteral("编码"));
    l.AddColumn(QStringLiteral("AKindName"), rdtText, true, 140, QStringLiteral("名称"))->Mandatory = true;
    m_columnKeys.clear();
    // The B entries come from the B dimension's table: column 0 is the key and column 2 the
    // caption. The size check comes before the append, so exactly 250 entries raise no notice. A
    // failed query leaves only the unnamed and total columns.
    const QString sql = ReplaceMarker(GetSQLSection(QStringLiteral("SQLPartE")), QStringLiteral("##TableB"),
        Latin(DimensionOf(Kinds->KindB()).table));
    QSqlQuery q(LinkData().UserDB());
    q.setForwardOnly(true);
    bool cut = false;
    if (q.exec(sql)) {
        while (q.next()) {
            if (m_columnKeys.size() == kMaxColumns) {
                cut = true;
                break;
            }
            const qint64 key = q.value(0).toLongLong();
            m_columnKeys.append(key);
            l.AddColumn(ColumnOf(key), rdtAmount, true, 80, q.value(2).toString());
            l.AddSummary(ColumnOf(key), 1);
        }
    }
    if (cut)
        ShowInfo(QStringLiteral("本报表不能统计超过250列的情况，超出部分将被舍去。"));
    // This column is always added after the B columns, and rows whose B key reads as 0 land in it.
    l.AddColumn(ColumnOf(0), rdtAmount, true, 80, kUnnamed);
    l.AddSummary(ColumnOf(0), 1);
    l.AddColumn(QStringLiteral("AllSum"), rdtAmount, true, 80, QStringLiteral("合计"));
    l.AddSummary(QStringLiteral("AllSum"), 1);
    // The default order is by the A key; BuildSQL applies any other chosen order as an index.
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("AKeyID");
    l.RptMainTitleFont.Size = 12;
}

void TRptIncomeOutgoJCForm::BuildSQL()
{
    // The fields are AKeyID, AKindCode, AKindName, one money field per key in m_columnKeys, then
    // Col0 and AllSum. They must match the layout columns added in InitColumns.
    DataSet& ds = NewKindRows(*this, QStringLiteral("AKeyID"));
    Field* fKey = ds.field(QStringLiteral("AKeyID"));
    Field* fCode = ds.field(QStringLiteral("AKindCode"));
    Field* fName = ds.field(QStringLiteral("AKindName"));
    QHash<qint64, Field*> columns;
    for (qint64 key : m_columnKeys)
        columns.insert(key, ds.addField(ColumnOf(key), FieldType::Money));
    columns.insert(0, ds.addField(ColumnOf(0), FieldType::Money));
    Field* fSum = ds.addField(QStringLiteral("AllSum"), FieldType::Money);
    ds.createDataSet();

    const QString sql
        = WithDimensions(GetSQLSection(QStringLiteral("SQLCross")), Kinds->KindA(), Kinds->KindB(), Sources(*this));
    // On any result other than Ok, BuildSQL returns before any record is appended.
    if (!ReadKindRows(*this, sql))
        return;
    ds.disableControls();
    QVariant current;
    rpt::ExactSum sum; // exact: a row beyond the range shows as too large
    // Posts the open record with its stored total. It does nothing before the first record, so an
    // empty result posts nothing.
    auto finish = [&] {
        if (current.isValid()) {
            fSum->setMoney(sum.stored()); // for the sort list; the report sums the visible columns again
            ds.post();
        }
    };
    // This relies on the rows of one A entry arriving together, since a new record starts whenever
    // the A key differs from the previous row's. Each row sets its B cell rather than adding to
    // it. For example, rows (5, 7, 100), (5, 0, 20) and (6, 7, 30) give A 5 with Col7 100, Col0 20
    // and AllSum 120, and A 6 with Col7 30 and AllSum 30.
    for (int r = 0; r < qryReport->RowCount(); ++r) {
        const QList<QVariant>& row = qryReport->Row(r); // AKeyID, BKeyID, Amt, AKindCode, AKindName
        const qint64 a = row.value(0).toLongLong();
        if (!current.isValid() || current.toLongLong() != a) {
            finish();
            ds.append();
            fKey->setValue(a);
            fCode->setValue(row.value(3));
            fName->setValue(row.value(4));
            current = a;
            sum = rpt::ExactSum();
        }
        // B entries beyond the 250 columns are left out, as the user was told.
        if (Field* f = columns.value(row.value(1).toLongLong())) {
            rpt::ExactSum amt;
            amt.add(row.value(2));
            f->setMoney(amt.stored());
            sum.add(amt);
        }
    }
    finish();
    qryReport->Clear();
    const TRLReportInfo& l = Layout();
    // A chosen non-default sort is applied as the dataset's index, descending unless ascending is
    // set, and only when that field exists in the table.
    if (!l.FIsDefaultOrderByField && !l.FOrderByField.isEmpty() && ds.field(l.FOrderByField))
        ds.setIndexFieldNames(l.FOrderByField + (l.FASC_DESCFlag ? QString() : QStringLiteral(" DESC")));
    ds.first();
    ds.enableControls();
}

void TRptIncomeOutgoJCForm::SumVisibleColumns()
{
    rpt::FieldAccessor total = Report->findField(QStringLiteral("AllSum"));
    if (!total.isValid())
        return;
    // Follows the same rule as the row total in BuildSQL, but over visible columns only, Col0
    // included; hidden or missing columns are skipped.
    QList<qint64> keys = m_columnKeys;
    keys.append(0);
    rpt::ExactSum sum;
    for (qint64 key : keys) {
        const TRLColumn* c = Layout().FindColumn(ColumnOf(key));
        if (!c || !c->Visible)
            continue;
        const rpt::FieldAccessor f = Report->findField(ColumnOf(key));
        if (f.isValid())
            sum.add(f.value());
    }
    total.setValue(sum.cell());
}

void RegisterCrossReports()
{
    using WindowRegistry::registerWindow;
    // Each window is registered under its class name and object name, with a factory that creates
    // it without a parent.
    registerWindow(QStringLiteral("TRptTwoLayerIOFXRptForm"), QStringLiteral("RptTwoLayerIOFXRptForm"),
        [] { return new TRptTwoLayerIOFXRptForm; });
    registerWindow(QStringLiteral("TRptIncomeOutgoJCForm"), QStringLiteral("RptIncomeOutgoJCForm"),
        [] { return new TRptIncomeOutgoJCForm; });
}
