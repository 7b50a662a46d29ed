// The data set on its own: field types and texts, states and events,
// navigation, index, filter, locate, calculated fields.
#include "DataSet.h"

#include <QSignalSpy>

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

#include "MWStdFun.h"
#include "QtPrinters.h"
#include "TestHome.h"

namespace {

// An in-memory set of people with a code, a name, an amount and a date.
class MemorySet : public ::testing::Test {
protected:
    // Four rows: codes 0003, 0001, 0002, 0001; names 丙, 乙, 甲, 甲; row 3 has no date. Code holds at
    // most 4 characters. Duplicate codes and names test stable ordering and first-match lookup.
    void SetUp() override
    {
        ds.addField("KeyID", FieldType::Integer);
        ds.addField("Code", FieldType::String, FieldKind::Data, 4);
        ds.addField("Name", FieldType::String);
        ds.addField("Amt", FieldType::Money);
        ds.addField("BillDate", FieldType::Date);
        ASSERT_TRUE(ds.createDataSet());
        add(1, "0003", "丙", "30", "2012-05-03");
        add(2, "0001", "乙", "10.5", "2012-05-01");
        add(3, "0002", "甲", "20", QString());
        add(4, "0001", "甲", "5", "2012-05-02");
    }
    void add(int key, const QString& code, const QString& name, const QString& amt, const QString& date)
    {
        // Amount text must parse (value() throws otherwise), and an empty date is stored as NULL.
        ASSERT_TRUE(ds.appendRecord({key, code, name, QVariant::fromValue(Money::parse(amt).value()),
            date.isEmpty() ? QVariant() : QVariant(date)}));
    }
    QList<qint64> keys()
    {
        QList<qint64> out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out.append(ds.field("KeyID")->valueAt(r).toLongLong());
        return out;
    }
    DataSet ds;
};

// Each case makes a one-field set, appends a row, and sets the text. Taken input is checked in
// both display and edit form; refused input leaves the field NULL. For example, -0.004 rounds to
// zero and shows "0.00", and the third picture section "#" shows zero as empty. A 1900-01-01 date
// also shows as empty.
TEST(FieldText, ParsesAndFormatsPerType)
{
    struct Case {
        FieldType type;
        QString format; // display format, empty = default
        QString input;
        bool accepted;
        QString display;
        QString edit;
    };
    const Case cases[] = {
        {FieldType::Money, {}, "1234.5", true, "1,234.50", "1234.5"},
        {FieldType::Money, {}, "-0.004", true, "0.00", "0"},
        {FieldType::Money, {}, "12a", false, {}, {}},
        {FieldType::Money, "#,##0.00;;#", "0", true, "", "0"},
        {FieldType::Integer, {}, "1,200", true, "1200", "1200"},
        {FieldType::Integer, {}, "1.5", false, {}, {}},
        {FieldType::Float, "#,##0.00", "1234.567", true, "1,234.57", "1234.567"},
        {FieldType::Float, "0.##", "2.50", true, "2.5", "2.5"},
        {FieldType::Date, {}, "2012-5-1", true, "2012-05-01", "2012-05-01"},
        {FieldType::Date, {}, "20120501", true, "2012-05-01", "2012-05-01"},
        {FieldType::Date, "yyyy年M月d日", "2012/05/01", true, "2012年5月1日", "2012-05-01"},
        {FieldType::Date, {}, "2012-13-01", false, {}, {}},
        {FieldType::Date, {}, "1900-01-01", true, "", ""},
        {FieldType::DateTime, {}, "2012-05-01 13:45", true, "2012-05-01 13:45:00", "2012-05-01 13:45:00"},
        {FieldType::Boolean, {}, "是", true, "√", "1"},
        {FieldType::Boolean, {}, "0", true, "", "0"},
        {FieldType::Boolean, {}, "maybe", false, {}, {}},
        {FieldType::String, {}, "  text ", true, "  text ", "  text "},
    };
    for (const Case& c : cases) {
        DataSet ds;
        Field* f = ds.addField("F", c.type);
        f->setDisplayFormat(c.format);
        ASSERT_TRUE(ds.createDataSet());
        ASSERT_TRUE(ds.append());
        // The type is printed as its number.
        const QString what = "type " + QString::number(int(c.type)) + " input " + c.input;
        EXPECT_EQ(f->setText(c.input), c.accepted) << what.toStdString();
        if (c.accepted) {
            EXPECT_EQ(f->displayText(), c.display) << what.toStdString();
            EXPECT_EQ(f->editText(), c.edit) << what.toStdString();
        } else {
            EXPECT_TRUE(f->isNull()) << what.toStdString();
        }
    }
}

TEST(FieldText, EmptyTextIsNullAndStringsAreCut)
{
    DataSet ds;
    // Size 3 cuts "abcdef" to "abc" instead of refusing it.
    Field* name = ds.addField("Name", FieldType::String, FieldKind::Data, 3);
    Field* amt = ds.addField("TotalAmt", FieldType::Money);
    ASSERT_TRUE(ds.createDataSet());
    ASSERT_TRUE(ds.append());
    EXPECT_TRUE(name->setText("abcdef"));
    EXPECT_EQ(name->asString(), "abc");
    EXPECT_TRUE(name->setText(""));
    EXPECT_TRUE(name->isNull());
    EXPECT_TRUE(amt->setText("12.345678"));
    // Money keeps ten-thousandths: 12.345678 becomes raw 123457.
    EXPECT_EQ(amt->asMoney().raw(), 123457); // four places, half away from zero
    EXPECT_EQ(amt->storageValue().toLongLong(), 123457);
    // Text of blanks only also clears the field, and a NULL amount reads as raw 0.
    EXPECT_TRUE(amt->setText(" "));
    EXPECT_TRUE(amt->isNull());
    EXPECT_EQ(amt->asMoney().raw(), 0);
}

// Values in their natural types are converted into storage. An integer given to a Money field is
// taken as ten-thousandths: 12345 is 1.2345 and shows "1.23", while fromYuan(12) stores 120000.
// Dates are stored as ISO text, an invalid QDate is refused, and a refused value keeps the old
// one.
TEST(FieldValue, NaturalTypesConvertToStorage)
{
    DataSet ds;
    Field* amt = ds.addField("Amt", FieldType::Money);
    Field* d = ds.addField("D", FieldType::Date);
    Field* n = ds.addField("N", FieldType::Integer);
    Field* b = ds.addField("B", FieldType::Boolean);
    ASSERT_TRUE(ds.createDataSet());
    ASSERT_TRUE(ds.append());
    // An integer is ten-thousandths, as Money::fromVariant and the database read it.
    for (const QVariant& n : {QVariant(qlonglong(12345)), QVariant(int(-7)), QVariant(uint(5))}) {
        EXPECT_TRUE(amt->setValue(n)) << n.typeName();
        EXPECT_EQ(amt->asMoney(), Money::fromVariant(n)) << n.typeName();
        EXPECT_EQ(amt->storageValue().toLongLong(), n.toLongLong()) << n.typeName();
    }
    EXPECT_TRUE(amt->setValue(qlonglong(12345)));
    EXPECT_EQ(amt->displayText(), "1.23");
    EXPECT_TRUE(amt->setMoney(Money::fromYuan(12)));
    EXPECT_EQ(amt->storageValue().toLongLong(), 120000);
    EXPECT_TRUE(amt->setMoney(Money::fromRaw(5)));
    EXPECT_EQ(amt->value().value<Money>().raw(), 5);
    EXPECT_TRUE(d->setDate(QDate(2012, 2, 29)));
    EXPECT_EQ(d->storageValue().toString(), "2012-02-29");
    EXPECT_EQ(d->value().toDate(), QDate(2012, 2, 29));
    EXPECT_FALSE(d->setValue(QDate()));
    EXPECT_TRUE(n->setValue(QString("42")));
    EXPECT_EQ(n->asInt(), 42);
    EXPECT_FALSE(n->setValue(QString("x")));
    EXPECT_EQ(n->asInt(), 42);
    EXPECT_TRUE(b->setBool(true));
    EXPECT_EQ(b->storageValue().toLongLong(), 1);
    EXPECT_TRUE(b->asBool());
}

// Pictures have up to three sections: positive, negative, and zero. A value that rounds to zero
// uses the zero section (0.004 under "0.00" gives "-"), a percent picture multiplies by 100, and
// with no negative section -2 is shown through the positive one in brackets only when a bracketed
// section is given. An empty picture gives plain text.
TEST(FieldFormat, FloatPictures)
{
    struct Case {
        double value;
        QString picture;
        QString expected;
    };
    const Case cases[] = {
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-0.001, "0.00", "0.00"},
        {0.5, "#.##", ".5"},
        {0.03, "0.00%", "3.00%"}, // a percent picture shows hundredths
        {-2.5, "0.0;(0.0);-", "(2.5)"},
        {0.004, "0.00;(0.00);-", "-"}, // rounds to zero: the zero section
        {0, "#,##0.00;;#", ""},
        {-2, "0.0;(0.0)", "(2.0)"},
        {12.5, "", "12.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloatPicture(c.value, c.picture), c.expected) << c.picture.toStdString();
}

TEST_F(MemorySet, NavigationFlagsAndLoops)
{
    EXPECT_EQ(ds.recordCount(), 4);
    // first puts the cursor on row 0 with bof set.
    ASSERT_TRUE(ds.first());
    EXPECT_TRUE(ds.bof());
    QList<qint64> seen;
    while (!ds.eof()) {
        seen.append(ds.field("KeyID")->asInt());
        ds.next();
    }
    EXPECT_EQ(seen, (QList<qint64> {1, 2, 3, 4}));
    EXPECT_EQ(ds.row(), 3);
    // eof is set only after a next fails at the last row, and the cursor stays on row 3.
    EXPECT_FALSE(ds.next());
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds.prior());
    EXPECT_EQ(ds.row(), 2);
    // moveBy past either end stops at the last or first row and sets eof or bof.
    EXPECT_FALSE(ds.moveBy(10));
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.row(), 3);
    EXPECT_FALSE(ds.moveBy(-10));
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.row(), 0);
    ds.setRow(2);
    const Bookmark b = ds.bookmark();
    ds.first();
    ASSERT_TRUE(ds.gotoBookmark(b));
    EXPECT_EQ(ds.field("KeyID")->asInt(), 3);
    // Deleting the row invalidates its bookmark, so going to it fails.
    ds.deleteRecord();
    EXPECT_FALSE(ds.bookmarkValid(b));
    EXPECT_FALSE(ds.gotoBookmark(b));
}

