// The aging of open receivables and payables: the buckets, where a bill's age
// puts it, the total of the shown buckets, the bar's two day counts, and the
// sums against the books on the sample company.
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>

#include "ARAPTestSupport.h"
#include "AppOptions.h"

namespace {
// One receivable or payable window under test. It holds the name used in traces, how to build the
// window, the prefix of its option keys, and its bill, bill-line, settling-bill and settling-line
// tables.
struct Side {
    const char* name;
    std::function<TRptARAPAgingBaseForm*()> make;
    const char* component;
    const char* invo;
    const char* lines;
    const char* settle;
    const char* settleLines;
};

// Two sides, and the tests that loop run each check on both.
const Side kSides[] = {
    {"receivables", [] { return new TRptARAgingHZForm; }, "RptARAgingHZForm", "M_RInvo", "M_RInvoS", "M_Coll",
        "M_CollS"},
    {"payables", [] { return new TRptAPAgingHZForm; }, "RptAPAgingHZForm", "M_PInvo", "M_PInvoS", "M_Pay", "M_PayS"},
};

// Raw amounts per unit, so 100 * kYuan is stored as 1000000 and reads back as yuan(100).
constexpr qint64 kYuan = 10000;

class AgingReports : public ARAPReportTest {
protected:
    // The window is built and shown as in ARAPReportTest::open, but through the side's factory so
    // one test body serves both sides.
    static TRptARAPAgingBaseForm* start(const Side& side)
    {
        TRptARAPAgingBaseForm* w = side.make();
        w->InitReport(true);
        w->show();
        return w;
    }
    static void setOptions(const Side& side, int interval, int through)
    {
        // The keys are the component name plus "Interval" or "Through", for example
        // "RptAPAgingHZFormInterval". They must be set before start, since the spin boxes show
        // them on opening.
        FundOptions().SetInt(QString(side.component) + "Interval", interval);
        FundOptions().SetInt(QString(side.component) + "Through", through);
    }
    static void setAsOf(TRptARAPAgingBaseForm* w, const QDate& day)
    {
        w->DatePickerDeadline->setDate(day);
        // The rows are read right after this, so the later expectations rely on DeadlineLeft
        // having rebuilt the report for the new day.
        ASSERT_TRUE(w->DeadlineLeft());
    }
    // A party of its own with bills of known ages at 2026-12-13, and one bill
    // without a party: 100.00 of 110 days, 7.00 of 91, 20.00 of 90 (settled
    // on 2026-12-20), 40.00 open of the as-of day itself, one of the next day,
    // and 30.00 without a party of 12 days.
    static void addAgedBills(const Side& s)
    {
        // The party's code Z901 is what the tests look up. Its KeyID 9001 has to be deleted again
        // before the second side can insert it.
        exec("insert into T_Trader(KeyID, Code, Name) values (9001, 'Z901', '账龄测试单位')");
        const struct {
            int key;
            const char* date;
            qint64 amt, done;
            const char* trader;
        } bills[] = {{9001, "2026-08-25", 100, 0, "9001"}, {9002, "2026-09-13", 7, 0, "9001"},
            {9003, "2026-09-14", 20, 0, "9001"}, {9004, "2026-12-13", 50, 10, "9001"},
            {9005, "2026-12-14", 60, 0, "9001"}, {9006, "2026-12-01", 30, 0, "null"}};
        // Each bill gets one line carrying the same amount and done amount. Bill 9004 is 50.00
        // with 10.00 done, so 40.00 is open.
        for (const auto& b : bills) {
            exec(QStringLiteral("insert into %1(KeyID, BillCode, BillDate, AudiFlag, OuterFlag, TraderID, TotalAmt, "
                                "TotalDoneAmt) values (%2, 'AG-%2', '%3', 1, 1, %4, %5, %6)")
                     .arg(s.invo)
                     .arg(b.key)
                     .arg(b.date, b.trader)
                     .arg(b.amt * kYuan)
                     .arg(b.done * kYuan));
            exec(QStringLiteral("insert into %1(KeyID, SecID, RowNo, Amt, DoneAmt) values (%2, 1, 1, %3, %4)")
                     .arg(s.lines)
                     .arg(b.key)
                     .arg(b.amt * kYuan)
                     .arg(b.done * kYuan));
        }
        // A settling bill of 20.00 dated 2026-12-20, whose one line pays bill 9003. It counts only
        // once the as-of day reaches 2026-12-20.
        exec(QStringLiteral("insert into %1(KeyID, BillCode, BillDate, AudiFlag, OuterFlag, TraderID, TotalAmt, "
                            "FactAmt, UsePreFlag) values (9001, 'AG-S', '2026-12-20', 1, 1, 9001, %2, %2, 0)")
                 .arg(s.settle)
                 .arg(20 * kYuan));
        exec(QStringLiteral(
            "insert into %1(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values (9001, 1, 1, 9003, 1, %2)")
                 .arg(s.settleLines)
                 .arg(20 * kYuan));
    }
    // What is open at the end of a day by the books: the audited bills dated
    // up to it less what audited settling bills dated up to it paid of them.
    static Money openAt(const Side& s, const QString& day)
    {
        // Open amounts of audited bills dated up to the day, less settling lines whose settling
        // bill and referenced bill are both audited and dated up to it. For bill 9003, 20.00 is
        // open on 2026-12-13 and 0.00 on 2026-12-20.
        return sqlMoney(QStringLiteral("select coalesce(sum(TotalAmt - TotalDoneAmt), 0) from %1 "
                                       "where AudiFlag = 1 and BillDate <= '%2'")
                            .arg(s.invo, day))
            - sqlMoney(QStringLiteral("select coalesce(sum(L.Amt), 0) from %1 L "
                                      "join %2 S on S.KeyID = L.KeyID join %3 I on I.KeyID = L.RefKeyID "
                                      "where S.AudiFlag = 1 and S.BillDate <= '%4' and I.AudiFlag = 1 "
                                      "and I.BillDate <= '%4'")
                           .arg(s.settleLines, s.settle, s.invo, day));
    }
    // The layout's bucket columns in order, recognised by the "Aging" prefix of their field names.
    static QStringList bucketTitles(TRptARAPAgingBaseForm* w)
    {
        QStringList titles;
        for (int i = 0; i < w->Layout().ColumnCount(); ++i)
            if (w->Layout().Column(i)->FieldName.startsWith("Aging"))
                titles << w->Layout().Column(i)->Title;
        return titles;
    }
    static Money yuan(qint64 n) { return Money::fromYuan(n); }
};
} // namespace

