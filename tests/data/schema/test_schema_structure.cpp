// The shape of a new account set: columns, views, indexes and its first rows.
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "SchemaFixture.h"
#include "TestPg.h"

namespace {
// Reads SQLite's table_info for a table. An unknown table yields an empty list, so every column
// expectation fails and names the missing column.
QStringList columnsOf(const QSqlDatabase& db, const QString& table)
{
    QStringList cols;
    QSqlQuery q(db);
    q.exec("PRAGMA table_info(" + table + ")");
    while (q.next())
        cols << q.value(QStringLiteral("name")).toString();
    return cols;
}

// The order matters: NewAccountSetHoldsItsFirstRows compares it with Z_BillType read in KeyID
// order.
const QStringList kBillMasters = {"M_RInvo", "M_Coll", "M_PInvo", "M_Pay", "M_Borrow", "M_BRepay", "M_Lend", "M_LRepay",
    "M_Transfer", "M_Loan", "M_Reim"};
} // namespace

using SchemaStructure = SchemaTest;

TEST_F(SchemaStructure, TablesCarryTheColumnsTheProgramUses)
{
    TARN_EMBEDDED_ONLY("SQLite's catalogue and query plans; PgServerTest compares the schema on both servers");
    // Columns every bill header shares, checked on each table in kBillMasters.
    const QStringList common = {"KeyID", "BillCode", "BillDate", "ModiOpID", "SaveTime", "RowVersion", "AudiFlag",
        "AudiOpID", "AudiDate", "VoidFlag", "VoidOpID", "VoidDate", "RedFlag", "RedKeyID", "TradTempFlag", "DeptID",
        "RepID", "Remark", "TotalAmt"};
    struct Case {
        QString table;
        QStringList columns;
    };
    // Columns beyond the common ones, for line tables, master tables and settings tables.
    const QList<Case> cases = {
        {"M_RInvo",
            {"OuterFlag", "TraderID", "EmpID", "TotalDoneAmt", "DueDay", "DueDate", "AccountID", "SettleID", "CheckNo",
                "TradingID"}},
        {"M_PInvoS",
            {"KeyID", "SecID", "RowNo", "ItemID", "Brief", "Amt", "DoneAmt", "FnshAmt", "ObjectTpID", "ObjectID",
                "UDDate", "UDNum", "UDMemo"}},
        {"M_Pay", {"OuterFlag", "TraderID", "EmpID", "BillKind", "UsePreFlag", "Discount", "FactAmt", "AccountID"}},
        {"M_CollS", {"KeyID", "SecID", "RowNo", "RefKeyID", "RefSecID", "Amt"}},
        {"M_Lend", {"OuterFlag", "TraderID", "EmpID", "ItemID", "Brief", "DueDate", "FnshAmt", "AccountID", "CheckNo"}},
        {"M_LRepayS", {"KeyID", "SecID", "RowNo", "RefKeyID", "Amt"}},
        {"M_Transfer", {"OutAccID", "InAccID", "SettleID", "CheckNo"}},
        {"M_Loan", {"EmpID", "ItemID", "Brief", "DueDate", "FnshAmt", "AccountID"}},
        {"M_Reim", {"EmpID", "ReimAmt", "RepayAmt", "AccountID", "SettleID", "CheckNo"}},
        {"M_ReimSB", {"KeyID", "SecID", "RowNo", "RefKeyID", "Amt", "UDDate", "UDNum", "UDMemo"}},
        {"M_DisburseS", {"KeyID", "SecID", "ItemID", "ObjectID", "Amt"}},
        {"T_Trader",
            {"TraderTpID", "TradTypeID", "AreaID", "DeptID", "RepID", "ClientFlag", "VendorFlag", "CreditLimit"}},
        {"T_Contact",
            {"KeyID", "TraderID", "ContactDate", "LinkMan", "Name", "Describe", "UseTime", "RecontactDate", "Closed"}},
        {"T_Emp", {"EmpTpID", "DeptID", "Sex", "Married", "RepFlag", "Birthday", "JoinDate", "RootAddress"}},
        {"Z_Trading",
            {"Code", "Name", "BillTypeID", "RefKeyID", "Frequency", "LastDate", "NextDate", "OverDate", "OverType",
                "FixedQty", "FnshQty", "DayQty", "RemindFlag", "Remark", "Closed"}},
        {"T_Remind", {"Name", "RemindDate", "RemindFlag", "WDay", "MDay", "DayQty", "PrivateFlag", "RemindOpID"}},
    };
    for (const QString& master : kBillMasters) {
        const QStringList cols = columnsOf(db, master);
        for (const QString& c : common)
            EXPECT_TRUE(cols.contains(c)) << master.toStdString() << "." << c.toStdString();
    }
    // Only presence is checked; extra columns and column order do not matter.
    for (const Case& c : cases) {
        const QStringList cols = columnsOf(db, c.table);
        for (const QString& col : c.columns)
            EXPECT_TRUE(cols.contains(col)) << c.table.toStdString() << "." << col.toStdString();
    }
}