// Every handler logs its name, and the full order is compared at the end. onNewRecord sees Insert
// state and an empty Code. Its Code default raises a change event but does not count as modified.
// Setting the same name twice raises one change. Edit then cancel gives afterCancel and no post.
TEST_F(MemorySet, EventsFireInOrderAndOnlyForRealChanges)
{
    QStringList log;
    auto before = [&log](const char* name) {
        return [&log, name](DataSet&) {
            log << name;
            return true;
        };
    };
    auto after = [&log](const char* name) { return [&log, name](DataSet&) { log << name; }; };
    ds.beforeInsert = before("beforeInsert");
    ds.onNewRecord = [&log](DataSet& s) {
        log << "onNewRecord:" + s.field("Code")->asString() + ":" + QString::number(int(s.state()));
        s.field("Code")->setString("0009");
    };
    ds.afterInsert = after("afterInsert");
    ds.beforeEdit = before("beforeEdit");
    ds.afterEdit = after("afterEdit");
    ds.beforePost = before("beforePost");
    ds.afterPost = after("afterPost");
    ds.beforeDelete = before("beforeDelete");
    ds.afterDelete = after("afterDelete");
    ds.afterScroll = after("afterScroll");
    ds.afterCancel = after("afterCancel");
    ds.field("Name")->onChange = [&log](Field& f) { log << "Name=" + f.asString(); };
    ds.onFieldChange = [&log](Field& f) { log << "changed " + f.name(); };

    ASSERT_TRUE(ds.append());
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_FALSE(ds.isModified()) << "defaults are not the user's changes";
    ds.field("Name")->setString("丁");
    ds.field("Name")->setString("丁"); // same value: no second change event
    ASSERT_TRUE(ds.post());
    ds.first();
    ASSERT_TRUE(ds.edit());
    ds.cancel();
    ASSERT_TRUE(ds.deleteRecord());
    const QStringList expected = {"beforeInsert", "onNewRecord::" + QString::number(int(DataSetState::Insert)),
        "changed Code", "afterInsert", "afterScroll", "Name=丁", "changed Name", "beforePost", "afterPost",
        "afterScroll", "beforeEdit", "afterEdit", "afterCancel", "beforeDelete", "afterDelete", "afterScroll"};
    EXPECT_EQ(log, expected);
    ds.last();
    EXPECT_EQ(ds.field("Code")->asString(), "0009");
}