// Make splits the span into steps of the interval and closes with a "> through" bucket. With 30
// and 100, the last step is shortened to 91 - 100.
TEST_F(AgingReports, BucketsOfAnIntervalAndASpan)
{
    const struct {
        int interval, through;
        QStringList titles;
        bool cut;
    } cases[] = {
        {30, 100, {"1 - 30", "31 - 60", "61 - 90", "91 - 100", " > 100"}, false},
        {30, 90, {"1 - 30", "31 - 60", "61 - 90", " > 90"}, false},
        {7, 10, {"1 - 7", "8 - 10", " > 10"}, false},
    };
    for (const auto& c : cases) {
        const TAgingBuckets b = TAgingBuckets::Make(c.interval, c.through);
        EXPECT_EQ(b.titles, c.titles) << c.interval << "/" << c.through;
        EXPECT_EQ(b.cut, c.cut);
    }
    const TAgingBuckets b = TAgingBuckets::Make(30, 100);
    const struct {
        qint64 days;
        int bucket;
    } ages[] = {{0, 0}, {1, 0}, {30, 0}, {31, 1}, {90, 2}, {91, 3}, {100, 3}, {101, 4}, {110, 4}};
    for (const auto& a : ages)
        EXPECT_EQ(b.IndexOf(a.days), a.bucket) << a.days << " days";

    // 300 one-day buckets exceed the limit, so Make stops at 240 one-day buckets plus " > 240",
    // 241 titles in all.
    const TAgingBuckets many = TAgingBuckets::Make(1, 300);
    EXPECT_TRUE(many.cut);
    EXPECT_EQ(many.titles.size(), 241);
    EXPECT_EQ(many.titles.value(239), "240 - 240");
    EXPECT_EQ(many.titles.last(), " > 240");
}

