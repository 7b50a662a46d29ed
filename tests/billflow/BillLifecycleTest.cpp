// The bill life cycle's rules, against the sample company on both servers:
// every change conditional on the version the caller loaded, what is drawn on
// kept, codes that move on by themselves only when the program proposed them,
// rights checked again, amounts that cannot wrap.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include "BillLifecycle.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "Money.h"
#include "PermitPub.h"
#include "TestHome.h"

using namespace billflow;

namespace {

QVariant scalar(const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q(LinkData().UserDB());
    q.prepare(sql);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

void exec(const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q(LinkData().UserDB());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : binds)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// The whole stored row of a bill, to see that a refusal changed nothing.
QString rowOf(const QString& table, int key)
{
    QSqlQuery q(LinkData().UserDB());
    q.prepare("select * from " + table + " where KeyID=?");
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        return QStringLiteral("<gone>");
    QStringList cells;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        cells << rec.fieldName(i).toLower() + "=" + q.value(i).toString();
    return cells.join('|');
}

int versionOf(const QString& table, int key)
{
    return scalar("select RowVersion from " + table + " where KeyID=?", {key}).toInt();
}

BillRef refOf(int type, const QString& table, int key)
{
    return BillRef {type, key, versionOf(table, key), {}};
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openSample();
        CurrLogin.WorkDate = QDate(2026, 12, 10);
    }
    // A new transfer in a data set, as a bill window holds it before saving.
    std::unique_ptr<DataSet> newTransfer(const QString& code, qint64 yuan)
    {
        auto ds = std::make_unique<DataSet>();
        ds->setDatabase(LinkData().UserDB());
        EXPECT_TRUE(ds->open(QStringLiteral("select * from M_Transfer where KeyID=?"), {-1}));
        ds->append();
        ds->field("KeyID")->setInt(NewKeyID(QStringLiteral("M_Transfer")));
        ds->field("BillCode")->setString(code);
        ds->field("BillDate")->setDate(QDate(2026, 12, 10));
        ds->field("ModiOpID")->setInt(1);
        ds->field("OutAccID")->setInt(1);
        ds->field("InAccID")->setInt(2);
        ds->field("TotalAmt")->setMoney(Money::fromYuan(yuan));
        EXPECT_TRUE(ds->post());
        return ds;
    }
    TestHome home;
    BillLifecycle flow;
};

} // namespace

// A caller holding an older version is refused whatever it does, with the
// operation's words, and the bill is left exactly as it was.
TEST_F(Lifecycle, EveryChangeFromAStaleVersionIsRefusedAndChangesNothing)
{
    // Transfer 1 is audited in the sample; each case sets the state it needs first.
    const struct {
        const char* name;
        const char* state; // set on transfer 1 before the change
        std::function<Outcome(BillLifecycle&, const BillRef&)> change;
        const char* prefix;
    } cases[] = {
        {"audit", "AudiFlag=0", [](BillLifecycle& f, const BillRef& b) { return f.Audit(b); }, "审核失败："},
        {"anti-audit", "AudiFlag=1", [](BillLifecycle& f, const BillRef& b) { return f.AntiAudit(b); },
            "反审核失败："},
        {"void", "AudiFlag=0", [](BillLifecycle& f, const BillRef& b) { return f.Void(b); }, "作废失败："},
        {"un-void", "AudiFlag=0, VoidFlag=1", [](BillLifecycle& f, const BillRef& b) { return f.Unvoid(b); },
            "取消作废失败："},
        {"reverse", "AudiFlag=1",
            [](BillLifecycle& f, const BillRef& b) { return f.Reverse(b, QDate(2026, 12, 10)); }, "冲红单据失败："},
        // Last: the bill is gone afterwards.
        {"delete", "AudiFlag=0", [](BillLifecycle& f, const BillRef& b) { return f.Delete(b); }, "删除单据失败："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("update M_Transfer set AudiFlag=0, VoidFlag=0, RedFlag=0, RowVersion=4 where KeyID=1"));
        exec(QStringLiteral("update M_Transfer set ") + c.state + " where KeyID=1");
        BillRef stale {70, 1, 3, {}};
        const QString before = rowOf("M_Transfer", 1);
        const int transfers = scalar("select count(*) from M_Transfer").toInt();
        const Outcome out = c.change(flow, stale);
        EXPECT_EQ(out.refusal, Refusal::Changed);
        EXPECT_EQ(out.message, QString::fromUtf8(c.prefix) + "当前单据已被其他用户修改，请关闭后重新打开再修改。");
        EXPECT_EQ(rowOf("M_Transfer", 1), before);
        EXPECT_EQ(scalar("select count(*) from M_Transfer").toInt(), transfers);
        // The same change from the current version goes through and raises it.
        stale.rowVersion = 4;
        const Outcome fresh = c.change(flow, stale);
        EXPECT_TRUE(fresh.ok()) << fresh.message.toStdString();
        if (QString::fromUtf8(c.name) != "delete")
            EXPECT_EQ(versionOf("M_Transfer", 1), 5);
        else
            EXPECT_EQ(rowOf("M_Transfer", 1), QStringLiteral("<gone>"));
    }
}