// A before-event refuses either by returning false or by calling AbortOperation; both are tried.
// Each handler is cleared after its section so later operations are not refused by it.
TEST_F(MemorySet, BeforeEventsCanRefuse)
{
    struct Case {
        const char* name;
        bool useAbort;
    };
    for (const Case c : {Case {"false", false}, Case {"abort", true}}) {
        auto refuse = [c](DataSet&) -> bool {
            if (c.useAbort)
                AbortOperation();
            return false;
        };
        ds.beforeInsert = refuse;
        EXPECT_FALSE(ds.append()) << c.name;
        EXPECT_EQ(ds.recordCount(), 4) << c.name;
        ds.beforeInsert = nullptr;

        ds.beforeEdit = refuse;
        EXPECT_FALSE(ds.edit()) << c.name;
        // Setting a field while browsing starts an edit, so the refused beforeEdit also refuses
        // the value.
        EXPECT_FALSE(ds.field("Name")->setString("x")) << "a refused edit keeps the value";
        EXPECT_EQ(ds.state(), DataSetState::Browse);
        ds.beforeEdit = nullptr;

        ds.beforePost = refuse;
        // beforeEdit is cleared by now, so this set enters edit state and the refused post keeps
        // it there.
        ds.field("Name")->setString("改");
        EXPECT_FALSE(ds.post()) << c.name;
        EXPECT_EQ(ds.state(), DataSetState::Edit) << "a refused post keeps the row in edit state";
        EXPECT_FALSE(ds.next()) << "moving away needs the post";
        ds.cancel();
        ds.beforePost = nullptr;

        ds.beforeDelete = refuse;
        EXPECT_FALSE(ds.deleteRecord()) << c.name;
        EXPECT_EQ(ds.recordCount(), 4) << c.name;
        ds.beforeDelete = nullptr;
    }
}

// An afterEdit handler that cancels turns edit into a failure and makes field setters fail too, so
// the value is kept.
TEST_F(MemorySet, AfterEditGuardThatCancelsKeepsTheValue)
{
    ds.afterEdit = [](DataSet& s) { s.cancel(); }; // as for an audited bill
    ds.first();
    EXPECT_FALSE(ds.edit());
    EXPECT_FALSE(ds.field("Name")->setString("改"));
    EXPECT_EQ(ds.field("Name")->asString(), "丙");
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

TEST_F(MemorySet, UntouchedNewRowIsDroppedAndChangedRowPostedOnScroll)
{
    // insert puts the new row at the cursor, row 1, pushing the old row 1 down.
    ds.setRow(1);
    ASSERT_TRUE(ds.insert());
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.row(), 1);
    // Index 3 names KeyID 3 while the new row is still there; the untouched new row is dropped and
    // the cursor stays on KeyID 3.
    ds.setRow(3); // leaves the untouched row
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.field("KeyID")->asInt(), 3) << "the row that was chosen, counted after the drop";

    // Setting a field while browsing puts the set in edit state; moving away posts the change.
    ds.field("Name")->setString("新"); // browsing: the set enters edit state itself
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ds.first();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.field("Name")->valueAt(2).toString(), "新");
    // The four rows from SetUp count as new rows; editing one does not add another change.
    EXPECT_EQ(ds.changeCount(), 4) << "an edited new row is still one new row";
}

