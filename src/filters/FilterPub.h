#pragma once
// Condition sets: a window declares the conditions its statement can take
// (field, caption, kind, lookup rows); the user activates and fills them in the
// condition window; the active ones become the text of a `where` clause.
//
//   TModiReport set;
//   set.AddSimpleFilter("Code", "编号", 0, ftString, "Code");
//   set.AddAmountFilter("CreditLimit", "信用额度", 0, "CreditLimit");
//   set.AddFilter("DeptID", "部门", 0, deptTemplate, deptRows, ftSpecList, "DeptID");
//   ... the condition window edits a copy, OK copies it back (Assign) ...
//   QString w = set.BuildWhere(true, false, false);  // "" when nothing is active
//
// Every value that reaches the SQL text is checked or quoted here: texts go
// through QuotedStr / SqlEscapeQuotes, numbers must be plain decimals, keys
// integers, dates ISO dates; amounts are scaled to the stored ten-thousandths.
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TMemIni;
class QDate;

// Kinds of condition (`FilterType`); each has its own editing page.
enum TFilterType : int {
    ftNumber = 0, // "数值"
    ftDate = 1, // "日期" (a period with the date-range presets)
    ftString = 2, // "字符串"
    ftBoolean = 4, // "布尔值"
    ftNormList = 5, // "常规列表" (single or multiple keys)
    ftSpecList = 6, // "特殊列表" (a row of a tree table, optionally with its children)
    ftPercent = 7, // "百分比"
    ftDeadline = 8, // "截止日期" (read by the owner, never SQL)
};

// Operator codes (`Operator`); 0 always means "not active".
enum TFilterOperator : int {
    opAny = 0,
    opEqual = 1, // numbers "=", texts "等于", booleans yes, lists single / specified
    opNotEqual = 2, // numbers "<>", booleans no
    opGreater = 3,
    opNotLess = 4,
    opLess = 5,
    opNotGreater = 6,
    opPeriod = 7, // a period is chosen (date kind)
    opContains = 9,
    opNotContains = 10,
    opStartsWith = 11,
    opNotStartsWith = 12,
    opEndsWith = 13,
    opNotEndsWith = 14,
    opMultiple = 15, // normal list, several keys
};

// One row a list condition offers.
struct TLookupRow {
    qint64 KeyID = 0;
    QString Name;
};

// The rows (`KeyID`, `Name`) a list condition offers. Read when first needed
// ("opened when closed") and kept until Close or until the shared lookup lists
// are refreshed (a master record saved), so a condition list shows new records;
// shared between a set and its copies.
class TLookupData {
public:
    using Loader = std::function<QList<TLookupRow>()>;
    explicit TLookupData(Loader loader)
        : m_loader(std::move(loader))
    {
    }

    // A statement on the account set (UserDB) giving the columns KeyID and Name
    // (the first two columns when not named so).
    static std::shared_ptr<TLookupData> FromSQL(const QString& sql);
    static std::shared_ptr<TLookupData> FromRows(const QList<TLookupRow>& rows);

    bool IsOpen() const { return m_open; }
    void Open();
    void Close();
    const QList<TLookupRow>& Rows(); // opens when closed or stale
    bool IsEmpty() { return Rows().isEmpty(); }
    int IndexOfKey(qint64 key); // -1 when absent

private:
    Loader m_loader;
    QList<TLookupRow> m_rows;
    bool m_open = false;
    quint64 m_generation = 0; // of the shared lookup lists when read
};
using TLookupDataPtr = std::shared_ptr<TLookupData>;

