// The aging of open receivables and payables at an as-of date: per party, the
// open remainder of each bill in the bucket of its age.
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

#include "ARAPReports.h"
#include "AppOptions.h"
#include "DataSet.h"
#include "FilterPub.h"
#include "MWStdFun.h"
#include "Report.h"
#include "ReportQuery.h"
#include "ValueFormat.h"

namespace {
// Upper limit on the number of bucket columns, whole buckets counted. Make trims the range to
// this, and SpinLeft refuses settings that go past it.
constexpr int kMaxBuckets = 240;
constexpr int kDefaultInterval = 30;
constexpr int kDefaultThrough = 90;
// Name shown on the single row that gathers every bill without a party.
const QString kUnnamed = QStringLiteral("【未指定】");

// Field and column name of bucket i, shared by the layout, the data set and SumVisibleBuckets so
// the three stay matched. For example, 0 gives "Aging0".
QString BucketField(int i)
{
    return QStringLiteral("Aging") + QString::number(i);
}

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    return s;
}
} // namespace

// Splits 1..through days into whole groups of interval days, then a shorter remainder group if one
// is needed, then an open "over" group. For interval 30 and through 100 the titles are "1 - 30",
// "31 - 60", "61 - 90", "91 - 100" and " > 100".
TAgingBuckets TAgingBuckets::Make(int interval, int through)
{
    TAgingBuckets b;
    // An interval below 1 becomes 1, so the divisions below never divide by zero.
    b.interval = qMax(1, interval);
    b.through = through;
    b.whole = b.through / b.interval;
    // Past the limit, through is cut to a whole multiple: interval 1 with through 10000 becomes
    // 240 buckets through 240, and cut tells InitColumns to warn.
    if (b.whole > kMaxBuckets) {
        b.cut = true;
        b.through = kMaxBuckets * b.interval;
        b.whole = kMaxBuckets;
    }
    const int rest = b.through % b.interval;
    for (int i = 0; i < b.whole; ++i)
        b.titles << QString::number(i * b.interval + 1) + QStringLiteral(" - ") + QString::number((i + 1) * b.interval);
    if (rest > 0)
        b.titles << QString::number(b.whole * b.interval + 1) + QStringLiteral(" - ") + QString::number(b.through);
    b.titles << QStringLiteral(" > ") + QString::number(b.through);
    return b;
}

int TAgingBuckets::IndexOf(qint64 days) const
{
    // Ages past through go to the last title, the open " > through" group.
    if (days > through)
        return int(titles.size()) - 1;
    // Truncating division: a bill of the as-of day (0 days) is in the first bucket.
    return int((days - 1) / interval);
}

// Puts the interval and through spin boxes in the filter bar and watches them for focus-out. It
// also has the report recompute each record's total from the visible buckets only.
TRptARAPAgingBaseForm::TRptARAPAgingBaseForm(const TARAPSide& side, QWidget* parent)
    : TRptDeadlineSummaryForm(parent)
    , m_side(side)
{
    LabelInterval = new QLabel(QStringLiteral("每组间隔："), m_pnlFilter);
    SpinEditInterval = Spin(m_pnlFilter, "SpinEditInterval", 1, 360);
    LabelThrough = new QLabel(side.payables ? QStringLiteral("账龄天数：") : QStringLiteral("账期总长："), m_pnlFilter);
    SpinEditThrough = Spin(m_pnlFilter, "SpinEditThrough", 2, 10000);
    // After the as-of picker: label, picker, spacing.
    int at = 3;
    for (QWidget* w : QList<QWidget*> {LabelInterval, SpinEditInterval, new QLabel(QStringLiteral("天"), m_pnlFilter),
             LabelThrough, SpinEditThrough, new QLabel(QStringLiteral("天"), m_pnlFilter)})
        FilterLayout->insertWidget(at++, w);
    FilterLayout->insertSpacing(at, 8);
    SpinEditInterval->installEventFilter(this);
    SpinEditThrough->installEventFilter(this);
    Report->onProcessRecord = [this] { SumVisibleBuckets(); };
}