TEST_F(MemorySet, RequiredFieldStopsThePost)
{
    TestHome home;
    // The message names the field by its display label, not by its field name.
    ds.field("Name")->setRequired(true);
    ds.field("Name")->setDisplayLabel("名称");
    ASSERT_TRUE(ds.append());
    ds.field("Code")->setString("0100");
    EXPECT_FALSE(ds.post());
    EXPECT_EQ(home.prompt().lastText(), "名称不可为空。");
    ds.field("Name")->setString("戊");
    EXPECT_TRUE(ds.post());
}

// Sorting is stable, ";" separates keys and DESC reverses one key, and NULL dates sort first. A
// posted row whose key changed moves to its new place and stays current. An empty index restores
// the order of entry.
TEST_F(MemorySet, IndexSortsStablyAndPostedRowsMove)
{
    ds.setIndexFieldNames("Code");
    EXPECT_EQ(keys(), (QList<qint64> {2, 4, 3, 1})) << "equal codes keep their order";
    ds.setIndexFieldNames("Code;KeyID DESC");
    EXPECT_EQ(keys(), (QList<qint64> {4, 2, 3, 1}));
    ds.setIndexFieldNames("Amt DESC");
    EXPECT_EQ(keys(), (QList<qint64> {1, 3, 2, 4}));
    ds.setIndexFieldNames("BillDate");
    EXPECT_EQ(keys().first(), 3) << "an empty date sorts first";

    ds.setIndexFieldNames("Code");
    ds.first();
    // Code 0009 moves KeyID 2 from first to last.
    ds.field("Code")->setString("0009");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(keys(), (QList<qint64> {4, 3, 1, 2}));
    EXPECT_EQ(ds.field("KeyID")->asInt(), 2) << "the posted row stays current at its new place";
    EXPECT_EQ(ds.row(), 3);
    ds.setIndexFieldNames(QString());
    EXPECT_EQ(keys(), (QList<qint64> {1, 2, 3, 4}));
}

// Names sort as a Chinese reader expects them, by pinyin; codes keep their
// order character by character.
TEST(DataSetOrder, NamesByPinyinCodesByCode)
{
    DataSet ds;
    ds.addField("KeyID", FieldType::Integer);
    ds.addField("Code", FieldType::String);
    ds.addField("TradEmpCode", FieldType::String);
    ds.addField("Name", FieldType::String);
    ASSERT_TRUE(ds.createDataSet());
    const struct {
        int key;
        const char* code;
        const char* name;
    } rows[] = {
        {1, "a02", "银行存款"},
        {2, "B01", "测试账户"},
        {3, "A03", "支付宝"},
        {4, "0010", "招行"},
        {5, "0009", "现金"},
    };
    for (const auto& r : rows)
        ASSERT_TRUE(ds.appendRecord({r.key, r.code, r.code, QString::fromUtf8(r.name)}));
    auto column = [&](const char* field) {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.field(field)->asStringAt(r);
        return out;
    };
    const struct {
        QString index;
        const char* field;
        QStringList expected;
    } cases[] = {
        // ce, xian, yin, zhao, zhi; by code points 招 支 测 现 银.
        {"Name", "Name", {"测试账户", "现金", "银行存款", "招行", "支付宝"}},
        {"Name DESC", "Name", {"支付宝", "招行", "银行存款", "现金", "测试账户"}},
        // Upper case before lower, digits before letters: not the collator's a02 < A03.
        {"Code", "Code", {"0009", "0010", "A03", "B01", "a02"}},
        {"TradEmpCode DESC", "TradEmpCode", {"a02", "B01", "A03", "0010", "0009"}},
    };
    for (const auto& c : cases) {
        ds.setIndexFieldNames(c.index);
        EXPECT_EQ(column(c.field), c.expected) << c.index.toStdString();
    }

    // A field told otherwise: names sorted as codes are, by code point.
    ds.field("Name")->setSortAsCode(true);
    ds.setIndexFieldNames("Name");
    EXPECT_EQ(column("Name"), (QStringList {"招行", "支付宝", "测试账户", "现金", "银行存款"}));
    ds.field("Name")->setSortAsCode(false);

    // A posted row moves to its pinyin place.
    ds.setIndexFieldNames("Name");
    // With the Name index active, renaming KeyID 4 to 阿里 (pinyin a) moves it to the top on post,
    // and the cursor follows it to row 0.
    ASSERT_TRUE(ds.locate("KeyID", 4));
    ds.field("Name")->setString("阿里");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(column("Name"), (QStringList {"阿里", "测试账户", "现金", "银行存款", "支付宝"}));
    EXPECT_EQ(ds.row(), 0);
}