TEST_F(AgingReports, EachBillCountsInTheBucketOfItsAgeAtTheAsOfDay)
{
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        addAgedBills(side);
        setOptions(side, 30, 100);
        TRptARAPAgingBaseForm* w = start(side);
        EXPECT_EQ(w->SpinEditInterval->value(), 30);
        EXPECT_EQ(w->SpinEditThrough->value(), 100);
        EXPECT_EQ(bucketTitles(w), QStringList({"1 - 30", "31 - 60", "61 - 90", "91 - 100", " > 100"}));
        int row = find(w, "TradEmpCode", "Z901");
        ASSERT_GE(row, 0);
        // At 2026-12-13: bill 9004 is 40.00 open at age 0, 9003 is 20.00 at 90 days, 9002 is 7.00
        // at 91 and 9001 is 100.00 at 110. Bill 9005 is dated after the as-of day and is left out,
        // so the total is 167.
        const QList<Money> expected = {yuan(40), yuan(0), yuan(20), yuan(7), yuan(100)};
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(amount(w, row, "Aging" + QString::number(i)), expected[i]) << "bucket " << i;
        EXPECT_EQ(amount(w, row, "GroupTotal"), yuan(167));
        // The bill without a party has a row of its own.
        const int unnamed = find(w, "TradEmpName", "【未指定】");
        ASSERT_GE(unnamed, 0);
        EXPECT_EQ(amount(w, unnamed, "Aging0"), yuan(30));
        EXPECT_EQ(amount(w, unnamed, "GroupTotal"), yuan(30));

        // A week later: the settlement dated 2026-12-20 has paid the 20.00; the
        // bill of the next day is 6 days old.
        setAsOf(w, QDate(2026, 12, 20));
        row = find(w, "TradEmpCode", "Z901");
        // At 2026-12-20, bill 9004 (7 days old) and bill 9005 (6 days old) both fall in the first
        // bucket, 40 + 60 = 100. Bill 9003 is paid, and the two old bills stay in their buckets.
        const QList<Money> later = {yuan(100), yuan(0), yuan(0), yuan(7), yuan(100)};
        for (int i = 0; i < later.size(); ++i)
            EXPECT_EQ(amount(w, row, "Aging" + QString::number(i)), later[i]) << "bucket " << i;
        w->close();
        // The rows added for this side are removed so the next side starts from the sample data
        // and can reuse KeyID 9001.
        exec(QStringLiteral("delete from %1 where KeyID = 9001").arg(side.settle));
        for (const char* table : {side.lines, side.invo})
            exec(QStringLiteral("delete from %1 where KeyID between 9001 and 9006").arg(table));
        exec("delete from T_Trader where KeyID = 9001");
    }
}

TEST_F(AgingReports, AHiddenBucketIsLeftOutOfTheTotal)
{
    const Side& side = kSides[0];
    addAgedBills(side);
    setOptions(side, 30, 100);
    TRptARAPAgingBaseForm* w = start(side);
    const Money before = total(w, "GroupTotal");
    const Money oldest = total(w, "Aging4");
    ASSERT_FALSE(oldest.isZero());
    // Hiding the "> 100" column and refreshing takes its amounts out of GroupTotal. Z901's row
    // drops from 167.00 to 67.00.
    w->Layout().FindColumn("Aging4")->Visible = false;
    w->Refresh();
    const int row = find(w, "TradEmpCode", "Z901");
    EXPECT_EQ(amount(w, row, "GroupTotal"), yuan(67));
    EXPECT_EQ(total(w, "GroupTotal"), before - oldest);
    w->close();
}

TEST_F(AgingReports, TheBucketsAddUpToWhatIsOpenByTheBooks)
{
    for (const Side& side : kSides) {
        // A second, mid-year day checks that the buckets follow the as-of day and not just the
        // fixed date.
        for (const QDate& day : {QDate(2026, 12, 13), QDate(2026, 6, 30)}) {
            SCOPED_TRACE(std::string(side.name) + " " + day.toString(Qt::ISODate).toStdString());
            TRptARAPAgingBaseForm* w = start(side);
            setAsOf(w, day);
            ASSERT_GT(records(w), 2);
            Money buckets;
            // The loop counts buckets from Buckets(), so it covers however many columns the saved
            // options produce.
            for (int i = 0; i < w->Buckets().titles.size(); ++i)
                buckets += total(w, "Aging" + QString::number(i));
            EXPECT_EQ(total(w, "GroupTotal"), buckets);
            EXPECT_EQ(buckets, openAt(side, day.toString(Qt::ISODate)));
            w->close();
        }
    }
}

