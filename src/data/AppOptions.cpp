/*
 * Keeps the named options of the account set that a connection points at, in a cache read from
 * T_Options, and owns the program's single TFundOptions over UserDB. The first read or write calls
 * open, which loads the whole table into a hash keyed by the upper-cased name. Reads, and writes
 * to names that already exist, go through that cache, and Save writes the changed rows back in one
 * transaction. A new name is inserted straight into the table, after which the cache is dropped
 * and loaded again. dropStaleCache runs in open and Save, so a cache never outlives a switch of
 * database.
 */
#include "AppOptions.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

#include "DbServer.h"
#include "MWStdFun.h"
#include "SqlTransaction.h"

namespace {
// The store behind FundOptions: created on first use or by CreateFundOptions, and freed by
// FreeFundOptions or the post routine.
std::unique_ptr<TFundOptions> g_options;
}

// These are copies of the names and defaults of Opt::UDNameFields, in the same order.
const char* const OptionDefaults::UDNameKeys[6] = {Opt::UDNameFields[0].name, Opt::UDNameFields[1].name,
    Opt::UDNameFields[2].name, Opt::UDNameFields[3].name, Opt::UDNameFields[4].name, Opt::UDNameFields[5].name};
const char* const OptionDefaults::UDNameDefaults[6] = {Opt::UDNameFields[0].def, Opt::UDNameFields[1].def,
    Opt::UDNameFields[2].def, Opt::UDNameFields[3].def, Opt::UDNameFields[4].def, Opt::UDNameFields[5].def};

TAppOptions::TAppOptions(const QString& connectionName)
    : m_connection(connectionName)
{
}

TAppOptions::~TAppOptions()
{
    // Pending changes are written before the cache goes, so freeing or replacing the store keeps
    // them.
    Save();
    CloseOptions();
}

QSqlDatabase TAppOptions::db() const
{
    // Passing false looks the connection up without opening it. A closed connection makes open and
    // Save do nothing.
    return QSqlDatabase::database(m_connection, false);
}

void TAppOptions::dropStaleCache()
{
    if (!m_open)
        return;
    const QSqlDatabase d = db();
    if (!d.isOpen() || DatabaseIdentity(d) != m_openDatabase)
        CloseOptions();
}

bool TAppOptions::open()
{
    dropStaleCache();
    if (m_open)
        return true;
    m_modified = false;
    m_rows.clear();
    const QSqlDatabase d = db();
    if (!d.isOpen())
        return false;
    QSqlQuery q(d);
    q.setForwardOnly(true);
    // No filter: every option of the account set is read in one pass.
    if (!q.exec(QStringLiteral("select KeyID, Name, TxtValue from T_Options")))
        return false;
    while (q.next()) {
        // The text and the stored value both start as the value read. A NULL TxtValue reads as an
        // empty string, which matches the coalesce in Save.
        Row r {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(2).toString()};
        const QString key = r.name.toUpper();
        // Names match regardless of case. When two rows differ only by case, the first one read is
        // kept and the other is never seen.
        if (!m_rows.contains(key))
            m_rows.insert(key, r);
    }
    m_open = true;
    // This identity is recorded so that dropStaleCache can tell when the connection has moved to
    // another database.
    m_openDatabase = DatabaseIdentity(d);
    return true;
}

const TAppOptions::Row* TAppOptions::find(const QString& name)
{
    if (!open())
        return nullptr;
    const auto it = m_rows.constFind(name.toUpper());
    return it == m_rows.constEnd() ? nullptr : &*it;
}

bool TAppOptions::Exists(const QString& name)
{
    return find(name) != nullptr;
}

QString TAppOptions::GetStr(const QString& name, const QString& def)
{
    const Row* r = find(name);
    return r ? r->text : def;
}

int TAppOptions::GetInt(const QString& name, int def)
{
    const Row* r = find(name);
    if (!r)
        return def;
    bool ok = false;
    // Surrounding spaces are allowed, so " 12 " gives 12. A text such as "abc" gives def.
    const int v = r->text.trimmed().toInt(&ok);
    return ok ? v : def;
}

QDate TAppOptions::GetDate(const QString& name, const QDate& def)
{
    const Row* r = find(name);
    if (!r)
        return def;
    // Only 'yyyy-MM-dd' text converts; anything else, an empty text included, gives def.
    const QDate d = QDate::fromString(r->text.trimmed(), Qt::ISODate);
    return d.isValid() ? d : def;
}