// What a typed text may be: the edge of each type's range is taken, one step
// past it is refused with a message naming the caption and the range.
TEST(FieldEntry, RangesAndMessages)
{
    // For each field and text, entryError gives the message the user would see, or an empty string
    // when the text is taken. Each range is tested just inside and one step past its edge, and
    // taken text must also be settable.
    DataSet ds;
    ds.addField("Amt", FieldType::Money);
    ds.addField("Qty", FieldType::Integer);
    ds.addField("UseTime", FieldType::Float);
    ds.addField("BillDate", FieldType::Date);
    ds.addField("SaveTime", FieldType::DateTime);
    ds.addField("Flag", FieldType::Boolean);
    ds.addField("Code", FieldType::String, FieldKind::Data, 4);
    ASSERT_TRUE(ds.createDataSet());
    const QString amount = "金额必须是-922,337,203,685,476.99至922,337,203,685,476.99之间的数值。";
    const QString integer = "数量必须是-2,147,483,648至2,147,483,647之间的整数。";
    const QString real = "用时必须是-999,999,999,999,999至999,999,999,999,999之间的数值。";
    const QString date = "日期必须是1900-01-01至9999-12-31之间的日期（年-月-日）。";
    const struct {
        const char* field;
        QString caption;
        QString text;
        QString message; // empty: taken
    } cases[] = {
        {"Amt", "金额", "922,337,203,685,476.99", ""},
        {"Amt", "金额", "-922337203685476.99", ""},
        {"Amt", "金额", "922337203685476.995", amount},
        {"Amt", "金额", "-99999999999999999.999", amount},
        {"Amt", "金额", "-", amount},
        {"Amt", "金额", "", ""}, // empty clears
        {"Qty", "数量", "2147483647", ""},
        {"Qty", "数量", "-2147483648", ""},
        {"Qty", "数量", "2147483648", integer},
        {"Qty", "数量", "1.5", integer},
        {"UseTime", "用时", "999999999999999", ""},
        {"UseTime", "用时", "1e16", real},
        {"UseTime", "用时", "abc", real},
        {"BillDate", "日期", "1900-01-01", ""},
        {"BillDate", "日期", "2024-2-29", ""},
        {"BillDate", "日期", "2023-02-29", date},
        {"BillDate", "日期", "1899-12-31", date},
        {"SaveTime", "时间", "2024-05-01 08:30", ""},
        {"SaveTime", "时间", "2024-05-01 25:00", "时间必须是1900-01-01 00:00:00至9999-12-31 23:59:59之间的日期时间。"},
        {"Flag", "标记", "是", ""},
        {"Flag", "标记", "也许", "标记只能是“是”或“否”。"},
        {"Code", "编号", "0001", ""},
        {"Code", "编号", "00001", "编号最多只能输入4个字符，现在是5个。"},
    };
    for (const auto& c : cases) {
        Field* f = ds.field(c.field);
        EXPECT_EQ(f->entryError(c.text, c.caption), c.message) << c.field << " " << c.text.toStdString();
        // What is taken, the field can store.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(f->setText(c.text)) << c.field << " " << c.text.toStdString();
        }
    }
    // A field that parses its own texts takes any.
    ds.field("Qty")->onSetText = [](Field&, const QString&) {};
    // Once onSetText is set, entryError no longer judges the text.
    EXPECT_EQ(ds.field("Qty")->entryError("第三", "数量"), "");
}

// A sum of amounts that leaves the 64-bit range is no sum (NULL), never a
// wrapped one, whether it is added afresh or kept up to date row by row; it
// comes back when the rows do. The order of the rows never matters.
TEST(DataSetSums, BeyondTheRangeThereIsNoSumNeverAWrappedOne)
{
    // Raw Money and Qty get the same numbers, so both sums go through the same cases.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    DataSet ds;
    ds.addField("Amt", FieldType::Money);
    ds.addField("Qty", FieldType::Integer);
    ASSERT_TRUE(ds.createDataSet());
    Field* amt = ds.field("Amt");
    Field* qty = ds.field("Qty");
    auto add = [&](qint64 raw) {
        return ds.appendRecord({QVariant::fromValue(Money::fromRaw(raw)), QVariant::fromValue<qlonglong>(raw)});
    };
    // Added in this order one at a time, the second row would already wrap.
    for (qint64 raw : {kMax, qint64(1), qint64(-5)})
        ASSERT_TRUE(add(raw));
    // Rows kMax, 1 and -5 sum to kMax - 4.
    EXPECT_EQ(ds.sumOf(amt), QVariant(kMax - 4));
    EXPECT_EQ(ds.sumOf(qty), QVariant(kMax - 4));

    // Rows after each step: add 9 gives kMax + 5, past the range; add -9 gives kMax - 4; the last
    // row edited to -10 gives kMax - 5; clearing it gives kMax + 5 again; deleting kMax leaves 1 -
    // 5 + 9 = 5. Two rows of 9e18 raw each then pass the range.
    const struct {
        const char* step;
        std::function<bool()> change;
        std::optional<qint64> sum; // nullopt: beyond the range
    } steps[] = {
        {"nine more", [&] { return add(9); }, std::nullopt},
        {"the nine taken back by a line", [&] { return add(-9); }, kMax - 4},
        {"that line edited to -10",
            [&] { return ds.last() && amt->setMoney(Money::fromRaw(-10)) && qty->setInt(-10) && ds.post(); }, kMax - 5},
        {"the same line cleared (a NULL counts 0)",
            [&] { return ds.last() && amt->clear() && qty->clear() && ds.post(); }, std::nullopt},
        {"the largest line deleted", [&] { return ds.first() && ds.deleteRecord(); }, 1 - 5 + 9},
        {"two lines of 900 trillion yuan",
            [&] {
                return ds.appendRecord({QVariant::fromValue(Money::fromYuan(900000000000000)), QVariant()})
                    && ds.appendRecord({QVariant::fromValue(Money::fromYuan(900000000000000)), QVariant()});
            },
            std::nullopt},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        ASSERT_TRUE(s.change());
        const QVariant sum = ds.sumOf(amt);
        EXPECT_EQ(sum.isValid(), s.sum.has_value());
        if (s.sum)
            EXPECT_EQ(sum.toLongLong(), *s.sum);
    }
    // The integer column runs its own sum.
    EXPECT_EQ(ds.sumOf(qty), QVariant(qlonglong(1 - 5 + 9)));
}

