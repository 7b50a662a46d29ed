/*
 * Keeps one read-only DataSet for each name in kQueries, loads each with the SQL section of that
 * name, and holds them all in one process-wide instance. A list opens lazily on UserDB through
 * open(), which both use() and query() call. A failed open is remembered in the entry's failed
 * flag, so the list is not retried until RefreshLookups or CloseLookups clears it. Every refresh
 * or close goes through changed(), which increases the generation and calls each listener. A
 * UserDB listener registered in the constructor closes every list when the user database is
 * reconnected.
 */
#include "ListDM.h"

#include "LinkDM.h"
#include "MWStdFun.h"
#include "SqlText.h"

namespace {
const QString kSqlFile = QStringLiteral(":/sql/data/ListDM.sql");

// The order here is the order queryNames() returns, and each name is also the section name looked
// up in the SQL file.
const char* const kQueries[] = {"qryItem", "qryDept", "qryTrader", "qryObject", "qryEmp", "qryOperator", "qryAccount",
    "qryOutAccount", "qryInAccount", "qrySettle", "qryCurrency", "qryBillKindC", "qryBillKindP", "qryFrequency",
    "qryIncome", "qryOutgo", "qryVendor", "qryClient", "qryCashType", "qryArea", "qryItemTp", "qryEmpTp", "qryTraderTp",
    "qryObjectTp", "qryTradEmp", "qryTradType"};

// Views a list may read instead of a table, and the tables they draw on.
bool ReadsTable(const QString& mainTable, const QString& table)
{
    // The match ignores case, so "t_dept" and "T_Dept" both count as the same table.
    if (mainTable.compare(table, Qt::CaseInsensitive) == 0)
        return true;
    // A list over V_TradEmp counts as reading T_Trader and T_Emp, so saving either table refreshes
    // it too.
    if (mainTable.compare(QLatin1String("V_TradEmp"), Qt::CaseInsensitive) == 0)
        return table.compare(QLatin1String("T_Trader"), Qt::CaseInsensitive) == 0
            || table.compare(QLatin1String("T_Emp"), Qt::CaseInsensitive) == 0;
    return false;
}

// A section without its start marker line.
QString sectionText(const QString& name)
{
    QString sql = SqlSection(kSqlFile, name);
    // When the section begins with a "--" line, only the text after its first newline is kept.
    if (sql.startsWith(QLatin1String("--")))
        sql = sql.section('\n', 1);
    return sql.trimmed();
}
} // namespace

TListData& ListData()
{
    // This function-local static is built on the first call, so the SQL and the UserDB listener
    // are set up only when a list is first needed.
    static TListData data;
    return data;
}

TListData::TListData()
{
    for (const char* name : kQueries) {
        Entry e;
        e.name = QString::fromLatin1(name);
        e.ds = std::make_unique<DataSet>();
        e.ds->setObjectName(e.name);
        e.ds->setSql(sectionText(e.name));
        e.ds->setReadOnly(true);
        m_entries.push_back(std::move(e));
    }
    // The lambda captures this, which points at the function-local static built by ListData().
    LinkData().addUserDBListener([this] { CloseLookups(); });
}

TListData::~TListData() = default;

TListData::Entry* TListData::entry(const QString& name)
{
    for (Entry& e : m_entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

const TListData::Entry* TListData::entry(const QString& name) const
{
    // Reuses the non-const search, because the search itself modifies nothing.
    return const_cast<TListData*>(this)->entry(name);
}

void TListData::open(Entry& e)
{
    // An active list is reused as it is. A list whose last open failed stays closed until
    // RefreshLookups or CloseLookups clears failed.
    if (e.ds->isActive() || e.failed)
        return;
    const QSqlDatabase db = LinkData().UserDB();
    if (!db.isOpen())
        return; // not failed: it opens once an account set is connected
    // The database is set again on each open, so after CloseLookups a list reopens on whichever
    // UserDB is current.
    e.ds->setDatabase(db);
    if (!e.ds->open())
        e.failed = true;
}

DataSet& TListData::use(const QString& name)
{
    Entry* e = entry(name);
    open(*e);
    return *e->ds;
}

DataSet* TListData::query(const QString& name)
{
    Entry* e = entry(name);
    if (!e)
        return nullptr;
    open(*e);
    return e->ds.get();
}

QStringList TListData::queryNames() const
{
    QStringList out;
    for (const Entry& e : m_entries)
        out.append(e.name);
    return out;
}

bool TListData::isOpen(const QString& name) const
{
    const Entry* e = entry(name);
    return e && e->ds->isActive();
}

QString TListData::LookupName(DataSet& query, qint64 key)
{
    // When query is one of the lists, open() applies, so a failed list is not retried. Any other
    // DataSet is opened below when it has SQL.
    for (Entry& e : m_entries) {
        if (e.ds.get() == &query)
            open(e);
    }
    if (!query.isActive() && !query.sql().isEmpty())
        query.open();
    const Field* name = query.field(QStringLiteral("Name"));
    if (!query.isActive() || !name)
        return QString();
    // Example: key 7 finds the row whose KeyID is 7 and returns its Name. When no row matches, the
    // result is an empty string.
    const int row = query.findRow(QStringLiteral("KeyID"), QVariant::fromValue<qlonglong>(key));
    return row >= 0 ? name->asStringAt(row) : QString();
}

QString TListData::LookupName(const QString& queryName, qint64 key)
{
    DataSet* q = query(queryName);
    return q ? LookupName(*q, key) : QString();
}

void TListData::RefreshLookups(const QString& tableName)
{
    const QString wanted = tableName.trimmed();
    if (wanted.isEmpty())
        return;
    bool any = false;
    for (Entry& e : m_entries) {
        // Example: tableName "T_Emp" matches a list whose main table is T_Emp and also the list
        // over V_TradEmp.
        if (!ReadsTable(ExtractMainTable(e.ds->sql()), wanted))
            continue;
        any = true;
        // Clearing failed lets a list that could not open try again on next use. A closed list is
        // not opened here.
        e.failed = false;
        if (e.ds->isActive()) {
            if (!e.ds->refresh())
                e.failed = !e.ds->isActive();
        }
    }
    // Listeners are called whenever some list reads the table, even if none of those lists was
    // open.
    if (any)
        changed();
}

void TListData::CloseLookups()
{
    for (Entry& e : m_entries) {
        e.ds->close();
        e.failed = false;
    }
    changed();
}

int TListData::AddChangeListener(std::function<void()> listener)
{
    const int id = ++m_nextListener;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void TListData::RemoveChangeListener(int id)
{
    m_listeners.erase(id);
}

void TListData::changed()
{
    // The generation changes before any listener runs, so a listener that compares it sees the new
    // value.
    ++m_generation;
    // A listener may remove itself (its window closing): call copies.
    std::vector<std::function<void()>> calls;
    for (const auto& [id, f] : m_listeners)
        calls.push_back(f);
    for (const auto& f : calls) {
        if (f)
            f();
    }
}
