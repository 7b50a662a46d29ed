// How the data set holds and reads its rows: the column store, the direct
// SQLite reader (which must give what the Qt driver gives), reading in slices,
// and the sums it keeps over the view.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "ColumnStore.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "SqlTransaction.h"
#include "TestHome.h"
#include "TestPg.h"

namespace {

// Two NULLs match whatever their types. Otherwise both the meta type and the value must be equal,
// so int 1 and qlonglong 1, or qlonglong 7 and the text "7", count as different storage.
bool sameStorage(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.metaType() == b.metaType() && a == b;
}

// Each case puts one value into the middle of three rows in column 0, with integers around it in
// column 1. The value must come back with the same storage type, and the cells around it must be
// untouched.
TEST(ColumnStoreCells, EveryKindKeepsWhatIsPutIn)
{
    // Each case's name calls this text longer than the store's text block; 70000 characters.
    const QString longText = QString(70000, QChar(u'款'));
    struct Case {
        const char* what;
        int columnType;
        QVariant value;
    };
    const Case cases[] = {
        {"whole number", QMetaType::LongLong, QVariant(qlonglong(-9007199254740993LL))},
        {"zero is not NULL", QMetaType::LongLong, QVariant(qlonglong(0))},
        {"float", QMetaType::Double, QVariant(-0.125)},
        {"text", QMetaType::QString, QVariant(QStringLiteral("往来单位 A,\"1\"\n"))},
        {"empty text is not NULL", QMetaType::QString, QVariant(QString(""))},
        {"text past the block size", QMetaType::QString, QVariant(longText)},
        {"bytes", QMetaType::QByteArray, QVariant(QByteArray("\0\1\2", 3))},
        {"text into a number column", QMetaType::LongLong, QVariant(QStringLiteral("12a"))},
        {"number into a text column", QMetaType::QString, QVariant(qlonglong(7))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColumnStore store;
        // A second column of a fixed type checks that a value written into column 0 never spills
        // into column 1.
        store.addColumn(c.columnType);
        store.addColumn(QMetaType::LongLong);
        for (int r = 0; r < 3; ++r)
            store.appendRow();
        // Rows 0 and 1 of column 1 are filled before and after the cell under test, so overwriting
        // in either direction would show.
        store.set(0, 1, QVariant(qlonglong(41)));
        store.set(1, 0, c.value);
        store.set(1, 1, QVariant(qlonglong(42)));
        EXPECT_TRUE(sameStorage(store.get(1, 0), c.value)) << store.get(1, 0).toString().left(20).toStdString();
        EXPECT_FALSE(store.isNull(1, 0));
        // The neighbours keep theirs, whatever the column became.
        EXPECT_TRUE(store.isNull(0, 0));
        EXPECT_TRUE(store.isNull(2, 0));
        EXPECT_EQ(store.get(0, 1), QVariant(qlonglong(41)));
        EXPECT_EQ(store.get(1, 1), QVariant(qlonglong(42)));
        EXPECT_TRUE(store.isNull(2, 1));
        // An invalid QVariant makes the cell NULL again.
        store.set(1, 0, QVariant());
        EXPECT_TRUE(store.isNull(1, 0));
    }
}

// Builds 300000 rows, leaving every row whose number divides by 5 NULL in the text column. It then
// checks rows on both sides of 65536 and 131072, and the last row, for text, NULL flags and
// integers.
TEST(ColumnStoreCells, ManyRowsAndRewrittenTextsStayApart)
{
    ColumnStore store;
    store.addColumn(QMetaType::QString);
    store.addColumn(QMetaType::LongLong);
    constexpr quint32 rows = 300000; // several segments and text blocks
    for (quint32 r = 0; r < rows; ++r) {
        store.appendRow();
        if (r % 5)
            store.set(r, 0, QString::number(r) + QStringLiteral("号"));
        // setInt stores r directly; intAt reads it back as qint64.
        store.setInt(r, 1, r);
    }
    // A later, longer text for an early row does not disturb the others.
    store.set(3, 0, QStringLiteral("改过的一段较长的文字"));
    EXPECT_EQ(store.get(3, 0).toString(), QStringLiteral("改过的一段较长的文字"));
    for (quint32 r : {0u, 1u, 4u, 5u, 65535u, 65536u, 131071u, rows - 1}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(store.isNull(r, 0), r % 5 == 0);
        if (r % 5) {
            EXPECT_EQ(store.get(r, 0).toString(), QString::number(r) + QStringLiteral("号"));
        }
        EXPECT_EQ(store.intAt(r, 1), qint64(r));
    }
}

// Element addresses must stay valid as the array grows, which a single contiguous buffer would not
// give. Indices 63 and 64 and the last index are checked for their values.
TEST(SegmentedRows, AddressesHoldWhileTheArrayGrows)
{
    SegmentedArray<QString> a;
    a.emplace_back() = QStringLiteral("第一");
    const QString* first = &a[0];
    for (int i = 1; i < 100000; ++i)
        a.push_back(QString::number(i));
    EXPECT_EQ(first, &a[0]);
    EXPECT_EQ(a[0], QStringLiteral("第一"));
    EXPECT_EQ(a[63], QStringLiteral("63"));
    EXPECT_EQ(a[64], QStringLiteral("64"));
    EXPECT_EQ(a[99999], QStringLiteral("99999"));
}

// The reader that takes rows straight from SQLite's statements.
class StoreDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipped when the embedded SQLite is not in use.
        TARN_EMBEDDED_ONLY("SQLite's own statement reader, and columns of loose types");
        // T_Mix row 3 holds values that do not match their declared types (text in a real column,
        // a number in a date column), so both readers must agree on loose typing. T_Big is filled
        // with kBig rows where Amt is KeyID times 100.
        home.createUserDB("Store",
            "create table T_Mix (KeyID integer primary key, Code varchar(8), Name varchar(40), BillDate date,"
            " SaveTime datetime, Rate real, Price numeric(12,2), Flag boolean, Pic blob, Amt integer, Note text);"
            "insert into T_Mix values (1, '0001', '甲公司', '2012-05-01', '2012-05-01 08:30:00', 0.5, 12.25, 1,"
            " x'00ff', 12345, 'n1');"
            "insert into T_Mix values (2, '', NULL, '2012-5-2', NULL, NULL, 3, 0, NULL, -5, '');"
            "insert into T_Mix values (3, 42, 7, 20120503, 1.5, 'x', 'y', 'z', 'text in a blob', 'NaN', 9);"
            "create table T_Big (KeyID integer primary key, Amt integer);");
        QSqlDatabase db = LinkData().UserDB();
        QSqlQuery q(db);
        // One transaction around the 20000 inserts commits them once rather than row by row.
        q.exec("begin");
        q.prepare("insert into T_Big values (?, ?)");
        for (int i = 1; i <= kBig; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, qlonglong(i) * 100);
            q.exec();
        }
        q.exec("commit");
    }
    // Large enough that background loading needs more than one slice in the tests below.
    static constexpr int kBig = 20000;
    TestHome home;
};