TEST_F(MemorySet, FilterActsAsASetOfItsOwn)
{
    Field* amt = ds.field("Amt");
    // The filter reads the current row through the captured field, so it is tried on each row in
    // turn.
    ds.setFilter([amt](DataSet&) { return amt->asMoney() >= Money::fromYuan(10); });
    ds.setFiltered(true);
    EXPECT_EQ(keys(), (QList<qint64> {1, 2, 3}));
    ds.last();
    EXPECT_EQ(ds.field("KeyID")->asInt(), 3);
    // A row edited out of the filter leaves the view.
    ds.first();
    // KeyID 1 drops to 1 yuan. On post it leaves the view and the cursor moves to the next row
    // shown, KeyID 2.
    amt->setMoney(Money::fromYuan(1));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(keys(), (QList<qint64> {2, 3}));
    EXPECT_EQ(ds.field("KeyID")->asInt(), 2);
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST_F(MemorySet, LocateAndFind)
{
    struct Case {
        QString fields;
        QVariantList values;
        LocateOptions options;
        qint64 expectedKey; // 0 = not found
    };
    // Cases search from the first row. A PartialKey match is a prefix, so "00" finds the first row
    // in view order (KeyID 1, code 0003). A name matching two rows gives the first, and an unknown
    // field finds nothing.
    const Case cases[] = {
        {"Code", {"0002"}, {}, 3},
        {"Code;Name", {"0001", "甲"}, {}, 4},
        {"Name", {"甲"}, {}, 3},
        {"Code", {"00"}, LocateOption::PartialKey, 1},
        {"Code", {"9"}, LocateOption::PartialKey, 0},
        {"Amt", {QVariant::fromValue(Money::parse("10.5").value())}, {}, 2},
        {"BillDate", {QDate(2012, 5, 2)}, {}, 4},
        {"Nope", {"x"}, {}, 0},
    };
    for (const Case& c : cases) {
        ds.first();
        const bool found = ds.locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.expectedKey != 0) << c.fields.toStdString();
        if (found) {
            EXPECT_EQ(ds.field("KeyID")->asInt(), c.expectedKey) << c.fields.toStdString();
        }
    }
    DataSet words;
    words.addField("Name", FieldType::String);
    words.createDataSet();
    words.appendRecord({"Apple"});
    words.appendRecord({"apricot"});
    // Partial and case-insensitive together match "apricot"; without CaseInsensitive, "APR"
    // matches nothing.
    EXPECT_TRUE(words.locate("Name", "APR", LocateOption::CaseInsensitive | LocateOption::PartialKey));
    EXPECT_EQ(words.row(), 1);
    EXPECT_FALSE(words.locate("Name", "APR", LocateOption::PartialKey));

    ds.last();
    // findRow gives the index without moving the cursor, and the first of equal values.
    EXPECT_EQ(ds.findRow("KeyID", 3), 2);
    EXPECT_EQ(ds.findRow("Code", "0001"), 1) << "the first of equal values";
    EXPECT_EQ(ds.findRow("KeyID", 99), -1);
    EXPECT_EQ(ds.row(), 3) << "findRow does not move";
    EXPECT_EQ(ds.lookup("KeyID", 2, "Name").toString(), "乙");
    ds.setRow(0);
    // Changing a key and posting it updates the index findRow searches, so the old key is gone.
    ds.field("KeyID")->setInt(77);
    ds.post();
    EXPECT_EQ(ds.findRow("KeyID", 77), 0) << "the key index follows changes";
    EXPECT_EQ(ds.findRow("KeyID", 1), -1);
}