TEST_F(Lifecycle, ABillDeletedMeanwhileIsSaidToBeGone)
{
    exec(QStringLiteral("update M_Transfer set AudiFlag=0 where KeyID=2"));
    const BillRef bill = refOf(70, "M_Transfer", 2);
    ASSERT_TRUE(flow.Delete(bill).ok());
    const Outcome out = flow.Audit(bill);
    EXPECT_EQ(out.refusal, Refusal::Gone);
    EXPECT_EQ(out.message, QStringLiteral("审核失败：当前单据已被其他用户删除。"));
}

// A save claims the version the window loaded, even within the same instant.
TEST_F(Lifecycle, TheSecondOfTwoSavesFromOneVersionIsRefused)
{
    exec(QStringLiteral("update M_Transfer set AudiFlag=0 where KeyID=3"));
    auto open = [] {
        auto ds = std::make_unique<DataSet>();
        ds->setDatabase(LinkData().UserDB());
        EXPECT_TRUE(ds->open(QStringLiteral("select * from M_Transfer where KeyID=?"), {3}));
        return ds;
    };
    auto first = open();
    auto second = open();
    const BillRef loaded = refOf(70, "M_Transfer", 3);
    for (auto* ds : {first.get(), second.get()}) {
        ds->edit();
        ds->field("Remark")->setString(ds == first.get() ? QStringLiteral("第一") : QStringLiteral("第二"));
        ds->field("SaveTime")->setString(QStringLiteral("2026-12-10 10:00:00"));
        ASSERT_TRUE(ds->post());
    }
    const Outcome ok = flow.Save(loaded, first.get(), false, false);
    ASSERT_TRUE(ok.ok()) << ok.message.toStdString();
    EXPECT_EQ(first->field("RowVersion")->asInt(), loaded.rowVersion + 1);
    EXPECT_FALSE(first->hasChanges());
    const Outcome late = flow.Save(loaded, second.get(), false, false);
    EXPECT_EQ(late.refusal, Refusal::Changed);
    EXPECT_EQ(late.message, QStringLiteral("保存数据失败：当前单据已被其他用户修改，请关闭后重新打开再修改。"));
    EXPECT_TRUE(second->hasChanges()); // the user's work is still there to see
    EXPECT_EQ(scalar("select Remark from M_Transfer where KeyID=3").toString(), QStringLiteral("第一"));
}

// The program's proposal moves on without a question when another user took it;
// a code the user typed is refused (the window then asks).
TEST_F(Lifecycle, AProposedCodeMovesOnATypedOneIsRefused)
{
    auto taken = newTransfer(QStringLiteral("2026-12-0100"), 10);
    ASSERT_TRUE(flow.Save(BillRef {70, int(taken->field("KeyID")->asInt()), 0, {}}, taken.get(), true, true).ok());

    auto typed = newTransfer(QStringLiteral("2026-12-0100"), 20);
    const int typedKey = int(typed->field("KeyID")->asInt());
    const Outcome refused = flow.Save(BillRef {70, typedKey, 0, {}}, typed.get(), true, false);
    EXPECT_EQ(refused.refusal, Refusal::CodeTaken);
    EXPECT_EQ(scalar("select count(*) from M_Transfer where KeyID=?", {typedKey}).toInt(), 0);

    const Outcome moved = flow.Save(BillRef {70, typedKey, 0, {}}, typed.get(), true, true);
    ASSERT_TRUE(moved.ok()) << moved.message.toStdString();
    EXPECT_NE(moved.billCode, QStringLiteral("2026-12-0100"));
    EXPECT_TRUE(moved.billCode.startsWith(QStringLiteral("2026-12-")));
    EXPECT_EQ(typed->field("BillCode")->asString(), moved.billCode);
    EXPECT_EQ(scalar("select BillCode from M_Transfer where KeyID=?", {typedKey}).toString(), moved.billCode);
    EXPECT_EQ(scalar("select count(*) from M_Transfer where BillCode='2026-12-0100'").toInt(), 1);
}

