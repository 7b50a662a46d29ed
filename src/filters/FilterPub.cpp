/*
 * Holds the declared filter conditions of a report, turns each edited condition into a WHERE
 * fragment, and saves or restores them as "Filter_"-prefixed ini sections. Conditions are declared
 * with the Add functions, which refuse a name already declared and a merge flag outside 0..2.
 * ComposeSQLText rebuilds a condition's SQLText from its operator and values, and deactivates the
 * condition when the values cannot form a fragment. BuildWhere joins the active fragments of the
 * requested merge groups with "and". LoadFromIni overlays stored values on the declared conditions
 * and composes their text again. TLookupData loads its rows lazily and reloads them when
 * ListData's generation changes.
 */
#include "FilterPub.h"

#include <QDate>
#include <QHash>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "LinkDM.h"
#include "ListDM.h"
#include "MemIni.h"
#include "AppPaths.h"
#include "MWStdFun.h"
#include "Money.h"
#include "SqlQuote.h"
#include "DbServer.h"

namespace {
// Joined with a condition's name, this forms its ini section name, so each condition has its own
// section.
const QString kIniPrefix = QStringLiteral("Filter_");

// LoadFromIni accepts a stored type only when it is one of these eight kinds; any other number
// leaves the declared type in place.
bool IsKnownFilterType(int type)
{
    switch (type) {
    case ftNumber:
    case ftDate:
    case ftString:
    case ftBoolean:
    case ftNormList:
    case ftSpecList:
    case ftPercent:
    case ftDeadline:
        return true;
    default:
        return false;
    }
}

// Puts a condition back to "any value" and drops its symbol and its composed text, so it adds
// nothing to a WHERE clause.
void Deactivate(TFilter& f)
{
    f.Operator = opAny;
    f.OpSymbol.clear();
    f.SQLText.clear();
}

// The comparison of a number condition's operator; empty for any other code.
QString NumberComparison(int op)
{
    // Only the six comparison operators map to a symbol; any other code returns empty, which
    // ComposeSQLText treats as a reason to deactivate.
    switch (op) {
    case opEqual:
        return QStringLiteral("=");
    case opNotEqual:
        return QStringLiteral("<>");
    case opGreater:
        return QStringLiteral(">");
    case opNotLess:
        return QStringLiteral(">=");
    case opLess:
        return QStringLiteral("<");
    case opNotGreater:
        return QStringLiteral("<=");
    default:
        return QString();
    }
}

// A flag value compared with a column: integers stay numbers so that they
// match integer columns and computed view columns alike; other values are quoted.
QString FlagLiteral(const QString& value)
{
    // For example " 42 " becomes 42 unquoted, while a text such as Y becomes a quoted literal.
    if (IsIntegerText(value))
        return QString::number(value.trimmed().toLongLong());
    return QuotedStr(value);
}

// A key as SQL text, empty when the text is not an integer.
QString KeyText(const QString& value)
{
    // For example " 007" gives "7", while "abc" gives empty, which callers treat as "no key".
    if (!IsIntegerText(value))
        return QString();
    return QString::number(value.trimmed().toLongLong());
}

// Only a whole 'yyyy-MM-dd' text is a date (Qt's ISO parser lets trailing text through).
QDate IsoDate(const QString& text)
{
    // Trims first, so surrounding spaces are allowed, but after trimming the text must be exactly
    // ten characters long.
    const QString t = text.trimmed();
    if (t.size() != 10)
        return QDate();
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

QString ReadText(const TMemIniGroup& ini, const QString& key, const QString& current)
{
    // A missing key keeps the current value, while a key that is present but empty replaces it
    // with an empty text.
    return ini.contains(key) ? ini.value(key) : current;
}

int ReadInt(const TMemIniGroup& ini, const QString& key, int current)
{
    // A missing key or a value that is not an integer keeps the current value.
    if (!ini.contains(key))
        return current;
    bool ok = false;
    const int v = ini.value(key).trimmed().toInt(&ok);
    return ok ? v : current;
}

// A typed text inside a LIKE pattern stands for itself: its wildcards and the
// escape character are escaped, so "50%" finds "50%" and "A_B" not "AXB".
constexpr QChar kLikeEscape = u'!';

// Puts the escape character before each %, _ and ! in the text. For example "50%" becomes "50!%",
// and "a!b" becomes "a!!b".
QString LikeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == kLikeEscape)
            out += kLikeEscape;
        out += c;
    }
    return out;
}

