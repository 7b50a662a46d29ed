// The sample company shipped as VexaFund_Sample.mdk: restored like a user's
// backup, then checked for the faults a hand-written year of data can have —
// totals that disagree with their lines, settled amounts the triggers would not
// have produced, settlements of the wrong party or of bills the program would
// not offer, broken links between bills, templates and reversals, codes the
// program would not have drawn, and accounts that go below zero.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

#include "AppHome.h"
#include "AppOptions.h"
#include "LinkDM.h"
#include "MemIni.h"
#include "PermitPub.h"
#include "TestHome.h"
#include "TestPg.h"

namespace {

// These are the bill header tables, in the order of Z_BillType's KeyID, which the audit-state test
// asserts. The queries find each one's line table by appending S, as in M_RInvoS.
const QStringList kBillTables = {"M_RInvo", "M_Coll", "M_PInvo", "M_Pay", "M_Borrow", "M_BRepay", "M_Lend", "M_LRepay",
    "M_Transfer", "M_Loan", "M_Reim"};

// A named query that lists the rows breaking a rule (none when it holds).
struct Rule {
    // The name is printed when the rule fails.
    const char* name;
    // The query returns one row for each record that breaks the rule.
    QString sql;
};

// What the sample company holds is checked once, on the embedded server:
// PgServerTest shows the server restores the same rows.
class SampleData : public ::testing::Test {
protected:
    // openSample restores the sample as a user account set. Every test then reads it through
    // LinkData's user connection.
    void SetUp() override
    {
        TARN_EMBEDDED_ONLY("the sample's content; PgServerTest compares it on both servers");
        home.openSample();
        db = LinkData().UserDB();
        ASSERT_TRUE(db.isOpen());
    }

    // Every row of the query, its columns joined by " | ".
    QStringList rows(const QString& sql)
    {
        QStringList out;
        // A forward-only query is enough because each row is read once.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // A query that fails records a test failure and returns no rows. A rule with a broken
        // query therefore still fails the test even though its violation list is empty.
        if (!q.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return out;
        }
        while (q.next()) {
            // Each column becomes text through toString, so NULL appears as an empty field.
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << q.value(i).toString();
            out << cols.join(QStringLiteral(" | "));
        }
        return out;
    }

    // Parses the first row as a whole, so callers must select a single column: a joined row such
    // as "3 | x" would not parse as a number. No rows give -1 and a failure.
    qint64 number(const QString& sql)
    {
        const QStringList r = rows(sql);
        EXPECT_FALSE(r.isEmpty()) << sql.toStdString();
        return r.isEmpty() ? -1 : r.first().toLongLong();
    }

    void expectNoViolations(const QList<Rule>& rules)
    {
        for (const Rule& rule : rules) {
            const QStringList bad = rows(rule.sql);
            // Every rule is checked even after one fails. At most ten offending rows are printed
            // per rule.
            EXPECT_TRUE(bad.isEmpty()) << rule.name << ":\n  " << bad.mid(0, 10).join("\n  ").toStdString();
        }
    }

