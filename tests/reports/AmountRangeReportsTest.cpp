// Amounts at the edge of the 64-bit range in the reports. A fifteen-digit
// bill runs every summary and detail it belongs to: totals that fit are
// exact, those that pass the range (a party's bills beside one at the
// largest amount) say "金额过大" instead of failing or wrapping, in the rows
// read by SQL and in those computed in code alike. A statement that fails
// says why. The totals of the report engine add exactly whatever the order.
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

#include "ARAPReports.h"
#include "AccountReports.h"
#include "Clock.h"
#include "FilterGRInfo.h"
#include "LinkDM.h"
#include "Money.h"
#include "Report.h"
#include "ReportTestSupport.h"
#include "RptIncomeOutgo.h"
#include "RptInvoice.h"
#include "TestHome.h"
#include "ValueFormat.h"

namespace {

constexpr qint64 kMaxRaw = std::numeric_limits<qint64>::max();
// The largest amount a box takes: 922,337,203,685,476.99.
const Money kLargestEntry = Money::fromRaw(9223372036854769900);
const Money kFifteenDigits = Money::fromYuan(900000000000000);

class AmountRangeReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixedDate(QDate(2026, 12, 13));
        home.openSample();
        RegisterARAPReports();
        RegisterAccountReports();
    }
    void TearDown() override { Clock::reset(); }

    template <class T> static T* run(T* w)
    {
        w->InitReport(true);
        w->show();
        return w;
    }
    // An audited income bill of trader 1 (who has other bills this month)
    // with one line of `amount`, nothing received on the spot.
    static void addIncome(Money amount)
    {
        const QString raw = QString::number(amount.raw());
        ExecTestSql("insert into M_RInvo (KeyID, BillCode, BillDate, AudiFlag, OuterFlag, TraderID, TotalAmt, "
                    "TotalDoneAmt) values (900021, 'SR-BIG', '2026-12-03', 1, 1, 1, "
            + raw + ", 0)");
        ExecTestSql("insert into M_RInvoS (KeyID, SecID, RowNo, ItemID, Amt, DoneAmt) values (900021, 1, 1, 3, " + raw
            + ", 0)");
    }
    // What a cell or a total shows: the amount, or nullopt for "金额过大".
    static std::optional<Money> shown(const QVariant& v, const QString& text)
    {
        if (text == rpt::kTotalTooLarge) {
            EXPECT_TRUE(rpt::isTooLarge(v));
            return std::nullopt;
        }
        return Money::fromVariant(v);
    }
    static std::optional<Money> cell(TRptBaseGridForm* w, int record, const QString& field)
    {
        w->Report->recordset().setCurrent(record);
        const rpt::FieldAccessor f = w->Report->findField(field);
        return shown(f.value(), f.displayText());
    }
    static int recordOf(TRptBaseGridForm* w, const QString& field, const QString& value)
    {
        for (int r = 0; r < w->Report->recordset().rowCount(); ++r) {
            w->Report->recordset().setCurrent(r);
            if (w->Report->findField(field).asString() == value)
                return r;
        }
        return -1;
    }
    // The grand total of a column as its box shows it.
    static std::optional<Money> grandTotal(TRptBaseGridForm* w, const QString& field)
    {
        const rpt::Report& r = *w->Report;
        for (const rpt::GroupInstance& inst : r.groupInstances()) {
            const rpt::ReportGroup* g = r.group(inst.group);
            if (g->name != kRLGrandTotalGroup)
                continue;
            for (int i = 0; i < g->footer.controlCount(); ++i)
                if (g->footer.control(i)->name == "SBF_" + field && size_t(i) < inst.footer.size())
                    return shown(inst.footer[size_t(i)].value, inst.footer[size_t(i)].text);
        }
        ADD_FAILURE() << "no grand total of " << field.toStdString();
        return std::nullopt;
    }
    static std::optional<Money> plus(std::optional<Money> a, Money b)
    {
        return a ? Money::checkedAdd(*a, b) : std::nullopt;
    }

    TestHome home;
};