// One case rule for Latin letters on both servers: A-Z and a-z match each
// other, every other character only itself. SQLite's LIKE works so already;
// PostgreSQL's LIKE tells case apart and its lower()/ILIKE follow the server's
// locale (folding other alphabets too), so there the column is folded by
// translate() and the pattern is folded here, on both servers alike.
QString FoldLatinCase(const QString& text)
{
    // Only ASCII A-Z are lowered; every other character, including letters of other alphabets, is
    // copied unchanged.
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return out;
}

QString LikeColumn(const QString& field)
{
    // On SQLite the column is used as it is, because its LIKE already ignores the case of Latin
    // letters.
    if (!IsPostgres(LinkData().UserDB()))
        return field;
    return QStringLiteral("translate(") + field
        + QStringLiteral(", 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')");
}

QString LikeCondition(const QString& field, bool negate, const QString& pattern)
{
    // For "contains Ab" on a column NAME, SQLite gets: NAME like '%ab%' escape '!'. PostgreSQL
    // gets the same comparison, with NAME wrapped in translate().
    return LikeColumn(field) + (negate ? QStringLiteral(" not like ") : QStringLiteral(" like "))
        + QuotedStr(FoldLatinCase(pattern)) + QStringLiteral(" escape '") + kLikeEscape + QStringLiteral("'");
}

// Every text operator follows the same rule, 等于 included (a pattern without
// wildcards): the typed text literally, Latin letters in either case.
QString TextCondition(const QString& field, int op, const QString& value)
{
    // The escaped text is used only by the LIKE patterns; equality below compares the raw value.
    const QString lit = LikeLiteral(value);
    const QString any = QStringLiteral("%");
    switch (op) {
    case opEqual:
        // The whole text, as typed, letter case included: a comparison an
        // index can answer, the same on both servers.
        if (value.isEmpty())
            return "(" + field + "='' or " + field + " is null )";
        // A non-empty value is compared exactly, with its case kept. The empty case just above
        // matches both empty and null columns.
        return field + "=" + QuotedStr(value);
    case opContains:
        // Contains wraps the escaped text in % on both sides, so "50%" yields the pattern %50!%%.
        return LikeCondition(field, false, any + lit + any);
    case opNotContains:
        return LikeCondition(field, true, any + lit + any);
    case opStartsWith:
        return LikeCondition(field, false, lit + any);
    case opNotStartsWith:
        return LikeCondition(field, true, lit + any);
    case opEndsWith:
        return LikeCondition(field, false, any + lit);
    case opNotEndsWith:
        return LikeCondition(field, true, any + lit);
    // Any operator this switch does not handle yields empty, and the caller then deactivates the
    // condition.
    default:
        return QString();
    }
}
} // namespace

// ---------------------------------------------------------------- TLookupData

std::shared_ptr<TLookupData> TLookupData::FromSQL(const QString& sql)
{
    // The loader captures the SQL text and runs it again each time the data is opened, against the
    // user database.
    return std::make_shared<TLookupData>([sql]() {
        QList<TLookupRow> rows;
        QSqlQuery q(LinkData().UserDB());
        q.setForwardOnly(true);
        // A failing query gives an empty row list rather than an error.
        if (!q.exec(sql))
            return rows;
        const QSqlRecord rec = q.record();
        // Columns named KeyID and Name are preferred. Otherwise the first column is the key, and
        // the second column is the name, or the first when there is only one.
        int keyCol = rec.indexOf(QStringLiteral("KeyID"));
        int nameCol = rec.indexOf(QStringLiteral("Name"));
        if (keyCol < 0)
            keyCol = 0;
        if (nameCol < 0)
            nameCol = rec.count() > 1 ? 1 : 0;
        while (q.next())
            rows.append({q.value(keyCol).toLongLong(), q.value(nameCol).toString()});
        return rows;
    });
}