// A prepayment that audited settlements used cannot be taken back while they stand.
TEST_F(Lifecycle, APrepaymentDrawnOnCannotBeUnauditedUntilItsUsersAreUndone)
{
    // Collection 24 prepaid 50,000 for trader 9; collection 27 settled 38,000 from it.
    const QString before = rowOf("M_Coll", 24);
    const Outcome refused = flow.AntiAudit(refOf(20, "M_Coll", 24));
    EXPECT_EQ(refused.refusal, Refusal::DrawnOn);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("2026-06-0004"))) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.endsWith(QStringLiteral("，不可以反审核。")));
    EXPECT_EQ(rowOf("M_Coll", 24), before);

    ASSERT_TRUE(flow.AntiAudit(refOf(20, "M_Coll", 27)).ok());
    EXPECT_TRUE(flow.AntiAudit(refOf(20, "M_Coll", 24)).ok());
    // Auditing the user again now finds nothing to draw on.
    const Outcome reaudit = flow.Audit(refOf(20, "M_Coll", 27));
    EXPECT_EQ(reaudit.refusal, Refusal::DrawnOn);
    EXPECT_EQ(scalar("select AudiFlag from M_Coll where KeyID=27").toInt(), 0);
}

// Later bills keep what they refer to: no un-audit, reversal or deletion under them.
TEST_F(Lifecycle, FollowUpBillsKeepTheirInvoice)
{
    // Income bill 3 is settled by collections in the sample.
    const QString before = rowOf("M_RInvo", 3);
    const Outcome anti = flow.AntiAudit(refOf(10, "M_RInvo", 3));
    EXPECT_EQ(anti.refusal, Refusal::FollowUp);
    EXPECT_TRUE(anti.message.startsWith(QStringLiteral("当前单据已被后续的\"收款单\"引用（")));
    EXPECT_TRUE(anti.message.endsWith(QStringLiteral("，不可以反审核。")));
    const Outcome reverse = flow.Reverse(refOf(10, "M_RInvo", 3), QDate(2026, 12, 10));
    EXPECT_EQ(reverse.refusal, Refusal::FollowUp);
    EXPECT_TRUE(reverse.message.endsWith(QStringLiteral("，不可以被冲红。")));
    EXPECT_EQ(rowOf("M_RInvo", 3), before);
}

// A reversal links both bills and raises the reversed one's version; deleting
// the red bill makes the reversed one normal again, as a change of it too.
TEST_F(Lifecycle, AReversalAndTheDeletionOfItsRedBillAreChangesOfTheReversedBill)
{
    const BillRef bill = refOf(70, "M_Transfer", 4);
    const Outcome red = flow.Reverse(bill, QDate(2026, 12, 10));
    ASSERT_TRUE(red.ok()) << red.message.toStdString();
    EXPECT_EQ(scalar("select RedFlag || '/' || RedKeyID from M_Transfer where KeyID=4").toString(),
        QString("1/%1").arg(red.keyID));
    EXPECT_EQ(scalar("select RedFlag || '/' || RedKeyID || '/' || BillCode from M_Transfer where KeyID=?", {red.keyID})
                  .toString(),
        QString("2/4/") + red.billCode);
    EXPECT_EQ(versionOf("M_Transfer", 4), bill.rowVersion + 1);
    // A second reversal from the same, now stale, version.
    EXPECT_EQ(flow.Reverse(bill, QDate(2026, 12, 10)).refusal, Refusal::Changed);

    ASSERT_TRUE(flow.Delete(refOf(70, "M_Transfer", red.keyID)).ok());
    EXPECT_EQ(scalar("select RedFlag from M_Transfer where KeyID=4").toInt(), 0);
    EXPECT_EQ(versionOf("M_Transfer", 4), bill.rowVersion + 2);
}

