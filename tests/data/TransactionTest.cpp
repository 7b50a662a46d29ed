// The transaction guard: a unit of work of its own or a savepoint inside the
// caller's, rolled back unless committed; and the SQL routines with bound values.
#include "SqlTransaction.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

#include "DbServer.h"
#include "LinkDM.h"
#include "TestHome.h"
#include "TestPg.h"

namespace {
const char* kSchema = "create table T_Item(KeyID integer primary key, Name varchar(255), Amount integer);"
                      "create table T_Parent(KeyID integer primary key);"
                      "create table T_Child(KeyID integer primary key, ParentID integer "
                      "  references T_Parent(KeyID) deferrable initially deferred);";

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override { db = home.createUserDB("VexaFund_T01", kSchema); }
    void TearDown() override
    {
        if (QSqlDatabase::contains("Second")) {
            QSqlDatabase::database("Second", false).close();
            QSqlDatabase::removeDatabase("Second");
        }
    }
    // A second connection to the same file sees only what was really committed
    // (opening it again replaces the old one).
    QSqlDatabase second()
    {
        QString error;
        EXPECT_TRUE(Server().open("Second", "VexaFund_T01", &error)) << error.toStdString();
        return QSqlDatabase::database("Second", false);
    }
    bool insert(int key) { return ExecSQL(db, "insert into T_Item(KeyID) values(?)", {key}); }
    QList<int> keys(const QSqlDatabase& on)
    {
        QList<int> out;
        QSqlQuery q(on);
        EXPECT_TRUE(q.exec("select KeyID from T_Item order by KeyID"));
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    TestHome home;
    QSqlDatabase db;
};
} // namespace

TEST_F(TransactionTest, GuardCommitsOrRollsBackOnlyItsOwnWork)
{
    enum class Outer { None, ByHand, Guard };
    const struct {
        const char* name;
        Outer outer;
        bool innerThrows;
        QList<int> expected; // after the outer transaction (if any) commits
    } cases[] = {
        {"alone, commits", Outer::None, false, {2}},
        {"alone, throws", Outer::None, true, {}},
        {"inside BEGIN, commits", Outer::ByHand, false, {1, 2}},
        {"inside BEGIN, throws", Outer::ByHand, true, {1}},
        {"inside a guard, commits", Outer::Guard, false, {1, 2}},
        {"inside a guard, throws", Outer::Guard, true, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ExecSQL(db, "delete from T_Item"));
        std::optional<TransactionGuard> outerGuard;
        if (c.outer == Outer::ByHand) {
            ASSERT_TRUE(ExecSQL(db, "BEGIN"));
        } else if (c.outer == Outer::Guard) {
            outerGuard.emplace(db);
        }
        if (c.outer != Outer::None) {
            ASSERT_TRUE(insert(1));
        }

        try {
            TransactionGuard tx(db);
            ASSERT_TRUE(tx.isActive()) << tx.lastError().toStdString();
            EXPECT_EQ(tx.isNested(), c.outer != Outer::None);
            ASSERT_TRUE(insert(2));
            if (c.innerThrows)
                throw std::runtime_error("inner work failed");
            EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
            EXPECT_FALSE(tx.isActive());
        } catch (const std::runtime_error&) {
        }

        // The caller's transaction is still open, with its own row kept.
        EXPECT_EQ(InTransaction(db), c.outer != Outer::None);
        if (c.outer != Outer::None) {
            EXPECT_TRUE(keys(db).contains(1));
            if (outerGuard) {
                EXPECT_TRUE(outerGuard->commit()) << outerGuard->lastError().toStdString();
            } else {
                EXPECT_TRUE(ExecSQL(db, "COMMIT"));
            }
        }
        EXPECT_FALSE(InTransaction(db));
        EXPECT_EQ(keys(second()), c.expected);
    }
}

TEST_F(TransactionTest, NestedGuardsUndoOnlyTheInnermost)
{
    TransactionGuard outer(db);
    ASSERT_TRUE(insert(1));
    {
        TransactionGuard middle(db);
        ASSERT_TRUE(insert(2));
        {
            TransactionGuard inner(db);
            ASSERT_TRUE(insert(3));
            // gone without commit
        }
        ASSERT_TRUE(insert(4));
        EXPECT_TRUE(middle.commit());
    }
    {
        TransactionGuard last(db); // a second savepoint at the same depth
        ASSERT_TRUE(insert(5));
        last.rollback();
        last.rollback(); // twice is harmless
        EXPECT_FALSE(last.commit()); // nothing left to commit
    }
    EXPECT_TRUE(InTransaction(db));
    ASSERT_TRUE(outer.commit());
    EXPECT_EQ(keys(second()), (QList<int> {1, 2, 4}));
}

TEST_F(TransactionTest, RefusedCommitRollsBack)
{
    // A deferred foreign key is checked at COMMIT: the commit is refused and
    // the transaction must not stay open behind it.
    TransactionGuard tx(db);
    ASSERT_TRUE(tx.isActive());
    ASSERT_TRUE(insert(1));
    ASSERT_TRUE(ExecSQL(db, "insert into T_Child(KeyID, ParentID) values(1, 99)"));
    EXPECT_FALSE(tx.commit());
    EXPECT_FALSE(tx.isActive());
    EXPECT_TRUE(tx.lastError().contains("FOREIGN KEY", Qt::CaseInsensitive)) << tx.lastError().toStdString();
    EXPECT_FALSE(InTransaction(db));
    EXPECT_EQ(keys(db), QList<int>());
    EXPECT_EQ(QueryCount(db, "select count(*) from T_Child"), 0);
}