// onCalcFields works out Total for each row: 1.25 * 2 = 2.50 and 2 * 3 = 6.00. While editing it
// runs again (4 * 1.25 = 5.00), and cancel brings back the old figure. Code cannot set a
// calculated field. A display field starts NULL and keeps what code sets after a post.
TEST_F(MemorySet, CalculatedAndDisplayFields)
{
    DataSet calc;
    calc.addField("Qty", FieldType::Integer);
    calc.addField("Amt", FieldType::Money);
    Field* total = calc.addCalcField("Total", FieldType::Money);
    calc.onCalcFields
        = [](DataSet& s) { s.field("Total")->setMoney(s.field("Amt")->asMoney() * s.field("Qty")->asInt()); };
    calc.createDataSet();
    calc.appendRecord({2, QVariant::fromValue(Money::parse("1.25").value())});
    calc.appendRecord({3, QVariant::fromValue(Money::parse("2").value())});
    EXPECT_EQ(total->displayTextAt(0), "2.50");
    EXPECT_EQ(total->displayTextAt(1), "6.00");
    calc.first();
    calc.field("Qty")->setInt(4);
    EXPECT_EQ(total->displayText(), "5.00") << "recalculated while editing";
    EXPECT_FALSE(total->setMoney(Money())) << "a calculated field is set only by its event";
    EXPECT_TRUE(total->isReadOnly());
    calc.cancel();
    EXPECT_EQ(total->displayText(), "2.50");

    Field* tick = ds.addDisplayField("SelFlag", FieldType::Integer);
    ds.first();
    EXPECT_TRUE(tick->isNull());
    tick->setInt(1);
    ds.post();
    EXPECT_EQ(tick->asInt(), 1);
}

TEST_F(MemorySet, TextHooksReplaceParsingAndFormatting)
{
    Field* name = ds.field("Name");
    // The display form gets brackets; the edit form stays plain.
    name->onGetText = [](const Field& f, bool display) { return display ? "[" + f.asString() + "]" : f.asString(); };
    Field* amt = ds.field("Amt");
    // The hook replaces parsing entirely: it rounds to two places (1.239 becomes raw 12400) and
    // ignores blank text, and setText still reports success.
    amt->onSetText = [](Field& f, const QString& text) {
        if (text.trimmed().isEmpty())
            return;
        f.setMoney(Money::parse(text).value_or(Money()).rounded(2));
    };
    EXPECT_EQ(name->displayTextAt(2), "[甲]");
    EXPECT_EQ(name->editTextAt(2), "甲");
    ds.first();
    EXPECT_TRUE(amt->setText("1.239"));
    EXPECT_EQ(amt->asMoney().raw(), 12400);
    EXPECT_TRUE(amt->setText(""));
    EXPECT_EQ(amt->asMoney().raw(), 12400) << "the hook ignored the empty text";
}

// disableControls nests, so only the last enableControls ends it. The changes made in between give
// one reset and one current-row signal, and no per-row signals.
TEST_F(MemorySet, DisabledControlsGetOneResetAtTheEnd)
{
    QSignalSpy resets(&ds, &DataSet::resetDone);
    QSignalSpy rows(&ds, &DataSet::rowChanged);
    QSignalSpy current(&ds, &DataSet::currentRowChanged);
    ds.disableControls();
    ds.disableControls();
    for (ds.first(); !ds.eof(); ds.next()) {
        ds.field("Name")->setString("名" + ds.field("Code")->asString());
        ds.post();
    }
    ds.enableControls();
    EXPECT_EQ(resets.count(), 0) << "still disabled once";
    ds.enableControls();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(ds.field("Name")->valueAt(3).toString(), "名0001");
}

// Column types come from the declared types and the column names. Integer amount columns such as
// TotalAmt, Balance and CreditLimit become Money (1234500 shows 123.45). Date-named text columns
// become Date or DateTime. A field added before open keeps its type (Price shows 300 raw as 0.03).
// The 1900-01-01 date shows as empty.
TEST(DataSetOpen, TypesFromTheSelectAndOverrides)
{
    TestHome home;
    home.createUserDB("Types",
        "create table M_Bill (KeyID integer primary key, BillDate date, SaveTime datetime, "
        "TotalAmt integer, Balance integer, CreditLimit integer, Rate real, Flag integer, "
        "Memo varchar(20), Pic blob, Price integer, DueDate text, AudiDate text, "
        "UseTime real, Birthday text);"
        "insert into M_Bill values (1, '2012-05-01', '2012-05-01 08:30:00', 1234500, "
        "-10000, 0, 0.5, 1, 'x', null, 300, '1900-01-01', '2012-05-02 09:00:00', 1.5, "
        "'1980-02-29');");
    DataSet ds;
    ds.addField("Price", FieldType::Money); // an amount column the name rule does not know
    ASSERT_TRUE(ds.open("select A.*, A.TotalAmt * 2 as DoubleAmt, 'n' as Label, 7 as Num, "
                        "A.BillDate as LastDate from M_Bill A"))
        << ds.lastError().toStdString();
    struct Case {
        const char* name;
        FieldType type;
        QString display;
    };
    const Case cases[] = {
        {"KeyID", FieldType::Integer, "1"},
        {"BillDate", FieldType::Date, "2012-05-01"},
        {"SaveTime", FieldType::DateTime, "2012-05-01 08:30:00"},
        {"TotalAmt", FieldType::Money, "123.45"},
        {"Balance", FieldType::Money, "-1.00"},
        {"CreditLimit", FieldType::Money, "0.00"},
        {"Rate", FieldType::Float, "0.5"},
        {"Flag", FieldType::Integer, "1"},
        {"Memo", FieldType::String, "x"},
        {"Pic", FieldType::Blob, ""},
        {"Price", FieldType::Money, "0.03"},
        {"DueDate", FieldType::Date, ""}, // dates kept as text are known by their names
        {"AudiDate", FieldType::DateTime, "2012-05-02 09:00:00"},
        {"UseTime", FieldType::Float, "1.5"}, // a number, whatever its name
        {"Birthday", FieldType::Date, "1980-02-29"},
        {"DoubleAmt", FieldType::Money, "246.90"},
        {"Label", FieldType::String, "n"},
        {"Num", FieldType::Integer, "7"},
        {"LastDate", FieldType::Date, "2012-05-01"},
    };
    for (const Case& c : cases) {
        Field* f = ds.field(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->type(), c.type) << c.name;
        EXPECT_EQ(f->displayText(), c.display) << c.name;
    }
    EXPECT_EQ(ds.field("Memo")->size(), 20) << "from varchar(20)";
    EXPECT_EQ(ds.field("billdate"), ds.field("BillDate")) << "names ignore case";
    Field* date = ds.field("BillDate");
    // refresh reloads the rows but keeps the same Field objects, so pointers held by callers stay
    // valid.
    ASSERT_TRUE(ds.refresh());
    EXPECT_EQ(ds.field("BillDate"), date) << "fields survive a reload";
}