// The service checks the rights again, whoever calls it.
TEST_F(Lifecycle, RightsAreCheckedWhoeverCalls)
{
    exec(QStringLiteral("delete from T_Options where Name='FundPermit'"));
    exec(QStringLiteral("insert into T_Options(KeyID, Name, TxtValue, BinValue) "
                        "values((select coalesce(max(KeyID), 0) + 1 from T_Options), 'FundPermit', '', ?)"),
        {QByteArray("[Operator3]\r\nBillTransferForm=1\r\n")});
    CurrLogin.OpID = 3;
    ASSERT_TRUE(LoadOperatorRights(3));
    exec(QStringLiteral("update M_Transfer set AudiFlag=0 where KeyID=5"));
    const BillRef bill = refOf(70, "M_Transfer", 5);
    const QString before = rowOf("M_Transfer", 5);
    const struct {
        std::function<Outcome()> change;
        const char* text;
    } cases[] = {
        {[&] { return flow.Audit(bill); }, "您对本模块没有\"审核\"权限，不能进行\"审核\"操作。"},
        {[&] { return flow.Void(bill); }, "您对本模块没有\"作废\"权限，不能进行\"作废\"操作。"},
        {[&] { return flow.Delete(bill); }, "您对本模块没有\"编辑\"权限，不能进行\"删除单据\"操作。"},
        {[&] { return flow.Reverse(bill, QDate(2026, 12, 10)); },
            "您对本模块没有\"审核\"权限，不能进行\"冲红单据\"操作。"},
    };
    for (const auto& c : cases) {
        const Outcome out = c.change();
        EXPECT_EQ(out.refusal, Refusal::NoRight);
        EXPECT_EQ(out.message, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(rowOf("M_Transfer", 5), before);
}

// Lines whose sum leaves the 64-bit range are refused, not stored wrapped.
TEST_F(Lifecycle, LinesWhoseSumOverflowsAreRefused)
{
    DataSet master;
    master.setDatabase(LinkData().UserDB());
    ASSERT_TRUE(master.open(QStringLiteral("select * from M_RInvo where KeyID=?"), {-1}));
    DataSet lines;
    lines.setDatabase(LinkData().UserDB());
    ASSERT_TRUE(lines.open(QStringLiteral("select * from M_RInvoS where KeyID=?"), {-1}));
    lines.setKeyFields(QStringLiteral("KeyID;SecID"));
    lines.setMaster(&master, QStringLiteral("KeyID"), QStringLiteral("KeyID"));
    master.append();
    const int key = NewKeyID(QStringLiteral("M_RInvo"));
    master.field("KeyID")->setInt(key);
    master.field("BillCode")->setString(QStringLiteral("2026-12-0900"));
    master.field("BillDate")->setDate(QDate(2026, 12, 10));
    master.field("TraderID")->setInt(5);
    master.field("AccountID")->setInt(2);
    master.field("TotalAmt")->setMoney(Money::fromYuan(1));
    ASSERT_TRUE(master.post());
    for (int sec = 1; sec <= 2; ++sec) {
        lines.append();
        lines.field("SecID")->setInt(sec);
        lines.field("RowNo")->setInt(sec);
        lines.field("ItemID")->setInt(11);
        lines.field("Amt")->setMoney(Money::fromYuan(900'000'000'000'000));
        ASSERT_TRUE(lines.post());
    }
    const Outcome out = flow.Save(BillRef {10, key, 0, {}}, &master, true, false);
    EXPECT_EQ(out.refusal, Refusal::Overflow) << out.message.toStdString();
    EXPECT_EQ(out.message, QStringLiteral("保存数据失败：金额或合计超出了允许的范围。"));
    EXPECT_EQ(scalar("select count(*) from M_RInvo where KeyID=?", {key}).toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from M_RInvoS where KeyID=?", {key}).toInt(), 0);
}

// A periodic transaction's occurrence is made once, whoever asks twice.
TEST_F(Lifecycle, AnOccurrenceIsGeneratedOnce)
{
    QSqlQuery q(LinkData().UserDB());
    ASSERT_TRUE(q.exec("select KeyID, BillTypeID, RefKeyID, NextDate from Z_Trading where BillTypeID in (10, 30) "
                       "and NextDate is not null order by KeyID"));
    ASSERT_TRUE(q.next());
    const int trading = q.value(0).toInt();
    const int type = q.value(1).toInt();
    const int templ = q.value(2).toInt();
    const QDate due = QDate::fromString(q.value(3).toString().left(10), Qt::ISODate);
    q.finish();
    const QString table = type == 10 ? QStringLiteral("M_RInvo") : QStringLiteral("M_PInvo");
    const int bills = scalar("select count(*) from " + table).toInt();
    const Outcome made = flow.Generate(trading, type, templ, due, due.addMonths(1));
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    EXPECT_EQ(scalar("select TradingID || '/' || AudiFlag || '/' || TradTempFlag from " + table + " where KeyID=?",
                  {made.keyID})
                  .toString(),
        QString("%1/0/0").arg(trading));
    EXPECT_EQ(scalar("select count(*) from " + table + "S where KeyID=?", {made.keyID}).toInt(),
        scalar("select count(*) from " + table + "S where KeyID=?", {templ}).toInt());
    const Outcome again = flow.Generate(trading, type, templ, due, due.addMonths(1));
    EXPECT_EQ(again.refusal, Refusal::Changed);
    EXPECT_EQ(scalar("select count(*) from " + table).toInt(), bills + 1);
}
