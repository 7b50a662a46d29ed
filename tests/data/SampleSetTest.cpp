// The data set and the lookup lists on the sample company's account set: the
// real schema, its text dates, foreign keys and triggers.
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "AppHome.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "QtPrinters.h"
#include "TestHome.h"

namespace {

class SampleSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh TestHome that opens the sample account set before the test body
        // runs, so edits made by one test do not carry into the next.
        home.openSample();
    }
    QString scalar(const QString& sql)
    {
        QSqlQuery q(LinkData().UserDB());
        return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    TestHome home;
};

TEST_F(SampleSet, EveryLookupListOpens)
{
    // Every registered lookup query must be open and expose both KeyID and Name.
    for (const QString& name : ListData().queryNames()) {
        DataSet* q = ListData().query(name);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(q->isActive()) << name.toStdString() << ": " << q->lastError().toStdString();
        EXPECT_TRUE(q->hasField("KeyID") && q->hasField("Name")) << name.toStdString();
    }
    EXPECT_EQ(ListData().LookupName("qryDept", 3), "*销售部");
    EXPECT_EQ(ListData().LookupName("qryDept", 4), "　*销售一部（华东）");
    // Row 3 holds key 4's name because the list is ordered by code rather than by key.
    EXPECT_EQ(ListData().qryDept().field("Name")->valueAt(3).toString(), "　*销售一部（华东）") << "ordered by code";
}

TEST_F(SampleSet, ABillAndItsLinesLoadChangeAndSave)
{
    DataSet bill, lines;
    ASSERT_TRUE(bill.open("select * from M_RInvo where KeyID=?", {1})) << bill.lastError().toStdString();
    bill.setTableName("M_RInvo");
    ASSERT_TRUE(lines.open("select * from M_RInvoS where KeyID=?", {1})) << lines.lastError().toStdString();
    lines.setTableName("M_RInvoS");
    // Lines are identified by KeyID plus SecID, follow the bill through KeyID, and are ordered by
    // RowNo.
    lines.setKeyFields("KeyID;SecID");
    lines.setMaster(&bill, "KeyID", "KeyID");
    lines.setIndexFieldNames("RowNo");

    const struct {
        const char* name;
        FieldType type;
    } types[] = {{"BillDate", FieldType::Date}, {"DueDate", FieldType::Date}, {"SaveTime", FieldType::DateTime},
        {"AudiDate", FieldType::DateTime}, {"TotalAmt", FieldType::Money}, {"TotalDoneAmt", FieldType::Money},
        {"AudiFlag", FieldType::Integer}, {"BillCode", FieldType::String}, {"Remark", FieldType::String}};
    for (const auto& t : types)
        EXPECT_EQ(bill.field(t.name)->type(), t.type) << t.name;
    EXPECT_EQ(bill.field("BillCode")->size(), 32);
    EXPECT_EQ(bill.field("TotalAmt")->displayText(), "6,000.00");
    EXPECT_EQ(bill.field("BillDate")->displayText(), "2026-01-05");
    ASSERT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(lines.field("UDNum")->type(), FieldType::Float);

    // The line is settled in full by a collection: it may grow, not shrink
    // below what is settled (the schema refuses that).
    lines.first();
    lines.field("Amt")->setText("8000");
    lines.field("Brief")->setString("改过的摘要");
    ASSERT_TRUE(lines.post());
    ASSERT_TRUE(lines.append());
    lines.field("SecID")->setInt(2);
    lines.field("RowNo")->setInt(2);
    // Copying the item from row 0 gives the new line an item the schema's foreign key accepts.
    lines.field("ItemID")->setInt(lines.field("ItemID")->valueAt(0).toLongLong());
    lines.field("Amt")->setText("2000.5");
    ASSERT_TRUE(lines.post());
    bill.field("TotalAmt")->setText("10000.5");
    // Saving through the master writes the bill and its lines together; on failure the prompt's
    // last text carries the message.
    ASSERT_TRUE(bill.applyUpdates()) << home.prompt().lastText().toStdString();

    // 8000 + 2000.5 = 10000.5, which comes back as 100005000: Money columns are stored as integers
    // scaled by 10000.
    EXPECT_EQ(scalar("select count(*) || '/' || sum(Amt) from M_RInvoS where KeyID=1"), "2/100005000");
    EXPECT_EQ(scalar("select TotalAmt from M_RInvo where KeyID=1"), "100005000");
    EXPECT_EQ(scalar("select Brief from M_RInvoS where KeyID=1 and SecID=1"), "改过的摘要");

    // A line that names an item that does not exist is refused by the schema; nothing is written.
    ASSERT_TRUE(lines.append());
    lines.field("SecID")->setInt(3);
    lines.field("ItemID")->setInt(999999);
    // Posting only buffers the line; the bad item is caught when the save reaches the schema.
    ASSERT_TRUE(lines.post());
    EXPECT_FALSE(bill.applyUpdates());
    EXPECT_TRUE(home.prompt().lastText().startsWith("保存数据失败：")) << home.prompt().lastText().toStdString();
    // The count stays at 2, so no part of the refused save was written.
    EXPECT_EQ(scalar("select count(*) from M_RInvoS where KeyID=1"), "2");
    // The refused change is still pending on the bill after the failed save.
    EXPECT_EQ(bill.changeCount(), 1);
}

} // namespace