// Fixed rows: every load returns the same copy.
std::shared_ptr<TLookupData> TLookupData::FromRows(const QList<TLookupRow>& rows)
{
    return std::make_shared<TLookupData>([rows]() { return rows; });
}

void TLookupData::Open()
{
    // Reloads only when the data is not open or when ListData's generation has moved since the
    // last load.
    if (m_open && m_generation == ListData().Generation())
        return;
    m_generation = ListData().Generation();
    // Without a loader the data opens with no rows.
    m_rows = m_loader ? m_loader() : QList<TLookupRow>();
    m_open = true;
}

void TLookupData::Close()
{
    // After Close, the next call to Rows loads again.
    m_rows.clear();
    m_open = false;
}

const QList<TLookupRow>& TLookupData::Rows()
{
    Open();
    return m_rows;
}

// A linear search through the rows, which may load them first; it returns the first row with the
// key, or -1.
int TLookupData::IndexOfKey(qint64 key)
{
    const QList<TLookupRow>& rows = Rows();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].KeyID == key)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- helpers

QString DateRangeSQL(const QString& field, const QDate& from, const QDate& to)
{
    // The upper bound is exclusive at the day after "to", so values that fall within the last day
    // are still taken: from D1 to D2 gives field >= 'D1' and field < 'D2+1'.
    const QDate next = to.addDays(1);
    QString sql = "(" + field + " >= '" + from.toString(Qt::ISODate) + "'";
    // When the day after "to" is invalid or past year 9999, the range is left open at the top.
    if (next.isValid() && next.year() <= 9999)
        sql += " and " + field + " < '" + next.toString(Qt::ISODate) + "'";
    return sql + ")";
}

// Returns empty for text that IsNumberText rejects. For example "-007.500" becomes "-7.5", and
// "-0.0" becomes "0" because the sign of zero is dropped.
QString NormalizeNumberText(const QString& text)
{
    if (!IsNumberText(text))
        return QString();
    QString t = text.trimmed();
    QString sign;
    if (t.startsWith('-') || t.startsWith('+')) {
        if (t.startsWith('-'))
            sign = QStringLiteral("-");
        t.remove(0, 1);
    }
    QString whole = t.section('.', 0, 0);
    QString frac = t.contains('.') ? t.section('.', 1) : QString();
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (frac.endsWith('0'))
        frac.chop(1);
    QString out = whole;
    if (!frac.isEmpty())
        out += '.' + frac;
    if (out == QLatin1String("0"))
        sign.clear();
    return sign + out;
}

// Read from the application's ini file on each call, with a fixed default when the key is absent.
QString SQLViewAccessCode()
{
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    return ini.value(QStringLiteral("SysOptions/SQLAccessCode"), QStringLiteral("kzq")).toString();
}

// ---------------------------------------------------------------- declaring