TEST_F(SchemaStructure, ViewsOfferTheColumnsListsAndReportsRead)
{
    TARN_EMBEDDED_ONLY("SQLite's catalogue and query plans; PgServerTest compares the schema on both servers");
    // Each entry lists the columns that lists and reports select from the view.
    const QList<QPair<QString, QString>> cases = {
        {"V_RInvo",
            "KeyID, BillCode, RowVersion, TradTempFlag, DueDay, TradEmpID, TradEmpCode, TradEmpName, TAudiFnshAmt"},
        {"V_PInvo", "KeyID, TotalDoneAmt, TradEmpID, TradEmpCode, TradEmpName, TAudiFnshAmt"},
        {"V_RInvoS", "KeyID, SecID, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, AudiFnshAmt"},
        {"V_PInvoS", "KeyID, SecID, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, AudiFnshAmt"},
        {"V_Coll", "KeyID, BillKind, UsePreFlag, FactAmt, TradEmpID"},
        {"V_Pay", "KeyID, BillKind, UsePreFlag, FactAmt, TradEmpID"},
        {"V_Borrow", "KeyID, TradTempFlag, DueDate, TotalAmt, TradEmpID, TAudiFnshAmt"},
        {"V_BRepay", "KeyID, TradTempFlag, TradEmpID"},
        {"V_Lend", "KeyID, DueDate, TradEmpID, TAudiFnshAmt"},
        {"V_LRepay", "KeyID, TradEmpID"},
        {"V_Loan", "KeyID, EmpID, DueDate, TradEmpID, TAudiFnshAmt"},
        {"V_TradEmp", "KeyID, Code, Name, SCode"},
    };
    for (const auto& [view, cols] : cases) {
        QSqlQuery q(db);
        // "limit 0" makes the engine resolve every column without reading rows, so a missing
        // column fails and an empty view still passes.
        EXPECT_TRUE(q.exec("select " + cols + " from " + view + " limit 0"))
            << view.toStdString() << ": " << q.lastError().text().toStdString();
    }
}

// Every referencing column leads some index, so neither the refusal to delete a
// master row nor a list filtered on the column has to scan.
TEST_F(SchemaStructure, EveryForeignKeyLeadsAnIndex)
{
    TARN_EMBEDDED_ONLY("SQLite's catalogue and query plans; PgServerTest compares the schema on both servers");
    QStringList tables;
    QSqlQuery t(db);
    // SQLite's own tables, named sqlite..., have no program foreign keys and are left out.
    ASSERT_TRUE(t.exec("select name from sqlite_master where type='table' and name not like 'sqlite%'"));
    while (t.next())
        tables << t.value(0).toString();
    int foreignKeys = 0;
    for (const QString& table : tables) {
        // Index column lists of the table, primary key included.
        QList<QStringList> indexes;
        // Each index's column list is kept in index order, since coverage is judged by leading
        // columns.
        QSqlQuery il(db);
        il.exec("PRAGMA index_list(" + table + ")");
        while (il.next()) {
            QStringList cols;
            QSqlQuery ii(db);
            ii.exec("PRAGMA index_info(" + il.value(QStringLiteral("name")).toString() + ")");
            while (ii.next())
                cols << ii.value(QStringLiteral("name")).toString();
            indexes << cols;
        }
        // Foreign keys, grouped by id (composite keys have several rows).
        QMap<int, QStringList> fks;
        QSqlQuery fl(db);
        fl.exec("PRAGMA foreign_key_list(" + table + ")");
        while (fl.next())
            fks[fl.value(QStringLiteral("id")).toInt()] << fl.value(QStringLiteral("from")).toString();
        for (const QStringList& fk : fks) {
            ++foreignKeys;
            const bool covered = std::any_of(
                indexes.cbegin(), indexes.cend(), [&](const QStringList& ix) { return ix.mid(0, fk.size()) == fk; });
            EXPECT_TRUE(covered) << table.toStdString() << "(" << fk.join(",").toStdString() << ") has no index";
        }
    }
    // A floor on the count, so an empty catalogue cannot pass vacuously.
    EXPECT_GT(foreignKeys, 50);
}