// Where the bill shows: a window, the row of trader 1 in it, and the columns
// that take the bill's amount (the others must not change).
struct Place {
    const char* name;
    std::function<TRptBaseGridForm*()> open;
    const char* keyField; // the row of trader 1
    const char* key;
    QStringList grows; // columns the amount adds to
    QStringList stays; // columns it leaves
};

const Place kPlaces[] = {
    {"收入单汇总表", [] { return new TRptRInvoHZForm; }, "TradEmpID", "1", {"TotalAmt", "TotalUnfnshAmt"},
        {"TotalDoneAmt", "TotalFnshAmt"}},
    {"应收账款汇总表", [] { return new TRptAccReceHZForm; }, "TradEmpID", "1", {"DAmt", "MEAmt"}, {"MBAmt", "CAmt"}},
};

TEST_F(AmountRangeReports, AFifteenDigitBillRunsTheSummariesWithExactTotalsOrSaysTooLarge)
{
    const struct {
        const char* name;
        Money amount;
        bool partyFits; // trader 1's other bills this month beside it stay in the range
    } amounts[] = {
        {"900 trillion yuan", kFifteenDigits, true},
        {"the largest amount a box takes", kLargestEntry, false},
    };
    for (const auto& a : amounts) {
        for (const Place& p : kPlaces) {
            SCOPED_TRACE(std::string(a.name) + " in " + p.name);
            // What the report shows without the bill, then with it.
            TRptBaseGridForm* before = run(p.open());
            const int b = recordOf(before, p.keyField, p.key);
            ASSERT_GE(b, 0);
            QHash<QString, std::optional<Money>> was, wasTotal;
            for (const QString& f : p.grows + p.stays) {
                was[f] = cell(before, b, f);
                wasTotal[f] = grandTotal(before, f);
                ASSERT_TRUE(was[f] && wasTotal[f]) << f.toStdString();
            }
            before->close();
            addIncome(a.amount);

            home.prompt().clear();
            TRptBaseGridForm* w = run(p.open());
            EXPECT_EQ(home.prompt().lastText(), QString()) << "the report ran without a message";
            const int r = recordOf(w, p.keyField, p.key);
            ASSERT_GE(r, 0);
            for (const QString& f : p.grows) {
                const std::optional<Money> expected = plus(was[f], a.amount);
                EXPECT_EQ(expected.has_value(), a.partyFits) << f.toStdString();
                EXPECT_EQ(cell(w, r, f), expected) << f.toStdString();
                EXPECT_EQ(grandTotal(w, f), plus(wasTotal[f], a.amount)) << f.toStdString();
            }
            for (const QString& f : p.stays) {
                EXPECT_EQ(cell(w, r, f), was[f]) << f.toStdString();
                EXPECT_EQ(grandTotal(w, f), wasTotal[f]) << f.toStdString();
            }
            w->close();
            ExecTestSql("delete from M_RInvoS where KeyID = 900021");
            ExecTestSql("delete from M_RInvo where KeyID = 900021");
        }
    }
}

// The receivables detail computes its rows in code: trader 1's closing row
// adds the bill at the largest amount exactly, which passes the range.
TEST_F(AmountRangeReports, TheComputedClosingRowSaysTooLargePastTheRange)
{
    auto closingOf = [](TRptBaseGridForm* w) {
        for (int r = 0; r < w->Report->recordset().rowCount(); ++r) {
            w->Report->recordset().setCurrent(r);
            if (w->Report->findField("TradEmpID").asInteger() == 1
                && w->Report->findField("BillName").asString() == "本期合计")
                return r;
        }
        return -1;
    };
    TRptBaseGridForm* before = run(new TRptAccReceMXForm);
    const int b = closingOf(before);
    ASSERT_GE(b, 0);
    const std::optional<Money> debit = cell(before, b, "DAmt"), balance = cell(before, b, "Balance");
    const std::optional<Money> credit = cell(before, b, "CAmt");
    ASSERT_TRUE(debit && balance && credit);
    before->close();

    addIncome(kLargestEntry);
    home.prompt().clear();
    TRptBaseGridForm* w = run(new TRptAccReceMXForm);
    EXPECT_EQ(home.prompt().lastText(), QString());
    const int line = recordOf(w, "BillCode", "SR-BIG");
    ASSERT_GE(line, 0);
    EXPECT_EQ(cell(w, line, "DAmt"), kLargestEntry) << "the line's own amount is exact";
    const int closing = closingOf(w);
    ASSERT_GT(closing, line);
    ASSERT_FALSE(plus(balance, kLargestEntry).has_value()) << "the case passes the range";
    EXPECT_EQ(cell(w, closing, "DAmt"), plus(debit, kLargestEntry));
    EXPECT_EQ(cell(w, closing, "CAmt"), credit);
    EXPECT_EQ(cell(w, closing, "Balance"), std::nullopt);
    w->close();
}