int TModiReport::IndexOfFilter(const QString& name) const
{
    // Names match ignoring case, and the first match is returned.
    for (int i = 0; i < m_filters.size(); ++i) {
        if (m_filters[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TModiReport::CheckNewFilter(const QString& name, int mergeFlag) const
{
    // A duplicate name is refused with a warning, and nothing is appended.
    if (HasFilter(name)) {
        ShowWarning(QStringLiteral("定义的过滤条件项有重复，请检查。"), kCaptionInternal);
        return false;
    }
    // The flag must name one of the three groups that BuildWhere can take.
    if (mergeFlag < 0 || mergeFlag > 2) {
        ShowWarning(QStringLiteral("合并标志超范围，请检查。"), kCaptionInternal);
        return false;
    }
    return true;
}

bool TModiReport::AddFilter(const QString& name, const QString& caption, int mergeFlag, const QString& whereSQL,
    const TLookupDataPtr& lookupData, int filterType, const QString& fieldName)
{
    if (!CheckNewFilter(name, mergeFlag))
        return false;
    TFilter f;
    f.Name = name;
    f.FilterName = caption;
    f.FieldName = fieldName;
    f.FilterType = filterType;
    f.LookupData = lookupData;
    f.WhereSQL = whereSQL;
    f.MergeFlag = mergeFlag;
    // A deadline condition starts active with today's date. ComposeSQLText gives it no SQL text.
    if (filterType == ftDeadline) {
        // The owner reads the date, so the condition is always in force.
        f.Operator = opEqual;
        f.Value1 = f.Display = TodayDate().toString(Qt::ISODate);
    } else if (filterType == ftBoolean) {
        f.Value1 = QStringLiteral("是");
        f.Value2 = QStringLiteral("否");
        // Flags are integer 0/1 columns.
        f.BoolTrue = QStringLiteral("1");
        f.BoolFalse = QStringLiteral("0");
    }
    m_filters.append(f);
    return true;
}

bool TModiReport::AddSimpleFilter(
    const QString& name, const QString& caption, int mergeFlag, int filterType, const QString& fieldName)
{
    return AddFilter(name, caption, mergeFlag, QString(), nullptr, filterType, fieldName);
}

// IsAmount makes ComposeSQLText turn the typed number into Money's raw integer before comparing.
bool TModiReport::AddAmountFilter(const QString& name, const QString& caption, int mergeFlag, const QString& fieldName)
{
    if (!AddSimpleFilter(name, caption, mergeFlag, ftNumber, fieldName))
        return false;
    m_filters.last().IsAmount = true;
    return true;
}

bool TModiReport::AddBoolFilter(const QString& name, const QString& caption, int mergeFlag, const QString& falseValue,
    const QString& trueValue, const QString& falseText, const QString& trueText, int filterType,
    const QString& fieldName)
{
    if (HasFilter(name)) {
        ShowWarning(QStringLiteral("定义的过滤条件项有重复，请检查。"), kCaptionInternal);
        return false;
    }
    // A declaration of the wrong kind is refused before anything is appended.
    if (filterType != ftBoolean) {
        ShowWarning(QStringLiteral("不是布尔型过滤条件，不能调用该函数。"), kCaptionInternal);
        return false;
    }
    if (!AddSimpleFilter(name, caption, mergeFlag, filterType, fieldName))
        return false;
    TFilter& f = m_filters.last();
    // Overrides the defaults that AddFilter set for a Boolean condition.
    f.Value1 = trueText;
    f.Value2 = falseText;
    f.BoolTrue = trueValue;
    f.BoolFalse = falseValue;
    return true;
}

bool TModiReport::AddDateFilter(
    const QString& name, const QString& caption, int mergeFlag, int dateIndex, int filterType, const QString& fieldName)
{
    if (HasFilter(name)) {
        ShowWarning(QStringLiteral("定义的过滤条件项有重复，请检查。"), kCaptionInternal);
        return false;
    }
    if (filterType != ftDate) {
        ShowWarning(QStringLiteral("不是日期型过滤条件，不能调用该函数。"), kCaptionInternal);
        return false;
    }
    if (!AddSimpleFilter(name, caption, mergeFlag, filterType, fieldName))
        return false;
    TFilter& f = m_filters.last();
    // Presets 1..23 start the condition active, with its range, display name and SQL text already
    // filled in.
    if (dateIndex >= 1 && dateIndex <= 23) {
        QDate from, to;
        DateRangePreset(dateIndex, from, to);
        f.DateIndex = dateIndex;
        f.Operator = opPeriod;
        f.Value1 = from.toString(Qt::ISODate);
        f.Value2 = to.toString(Qt::ISODate);
        f.Display = DateRangeName(dateIndex);
        f.SQLText = DateRangeSQL(fieldName, from, to);
    } else {
        f.DateIndex = 0; // "自定义" without dates, and anything else, starts as "所有日期"
    }
    return true;
}

bool TModiReport::IsKeySelected(int index, int key) const
{
    // An index outside the list is reported as not selected.
    if (index < 0 || index >= m_filters.size())
        return false;
    return m_filters[index].KeyList.contains(key);
}

void TModiReport::Assign(const TModiReport& source)
{
    // Guards against self-assignment before the list is replaced.
    if (&source == this)
        return;
    m_filters = source.m_filters;
    m_filters.detach(); // references into the source stay the source's
}

void TModiReport::ClearConditions()
{
    // Only the operator is reset; values, display and SQL texts are left as they were.
    for (TFilter& f : m_filters)
        f.Operator = opAny;
}

// ---------------------------------------------------------------- SQL

QString TModiReport::BuildConditionSQL(const TFilter& filter)
{
    // Builds a fallback text for an active condition that has no stored text. A date condition
    // needs two valid ISO dates, and a single-choice list needs an integer key in Value2.
    if (filter.FilterType == ftDate && filter.DateIndex > 0) {
        const QDate from = IsoDate(filter.Value1);
        const QDate to = IsoDate(filter.Value2);
        if (from.isValid() && to.isValid())
            return DateRangeSQL(filter.FieldName, from, to);
        return QString();
    }
    if (filter.FilterType == ftNormList && filter.Operator == opEqual && !filter.FieldName.isEmpty()) {
        const QString key = KeyText(filter.Value2);
        if (!key.isEmpty())
            return filter.FieldName + "=" + key;
    }
    return QString();
}

QString TModiReport::BuildWhere(bool inGroup0, bool inGroup1, bool inGroup2)
{
    QStringList taken;
    // Iterates by reference, so a fallback text built here stays stored in the condition.
    for (TFilter& f : m_filters) {
        if (!f.IsActive())
            continue;
        if (f.SQLText.isEmpty())
            f.SQLText = BuildConditionSQL(f);
        if (f.SQLText.isEmpty())
            continue;
        // A condition is taken only when its merge flag names a requested group. For example,
        // (true, false, false) takes only the group-0 conditions.
        if ((f.MergeFlag == 0 && inGroup0) || (f.MergeFlag == 1 && inGroup1) || (f.MergeFlag == 2 && inGroup2))
            taken << f.SQLText;
    }
    // With nothing taken, the result is an empty string.
    return taken.join(QStringLiteral(" and "));
}

void TModiReport::ComposeSQLText(TFilter& f)
{
    const QString& field = f.FieldName;
    switch (f.FilterType) {
    case ftNumber:
    case ftPercent: {
        // An empty number becomes 0 even while the condition is inactive, so its value and display
        // never stay blank.
        if (f.Value1.trimmed().isEmpty()) {
            f.Value1 = QStringLiteral("0");
            f.Display = f.FilterType == ftPercent ? QStringLiteral("0%") : QStringLiteral("0");
        }
        if (!f.IsActive()) {
            f.SQLText.clear();
            return;
        }
        const QString cmp = NumberComparison(f.Operator);
        QString number = NormalizeNumberText(f.Value1);
        if (cmp.isEmpty() || number.isEmpty()) {
            Deactivate(f);
            return;
        }
        // Only plain number amounts are converted; percent values keep their normalized text.
        if (f.IsAmount && f.FilterType == ftNumber) {
            const std::optional<Money> m = Money::parse(number);
            if (!m) {
                Deactivate(f);
                return;
            }
            number = QString::number(m->raw());
        }
        // For example a column QTY with "greater than" and "010" gives QTY>10.
        f.SQLText = field + cmp + number;
        return;
    }
    case ftDate: {
        // Date index 0 means "all dates", so the operator is also forced back to "any" and no text
        // is kept.
        if (f.DateIndex == 0 || !f.IsActive()) {
            f.SQLText.clear();
            if (f.DateIndex == 0)
                f.Operator = opAny;
            return;
        }
        const QDate from = IsoDate(f.Value1);
        const QDate to = IsoDate(f.Value2);
        if (!from.isValid() || !to.isValid()) {
            Deactivate(f);
            return;
        }
        f.SQLText = DateRangeSQL(field, from, to);
        return;
    }
    // A deadline never contributes text here.
    case ftDeadline:
        f.SQLText.clear();
        return;
    case ftString: {
        if (!f.IsActive()) {
            f.SQLText.clear();
            return;
        }
        // Text that cannot be put into a statement whole is refused with a word,
        // never cut or passed on to fail inside SQLite.
        if (const SqlTextProblem problem = CheckSqlText(f.Value1); problem != SqlTextProblem::None) {
            ShowWarning(SqlTextProblemMessage(problem));
            Deactivate(f);
            return;
        }
        // The operator shapes the comparison; an operator that is not a text operator gives empty
        // and deactivates the condition.
        const QString text = TextCondition(field, f.Operator, f.Value1);
        if (text.isEmpty()) {
            Deactivate(f);
            return;
        }
        // A WhereSQL template takes the comparison in place of ##StrValue; without a template the
        // comparison is used alone.
        f.SQLText = f.WhereSQL.isEmpty() ? text : ReplacePlaceholder(f.WhereSQL, QStringLiteral("##StrValue"), text);
        return;
    }
    case ftBoolean:
        // Equal compares the column with the true value, and not-equal compares it with the false
        // value rather than using <>. For example, BoolTrue "1" gives FLAG=1.
        if (f.Operator == opEqual)
            f.SQLText = field + "=" + FlagLiteral(f.BoolTrue);
        else if (f.Operator == opNotEqual)
            f.SQLText = field + "=" + FlagLiteral(f.BoolFalse);
        else
            Deactivate(f);
        return;
    case ftNormList:
        // Value1 stores the keys as "(3,5)", which LoadFromIni parses back into KeyList. With no
        // field name, Value1 is still stored but the SQL text stays empty.
        if (f.Operator == opMultiple) {
            if (f.KeyList.isEmpty()) {
                Deactivate(f);
                return;
            }
            QStringList keys;
            for (int k : f.KeyList)
                keys << QString::number(k);
            f.Value1 = "(" + keys.join(',') + ")";
            f.SQLText = field.isEmpty() ? QString() : field + " in " + f.Value1;
        } else if (f.Operator == opEqual) {
            // A single choice keeps its key in Value2.
            const QString key = KeyText(f.Value2);
            if (key.isEmpty()) {
                Deactivate(f);
                return;
            }
            f.SQLText = field.isEmpty() ? QString() : field + "=" + key;
        } else {
            Deactivate(f);
        }
        return;
    case ftSpecList: {
        if (!f.IsActive()) {
            f.SQLText.clear();
            return;
        }
        // The key in Value1 is normalized. Value2 "F" means the row alone; anything else becomes
        // "T".
        const QString key = KeyText(f.Value1);
        if (key.isEmpty()) {
            Deactivate(f);
            return;
        }
        f.Value1 = key;
        if (f.Value2 != QLatin1String("F"))
            f.Value2 = QStringLiteral("T");
        if (f.WhereSQL.isEmpty()) {
            // No tree template: the chosen row only.
            f.SQLText = field + "=" + key;
            return;
        }
        // The template's ##InNotIn becomes In, and ##KeyValue becomes the key.
        QString sql = ReplacePlaceholder(f.WhereSQL, QStringLiteral("##InNotIn"), QStringLiteral("In"));
        sql = ReplacePlaceholder(sql, QStringLiteral("##KeyValue"), key);
        if (f.Value2 == QLatin1String("F"))
            sql.remove('%'); // "code like code%" becomes "code like code": the row itself
        f.SQLText = sql;
        return;
    }
    default:
        Deactivate(f);
        return;
    }
}

// ---------------------------------------------------------------- ini

void TModiReport::SaveToIni(TMemIni& text) const
{
    // Writes one section per condition. KeyList, MergeFlag, IsAmount and LookupData are not
    // written: they come from the declaration, and the keys are rebuilt from Value1.
    TMemIniGroup ini(text);
    for (const TFilter& f : m_filters) {
        ini.beginGroup(kIniPrefix + f.Name);
        ini.setValue(QStringLiteral("FilterName"), f.FilterName);
        ini.setValue(QStringLiteral("FieldName"), f.FieldName);
        ini.setValue(QStringLiteral("FilterType"), f.FilterType);
        ini.setValue(QStringLiteral("WhereSQL"), f.WhereSQL);
        ini.setValue(QStringLiteral("Operator"), f.Operator);
        ini.setValue(QStringLiteral("OpSymbol"), f.OpSymbol);
        ini.setValue(QStringLiteral("DateIndex"), f.DateIndex);
        ini.setValue(QStringLiteral("Value1"), f.Value1);
        ini.setValue(QStringLiteral("Value2"), f.Value2);
        ini.setValue(QStringLiteral("Display"), f.Display);
        ini.setValue(QStringLiteral("SQLText"), f.SQLText);
        ini.setValue(QStringLiteral("BoolTrue"), f.BoolTrue);
        ini.setValue(QStringLiteral("BoolFalse"), f.BoolFalse);
        ini.endGroup();
    }
}

void TModiReport::LoadFromIni(const TMemIni& text)
{
    TMemIniGroup ini(text);
    // Section names are matched ignoring case, as condition names are.
    QHash<QString, QString> sections;
    // Maps each lower-cased section name to its stored spelling.
    for (const QString& g : ini.childGroups())
        sections.insert(g.toLower(), g);

    // Only declared conditions are read, so stored sections with no matching declaration are
    // ignored.
    for (TFilter& f : m_filters) {
        // A condition without a section gets an empty name here and keeps its declared values.
        const QString section = sections.value((kIniPrefix + f.Name).toLower());
        if (!section.isEmpty()) {
            ini.beginGroup(section);
            // The column is spliced into the condition: a stored name other than
            // the declared one must be a plain column name, optionally qualified
            // by one alias, or the whole section is refused and the condition
            // keeps its declaration.
            const QString fieldName = ReadText(ini, QStringLiteral("FieldName"), f.FieldName);
            if (fieldName == f.FieldName || IsSafeIdentifier(fieldName)) {
                f.FilterName = ReadText(ini, QStringLiteral("FilterName"), f.FilterName);
                f.FieldName = fieldName;
                const int type = ReadInt(ini, QStringLiteral("FilterType"), f.FilterType);
                if (IsKnownFilterType(type))
                    f.FilterType = type;
                f.Operator = ReadInt(ini, QStringLiteral("Operator"), f.Operator);
                f.OpSymbol = ReadText(ini, QStringLiteral("OpSymbol"), f.OpSymbol);
                const int dateIndex = ReadInt(ini, QStringLiteral("DateIndex"), f.DateIndex);
                // Stored indexes 0..24 are accepted; any other number keeps the current index.
                if (dateIndex >= 0 && dateIndex <= 24)
                    f.DateIndex = dateIndex;
                f.SQLText = ReadText(ini, QStringLiteral("SQLText"), f.SQLText);
                f.Value1 = ReadText(ini, QStringLiteral("Value1"), f.Value1);
                f.Value2 = ReadText(ini, QStringLiteral("Value2"), f.Value2);
                f.Display = ReadText(ini, QStringLiteral("Display"), f.Display);
            }
            ini.endGroup();
        }
        // KeyList is rebuilt from a multiple-choice list's "(a,b)" text. For example "(3,5)" gives
        // 3 and 5, and parts that are not integers are skipped.
        f.KeyList.clear();
        if (f.FilterType == ftNormList && f.Operator == opMultiple && f.Value1.size() > 2) {
            const QString inner = f.Value1.mid(1, f.Value1.size() - 2);
            for (const QString& part : inner.split(',', Qt::SkipEmptyParts)) {
                bool ok = false;
                const int key = part.trimmed().toInt(&ok);
                if (ok)
                    f.KeyList.append(key);
            }
        }
        // The condition text is composed again from the values, so a stored text
        // can never be more than the values it was made from.
        if (f.IsActive())
            ComposeSQLText(f);
    }
}