// Each statement of each trigger (and its WHEN condition) reaches its rows
// through a key or an index: trigger work per row stays the same however large
// the tables grow.
TEST_F(SchemaStructure, TriggerStatementsNeverScanATable)
{
    TARN_EMBEDDED_ONLY("SQLite's catalogue and query plans; PgServerTest compares the schema on both servers");
    // Matches new.Column and old.Column references, which stand for row values inside a trigger
    // body.
    const QRegularExpression newOld(QStringLiteral("\\b(new|old)\\.\\w+"), QRegularExpression::CaseInsensitiveOption);
    // Captures the trigger name, its optional WHEN condition and its body between begin and end.
    const QRegularExpression shape(
        QStringLiteral("^create trigger (\\w+) .*? on \\w+\\s*(?:when (.*?))?\\s*begin(.*)end$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QSqlQuery trig(db);
    ASSERT_TRUE(trig.exec("select name, sql from sqlite_master where type='trigger' order by name"));
    int checked = 0;
    while (trig.next()) {
        const QString name = trig.value(0).toString();
        // The stored text is trimmed so the regular expression's anchors and final "end" can
        // match.
        const QRegularExpressionMatch m = shape.match(trig.value(1).toString().trimmed());
        ASSERT_TRUE(m.hasMatch()) << name.toStdString();
        QStringList statements;
        if (!m.captured(2).isEmpty())
            statements << "select 1 where " + m.captured(2);
        for (const QString& s : m.captured(3).split(';', Qt::SkipEmptyParts)) {
            if (!s.trimmed().isEmpty())
                statements << s.trimmed();
        }
        for (QString s : statements) {
            // A refusal reads no table (and SQLite prepares raise() only inside a trigger).
            if (s.startsWith(QLatin1String("select raise("), Qt::CaseInsensitive)) {
                ++checked;
                continue;
            }
            // The row values become parameters; the plan is the same for any value.
            const qsizetype params = s.count(newOld);
            s.replace(newOld, QStringLiteral("?"));
            QSqlQuery plan(db);
            ASSERT_TRUE(plan.prepare("explain query plan " + s)) << name.toStdString() << ": " << s.toStdString();
            for (qsizetype i = 0; i < params; ++i)
                plan.addBindValue(0);
            ASSERT_TRUE(plan.exec()) << name.toStdString() << ": " << s.toStdString() << ": "
                                     << plan.lastError().text().toStdString();
            while (plan.next()) {
                // A scan shows the table or its alias; only a constant row may be scanned.
                const QString detail = plan.value(QStringLiteral("detail")).toString();
                // SQLite reports a full pass over a table as "SCAN table" and a pass over a single
                // literal row as "SCAN CONSTANT ROW"; only the latter is allowed.
                EXPECT_TRUE(!detail.startsWith(QLatin1String("SCAN ")) || detail == QLatin1String("SCAN CONSTANT ROW"))
                    << name.toStdString() << ": " << detail.toStdString() << " in: " << s.toStdString();
            }
            // Counts planned statements too, so the floor below checks that the regular expression
            // found bodies at all.
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

TEST_F(SchemaStructure, EveryBillTableHasItsRedBillTrigger)
{
    TARN_EMBEDDED_ONLY("SQLite's catalogue and query plans; PgServerTest compares the schema on both servers");
    for (const QString& master : kBillMasters) {
        // M_Pay's trigger is named with the TT_ prefix; every other bill table uses
        // TR_<table>_DelRedBill.
        const QString name = master == "M_Pay" ? QStringLiteral("TT_M_Pay_DelRedBill") : "TR_" + master + "_DelRedBill";
        EXPECT_EQ(
            number("select count(*) from sqlite_master where type='trigger' and name=? and tbl_name=?", {name, master}),
            1)
            << name.toStdString();
    }
}

TEST_F(SchemaStructure, NewAccountSetHoldsItsFirstRows)
{
    // Bill types name their master tables.
    QSqlQuery q(db);
    // Bill types map a KeyID to the master table that holds that bill kind.
    ASSERT_TRUE(q.exec("select KeyID, TableName from Z_BillType order by KeyID"));
    QStringList tables;
    QList<int> codes;
    while (q.next()) {
        codes << q.value(0).toInt();
        tables << q.value(1).toString();
    }
    EXPECT_EQ(codes, (QList<int> {10, 20, 30, 40, 50, 55, 60, 65, 70, 80, 90}));
    // The table names must match kBillMasters in the same KeyID order.
    EXPECT_EQ(tables, kBillMasters);

    QList<int> frequencies;
    // Only frequencies with a non-empty name are counted.
    ASSERT_TRUE(q.exec("select KeyID from Z_Frequency where Name<>'' order by KeyID"));
    while (q.next())
        frequencies << q.value(0).toInt();
    EXPECT_EQ(frequencies, (QList<int> {1, 7, 14, 15, 21, 28, 30, 60, 90, 120, 180, 360}));

    // The first operator, KeyID 1, is created with the new account set.
    EXPECT_EQ(scalar("select Name from T_Operator where KeyID=1").toString(), QStringLiteral("系统管理员"));
    EXPECT_EQ(scalar("select Password from T_Operator where KeyID=1").toString(), QString());
    // The highest recorded schema version of a new account set.
    EXPECT_EQ(scalar("select max(Version) from Z_DBVersion").toString(), QStringLiteral("DBV261215"));
}