void TRptARAPAgingBaseForm::InitConditions()
{
    TRptDeadlineSummaryForm::InitConditions();
    // A zero start value marks the first run of this form.
    if (m_startInterval == 0) {
        // The account set's remembered values, the first time only: later
        // starts keep what the user set in the bar.
        m_startInterval = FundOptions().GetInt(objectName() + QStringLiteral("Interval"), kDefaultInterval);
        m_startThrough = FundOptions().GetInt(objectName() + QStringLiteral("Through"), kDefaultThrough);
        SpinEditInterval->setValue(m_startInterval);
        SpinEditThrough->setValue(m_startThrough);
    }
    // The as-of date is read back from this condition in BuildSQL.
    Conditions().AddSimpleFilter(
        QStringLiteral("Deadline"), QStringLiteral("截止日期"), 0, ftDeadline, QStringLiteral("BillDate"));
    AddStandardCondition(QStringLiteral("AreaID"), QString());
    AddStandardCondition(QStringLiteral("TraderTpID"), QString());
    AddStandardCondition(QStringLiteral("TradEmpID"), QString());
}

void TRptARAPAgingBaseForm::InitColumns()
{
    TRptDeadlineSummaryForm::InitColumns();
    // The buckets are rebuilt from the spin boxes on each column setup, so the columns always
    // follow the current settings.
    m_buckets = TAgingBuckets::Make(SpinEditInterval->value(), SpinEditThrough->value());
    if (m_buckets.cut) {
        ShowInfo(QStringLiteral("本报表不能统计超过240个分组的情况，超出部分将被舍去。"));
        // Writes the trimmed value back without emitting signals, so the box shows the range
        // actually used.
        const QSignalBlocker block(SpinEditThrough);
        SpinEditThrough->setValue(m_buckets.through);
    }
    m_usedInterval = m_buckets.interval;
    // Taken after the trim. SpinLeft compares against these to decide whether the columns must be
    // rebuilt.
    m_usedThrough = SpinEditThrough->value();
    TRLReportInfo& l = Layout();
    l.AddColumn(QStringLiteral("TradEmpID"), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("TradEmpCode"), rdtText, true, 100, QStringLiteral("往来单位编码"));
    // Wide enough for a company's full name.
    l.AddColumn(QStringLiteral("TradEmpName"), rdtText, true, 180, QStringLiteral("往来单位名称"));
    // Each title gets an amount column and a total in the summary band. Its position here is the
    // bucket index IndexOf returns.
    for (int i = 0; i < m_buckets.titles.size(); ++i) {
        l.AddColumn(BucketField(i), rdtAmount, true, 80, m_buckets.titles[i]);
        l.AddSummary(BucketField(i), 1);
    }
    l.AddColumn(QStringLiteral("GroupTotal"), rdtAmount, true, 80, QStringLiteral("合计"));
    l.AddSummary(QStringLiteral("GroupTotal"), 1);
}