TEST_F(AgingReports, TheDayCountsAreCheckedOnLeavingAndRememberedOnClosing)
{
    const Side& side = kSides[1];
    TRptARAPAgingBaseForm* w = start(side);
    // Opening with no saved options, this payables window shows 30 and 90, which give four
    // buckets.
    EXPECT_EQ(w->LabelThrough->text(), "账龄天数：");
    EXPECT_EQ(w->SpinEditInterval->value(), 30) << "the defaults";
    EXPECT_EQ(w->SpinEditThrough->value(), 90);
    const struct {
        int interval, through;
        const char* message;
    } refused[] = {
        {30, 20, "\"账龄天数\"不能小于\"每组间隔\"天数。"},
        {1, 300, "您设置的\"账龄天数\"和\"每组间隔\"天数将使分组超过240组，本系统不支持，请重新设置。"},
    };
    // Each refused pair must give exactly one prompt and leave the four bucket columns from
    // before: a span shorter than the interval, and a span of more than 240 buckets.
    for (const auto& c : refused) {
        home.prompt().clear();
        w->SpinEditInterval->setValue(c.interval);
        w->SpinEditThrough->setValue(c.through);
        EXPECT_FALSE(w->SpinLeft());
        EXPECT_EQ(home.prompt().texts(), QStringList {QString::fromUtf8(c.message)});
        EXPECT_EQ(bucketTitles(w).size(), 4) << "the report stays as it was";
    }
    home.prompt().clear();
    w->SpinEditInterval->setValue(15);
    w->SpinEditThrough->setValue(45);
    EXPECT_TRUE(w->SpinLeft());
    EXPECT_TRUE(home.prompt().texts().isEmpty());
    EXPECT_EQ(bucketTitles(w), QStringList({"1 - 15", "16 - 30", "31 - 45", " > 45"}));
    // The first bucket's title shows in the detail grid's column at index 2.
    EXPECT_EQ(w->Report->detailGrid()->column(2)->title, "1 - 15");
    w->close();
    // Closing the window saves its day counts under its own component name. The receivable
    // window's keys stay unset and read back as the default 0.
    EXPECT_EQ(FundOptions().GetInt("RptAPAgingHZFormInterval", 0), 15);
    EXPECT_EQ(FundOptions().GetInt("RptAPAgingHZFormThrough", 0), 45);
    EXPECT_EQ(FundOptions().GetInt("RptARAgingHZFormInterval", 0), 0) << "each window its own";

    TRptARAPAgingBaseForm* again = start(side);
    EXPECT_EQ(again->SpinEditInterval->value(), 15);
    EXPECT_EQ(again->SpinEditThrough->value(), 45);
    again->close();
}

TEST_F(AgingReports, MoreThan240BucketsAreToldAndCut)
{
    const Side& side = kSides[0];
    setOptions(side, 1, 300);
    TRptARAPAgingBaseForm* w = start(side);
    EXPECT_EQ(w->LabelThrough->text(), "账期总长：");
    // On opening with more than 240 buckets, a prompt is shown and the span is cut to 240.
    EXPECT_EQ(home.prompt().texts(), QStringList {"本报表不能统计超过240个分组的情况，超出部分将被舍去。"});
    const QStringList titles = bucketTitles(w);
    EXPECT_EQ(titles.size(), 241);
    EXPECT_EQ(titles.last(), " > 240");
    EXPECT_EQ(w->SpinEditThrough->value(), 240);
    // Nothing is lost past the cut.
    Money buckets;
    for (int i = 0; i < titles.size(); ++i)
        buckets += total(w, "Aging" + QString::number(i));
    // Everything older than 240 days lands in " > 240". The buckets therefore still add up to the
    // whole open amount by the books.
    EXPECT_EQ(buckets, openAt(side, "2026-12-13"));
    w->close();
}
