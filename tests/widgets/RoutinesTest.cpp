// The grid and data-set routines, and the shared lookup lists.
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "DbServer.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "QtPrinters.h"
#include "TestHome.h"

namespace {

// Creates a data set with KeyID numbered from 1 and a SelFlag display field holding the given
// flags in order; it is built with owner passed to its constructor, so the tests never delete it
// themselves.
DataSet* flagSet(QObject* owner, const QList<int>& flags)
{
    auto* ds = new DataSet(owner);
    ds->addField("KeyID", FieldType::Integer);
    ds->addDisplayField("SelFlag", FieldType::Integer);
    ds->createDataSet();
    for (int i = 0; i < flags.size(); ++i)
        ds->appendRecord({i + 1, flags[i]});
    return ds;
}

// Reads SelFlag by position through valueAt rather than by moving the current row, so the list
// follows the current sort and filter and the current row is left alone.
QList<int> flagsOf(DataSet* ds)
{
    QList<int> out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out.append(int(ds->field("SelFlag")->valueAt(r).toLongLong()));
    return out;
}

TEST(SetSelFlag, SetsClearsAndNegatesKeepingTheRow)
{
    // Value 1 sets every flag, 0 clears every flag and -1 flips each one, so a start of {0, 1, 0,
    // 1} becomes {1, 0, 1, 0}.
    struct Case {
        int value;
        QList<int> expected;
    };
    const Case cases[] = {{1, {1, 1, 1, 1}}, {0, {0, 0, 0, 0}}, {-1, {1, 0, 1, 0}}};
    for (const Case& c : cases) {
        QObject owner;
        DataSet* ds = flagSet(&owner, {0, 1, 0, 1});
        // A row other than the first is chosen so the test can show that the current row is put
        // back after the whole set has been walked.
        ds->setRow(2);
        // The spies expect no rowChanged and exactly one resetDone per call: the set is updated
        // without per-row notifications and refreshed once at the end.
        QSignalSpy rows(ds, &DataSet::rowChanged);
        QSignalSpy resets(ds, &DataSet::resetDone);
        SetSelFlag(ds, c.value);
        EXPECT_EQ(flagsOf(ds), c.expected) << c.value;
        EXPECT_EQ(ds->row(), 2) << c.value;
        // A state of Browse afterwards shows that every edit was posted and none was left pending.
        EXPECT_EQ(ds->state(), DataSetState::Browse);
        EXPECT_EQ(rows.count(), 0) << "no row-by-row refresh";
        EXPECT_EQ(resets.count(), 1);
    }
}

TEST(SetSelFlag, FiltersIndexesAndEmptySets)
{
    QObject owner;
    DataSet* ds = flagSet(&owner, {0, 1, 0, 1, 0});
    Field* flag = ds->field("SelFlag");
    // The filter passes only rows whose flag is 0, so each row drops out of view as soon as it is
    // ticked.
    ds->setFilter([flag](DataSet&) { return flag->asInt() == 0; });
    ds->setFiltered(true);
    SetSelFlag(ds, 1); // every row leaves the filter as it is ticked
    // No row passes the filter afterwards, and with the filter dropped all five rows show as
    // ticked, so none was skipped while the visible rows shrank.
    EXPECT_EQ(ds->recordCount(), 0);
    ds->setFiltered(false);
    EXPECT_EQ(flagsOf(ds), (QList<int> {1, 1, 1, 1, 1}));

    DataSet* sorted = flagSet(&owner, {0, 1, 0, 1});
    // Sorting on SelFlag itself means each flipped row changes position in the index during the
    // call.
    sorted->setIndexFieldNames("SelFlag");
    SetSelFlag(sorted, -1); // rows would move while flipping: each flips once
    sorted->setIndexFieldNames("KeyID");
    EXPECT_EQ(flagsOf(sorted), (QList<int> {1, 0, 1, 0}));
    EXPECT_EQ(sorted->indexFieldNames(), "KeyID");

    // Posting a row moves it to the end of its run of equal sort values: on a
    // sort with ties, walking by position must not skip or repeat rows.
    auto* tied = new DataSet(&owner);
    tied->addField("KeyID", FieldType::Integer);
    tied->addField("Grp", FieldType::Integer);
    tied->addDisplayField("SelFlag", FieldType::Integer);
    tied->createDataSet();
    // The first three rows fall in Grp 1 and the last three in Grp 2, which gives two runs of tied
    // sort values.
    const QList<int> start = {0, 1, 0, 1, 0, 0};
    for (int i = 0; i < start.size(); ++i)
        tied->appendRecord({i + 1, i < 3 ? 1 : 2, start[i]});
    tied->setIndexFieldNames("Grp");
    // A flip and then a set-all run on the same rows, each checked against the flags taken just
    // before it: {0, 1, 0, 1, 0, 0} flipped must give {1, 0, 1, 0, 1, 1}, and then 1 must give all
    // ones.
    for (int value : {-1, 1}) {
        const QList<int> before = flagsOf(tied);
        SetSelFlag(tied, value);
        // The flags are compared in KeyID order, and the Grp sort is restored before the next
        // pass.
        tied->setIndexFieldNames("KeyID");
        QList<int> expected = before;
        for (int& f : expected)
            f = value == -1 ? 1 - f : value;
        EXPECT_EQ(flagsOf(tied), expected) << value;
        tied->setIndexFieldNames("Grp");
    }

    // A set with no records stays in Browse, a closed set is not reopened by the call, and a null
    // pointer is accepted without effect.
    DataSet* empty = flagSet(&owner, {});
    SetSelFlag(empty, 1);
    EXPECT_EQ(empty->state(), DataSetState::Browse);
    empty->close();
    SetSelFlag(empty, 1);
    EXPECT_FALSE(empty->isActive());
    SetSelFlag(nullptr, 1);
}

// AddGridColumn returns null for a null grid or a blank field name; otherwise the new column has a
// centred title, a title button and the given width. Column lookups by field name ignore case and
// give null or -1 when the name or the grid is missing.
TEST(GridRoutines, ColumnsEditingLookupsAndProperties)
{
    DBGrid grid;
    EXPECT_EQ(AddGridColumn(nullptr, "Code", "编号", true, 60), nullptr);
    EXPECT_EQ(AddGridColumn(&grid, " ", "空", true, 60), nullptr);
    DBGridColumn* code = AddGridColumn(&grid, "Code", "编号", true, 60);
    ASSERT_NE(code, nullptr);
    AddGridColumn(&grid, "Name", "名称", false, 120);
    EXPECT_EQ(code->titleAlignment(), Qt::AlignCenter);
    EXPECT_TRUE(code->titleButton());
    EXPECT_EQ(code->width(), 60);
    EXPECT_EQ(FindGridColumn(&grid, "NAME"), grid.column(1));
    EXPECT_EQ(GridColumnIndex(&grid, "name"), 1);
    EXPECT_EQ(GridColumnIndex(&grid, "Remark"), -1);
    EXPECT_EQ(FindGridColumn(nullptr, "Code"), nullptr);
    EXPECT_EQ(GridColumnIndex(nullptr, "Code"), -1);

    // The property check is true for the Qt properties of a line edit and of a DBGrid, and false
    // for an unknown name or a null object.
    QLineEdit edit;
    EXPECT_TRUE(HasPublishedProperty(&edit, "text"));
    EXPECT_FALSE(HasPublishedProperty(&edit, "dataField"));
    EXPECT_FALSE(HasPublishedProperty(nullptr, "text"));
    EXPECT_TRUE(HasPublishedProperty(&grid, "alternatingRowColors"));
}

TEST(GridRoutines, EnsureEditingAndLookupFieldByKey)
{
    TestHome home;
    home.createUserDB("Routines",
        "create table T_Settle (KeyID integer primary key, Name varchar(20), Amt integer);"
        "insert into T_Settle values (1, '现金', 10000);"
        "insert into T_Settle values (2, '支票', 25000);");
    // The data set is given only its SQL and is not opened before the lookups.
    DataSet ds;
    ds.setSql("select * from T_Settle order by KeyID");
    struct Case {
        qint64 key;
        const char* keyField;
        const char* resultField;
        QString expected;
    };
    // An Amt of 25000 is expected back as "2.5", so the lookup returns that field scaled rather
    // than as stored; a missing key, key field or result field each yields an empty string.
    const Case cases[] = {
        {2, "KeyID", "Name", "支票"},
        {2, "KeyID", "Amt", "2.5"},
        {3, "KeyID", "Name", ""},
        {1, "Nope", "Name", ""},
        {1, "KeyID", "Nope", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookupFieldByKey(&ds, c.key, c.keyField, c.resultField), c.expected) << c.key << c.resultField;
    // The lookup opens a closed data set and leaves the current row on the first record.
    EXPECT_TRUE(ds.isActive()) << "opened for the lookup";
    EXPECT_EQ(ds.row(), 0) << "and not moved";
    EXPECT_EQ(LookupFieldByKey(nullptr, 1, "KeyID", "Name"), "");

    // EnsureEditing is false for null and puts a browsing set into Edit; a set already in Insert
    // after append stays in Insert rather than being switched to Edit.
    EXPECT_FALSE(EnsureEditing(nullptr));
    ASSERT_TRUE(EnsureEditing(&ds));
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ds.cancel();
    ds.append();
    ASSERT_TRUE(EnsureEditing(&ds));
    EXPECT_EQ(ds.state(), DataSetState::Insert);
}

// Each test gets a fresh TestHome with departments whose codes nest by four-character segments and
// two items flagged as income or as outgo.
class Lookups : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.createUserDB("Lists",
            "create table T_Dept (KeyID integer primary key, Code varchar(32), Name varchar(40));"
            "insert into T_Dept values (1, '0001', '总经办');"
            "insert into T_Dept values (2, '00010001', '研发部');"
            "insert into T_Dept values (3, '000100010001', '测试组');"
            "insert into T_Dept values (4, '0002', '财务部');"
            "create table T_Item (KeyID integer primary key, Code varchar(4), Name varchar(40),"
            " IncomeFlag integer, OutgoFlag integer);"
            "insert into T_Item values (1, '0001', '工资', 0, 1);"
            "insert into T_Item values (2, '0002', '销售', 1, 0);");
    }
    // Collects the Name field by position in the current order.
    static QStringList names(DataSet& ds)
    {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.field("Name")->valueAt(r).toString();
        return out;
    }
    TestHome home;
};