void TRptARAPAgingBaseForm::BuildSQL()
{
    UseComputedRows();
    // A set of its own per run: the buckets may have changed.
    delete cdsReport;
    cdsReport = new DataSet(this);
    cdsReport->setObjectName(QStringLiteral("cdsReport"));
    DataSet& ds = *cdsReport;
    ds.addField(QStringLiteral("TradEmpID"), FieldType::Integer);
    ds.addField(QStringLiteral("TradEmpCode"), FieldType::String, FieldKind::Data, 255);
    ds.addField(QStringLiteral("TradEmpName"), FieldType::String, FieldKind::Data, 255);
    const int buckets = int(m_buckets.titles.size());
    QList<Field*> bucketFields;
    for (int i = 0; i < buckets; ++i)
        bucketFields << ds.addField(BucketField(i), FieldType::Money);
    Field* total = ds.addField(QStringLiteral("GroupTotal"), FieldType::Money);
    ds.setLogChanges(false);
    ds.createDataSet();

    // The as-of date comes from the deadline condition when it holds a valid ISO date, and
    // otherwise from the deadline picker.
    QDate asOf = QDate::fromString(
        DeadlineConditionIndex() >= 0 ? Conditions().Filter(DeadlineConditionIndex()).Value1 : QString(), Qt::ISODate);
    if (!asOf.isValid())
        asOf = DatePickerDeadline->date();
    const QString dayAfter = asOf.addDays(1).toString(Qt::ISODate);
    const QString where = Conditions().BuildWhere(true, false, false);
    // The filter built from the conditions takes the place of the section's "##SQL001" marker,
    // with " and " in front. An empty filter removes the marker.
    const QString sql = ReplaceMarker(m_side.Section(QStringLiteral("Aging")), QStringLiteral("##SQL001"),
        where.isEmpty() ? QString() : QStringLiteral(" and ") + where);
    const QVariantList binds = {asOf.toString(Qt::ISODate), dayAfter, dayAfter};
    SetReportSQL(sql, binds);
    const TReportQuery::Result result = qryReport->Run(sql, binds);
    // Only a Failed result shows an error. Any other result that is not Ok returns silently and
    // leaves the empty data set.
    if (result != TReportQuery::Result::Ok) {
        if (result == TReportQuery::Result::Failed)
            ShowError(QStringLiteral("统计报表数据失败：") + qryReport->ErrorText());
        return;
    }
    const QStringList names = qryReport->fieldNames();
    // Matches result columns without regard to case. A missing column gives -1, and QList::value
    // then returns an empty QVariant for every row.
    auto column = [&](const char* name) {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int cParty = column("TradEmpID"), cCode = column("TradEmpCode"), cName = column("TradEmpName"),
              cAmt = column("UnfnshAmt"), cDays = column("AgingDays");

    // One row per party in the order the parties come; the bills without a
    // party, wherever they come, share one row "【未指定】" (key 0) so no
    // amount is lost whatever the server's order of empty codes.
    struct Party {
        QVariant id, code, name;
        std::vector<rpt::ExactSum> amounts;
    };
    std::vector<Party> parties;
    QHash<qint64, size_t> index;
    for (int r = 0; r < qryReport->RowCount(); ++r) {
        const QList<QVariant>& row = qryReport->Row(r);
        const QVariant id = row.value(cParty);
        // A null party id is stored under key 0, so all unnamed bills share one entry. Its row
        // shows id 0 and the "【未指定】" name.
        const qint64 key = id.isNull() ? 0 : id.toLongLong();
        auto it = index.find(key);
        if (it == index.end()) {
            // The hash maps a key to its position in parties, which keeps rows in the order each
            // party first appears.
            it = index.insert(key, parties.size());
            parties.push_back({id.isNull() ? QVariant(0) : id, row.value(cCode),
                id.isNull() ? QVariant(kUnnamed) : row.value(cName), std::vector<rpt::ExactSum>(size_t(buckets))});
        }
        const qint64 days = row.value(cDays).toLongLong();
        // Added exactly: a bucket beyond the range shows as too large.
        parties[*it].amounts[size_t(m_buckets.IndexOf(days))].add(row.value(cAmt));
    }
    // The rows have been copied into the parties, so the query's own rows are released.
    qryReport->Clear();

    // Controls stay disabled while the rows are appended, so attached views do not refresh after
    // each one.
    ds.disableControls();
    for (const Party& p : parties) {
        ds.append();
        ds.field(QStringLiteral("TradEmpID"))->setValue(p.id);
        ds.field(QStringLiteral("TradEmpCode"))->setValue(p.code);
        ds.field(QStringLiteral("TradEmpName"))->setValue(p.name);
        rpt::ExactSum sum;
        for (int i = 0; i < buckets; ++i) {
            bucketFields[i]->setMoney(p.amounts[size_t(i)].stored());
            const TRLColumn* c = Layout().FindColumn(BucketField(i));
            // Hidden bucket columns are left out, so the stored total matches the amounts the user
            // sees.
            if (c && c->Visible)
                sum.add(p.amounts[size_t(i)]);
        }
        total->setMoney(sum.stored()); // for the sort list; the report sums again per record
        ds.post();
    }
    const TRLReportInfo& l = Layout();
    // The stored data is sorted only when the user chose a field that is not the default one and
    // that exists in this set. Descending order is used when the ascending flag is off.
    if (!l.FIsDefaultOrderByField && !l.FOrderByField.isEmpty() && ds.field(l.FOrderByField))
        ds.setIndexFieldNames(l.FOrderByField + (l.FASC_DESCFlag ? QString() : QStringLiteral(" DESC")));
    ds.first();
    ds.enableControls();
}

// Runs for each record as the report processes it. It rebuilds GroupTotal from the bucket fields
// whose columns are currently visible, so hiding a column changes the row totals.
void TRptARAPAgingBaseForm::SumVisibleBuckets()
{
    rpt::FieldAccessor total = Report->findField(QStringLiteral("GroupTotal"));
    if (!total.isValid())
        return;
    rpt::ExactSum sum;
    for (int i = 0; i < m_buckets.titles.size(); ++i) {
        const TRLColumn* c = Layout().FindColumn(BucketField(i));
        if (!c || !c->Visible)
            continue;
        const rpt::FieldAccessor f = Report->findField(BucketField(i));
        if (f.isValid())
            sum.add(f.value());
    }
    total.setValue(sum.cell());
}

// Checks the two day settings when focus leaves them. It rejects an interval below 1, a through
// shorter than the interval, or more than 240 whole groups, and puts focus in the box to correct.
// Valid settings that differ from those last used rebuild the report.
bool TRptARAPAgingBaseForm::SpinLeft()
{
    const int interval = SpinEditInterval->value();
    const int through = SpinEditThrough->value();
    if (interval <= 0) {
        ShowInfo(QStringLiteral("\"每组间隔\"天数不能小于1。"));
        SpinEditInterval->setFocus();
        return false;
    }
    if (through < interval) {
        ShowInfo(QStringLiteral("\"账龄天数\"不能小于\"每组间隔\"天数。"));
        SpinEditThrough->setFocus();
        return false;
    }
    if (through / interval > kMaxBuckets) {
        ShowInfo(QStringLiteral("您设置的\"账龄天数\"和\"每组间隔\"天数将使分组超过240组，本系统不支持，请重新设置。"));
        SpinEditThrough->setFocus();
        return false;
    }
    if (interval != m_usedInterval || through != m_usedThrough)
        InitReport(true);
    return true;
}

bool TRptARAPAgingBaseForm::eventFilter(QObject* watched, QEvent* event)
{
    // Focus-out events on either box are handled here, and every event is still passed on to the
    // base filter.
    if ((watched == SpinEditInterval || watched == SpinEditThrough) && event->type() == QEvent::FocusOut) {
        // Moving from one box to the other is not leaving them.
        QTimer::singleShot(0, this, [this] {
            QWidget* focus = QApplication::focusWidget();
            const bool inBoxes = focus
                && (focus == SpinEditInterval || focus == SpinEditThrough || SpinEditInterval->isAncestorOf(focus)
                    || SpinEditThrough->isAncestorOf(focus));
            // No checks are made while a run is in progress.
            if (!inBoxes && !IsRunning())
                SpinLeft();
        });
    }
    return TRptDeadlineSummaryForm::eventFilter(watched, event);
}

void TRptARAPAgingBaseForm::closeEvent(QCloseEvent* event)
{
    TRptDeadlineSummaryForm::closeEvent(event);
    // Settings are saved only when the close went through and fund options are available.
    if (!event->isAccepted() || !HasFundOptions())
        return;
    // Only values changed since they were loaded are written back, under keys made of the object
    // name plus "Interval" or "Through".
    if (SpinEditInterval->value() != m_startInterval)
        FundOptions().SetInt(objectName() + QStringLiteral("Interval"), SpinEditInterval->value());
    if (SpinEditThrough->value() != m_startThrough)
        FundOptions().SetInt(objectName() + QStringLiteral("Through"), SpinEditThrough->value());
}

TRptARAgingHZForm::TRptARAgingHZForm(QWidget* parent)
    : TRptARAPAgingBaseForm(TARAPSide::Receivables(), parent)
{
    // Together with the suffixes, this name forms the keys of the saved settings, so each side
    // remembers its own intervals.
    setObjectName(QStringLiteral("RptARAgingHZForm"));
    SetBaseCaption(QStringLiteral("应收账龄分析表"));
}

TRptAPAgingHZForm::TRptAPAgingHZForm(QWidget* parent)
    : TRptARAPAgingBaseForm(TARAPSide::Payables(), parent)
{
    // Keeps the payables settings apart from the receivables ones.
    setObjectName(QStringLiteral("RptAPAgingHZForm"));
    SetBaseCaption(QStringLiteral("应付账龄分析表"));
}