// The direct reader against the Qt driver: a date-time among the values sends
// the same select through QSqlQuery.
TEST_F(StoreDb, DirectReadingGivesWhatTheDriverGives)
{
    // Each select takes one parameter. "x" goes to the direct reader, and the date-time sends the
    // same text through QSqlQuery. "is not null" returns every row for both; the third select
    // returns none, and the fourth gives two output columns the same name.
    const QStringList selects = {
        "select * from T_Mix where ? is not null order by KeyID",
        "select KeyID, Amt * 2 as Twice, sum(Amt) as TotalAmt, null as Blank, 0 as SelFlag, Code || Name"
        " as Both from T_Mix where ? is not null group by KeyID order by KeyID",
        "select * from T_Mix where ? is null", // no rows: the types come from the declarations alone
        "select KeyID, Name as Name, Code as Name from T_Mix where ? is not null",
    };
    for (const QString& sql : selects) {
        SCOPED_TRACE(sql.toStdString());
        DataSet direct, driver;
        // A failed open shows the set's own error text in the test log.
        ASSERT_TRUE(direct.open(sql, {QStringLiteral("x")})) << direct.lastError().toStdString();
        ASSERT_TRUE(driver.open(sql, {QDateTime(QDate(2012, 5, 1), QTime(8, 0))})) << driver.lastError().toStdString();
        ASSERT_EQ(direct.fieldCount(), driver.fieldCount());
        ASSERT_EQ(direct.recordCount(), driver.recordCount());
        for (int i = 0; i < direct.fieldCount(); ++i) {
            const Field* a = direct.field(i);
            const Field* b = driver.field(i);
            SCOPED_TRACE(a->name().toStdString());
            EXPECT_EQ(a->name(), b->name());
            // FieldType is compared as int so a mismatch prints as a number.
            EXPECT_EQ(int(a->type()), int(b->type()));
            EXPECT_EQ(a->size(), b->size());
            for (int r = 0; r < direct.recordCount(); ++r) {
                EXPECT_TRUE(sameStorage(a->storageValueAt(r), b->storageValueAt(r)))
                    << "row " << r << ": " << a->storageValueAt(r).toString().toStdString() << " / "
                    << b->storageValueAt(r).toString().toStdString();
            }
        }
    }
}

