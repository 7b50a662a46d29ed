/*
 * Builds a fresh account set for each schema test and gives the tests small helpers that work on
 * the shared `db` connection. SetUp creates the database from the schema and initial-row
 * resources, then checks the seeded rows. exec and tryExec follow the same path: plain text when
 * no values are given, otherwise prepare and bind the values in order. scalar always prepares and
 * returns the first column of the first row. insertRow builds its column list and placeholders
 * from a map, and addBill and addInvoice stack the common bill columns and two lines on top of it,
 * pointing at the rows addMasterData inserts.
 */
#include "SchemaFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "LinkDM.h"
#include "SqlText.h"

void SchemaTest::SetUp()
{
    // Both scripts are joined into one text so the database is created and filled in a single
    // call; the paths starting with ":/" are Qt resource paths.
    db = home.createUserDB(QStringLiteral("VexaFund_Schema"),
        SqlResource(QStringLiteral(":/sql/data/AccountSet.sql"))
            + SqlResource(QStringLiteral(":/sql/data/AccountSetInit.sql")));
    ASSERT_TRUE(db.isOpen());
    // An empty or partial initial script stops here. An ASSERT failure in SetUp ends the test
    // before its body runs, instead of letting every later query fail on its own.
    ASSERT_EQ(scalar("select count(*) from Z_BillType").toInt(), 11);
    // A throw-away database: no need to wait for the disk after each statement.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
}

bool SchemaTest::tryExec(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    // PostgreSQL prepares only queries and row changes.
    if (values.isEmpty())
        return q.exec(sql);
    // When prepare fails, nothing is bound and the call returns false. Values bind by position, so
    // the list order must match the order of the ? marks.
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

void SchemaTest::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    // Same split as tryExec. On failure the message carries the statement and the driver's error
    // text. An ASSERT inside a helper only returns from the helper, so the calling test goes on
    // after a failed exec.
    if (values.isEmpty()) {
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return;
    }
    ASSERT_TRUE(q.prepare(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant SchemaTest::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    // Unlike exec, the statement is always prepared, even with no values. Failures add a non-fatal
    // failure and return an invalid QVariant.
    if (!q.prepare(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    // No row gives an invalid QVariant, which is different from a NULL value in a found row;
    // number() turns both into 0.
    return q.next() ? q.value(0) : QVariant();
}

void SchemaTest::insertRow(const QString& table, const QVariantMap& columns)
{
    // QVariantMap is ordered by key, so keys() and values() come out in the same order and each ?
    // lines up with its column. For example, {Name:"a", KeyID:1} gives "insert into T(KeyID, Name)
    // values(?, ?)" bound as 1 then "a".
    const QStringList names = columns.keys();
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    exec("insert into " + table + "(" + names.join(", ") + ") values(" + marks.join(", ") + ")", columns.values());
}

void SchemaTest::addMasterData()
{
    exec("insert into T_Trader(KeyID, Code, Name, ClientFlag, VendorFlag) values(1, '0001', '华北商贸', 1, 1)");
    exec("insert into T_Dept(KeyID, Code, Name) values(1, '0001', '财务部')");
    exec("insert into T_Emp(KeyID, Code, Name, DeptID) values(7, '0007', '张三', 1)");
    exec("insert into T_ItemTp(KeyID, Code, Name) values(1, '0001', '经营')");
    exec("insert into T_Item(KeyID, Code, Name, ItemTpID, IncomeFlag, OutgoFlag) values(1, '0001', '货款', 1, 1, 1)");
    exec("insert into T_Account(KeyID, Code, Name, CashType) values(1, '0001', '现金', 0)");
    exec("insert into T_Account(KeyID, Code, Name, CashType) values(2, '0002', '工商银行', 1)");
    exec("insert into T_Settle(KeyID, Code, Name) values(1, '0001', '支票')");
    exec("insert into T_ObjectTp(KeyID, Code, Name) values(1, '0001', '项目')");
    exec("insert into T_Object(KeyID, Code, Name, ObjectTpID) values(1, '0001', '一号工程', 1)");
}

void SchemaTest::addBill(const QString& table, int key, const QVariantMap& extra)
{
    // The columns every audited bill shares. The bill code pads the key to four digits, so key 5
    // gives 2012-05-0005.
    QVariantMap cols = {
        {"KeyID", key},
        {"BillCode", QStringLiteral("2012-05-%1").arg(key, 4, 10, QChar('0'))},
        {"BillDate", "2012-05-10"},
        {"ModiOpID", 1},
        {"SaveTime", "2012-05-10 09:30:00"},
        {"AudiFlag", 1},
        {"AudiOpID", 1},
        {"AudiDate", "2012-05-10 10:00:00"},
        {"DeptID", 1},
        {"Remark", "备注"},
    };
    // A column in extra replaces a common column of exactly the same name, because insert
    // overwrites an existing key. The comparison is case-sensitive, so "keyid" would be a second
    // entry.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        cols.insert(it.key(), it.value());
    insertRow(table, cols);
}

void SchemaTest::addInvoice(const QString& table, int key)
{
    addBill(table, key,
        {{"OuterFlag", 1}, {"TraderID", 1}, {"TotalAmt", yuan(1000)}, {"TotalDoneAmt", 0}, {"DueDay", 30},
            {"DueDate", "2012-06-09"}, {"AccountID", 1}});
    // The line table is named after the master table with S appended (M_RInvo gives M_RInvoS). The
    // two lines add up to yuan(1000), which is the TotalAmt set above.
    const QString lines = table + "S";
    insertRow(lines, {{"KeyID", key}, {"SecID", 1}, {"RowNo", 1}, {"ItemID", 1}, {"Amt", yuan(600)}});
    insertRow(lines, {{"KeyID", key}, {"SecID", 2}, {"RowNo", 2}, {"ItemID", 1}, {"Amt", yuan(400)}});
}