    TestHome home;
    QSqlDatabase db;
};

TEST_F(SampleData, RestoresAsTheSampleAccountSetWithIntactReferences)
{
    // integrity_check returns the single row "ok" on a sound file. foreign_key_check lists every
    // row whose reference has no target.
    EXPECT_EQ(rows(QStringLiteral("PRAGMA integrity_check")), QStringList {QStringLiteral("ok")});
    const QStringList orphans = rows(QStringLiteral("PRAGMA foreign_key_check"));
    EXPECT_TRUE(orphans.isEmpty()) << orphans.mid(0, 10).join("\n").toStdString();

    TAppOptions options(db.connectionName());
    EXPECT_EQ(options.GetStr(QStringLiteral("AccSetName")), QStringLiteral("资金管理例子账"));
    EXPECT_EQ(options.GetInt(QStringLiteral("StartYear")), 2026);
    EXPECT_EQ(options.GetInt(QStringLiteral("StartMonth")), 1);
    EXPECT_FALSE(options.GetStr(QStringLiteral("CorpName")).isEmpty());
}

TEST_F(SampleData, BillTotalsAgreeWithTheirLines)
{
    // The not-exists test is needed because sum over no lines is NULL, and "TotalAmt <> NULL" is
    // never true, so a header without lines would otherwise pass. Both TotalAmt and TotalDoneAmt
    // must equal the sums of Amt and DoneAmt over the lines.
    const QString invoice
        = QStringLiteral("select BillCode from %1 M where not exists (select 1 from %1S L where L.KeyID = M.KeyID)"
                         " or TotalAmt <> (select sum(Amt) from %1S L where L.KeyID = M.KeyID)"
                         " or TotalDoneAmt <> (select sum(DoneAmt) from %1S L where L.KeyID = M.KeyID)");
    // Kind 0 settles lines, kind 1 (an advance) has none; FactAmt is TotalAmt x Discount to the cent.
    const QString settlement = QStringLiteral(
        "select BillCode from %1 M where (BillKind = 0 and (not exists (select 1 from %1S L where L.KeyID = M.KeyID)"
        "   or TotalAmt <> (select sum(Amt) from %1S L where L.KeyID = M.KeyID)))"
        " or (BillKind = 1 and (exists (select 1 from %1S L where L.KeyID = M.KeyID) or UsePreFlag <> 0"
        "   or Discount <> 1 or FactAmt <> TotalAmt))"
        " or abs(FactAmt - TotalAmt * Discount) >= 100");
    // Repayments need at least one line, and the header must equal the lines' total.
    const QString repayment
        = QStringLiteral("select BillCode from %1 M where not exists (select 1 from %1S L where L.KeyID = M.KeyID)"
                         " or TotalAmt <> (select sum(Amt) from %1S L where L.KeyID = M.KeyID)");
    // M_Reim totals each of its two line tables with coalesce, so a missing side counts as 0. The
    // bill needs a line on at least one side. A transfer between the same account is listed
    // together with the zero-amount single bills.
    expectNoViolations({
        {"M_RInvo", invoice.arg("M_RInvo")},
        {"M_PInvo", invoice.arg("M_PInvo")},
        {"M_Coll", settlement.arg("M_Coll")},
        {"M_Pay", settlement.arg("M_Pay")},
        {"M_BRepay", repayment.arg("M_BRepay")},
        {"M_LRepay", repayment.arg("M_LRepay")},
        {"M_Reim",
            QStringLiteral("select BillCode from M_Reim M where ReimAmt <> coalesce((select sum(Amt) from M_ReimSA L"
                           "   where L.KeyID = M.KeyID), 0)"
                           " or RepayAmt <> coalesce((select sum(Amt) from M_ReimSB L where L.KeyID = M.KeyID), 0)"
                           " or TotalAmt <> ReimAmt - RepayAmt"
                           " or not exists (select 1 from M_ReimSA L where L.KeyID = M.KeyID union all"
                           "   select 1 from M_ReimSB L where L.KeyID = M.KeyID)")},
        {"single bills with a zero amount",
            QStringLiteral("select 'M_Borrow ' || BillCode from M_Borrow where TotalAmt = 0"
                           " union all select 'M_Lend ' || BillCode from M_Lend where TotalAmt = 0"
                           " union all select 'M_Loan ' || BillCode from M_Loan where TotalAmt = 0"
                           " union all select 'M_Transfer ' || BillCode from M_Transfer where TotalAmt = 0"
                           "   or OutAccID = InAccID")},
    });
}

// FnshAmt is what the triggers keep: the sum of the referring lines of bills that are not
// voided (collections and payments only of kind 0). No target is settled beyond its
// amount, and the sample shows both partly and fully settled ones of every kind.
TEST_F(SampleData, SettledAmountsAreTheSumsOfTheSettlingLines)
{
    struct Target {
        const char* name;
        // The columns are aliased so the wrapped query can filter on them by name.
        QString rows; // K, OpenAmt (open before later settlements), Fnsh, Expected (the settling lines)
    };
    // %1 is the settled line table, %2 the settling lines and %3 their header. A target line is
    // keyed by KeyID/SecID. Its open amount is Amt less the DoneAmt already settled on the invoice
    // itself.
    const QString invoiceLines = QStringLiteral(
        "select T.KeyID || '/' || T.SecID as K, T.Amt - T.DoneAmt as OpenAmt, T.FnshAmt as Fnsh,"
        "  coalesce((select sum(L.Amt) from %2 L join %3 B on B.KeyID = L.KeyID"
        "            where L.RefKeyID = T.KeyID and L.RefSecID = T.SecID and B.VoidFlag = 0 and B.BillKind = 0), 0)"
        "  as Expected from %1 T");
    // A whole bill is the target here. Only voided settling bills are left out, with no kind
    // filter.
    const QString bills = QStringLiteral("select T.BillCode as K, T.TotalAmt as OpenAmt, T.FnshAmt as Fnsh,"
                                         "  coalesce((select sum(L.Amt) from %2 L join %3 B on B.KeyID = L.KeyID"
                                         "            where L.RefKeyID = T.KeyID and B.VoidFlag = 0), 0) as Expected"
                                         " from %1 T");
    const QList<Target> targets = {
        {"M_RInvoS", invoiceLines.arg("M_RInvoS", "M_CollS", "M_Coll")},
        {"M_PInvoS", invoiceLines.arg("M_PInvoS", "M_PayS", "M_Pay")},
        {"M_Borrow", bills.arg("M_Borrow", "M_BRepayS", "M_BRepay")},
        {"M_Lend", bills.arg("M_Lend", "M_LRepayS", "M_LRepay")},
        {"M_Loan", bills.arg("M_Loan", "M_ReimSB", "M_Reim")},
    };
    for (const Target& t : targets) {
        // Wrapping the rows as R lets the where clauses use K, OpenAmt, Fnsh and Expected.
        const QString sql = "select * from (" + t.rows + ") R";
        const QStringList wrong = rows(sql + " where Fnsh <> Expected");
        EXPECT_TRUE(wrong.isEmpty()) << t.name << " FnshAmt differs from its settling lines:\n  "
                                     << wrong.mid(0, 10).join("\n  ").toStdString();
        // An opposite sign gives a negative product: OpenAmt -500 with Fnsh 200 gives -100000 and
        // is flagged. Otherwise a magnitude above the open amount is flagged.
        const QStringList over = rows(sql + " where abs(Fnsh) > abs(OpenAmt) or Fnsh * OpenAmt < 0");
        EXPECT_TRUE(over.isEmpty()) << t.name << " settled beyond its amount:\n  "
                                    << over.mid(0, 10).join("\n  ").toStdString();
        // Both counts need Fnsh > 0, so negative rows such as red copies never satisfy these
        // coverage checks.
        EXPECT_GT(number("select count(*) from (" + sql + ") S where Fnsh > 0 and Fnsh < OpenAmt"), 0)
            << t.name << " has no partly settled row";
        EXPECT_GT(number("select count(*) from (" + sql + ") S where Fnsh > 0 and Fnsh = OpenAmt"), 0)
            << t.name << " has no fully settled row";
    }
}

// The program offers only audited, normal bills of the bill's own counterpart, dated
// before it; an advance is used only up to the audited advance balance.
TEST_F(SampleData, SettlementsReferToBillsTheProgramWouldOffer)
{
    // The left join keeps lines whose invoice is missing; those show the bare RefKeyID through
    // coalesce. "is not" compares NULL safely: two NULL employees match, while NULL against a
    // value does not.
    const QString invoice = QStringLiteral(
        "select B.BillCode || ' -> ' || coalesce(I.BillCode, L.RefKeyID) from %1S L"
        " join %1 B on B.KeyID = L.KeyID"
        " left join %2 I on I.KeyID = L.RefKeyID"
        " where I.KeyID is null or I.AudiFlag <> 1 or I.VoidFlag <> 0 or I.TradTempFlag <> 0 or I.RedFlag <> 0"
        "  or I.BillDate > B.BillDate or B.BillKind <> 0 or B.OuterFlag <> I.OuterFlag"
        "  or (B.OuterFlag = 0 and B.EmpID is not I.EmpID) or (B.OuterFlag <> 0 and B.TraderID is not I.TraderID)");
    // The same rule as for invoices, without the template and kind tests, which are not applied to
    // these targets.
    const QString repayment = QStringLiteral(
        "select B.BillCode || ' -> ' || coalesce(T.BillCode, L.RefKeyID) from %1S L"
        " join %1 B on B.KeyID = L.KeyID"
        " left join %2 T on T.KeyID = L.RefKeyID"
        " where T.KeyID is null or T.AudiFlag <> 1 or T.VoidFlag <> 0 or T.RedFlag <> 0 or T.BillDate > B.BillDate"
        "  or B.OuterFlag <> T.OuterFlag"
        "  or (B.OuterFlag = 0 and B.EmpID is not T.EmpID) or (B.OuterFlag <> 0 and B.TraderID is not T.TraderID)");
    // Per trader, audited advances received (kind 1) minus audited uses (UsePreFlag 1) must not be
    // negative. An advance of 1000 followed by uses of 1200 leaves -200 and is flagged. Only
    // totals are compared, not the order of the dates.
    const QString advance = QStringLiteral(
        "select TraderID from %1 where AudiFlag = 1 and VoidFlag = 0 group by TraderID"
        " having sum(case when BillKind = 1 then FactAmt when UsePreFlag = 1 then -FactAmt else 0 end) < 0");
    expectNoViolations({
        {"M_CollS", invoice.arg("M_Coll", "M_RInvo")},
        {"M_PayS", invoice.arg("M_Pay", "M_PInvo")},
        {"M_BRepayS", repayment.arg("M_BRepay", "M_Borrow")},
        {"M_LRepayS", repayment.arg("M_LRepay", "M_Lend")},
        {"M_ReimSB",
            QStringLiteral("select B.BillCode || ' -> ' || coalesce(T.BillCode, L.RefKeyID) from M_ReimSB L"
                           " join M_Reim B on B.KeyID = L.KeyID left join M_Loan T on T.KeyID = L.RefKeyID"
                           " where T.KeyID is null or T.AudiFlag <> 1 or T.VoidFlag <> 0 or T.RedFlag <> 0"
                           "  or T.BillDate > B.BillDate or T.EmpID is not B.EmpID")},
        {"advances received used beyond their balance", advance.arg("M_Coll")},
        {"advances paid used beyond their balance", advance.arg("M_Pay")},
        {"accounts missing where money moved",
            QStringLiteral(
                "select 'M_Coll ' || BillCode from M_Coll where UsePreFlag = 0 and AccountID is null"
                " union all select 'M_Pay ' || BillCode from M_Pay where UsePreFlag = 0 and AccountID is null"
                " union all select 'M_RInvo ' || BillCode from M_RInvo"
                "   where TotalDoneAmt <> 0 and AccountID is null"
                " union all select 'M_PInvo ' || BillCode from M_PInvo"
                "   where TotalDoneAmt <> 0 and AccountID is null")},
    });
}

// Every bill type has ordinary bills both audited and waiting for audit, and the state
// columns agree with each other.
TEST_F(SampleData, EveryBillTypeHasAuditedAndWaitingBillsInConsistentStates)
{
    // Z_BillType must list exactly the tables of kBillTables, in the same order.
    const QStringList types = rows(QStringLiteral("select TableName from Z_BillType order by KeyID"));
    EXPECT_EQ(types, kBillTables);
    for (const QString& table : types) {
        // Ordinary bills are those neither voided nor templates.
        const QString ordinary = "select count(*) from " + table + " where VoidFlag = 0 and TradTempFlag = 0";
        EXPECT_GT(number(ordinary + " and AudiFlag = 1"), 0) << table.toStdString() << " has no audited bill";
        EXPECT_GT(number(ordinary + " and AudiFlag = 0"), 0) << table.toStdString() << " has no bill waiting for audit";
        // The audit, void and template columns must agree. An audited bill needs a known operator
        // and an audit date no earlier than the bill, and it is not voided. A waiting bill has no
        // audit fields. The void date is set exactly when the bill is voided. A template is never
        // audited, voided or reversed.
        const QStringList bad = rows("select BillCode from " + table
            + " where "
              "(AudiFlag = 1 and (coalesce(AudiOpID, 0) not in (select KeyID from T_Operator) or AudiDate is null"
              "   or AudiDate < BillDate or VoidFlag <> 0))"
              " or (AudiFlag = 0 and (AudiOpID is not null or AudiDate is not null))"
              " or (VoidFlag = 1 and (VoidDate is null or VoidDate < BillDate))"
              " or (VoidFlag = 0 and VoidDate is not null)"
              " or (TradTempFlag = 1 and (AudiFlag <> 0 or VoidFlag <> 0 or RedFlag <> 0))"
              " or AudiFlag not in (0, 1) or VoidFlag not in (0, 1) or BillDate not like '2026-__-__'"
              " or SaveTime is null or ModiOpID is null");
        EXPECT_TRUE(bad.isEmpty()) << table.toStdString() << ": " << bad.join(", ").toStdString();
    }
    // Each row is only the table name, and "union" drops duplicates. The count is therefore the
    // number of tables with a voided bill, so at least 3 types are required.
    QStringList voided;
    for (const QString& t : kBillTables)
        voided << "select '" + t + "' from " + t + " where VoidFlag = 1";
    EXPECT_GE(number("select count(*) from (" + voided.join(" union ") + ") V"), 3) << "voided bills of a few types";
}

TEST_F(SampleData, BillCodesAreUniqueAndDrawnFromTheBillDate)
{
    // A bill dated 2026-03-15 needs a code such as 2026-03-0007. Its first 8 characters must match
    // the date's, its length must be 12, and its last 4 characters must be digits.
    for (const QString& table : kBillTables) {
        const QStringList dup = rows("select BillCode from " + table + " group by BillCode having count(*) > 1");
        EXPECT_TRUE(dup.isEmpty()) << table.toStdString() << " codes used twice: " << dup.join(", ").toStdString();
        // year-month of the bill date and a 4-digit serial; templates "模板-" and 4 digits
        const QStringList bad = rows("select BillCode || ' ' || BillDate from " + table
            + " where case when TradTempFlag = 1"
              " then BillCode not glob '模板-[0-9][0-9][0-9][0-9]'"
              " else substr(BillCode, 1, 8) <> substr(BillDate, 1, 8) or length(BillCode) <> 12"
              "   or substr(BillCode, 9) not glob '[0-9][0-9][0-9][0-9]' end");
        EXPECT_TRUE(bad.isEmpty()) << table.toStdString() << ": " << bad.join(", ").toStdString();
    }
    // SQLite's date() adds the days: a BillDate of 2026-01-20 with DueDay 30 must have DueDate
    // 2026-02-19.
    expectNoViolations({
        {"M_RInvo due dates",
            QStringLiteral("select BillCode from M_RInvo where DueDay < 0 or DueDate <> date(BillDate, '+' || DueDay "
                           "|| ' days')")},
        {"M_PInvo due dates",
            QStringLiteral("select BillCode from M_PInvo where DueDay < 0 or DueDate <> date(BillDate, '+' || DueDay "
                           "|| ' days')")},
        {"repayment dates",
            QStringLiteral("select BillCode from M_Borrow where DueDate < BillDate union all"
                           " select BillCode from M_Lend where DueDate < BillDate union all"
                           " select BillCode from M_Loan where DueDate < BillDate")},
    });
}

// A reversed bill (RedFlag 1) and its red copy (RedFlag 2) point at each other, and the
// red copy negates the amounts of the bill and of every line.
TEST_F(SampleData, ReversedBillsAndTheirRedCopiesPointAtEachOther)
{
    struct Case {
        QString table;
        QStringList amounts;
        QStringList lineTables;
    };
    const QList<Case> cases = {
        {"M_RInvo", {"TotalAmt", "TotalDoneAmt"}, {"M_RInvoS"}},
        {"M_PInvo", {"TotalAmt", "TotalDoneAmt"}, {"M_PInvoS"}},
        {"M_Coll", {"TotalAmt", "FactAmt"}, {"M_CollS"}},
        {"M_Pay", {"TotalAmt", "FactAmt"}, {"M_PayS"}},
        {"M_Borrow", {"TotalAmt"}, {}},
        {"M_BRepay", {"TotalAmt"}, {"M_BRepayS"}},
        {"M_Lend", {"TotalAmt"}, {}},
        {"M_LRepay", {"TotalAmt"}, {"M_LRepayS"}},
        {"M_Transfer", {"TotalAmt"}, {}},
        {"M_Loan", {"TotalAmt"}, {}},
        {"M_Reim", {"ReimAmt", "RepayAmt", "TotalAmt"}, {"M_ReimSA", "M_ReimSB"}},
    };
    // Counts only originals (RedFlag 1), so each pair counts once.
    qint64 pairs = 0;
    for (const Case& c : cases) {
        QString negated;
        // Builds " or R.x <> -O.x" for each amount. This text is placed inside the RedFlag <> 0
        // condition below.
        for (const QString& a : c.amounts)
            negated += " or R." + a + " <> -O." + a;
        // O can be either side of a pair, so each pair is checked from both ends. The flags must
        // be 1 and 2, summing to 3, and each bill must point at the other. A bill with RedFlag 0
        // must have no RedKeyID.
        const QStringList bad = rows("select O.BillCode, O.RedFlag from " + c.table + " O left join " + c.table
            + " R on R.KeyID = O.RedKeyID"
              " where (O.RedFlag <> 0 and (R.KeyID is null or R.RedKeyID is not O.KeyID or R.RedFlag + O.RedFlag <> 3"
            + negated
            + "))"
              " or (O.RedFlag = 0 and O.RedKeyID is not null)");
        EXPECT_TRUE(bad.isEmpty()) << c.table.toStdString() << ": " << bad.join(", ").toStdString();
        // For an original and its red copy, the line counts must be equal. Every line must also be
        // matched by a red line with the same SecID and the negated Amt.
        for (const QString& lines : c.lineTables) {
            const QString ownLines = "(select count(*) from " + lines + " where KeyID = O.KeyID)";
            const QStringList badLines = rows("select O.BillCode from " + c.table + " O join " + c.table
                + " R on R.KeyID = O.RedKeyID"
                  " where O.RedFlag = 1 and ("
                + ownLines + " <> (select count(*) from " + lines
                + " where KeyID = R.KeyID)"
                  " or "
                + ownLines + " <> (select count(*) from " + lines + " RL join " + lines
                + " OL"
                  "   on OL.KeyID = O.KeyID and OL.SecID = RL.SecID where RL.KeyID = R.KeyID and RL.Amt = -OL.Amt))");
            EXPECT_TRUE(badLines.isEmpty()) << lines.toStdString() << ": " << badLines.join(", ").toStdString();
        }
        pairs += number("select count(*) from " + c.table + " where RedFlag = 1");
    }
    EXPECT_GT(pairs, 0) << "the sample shows a reversed bill";
}

// Templates (TradTempFlag 1) exist only as the RefKeyID of their periodic transaction and
// carry its key; the bills made from a schedule point at it too.
TEST_F(SampleData, PeriodicTransactionsOwnTheirTemplates)
{
    // Each schedule of the given type must point RefKeyID at a template that carries the
    // schedule's own key in TradingID. The queries use type 10 with M_RInvo and type 30 with
    // M_PInvo.
    const QString byType
        = QStringLiteral("select Z.Code from Z_Trading Z left join %1 T on T.KeyID = Z.RefKeyID where Z.BillTypeID = %2"
                         " and (T.KeyID is null or T.TradTempFlag <> 1 or T.TradingID is not Z.KeyID)");
    // A template must be referenced by exactly one schedule of its type. A normal bill with a
    // TradingID must refer to an existing schedule of that type.
    const QString templates = QStringLiteral(
        "select BillCode from %1 T where TradTempFlag = 1 and (select count(*) from Z_Trading Z"
        "   where Z.BillTypeID = %2 and Z.RefKeyID = T.KeyID and Z.KeyID = T.TradingID) <> 1"
        " union all select BillCode from %1 T where TradTempFlag = 0 and TradingID is not null"
        "   and not exists (select 1 from Z_Trading Z where Z.KeyID = T.TradingID and Z.BillTypeID = %2)"
        " union all select BillCode from %1 T where TradTempFlag not in (0, 1)");
    // Tables other than the two invoices must have no template rows. The rule is built as one
    // union, with the separator added only between parts.
    QString otherTables;
    for (const QString& t : kBillTables) {
        if (t != "M_RInvo" && t != "M_PInvo")
            otherTables += QString(otherTables.isEmpty() ? "" : " union all ") + "select '" + t + " ' || BillCode from "
                + t + " where TradTempFlag <> 0";
    }
    // A schedule must be of type 10 or 30 and use one of the listed frequencies. An active one
    // (Frequency > 0) must have NextDate after LastDate.
    expectNoViolations({
        {"periodic income", byType.arg("M_RInvo").arg(10)},
        {"periodic expense", byType.arg("M_PInvo").arg(30)},
        {"bill types of periodic transactions",
            QStringLiteral("select Code from Z_Trading where BillTypeID not in (10, 30)"
                           " or Frequency not in (0, 1, 7, 14, 15, 21, 28, 30, 60, 90, 120, 180, 360)"
                           " or (Frequency > 0 and NextDate <= LastDate)")},
        {"income templates", templates.arg("M_RInvo").arg(10)},
        {"expense templates", templates.arg("M_PInvo").arg(30)},
        {"templates outside the invoices", otherTables},
    });
    // Closed = 0 requires the weekly and monthly schedules to be active, not just present.
    EXPECT_GT(number("select count(*) from Z_Trading where Frequency = 7 and Closed = 0"), 0) << "a weekly schedule";
    EXPECT_GT(number("select count(*) from Z_Trading where Frequency = 30 and Closed = 0"), 0) << "a monthly schedule";
}

// The work-reminder pages have something to show at the end of the year: open items due
// before December, and memo reminders of the three kinds with the fields of their kind.
TEST_F(SampleData, RemindersHaveOverdueItemsAndValidDefinitions)
{
    struct Page {
        const char* name;
        QString sql;
    };
    // Counts the distinct audited invoices that still have a line not covered by DoneAmt plus
    // AudiFnshAmt and a due date before December. These come from the V_ views that the reminder
    // pages read.
    const QString invoices
        = QStringLiteral("select count(distinct B.KeyID) from %1 A join %2 B on B.KeyID = A.KeyID"
                         " where B.AudiFlag = 1 and A.Amt <> A.DoneAmt + A.AudiFnshAmt and B.DueDate < '2026-12-01'");
    const QList<Page> pages = {
        {"应收账款", invoices.arg("V_RInvoS", "V_RInvo")},
        {"应付账款", invoices.arg("V_PInvoS", "V_PInvo")},
        {"借入借出",
            QStringLiteral(
                "select count(*) from (select KeyID from V_Borrow A where A.AudiFlag = 1"
                " and A.TotalAmt <> A.TAudiFnshAmt and DueDate < '2026-12-01' union all select KeyID"
                " from V_Lend A where A.AudiFlag = 1 and A.TotalAmt <> A.TAudiFnshAmt and DueDate < '2026-12-01')")},
        {"备用金暂支",
            QStringLiteral("select count(*) from V_Loan A where A.AudiFlag = 1 and A.TotalAmt <> A.TAudiFnshAmt"
                           " and DueDate < '2026-12-01'")},
    };
    // Every page must show at least two items.
    for (const Page& p : pages)
        EXPECT_GE(number(p.sql), 2) << p.name;

    // Kinds 0, 1 and 2 each need at least one open reminder.
    for (int kind = 0; kind <= 2; ++kind)
        EXPECT_GT(number(QString("select count(*) from T_Remind where Closed = 0 and RemindFlag = %1").arg(kind)), 0)
            << "reminder kind " << kind;
    // Kind 0 uses a RemindDate. Kind 1 uses WDay 1 to 7 with DayQty 0 to 6. Kind 2 uses MDay 1 to
    // 31 with DayQty 0 to 27. Each kind leaves the other kinds' fields NULL.
    expectNoViolations({
        {"reminder definitions",
            QStringLiteral(
                "select Name from T_Remind where Name is null or Name = ''"
                " or RemindOpID not in (select KeyID from T_Operator)"
                " or (RemindFlag = 0 and (RemindDate is null or DayQty < 0 or WDay is not null or MDay is not null))"
                " or (RemindFlag = 1 and (WDay not between 1 and 7 or DayQty not between 0 and 6"
                "   or RemindDate is not null or MDay is not null))"
                " or (RemindFlag = 2 and (MDay not between 1 and 31 or DayQty not between 0 and 27"
                "   or RemindDate is not null or WDay is not null))"
                " or RemindFlag not in (0, 1, 2)")},
        {"contacts",
            QStringLiteral("select KeyID from T_Contact where Name = '' or ContactDate is null"
                           " or RecontactDate < ContactDate")},
    });
}

// Day by day, no fund account goes below zero with the audited bills (what the account
// reports and the fund outlook count).
TEST_F(SampleData, FundAccountsAreNeverOverdrawn)
{
    // Lists each audited, non-voided bill's signed effect on an account: inflows positive,
    // outflows negative. A transfer gives two rows. "where 1 = 1" lets the same "and ..." suffix
    // attach to tables that have no other filter.
    const QString flows = QStringLiteral(
        "select AccountID as Acc, BillDate as D, TotalDoneAmt as Amt from M_RInvo where TradTempFlag = 0 %1"
        " union all select AccountID, BillDate, -TotalDoneAmt from M_PInvo where TradTempFlag = 0 %1"
        " union all select AccountID, BillDate, FactAmt from M_Coll where UsePreFlag = 0 %1"
        " union all select AccountID, BillDate, -FactAmt from M_Pay where UsePreFlag = 0 %1"
        " union all select AccountID, BillDate, TotalAmt from M_Borrow where 1 = 1 %1"
        " union all select AccountID, BillDate, -TotalAmt from M_BRepay where 1 = 1 %1"
        " union all select AccountID, BillDate, -TotalAmt from M_Lend where 1 = 1 %1"
        " union all select AccountID, BillDate, TotalAmt from M_LRepay where 1 = 1 %1"
        " union all select AccountID, BillDate, -TotalAmt from M_Loan where 1 = 1 %1"
        " union all select AccountID, BillDate, -TotalAmt from M_Reim where 1 = 1 %1"
        " union all select OutAccID, BillDate, -TotalAmt from M_Transfer where 1 = 1 %1"
        " union all select InAccID, BillDate, TotalAmt from M_Transfer where 1 = 1 %1")
                              .arg(QStringLiteral("and AudiFlag = 1 and VoidFlag = 0"));
    // Flows are netted per account and day first. The window sum then gives the running total at
    // each day's end, which is added to T_Account.Balance. With Balance 100, a day of -150 and +80
    // nets to -70 and leaves 30, so it is not flagged.
    const QString running = "select A.Name, F.D, A.Balance + sum(F.Amt) over (partition by F.Acc order by F.D) as Bal"
                            " from (select Acc, D, sum(Amt) as Amt from ("
        + flows
        + ") G where Acc is not null"
          "       group by Acc, D) F join T_Account A on A.KeyID = F.Acc";
    const QStringList overdrawn = rows("select * from (" + running + ") R where Bal < 0");
    EXPECT_TRUE(overdrawn.isEmpty()) << overdrawn.mid(0, 10).join("\n").toStdString();
    // count(distinct) skips NULL accounts, so more than three real accounts must receive money
    // movements.
    EXPECT_GT(number("select count(distinct Acc) from (" + flows + ") G"), 3) << "money moves on several accounts";
}

// The rights of the sample operators as the program reads them: a complete section per
// operator other than the administrator, each grant within its module's mask, and every
// operator who made or audited a bill holding the right to do so on that bill's window.
TEST_F(SampleData, OperatorsHoldTheRightsOfTheBillsTheyMadeAndAudited)
{
    TMemIni ini;
    // Section order must match the operators ordered by KeyID. KeyID 1 gets no section.
    ASSERT_TRUE(ReadFundPermit(ini));
    const QStringList operators = rows(QStringLiteral("select KeyID from T_Operator where KeyID <> 1 order by KeyID"));
    ASSERT_FALSE(operators.isEmpty());
    QStringList sections;
    for (const QString& op : operators)
        sections << OperatorSection(op.toInt());
    EXPECT_EQ(ini.Sections(), sections);
    for (const QString& op : operators) {
        TModPermit table;
        table.Build(op.toInt());
        const QString section = OperatorSection(op.toInt());
        // Each key must name a module of the operator's table, and its value may use only that
        // module's mask bits. With Mask 7, a value of 5 passes and 8 fails.
        for (const QString& key : ini.Keys(section)) {
            const int i = table.IndexOf(key);
            const int value = ini.ReadInteger(section, key, -1);
            EXPECT_TRUE(i >= 0 && value >= 0 && (value & ~table.Permits[size_t(i)].Mask) == 0)
                << section.toStdString() << ": " << key.toStdString() << "=" << value;
        }
        // Every module in the table must appear in the section, so no right is left undefined.
        for (const TPermit& p : table.Permits)
            EXPECT_TRUE(ini.ValueExists(section, p.ModName))
                << section.toStdString() << " lacks " << p.ModName.toStdString();
    }

    const QList<QPair<QString, QString>> windows = {
        {"M_RInvo", "BillRInvoForm"},
        {"M_Coll", "BillCollForm"},
        {"M_PInvo", "BillPInvoForm"},
        {"M_Pay", "BillPayForm"},
        {"M_Borrow", "BillBorrowForm"},
        {"M_BRepay", "BillBRepayForm"},
        {"M_Lend", "BillLendForm"},
        {"M_LRepay", "BillLRepayForm"},
        {"M_Transfer", "BillTransferForm"},
        {"M_Loan", "BillLoanForm"},
        {"M_Reim", "BillReimForm"},
    };
    int checked = 0;
    for (const auto& [table, module] : windows) {
        // ModiOpID is checked against rkEdit and AudiOpID against rkAudit. "> 1" leaves out
        // operator 1 and NULL.
        const QList<QPair<QString, int>> roles = {{"ModiOpID", rkEdit}, {"AudiOpID", rkAudit}};
        for (const auto& [column, kind] : roles) {
            for (const QString& op :
                rows("select distinct " + column + " from " + table + " where " + column + " > 1")) {
                // LoadOperatorRights has to run before each HasRight, which checks the loaded
                // operator's rights.
                ASSERT_TRUE(LoadOperatorRights(op.toInt()));
                EXPECT_TRUE(HasRight(module, kind))
                    << "operator " << op.toStdString() << " lacks right " << kind << " on " << module.toStdString();
                ++checked;
            }
        }
    }
    // Ensures the loop actually checked some bills, so it did not pass without any.
    EXPECT_GT(checked, 0) << "bills made and audited by the sample operators";
}

// No key counter was left behind that would hand out a key the sample already uses.
TEST_F(SampleData, NewKeysContinueAfterTheSample)
{
    const QStringList tables = QStringList(kBillTables) << "T_Account"
                                                        << "T_Trader"
                                                        << "T_Emp"
                                                        << "T_Item"
                                                        << "Z_Trading"
                                                        << "T_Contact"
                                                        << "T_Remind"
                                                        << "T_Operator";
    for (const QString& table : tables) {
        // coalesce turns an empty table into 0, which the next check reports.
        const qint64 max = number("select coalesce(max(KeyID), 0) from " + table);
        EXPECT_GT(max, 0) << table.toStdString() << " is empty";
        // The value FetchMaxKeyID reports for the table must lie above its largest KeyID. With a
        // max of 57, a result of 57 fails.
        EXPECT_GT(FetchMaxKeyID(db, table), max) << table.toStdString();
    }
}

} // namespace