TEST_F(AmountRangeReports, AStatementThatFailsSaysWhy)
{
    // Every window below reads settlement names.
    ExecTestSql("alter table T_Settle rename to T_Settle_Gone");
    const struct {
        const char* name;
        std::function<TRptBaseGridForm*()> open;
    } windows[] = {
        {"资金收支日明细表 (rows read by SQL)", [] { return new TRptIODayMXForm; }},
        {"应收账款明细表 (rows computed in code)", [] { return new TRptAccReceMXForm; }},
        {"账户收支余明细表 (rows computed in code)", [] { return new TRptAccountMXForm; }},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        home.prompt().clear();
        TRptBaseGridForm* w = run(c.open());
        const QString text = home.prompt().lastText();
        const QString prefix = QStringLiteral("统计报表数据失败：");
        ASSERT_TRUE(text.startsWith(prefix)) << text.toStdString();
        EXPECT_TRUE(text.mid(prefix.size()).contains("t_settle", Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_EQ(w->Report->recordset().rowCount(), 0);
        w->close();
    }
    ExecTestSql("alter table T_Settle_Gone rename to T_Settle");
}

// The engine's totals: exact in any order, "金额过大" past the range, and a
// cell that says so makes its totals say so too.
TEST(ReportTotals, AddExactlyAndSayTooLargePastTheRange)
{
    const QVariant max = QVariant::fromValue(Money::fromRaw(kMaxRaw));
    const QVariant one = QVariant::fromValue(Money::fromRaw(1));
    const QVariant minusFive = QVariant::fromValue(Money::fromRaw(-5));
    const QVariant tooLarge = rpt::kTotalTooLarge;
    const struct {
        const char* name;
        rpt::SummaryKind kind;
        QVariantList values;
        QVariant result; // as the box holds it
        rpt::FieldType type;
    } cases[] = {
        {"the largest, one, minus five", rpt::SummaryKind::Sum, {max, one, minusFive}, qlonglong(kMaxRaw - 4),
            rpt::FieldType::Currency},
        {"the largest and one", rpt::SummaryKind::Sum, {max, one}, tooLarge, rpt::FieldType::String},
        {"two fifteen-digit amounts", rpt::SummaryKind::Sum,
            {QVariant::fromValue(kFifteenDigits), QVariant::fromValue(kFifteenDigits)}, tooLarge,
            rpt::FieldType::String},
        {"an average past the range of a sum", rpt::SummaryKind::Average, {max, max, max}, qlonglong(kMaxRaw),
            rpt::FieldType::Currency},
        {"a cell that says too large", rpt::SummaryKind::Sum, {one, tooLarge}, tooLarge, rpt::FieldType::String},
        {"its average", rpt::SummaryKind::Average, {one, tooLarge}, tooLarge, rpt::FieldType::String},
        {"its count", rpt::SummaryKind::Count, {one, tooLarge}, qlonglong(2), rpt::FieldType::Integer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rpt::SummaryAccumulator acc(c.kind, rpt::FieldType::Currency);
        for (const QVariant& v : c.values)
            acc.add(v);
        EXPECT_EQ(acc.result(), c.result);
        EXPECT_EQ(acc.resultType(), c.type);
        if (c.result == tooLarge) {
            EXPECT_EQ(rpt::displayText(acc.result(), acc.resultType(), "#,##0.00"), rpt::kTotalTooLarge);
        }
    }
    // A cell that says too large prints so in an amount column.
    EXPECT_EQ(rpt::displayText(tooLarge, rpt::FieldType::Currency, "#,##0.00"), rpt::kTotalTooLarge);
}

} // namespace