struct TFilter {
    QString Name; // identifier, unique in the set ignoring case
    QString FilterName; // caption shown to the user
    QString FieldName; // SQL expression tested, e.g. "A.BillDate"
    int FilterType = ftNumber;
    TLookupDataPtr LookupData; // list kinds
    QString WhereSQL; // template: "##StrValue" (texts), "##InNotIn"/"##KeyValue" (special lists)
    int Operator = opAny;
    QString OpSymbol;
    int DateIndex = 0; // date-range preset 0..24
    QString Value1;
    QString Value2;
    QList<int> KeyList; // keys of a multiple selection
    QString Display; // value text of the condition grid
    QString SQLText; // composed condition text
    QString BoolTrue; // SQL value meaning "yes"
    QString BoolFalse; // SQL value meaning "no"
    int MergeFlag = 0; // group 0, 1 or 2 of the owner's statement
    // A number condition on an amount column: the typed value is compared with
    // the stored ten-thousandths.
    bool IsAmount = false;

    bool IsActive() const { return Operator != opAny; }
};

class TModiReport {
public:
    int Count() const { return int(m_filters.size()); }
    TFilter& Filter(int index) { return m_filters[index]; }
    const TFilter& Filter(int index) const { return m_filters[index]; }
    const QList<TFilter>& Filters() const { return m_filters; }
    void Clear() { m_filters.clear(); }

    // Declaring conditions. A duplicate name, a merge flag outside 0..2 or the
    // wrong kind shows a warning ("内部提示") and adds nothing; the result tells
    // whether the condition was added.
    bool AddFilter(const QString& name, const QString& caption, int mergeFlag, const QString& whereSQL,
        const TLookupDataPtr& lookupData, int filterType, const QString& fieldName);
    bool AddSimpleFilter(
        const QString& name, const QString& caption, int mergeFlag, int filterType, const QString& fieldName);
    // A number condition on an amount column (stored as ten-thousandths).
    bool AddAmountFilter(const QString& name, const QString& caption, int mergeFlag, const QString& fieldName);
    bool AddBoolFilter(const QString& name, const QString& caption, int mergeFlag, const QString& falseValue,
        const QString& trueValue, const QString& falseText, const QString& trueText, int filterType,
        const QString& fieldName);
    // dateIndex 1..23 starts active with that preset; 0 and 24 start inactive.
    bool AddDateFilter(const QString& name, const QString& caption, int mergeFlag, int dateIndex, int filterType,
        const QString& fieldName);

    bool HasFilter(const QString& name) const { return IndexOfFilter(name) >= 0; }
    int IndexOfFilter(const QString& name) const; // ignoring case, -1 when absent
    bool IsKeySelected(int index, int key) const;
    // Deep copy of every condition (the lookup rows are shared).
    void Assign(const TModiReport& source);
    // Every condition inactive.
    void ClearConditions();

    // The text of an active condition that has no composed text: a date period
    // or a single key of a normal list; otherwise empty.
    static QString BuildConditionSQL(const TFilter& filter);
    // The active conditions of the chosen merge groups joined by " and ";
    // empty when none is taken.
    QString BuildWhere(bool inGroup0, bool inGroup1, bool inGroup2);

    // Composes `SQLText` from the condition's values (what leaving its page in
    // the condition window does after reading the page). Values that cannot be
    // put safely into SQL (not a number, not a key, not a date) make the
    // condition inactive.
    static void ComposeSQLText(TFilter& filter);

    // Sections "Filter_" + Name.
    void SaveToIni(TMemIni& ini) const;
    // Reads the sections of declared conditions only; rebuilds KeyList of
    // multiple selections and the condition texts from the values read.
    void LoadFromIni(const TMemIni& ini);

private:
    bool CheckNewFilter(const QString& name, int mergeFlag) const;
    QList<TFilter> m_filters;
};

// "F >= 'from' and F < 'to + 1 day'" in brackets: a whole-day period that works
// on date columns ('yyyy-MM-dd') and date-time columns alike and keeps the
// column's index usable.
QString DateRangeSQL(const QString& field, const QDate& from, const QDate& to);
// A plain decimal written back the way the program shows numbers ("012.50" ->
// "12.5"); empty when the text is not a plain decimal.
QString NormalizeNumberText(const QString& text);

// The access code that shows a window's statement (ini [SysOptions] SQLAccessCode,
// default "kzq").
QString SQLViewAccessCode();