void TAppOptions::SetStr(const QString& name, const QString& value)
{
    // Opening resets the modified flag: a closed store has nothing cached.
    if (!open())
        return;
    const auto it = m_rows.find(name.toUpper());
    if (it != m_rows.end()) {
        // Writing the value already held leaves the modified flag alone, so Save has nothing to do
        // for it.
        if (it->text != value) {
            it->text = value;
            m_modified = true;
        }
        return;
    }
    // Pending changes are written first, because CloseOptions would discard them. The next access
    // then reloads the table, new row included.
    Save();
    CloseOptions();
    // A failing insert leaves the option missing; the caller's default applies.
    QSqlQuery q(db());
    q.prepare(QStringLiteral(" insert into T_Options(KeyID, Name, TxtValue) "
                             " values((select coalesce(max(KeyID),0)+1 from T_Options), ?, ?)"));
    q.addBindValue(name);
    q.addBindValue(value);
    q.exec();
}

void TAppOptions::SetInt(const QString& name, int value)
{
    SetStr(name, QString::number(value));
}

void TAppOptions::SetDate(const QString& name, const QDate& value)
{
    SetStr(name, value.toString(Qt::ISODate));
}

QString TAppOptions::GetStr(const TStrOption& o)
{
    // The name is read as Latin-1 and the default as UTF-8, since defaults such as the
    // user-defined names are Chinese.
    return GetStr(QLatin1String(o.name), QString::fromUtf8(o.def));
}

int TAppOptions::GetInt(const TIntOption& o)
{
    return GetInt(QLatin1String(o.name), o.def);
}

QDate TAppOptions::GetDate(const TDateOption& o)
{
    return GetDate(QLatin1String(o.name), NullDate());
}

void TAppOptions::SetStr(const TStrOption& o, const QString& value)
{
    SetStr(QLatin1String(o.name), value);
}

void TAppOptions::SetInt(const TIntOption& o, int value)
{
    SetInt(QLatin1String(o.name), value);
}

void TAppOptions::SetDate(const TDateOption& o, const QDate& value)
{
    SetDate(QLatin1String(o.name), value);
}

bool TAppOptions::Save()
{
    dropStaleCache();
    QSqlDatabase d = db();
    // A store with nothing to write, or one that is closed, counts as saved.
    if (!m_modified || !d.isOpen() || !m_open)
        return true;
    // Inside a transaction somebody else opened, a savepoint keeps the rollback ours.
    TransactionGuard tx(d);
    bool ok = tx.isActive();
    for (auto it = m_rows.begin(); ok && it != m_rows.end(); ++it) {
        if (it->text == it->stored)
            continue;
        // Optimistic: the row must still hold the value that was read, so a
        // change made meanwhile by someone else is not overwritten.
        QSqlQuery q(d);
        q.prepare(QStringLiteral("update T_Options set TxtValue=? where KeyID=? and coalesce(TxtValue,'')=?"));
        q.addBindValue(it->text);
        q.addBindValue(it->key);
        q.addBindValue(it->stored);
        // If no row is affected because the row was changed or deleted meanwhile, this counts as a
        // failure and rolls back every update of this Save.
        ok = q.exec() && q.numRowsAffected() == 1;
    }
    if (ok)
        ok = tx.commit();
    if (!ok) {
        tx.rollback();
        // The cached changes are discarded; the next access reads the table
        // afresh, so a value changed meanwhile does not keep the store failing.
        CloseOptions();
        ShowInfo(QStringLiteral("保存账套选项数据失败。"));
        return false;
    }
    // After the commit, the written values become the baseline that the next Save compares
    // against.
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
        it->stored = it->text;
    m_modified = false;
    return true;
}

void TAppOptions::CloseOptions()
{
    m_open = false;
    m_modified = false;
    m_openDatabase.clear();
    m_rows.clear();
}

namespace {
// The store saves through Qt's database registry when it is freed, so it must
// go before the application object and that registry do, never at exit.
void makeFundOptions()
{
    static bool cleanupRegistered = false;
    // The post routine is registered once, and only once an application object exists; a call made
    // earlier leaves registration to a later call.
    if (!cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(FreeFundOptions);
        cleanupRegistered = true;
    }
    // Assigning here destroys any earlier store, whose destructor saves that store's pending
    // changes first.
    g_options = std::make_unique<TFundOptions>(QStringLiteral("UserDB"));
}
} // namespace

TFundOptions& FundOptions()
{
    if (!g_options)
        makeFundOptions();
    return *g_options;
}

void CreateFundOptions()
{
    makeFundOptions();
}

void FreeFundOptions()
{
    g_options.reset();
}

bool HasFundOptions()
{
    return g_options != nullptr;
}