TEST_F(Lookups, ListsOpenWhenUsedWithTheirStatements)
{
    // The department list opens only on first use. Each level deeper in the code gets one more
    // full-width space before the asterisk: '0001' none, '00010001' one, '000100010001' two.
    EXPECT_FALSE(ListData().isOpen("qryDept"));
    EXPECT_EQ(names(ListData().qryDept()), (QStringList {"*总经办", "　*研发部", "　　*测试组", "*财务部"}));
    EXPECT_TRUE(ListData().isOpen("qryDept"));
    // Income and outgo lists hold only the items with the matching flag set to 1; the cash type
    // and bill kind lists return rows that are not in the fixture tables.
    EXPECT_EQ(names(ListData().qryIncome()), (QStringList {"销售"}));
    EXPECT_EQ(names(ListData().qryOutgo()), (QStringList {"工资"}));
    EXPECT_EQ(names(ListData().qryCashType()), (QStringList {"现金", "银行存款", "其他货币资金"}));
    EXPECT_EQ(names(ListData().qryBillKindP()), (QStringList {"应付账款", "预付账款"}));
    // Twenty-six lists are registered, names are matched ignoring case, an unknown name gives
    // null, and the lists are read-only.
    EXPECT_EQ(ListData().queryNames().size(), 26);
    EXPECT_EQ(ListData().query("QRYITEM"), &ListData().qryItem());
    EXPECT_EQ(ListData().query("qryNothing"), nullptr);
    EXPECT_TRUE(ListData().qryDept().isReadOnly());
}