TEST_F(StoreDb, ErrorsOfTheDirectReaderAreTheDriversTexts)
{
    DataSet ds;
    // The direct reader's message for a missing table names the table.
    EXPECT_FALSE(ds.open("select * from T_Missing"));
    EXPECT_TRUE(ds.lastError().contains("T_Missing")) << ds.lastError().toStdString();
    EXPECT_FALSE(ds.isActive());
    // A statement that returns no rows is refused with this fixed text, not treated as an empty
    // result.
    EXPECT_FALSE(ds.open("update T_Mix set Amt=1 where KeyID=?", {99}));
    EXPECT_EQ(ds.lastError(), QStringLiteral("语句没有返回数据。"));
    // Too few bound values fails with a non-empty error.
    EXPECT_FALSE(ds.open("select * from T_Mix where KeyID=? and Code=?", {1}));
    EXPECT_FALSE(ds.lastError().isEmpty());
}

// With background loading, open returns after the first slice and shows row 0. The rest comes in
// through the event loop, and each rowsAppended carries the first and last index of a slice. The
// final sum is 20000 * 20001 / 2 * 100 = 20,001,000,000.
TEST_F(StoreDb, ASetReadInSlicesShowsRowsAsTheyCome)
{
    DataSet ds;
    ds.setBackgroundLoad(true);
    QSignalSpy appended(&ds, &DataSet::rowsAppended);
    ASSERT_TRUE(ds.open("select * from T_Big order by KeyID"));
    ASSERT_TRUE(ds.isLoading());
    const int first = ds.loadedCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, kBig);
    EXPECT_EQ(ds.row(), 0);
    EXPECT_EQ(ds.field("KeyID")->asInt(), 1);
    QElapsedTimer t;
    t.start();
    // The ten-second limit keeps a loader that never finishes from hanging the test.
    while (ds.isLoading() && t.elapsed() < 10000)
        QCoreApplication::processEvents();
    EXPECT_FALSE(ds.isLoading());
    EXPECT_EQ(ds.loadedCount(), kBig);
    ASSERT_FALSE(appended.isEmpty());
    // The slices follow one another without gaps.
    int next = first;
    // The first signal must start at the count loaded during open, so the rows read by open are
    // not announced again. Each later slice starts one past the last.
    for (const QList<QVariant>& args : appended) {
        EXPECT_EQ(args[0].toInt(), next);
        next = args[1].toInt() + 1;
    }
    EXPECT_EQ(next, kBig);
    EXPECT_EQ(ds.sumOf(ds.field("Amt")).toLongLong(), qlonglong(kBig) * (kBig + 1) / 2 * 100);
}