// Aggregate columns lose their declared types, so Total reads as a plain integer (125000 raw) and
// Latest as text. setColumnTypes declares kinds by name, ignoring case, and gives Money 12.50 and
// a Date. SumAmt is an amount by the name rule alone. A field made in code wins over a
// declaration.
TEST(DataSetOpen, DeclaredKindsTypeWhatNamesCannotTell)
{
    TestHome home;
    home.createUserDB("Aliases",
        "create table M_Bill (KeyID integer primary key, TotalAmt integer, BillDate text);"
        "insert into M_Bill values (1, 100000, '2012-05-01');"
        "insert into M_Bill values (2, 25000, '2012-05-03');");
    const QString sql = "select sum(TotalAmt) as Total, max(BillDate) as Latest, count(*) as N, "
                        "sum(TotalAmt) as SumAmt from M_Bill";

    DataSet plain;
    ASSERT_TRUE(plain.open(sql)) << plain.lastError().toStdString();
    EXPECT_EQ(plain.field("Total")->type(), FieldType::Integer);
    EXPECT_EQ(plain.field("Total")->displayText(), "125000") << "undeclared: the stored ten-thousandths";
    EXPECT_EQ(plain.field("Latest")->type(), FieldType::String);

    DataSet ds;
    ds.setColumnTypes({{"total", ColumnKind::Amount}, {"Latest", ColumnKind::Date}});
    ASSERT_TRUE(ds.open(sql)) << ds.lastError().toStdString();
    struct Case {
        const char* name;
        FieldType type;
        QString display;
    };
    const Case cases[] = {
        {"Total", FieldType::Money, "12.50"}, // declared; names ignore case
        {"Latest", FieldType::Date, "2012-05-03"}, {"N", FieldType::Integer, "2"},
        {"SumAmt", FieldType::Money, "12.50"}, // the name rule needs no declaration
    };
    for (const Case& c : cases) {
        Field* f = ds.field(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->type(), c.type) << c.name;
        EXPECT_EQ(f->displayText(), c.display) << c.name;
    }
    EXPECT_EQ(ds.field("Total")->asMoney(), Money::fromRaw(125000));

    // A field made in code keeps its type over a declaration.
    DataSet coded;
    coded.addField("Total", FieldType::Float);
    coded.setColumnTypes({{"Total", ColumnKind::Amount}});
    ASSERT_TRUE(coded.open(sql));
    EXPECT_EQ(coded.field("Total")->type(), FieldType::Float);
}

TEST(DataSetOpen, FailuresLeaveTheSetClosed)
{
    TestHome home;
    DataSet ds;
    // Opening before any UserDB exists fails.
    EXPECT_FALSE(ds.open("select 1")) << "no UserDB yet";
    home.createUserDB("Fail");
    EXPECT_FALSE(ds.open("select * from T_Missing"));
    EXPECT_FALSE(ds.isActive());
    EXPECT_TRUE(ds.lastError().contains("T_Missing")) << ds.lastError().toStdString();
    // A failed open leaves no rows and refuses append.
    EXPECT_EQ(ds.recordCount(), 0);
    EXPECT_FALSE(ds.append());
    // The same set opens normally once a select succeeds.
    EXPECT_TRUE(ds.open("select 1 as One"));
    EXPECT_EQ(ds.field("One")->asInt(), 1);
}

} // namespace

namespace {
// A grid moves its cursor when a row goes: cancelling a new row must remove
// that row only, not find the set still inserting and cancel again.
TEST_F(MemorySet, CancellingANewRowUnderAMovingCursorRemovesOnlyThatRow)
{
    ds.last();
    ASSERT_TRUE(ds.append());
    ASSERT_EQ(ds.recordCount(), 5);
    // Stands in for a grid: when a row goes, the cursor moves to the row above it.
    QObject::connect(&ds, &DataSet::rowRemoved, &ds, [this](int row) { ds.setRow(std::max(0, row - 1)); });
    QSignalSpy states(&ds, &DataSet::stateChanged);
    // The cancel must remove the appended row only, even though the cursor moves during removal,
    // and end in Browse with the original four keys.
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(keys(), (QList<qint64> {1, 2, 3, 4}));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    ASSERT_FALSE(states.isEmpty());
    // The last state change reported must be Browse, so no second cancel leaves the set in another
    // state.
    EXPECT_EQ(states.last().at(0).value<DataSetState>(), DataSetState::Browse);
}
} // namespace