TEST_F(TransactionTest, GuardTakesTheWriteLockAtOnce)
{
    TARN_EMBEDDED_ONLY("SQLite's database write lock; the server locks rows");
    // Another writer holds the database: an immediate transaction cannot begin,
    // where a deferred one would begin and fail only at its first write.
    QSqlDatabase other = second();
    ASSERT_TRUE(ExecSQL(other, "BEGIN IMMEDIATE"));
    ASSERT_TRUE(ExecSQL(db, "PRAGMA busy_timeout=0"));
    {
        TransactionGuard tx(db);
        EXPECT_FALSE(tx.isActive());
        EXPECT_FALSE(tx.isNested());
        EXPECT_EQ(tx.lastError(), "账套数据正被其他用户或程序使用，请稍候再试；如果一直如此，请关闭其他正在使用本账套的程序。");
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_FALSE(InTransaction(db));
    ASSERT_TRUE(ExecSQL(other, "ROLLBACK"));
    TransactionGuard tx(db);
    EXPECT_TRUE(tx.isActive());
}

TEST_F(TransactionTest, GuardOnAClosedConnection)
{
    db.close();
    TransactionGuard tx(db);
    EXPECT_FALSE(tx.isActive());
    EXPECT_EQ(tx.lastError(), "数据库未连接。");
}

TEST_F(TransactionTest, BoundValuesReachTheDatabaseUntouched)
{
    TARN_EMBEDDED_ONLY("SQLite's storage classes (typeof); the server's columns have one type each");
    const qint64 big = std::numeric_limits<qint64>::max(); // no double holds it exactly
    const struct {
        const char* name;
        QVariant name_;
        QVariant amount;
        const char* nameType;
        const char* amountType;
    } cases[] = {
        {"quotes", QString("O'Brien's \"账\""), qint64(0), "text", "integer"},
        {"statement text", QString("x'); delete from T_Item; --"), qint64(-1), "text", "integer"},
        {"placeholder characters", QString("? :Name @a $b"), qint64(12345), "text", "integer"},
        {"nulls", QVariant(), QVariant(QMetaType::fromType<qint64>()), "null", "null"},
        {"empty text is not null", QString(""), big, "text", "integer"},
        {"smallest number", QString("min"), std::numeric_limits<qint64>::min(), "text", "integer"},
    };
    int key = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++key;
        ASSERT_TRUE(ExecSQL("insert into T_Item(KeyID, Name, Amount) values(?, ?, ?)", {key, c.name_, c.amount}));
        EXPECT_EQ(
            QueryValue("select typeof(Name) || ',' || typeof(Amount) from T_Item where KeyID=?", {key}).toString(),
            QString(c.nameType) + "," + c.amountType);
        const QVariant name = QueryValue("select Name from T_Item where KeyID=?", {key});
        const QVariant amount = QueryValue("select Amount from T_Item where KeyID=?", {key});
        EXPECT_TRUE(name.isValid()); // a row was found ...
        EXPECT_EQ(name.isNull(), c.name_.isNull()); // ... and NULL stays NULL
        EXPECT_EQ(amount.isNull(), c.amount.isNull());
        if (!c.name_.isNull()) {
            EXPECT_EQ(name.toString(), c.name_.toString());
            // The text compares equal when bound again: it was stored as given.
            EXPECT_EQ(QueryCount("select count(*) from T_Item where Name=? and KeyID=?", {c.name_, key}), 1);
        }
        if (!c.amount.isNull()) {
            EXPECT_EQ(amount.toLongLong(), c.amount.toLongLong());
        }
    }
    EXPECT_EQ(QueryCount("select count(*) from T_Item"), key); // the statement text deleted nothing
    EXPECT_EQ(QueryCount("select KeyID from T_Item where Amount is null or Amount<?", {0}), 3); // rows, not a count
}

TEST_F(TransactionTest, BoundCallsFailCleanly)
{
    ASSERT_TRUE(ExecSQL("insert into T_Item(KeyID, Name) values(?, ?)", {1, "a"}));
    // Too few or too many values: nothing runs.
    EXPECT_FALSE(ExecSQL("insert into T_Item(KeyID, Name) values(?, ?)", {2}));
    EXPECT_FALSE(ExecSQL("insert into T_Item(KeyID, Name) values(?, ?)", {3, "c", "extra"}));
    EXPECT_EQ(QueryCount("select count(*) from T_Item"), 1);
    // No row, a failing statement, a closed connection: an invalid value.
    EXPECT_FALSE(QueryValue("select Name from T_Item where KeyID=?", {9}).isValid());
    EXPECT_FALSE(QueryValue("select Name from Missing").isValid());
    EXPECT_EQ(QueryValue(db, "select Name from T_Item where KeyID=?", {1}).toString(), "a");
    db.close();
    EXPECT_FALSE(ExecSQL(db, "delete from T_Item"));
    EXPECT_EQ(QueryCount(db, "select count(*) from T_Item"), 0);
    EXPECT_FALSE(QueryValue(db, "select 1").isValid());
}