// Whatever needs every row, or writes on the connection, reads the rest first.
TEST_F(StoreDb, WhatNeedsEveryRowReadsTheRestFirst)
{
    // Each case opens a new set in the background and runs one action that needs all rows or uses
    // the connection. Afterwards loading must be over with all kBig rows read.
    struct Case {
        const char* what;
        std::function<void(DataSet&)> act;
    };
    const Case cases[] = {
        {"count", [](DataSet& ds) { EXPECT_EQ(ds.recordCount(), kBig); }},
        {"last",
            [](DataSet& ds) {
                ds.last();
                EXPECT_EQ(ds.field("KeyID")->asInt(), kBig);
            }},
        {"locate", [](DataSet& ds) { EXPECT_TRUE(ds.locate("KeyID", kBig - 1)); }},
        {"sort",
            [](DataSet& ds) {
                ds.setIndexFieldNames("Amt DESC");
                EXPECT_EQ(ds.field("KeyID")->valueAt(0).toInt(), kBig);
            }},
        {"edit",
            [](DataSet& ds) {
                EXPECT_TRUE(ds.edit());
                ds.cancel();
            }},
        {"statement", [](DataSet&) { EXPECT_TRUE(ExecSQL("update T_Mix set Amt=Amt+1 where KeyID=?", {1})); }},
        {"transaction",
            [](DataSet&) {
                // Opening and committing a transaction on the connection also finishes the reading
                // first.
                TransactionGuard tx(LinkData().UserDB());
                EXPECT_TRUE(tx.commit());
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataSet ds;
        ds.setBackgroundLoad(true);
        ASSERT_TRUE(ds.open("select * from T_Big order by KeyID"));
        ASSERT_TRUE(ds.isLoading());
        c.act(ds);
        EXPECT_FALSE(ds.isLoading());
        EXPECT_EQ(ds.loadedCount(), kBig);
    }
}

// A calculated field that reads the database while the rows come in: the
// statement asks every set to finish reading, which must not read this one twice.
TEST_F(StoreDb, AHandlerRunningAStatementDuringASliceKeepsEveryRowOnce)
{
    // The calculated field queries T_Mix for every row as the rows arrive. Each KeyID must sit at
    // its own row once, and Mix must be 3 everywhere, the row count of T_Mix.
    DataSet ds;
    ds.setBackgroundLoad(true);
    ds.addCalcField("Mix", FieldType::Integer);
    ds.onCalcFields = [](DataSet& d) { d.field("Mix")->setValue(QueryValue("select count(*) from T_Mix")); };
    ASSERT_TRUE(ds.open("select * from T_Big order by KeyID"));
    QElapsedTimer t;
    t.start();
    while (ds.isLoading() && t.elapsed() < 10000)
        QCoreApplication::processEvents();
    ASSERT_EQ(ds.recordCount(), kBig);
    // Samples at both ends and around row 1000.
    for (int r : {0, 999, 1000, kBig - 1}) {
        EXPECT_EQ(ds.field("KeyID")->valueAt(r).toInt(), r + 1);
        EXPECT_EQ(ds.field("Mix")->valueAt(r).toInt(), 3);
    }
}

TEST_F(StoreDb, ClosingOrReopeningStopsTheReading)
{
    DataSet ds;
    ds.setBackgroundLoad(true);
    ASSERT_TRUE(ds.open("select * from T_Big order by KeyID"));
    // Closing ends the reading at once.
    ds.close();
    EXPECT_FALSE(ds.isLoading());
    ASSERT_TRUE(ds.open("select * from T_Mix order by KeyID"));
    EXPECT_FALSE(ds.isLoading()); // three rows fit the first slice
    EXPECT_EQ(ds.recordCount(), 3);
    // A sorted set is read whole at once.
    ds.setIndexFieldNames("Amt");
    // The set keeps the Amt index from the previous open, so this open reads all rows before
    // returning.
    ASSERT_TRUE(ds.open("select * from T_Big"));
    EXPECT_FALSE(ds.isLoading());
    EXPECT_EQ(ds.field("KeyID")->valueAt(0).toInt(), 1);
    // Connections closed under a set still reading leave no statement open.
    DataSet other;
    other.setBackgroundLoad(true);
    ASSERT_TRUE(other.open("select * from T_Big"));
    ASSERT_TRUE(other.isLoading());
    // Finishing the loads of a connection by name reads every row of each set still loading on it.
    FinishPendingLoads(LinkData().UserDB().connectionName());
    EXPECT_FALSE(other.isLoading());
    EXPECT_EQ(other.recordCount(), kBig);
}

// The sums over the view, after each kind of change, against adding up afresh.
TEST(RunningSums, FollowEveryChange)
{
    // Six rows: Amt is 10 to 60 yuan and Rate is 0.25 to 1.5.
    DataSet ds;
    ds.addField("KeyID", FieldType::Integer);
    ds.addField("Amt", FieldType::Money);
    ds.addField("Rate", FieldType::Float);
    ASSERT_TRUE(ds.createDataSet());
    for (int i = 1; i <= 6; ++i)
        ASSERT_TRUE(ds.appendRecord({i, QVariant::fromValue(Money::fromYuan(i * 10)), i * 0.25}));
    // Adds the storage values of the current view row by row, as integers for Money and Integer
    // and as doubles for Float, giving the figure the kept sum must equal.
    auto afresh = [&ds](const char* name) {
        const bool real = ds.field(name)->type() == FieldType::Float;
        QVariant sum = real ? QVariant(0.0) : QVariant(qlonglong(0));
        for (int r = 0; r < ds.recordCount(); ++r) {
            const QVariant v = ds.field(name)->storageValueAt(r);
            sum = real ? QVariant(sum.toDouble() + v.toDouble()) : QVariant(sum.toLongLong() + v.toLongLong());
        }
        return sum;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // Steps run in order on the same set, so each one starts from the state the ones before it
    // left, including an unposted edit, a filter, and a sort.
    const Step steps[] = {
        {"edit and post",
            [&] {
                ds.setRow(1);
                ds.field("Amt")->setMoney(Money::fromYuan(7));
                ds.post();
            }},
        {"edit and cancel",
            [&] {
                ds.setRow(2);
                ds.field("Amt")->setMoney(Money::fromYuan(99));
                ds.cancel();
            }},
        {"edit unposted",
            [&] {
                ds.setRow(3);
                ds.field("Amt")->setMoney(Money::fromYuan(1000));
            }},
        {"insert",
            [&] {
                ds.append();
                ds.field("Amt")->setMoney(Money::fromYuan(5));
                ds.field("Rate")->setDouble(1);
                ds.post();
            }},
        {"insert cancelled",
            [&] {
                ds.append();
                ds.field("Amt")->setMoney(Money::fromYuan(8));
                ds.cancel();
            }},
        {"set to NULL",
            [&] {
                ds.setRow(0);
                ds.field("Amt")->setValue(QVariant());
                ds.post();
            }},
        {"delete",
            [&] {
                ds.setRow(4);
                ds.deleteRecord();
            }},
        {"filter",
            [&] {
                ds.setFilter([](DataSet& d) { return d.field("KeyID")->asInt() % 2 == 0; });
                ds.setFiltered(true);
            }},
        {"edit under the filter",
            [&] {
                ds.first();
                ds.field("Amt")->setMoney(Money::fromYuan(3));
                ds.post();
            }},
        {"posted row leaves the filter",
            [&] {
                ds.first();
                ds.field("KeyID")->setValue(1001);
                ds.post();
            }},
        {"filter off", [&] { ds.setFiltered(false); }},
        {"sort", [&] { ds.setIndexFieldNames("Amt DESC"); }},
        {"emptied", [&] { ds.emptyDataSet(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Asking first makes the set keep the sums from here on.
        ds.sumOf(ds.field("Amt"));
        ds.sumOf(ds.field("Rate"));
        // Each step runs after both sums were asked for, so the sums must follow the change itself
        // and not be rebuilt from scratch.
        s.act();
        EXPECT_EQ(ds.sumOf(ds.field("Amt")), afresh("Amt"));
        // Float sums are compared with EXPECT_DOUBLE_EQ because adding in another order can change
        // the last bits.
        EXPECT_DOUBLE_EQ(ds.sumOf(ds.field("Rate")).toDouble(), afresh("Rate").toDouble());
    }
}

} // namespace