TEST_F(Lookups, MissingTablesStayEmpty)
{
    // These lists read tables the fixture never creates: each list still exists but stays closed
    // and empty, and name lookups on it return an empty string.
    for (const char* name : {"qryCurrency", "qryTradEmp", "qryTrader", "qryFrequency"}) {
        DataSet* q = ListData().query(name);
        ASSERT_NE(q, nullptr) << name;
        EXPECT_FALSE(q->isActive()) << name;
        EXPECT_EQ(q->recordCount(), 0) << name;
        EXPECT_EQ(ListData().LookupName(name, 1), "") << name;
    }
}

TEST_F(Lookups, LookupName)
{
    // LookupName accepts a list name or the data set itself and matches the key against KeyID; an
    // unknown key or list gives an empty string, and cash type key 2 yields the third of its three
    // names.
    EXPECT_EQ(ListData().LookupName("qryDept", 2), "　*研发部");
    EXPECT_EQ(ListData().LookupName(ListData().qryItem(), 1), "工资");
    EXPECT_EQ(ListData().LookupName("qryItem", 99), "");
    EXPECT_EQ(ListData().LookupName("qryCashType", 2), "其他货币资金");
    EXPECT_EQ(ListData().LookupName("qryNothing", 1), "");
}

TEST_F(Lookups, RefreshReloadsTheListsOfOneTable)
{
    // References are taken first so that the same opened lists are checked after the refresh; the
    // currency list stays closed because its table is missing.
    DataSet& items = ListData().qryItem();
    DataSet& income = ListData().qryIncome();
    DataSet& dept = ListData().qryDept();
    EXPECT_FALSE(ListData().qryCurrency().isActive());
    ASSERT_TRUE(ExecSQLText("insert into T_Item values (3, '0003', '利息', 1, 0)"));
    ASSERT_TRUE(ExecSQLText("insert into T_Dept values (5, '0003', '销售部')"));
    // The table name is matched ignoring case, and only lists drawn from that table reload: the
    // item list keeps two rows until its own refresh, which also brings the new income item into
    // the income list.
    ListData().RefreshLookups("t_dept");
    EXPECT_EQ(dept.recordCount(), 5);
    EXPECT_EQ(items.recordCount(), 2) << "another table's lists are left alone";
    ListData().RefreshLookups("T_ITEM");
    EXPECT_EQ(items.recordCount(), 3);
    EXPECT_EQ(names(income), (QStringList {"销售", "利息"}));

    ASSERT_TRUE(ExecSQLText("create table T_Currency (KeyID integer primary key, Name varchar(20))"));
    ASSERT_TRUE(ExecSQLText("insert into T_Currency values (1, '人民币')"));
    // Refreshing a table created after the first failed open makes its list usable.
    ListData().RefreshLookups("T_Currency");
    EXPECT_EQ(ListData().LookupName("qryCurrency", 1), "人民币") << "a table that appears later is picked up";
}

TEST_F(Lookups, ReconnectingClosesEveryList)
{
    // Two lists are opened first; connecting another account set closes both, and the next access
    // reopens against the new database, so only the new department shows.
    ListData().qryDept();
    ListData().qryItem();
    QString error;
    ASSERT_TRUE(Server().create("Other", &error)) << error.toStdString();
    ASSERT_TRUE(LinkData().ConnectAccountSet("Other", false));
    EXPECT_FALSE(ListData().isOpen("qryDept"));
    EXPECT_FALSE(ListData().isOpen("qryItem"));
    ASSERT_TRUE(ExecSQLText("create table T_Dept (KeyID integer primary key, Code varchar(32), Name varchar(40))"));
    ASSERT_TRUE(ExecSQLText("insert into T_Dept values (9, '0001', '新账套')"));
    EXPECT_EQ(names(ListData().qryDept()), (QStringList {"*新账套"}));
}

} // namespace
