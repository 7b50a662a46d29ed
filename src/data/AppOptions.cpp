#include "AppOptions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <memory>

#include "MWStdFun.h"

namespace {
std::unique_ptr<TFundOptions> g_options;
}

const char* const OptionDefaults::UDNameKeys[6] = {"UDName_ItemTp",   "UDName_Item",     "UDName_ObjectTp",
                                                   "UDName_Object",   "UDName_TraderTp", "UDName_TradType"};
const char* const OptionDefaults::UDNameDefaults[6] = {"收支类别",       "收支明细",       "自定义项目一",
                                                       "自定义项目二",   "往来单位类别一", "往来单位类别二"};

TAppOptions::TAppOptions(const QString& connectionName) : m_connection(connectionName) {}

TAppOptions::~TAppOptions()
{
    Save();
    CloseOptions();
}

QSqlDatabase TAppOptions::db() const { return QSqlDatabase::database(m_connection, false); }

bool TAppOptions::open()
{
    if (m_open)
        return true;
    m_modified = false;
    m_rows.clear();
    const QSqlDatabase d = db();
    if (!d.isOpen())
        return false;
    QSqlQuery q(d);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select KeyID, Name, TxtValue from T_Options")))
        return false;
    while (q.next()) {
        Row r{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(2).toString()};
        const QString key = r.name.toUpper();
        if (!m_rows.contains(key))
            m_rows.insert(key, r);
    }
    m_open = true;
    return true;
}

const TAppOptions::Row* TAppOptions::find(const QString& name)
{
    if (!open())
        return nullptr;
    const auto it = m_rows.constFind(name.toUpper());
    return it == m_rows.constEnd() ? nullptr : &*it;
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
    const int v = r->text.trimmed().toInt(&ok);
    return ok ? v : def;
}

QDate TAppOptions::GetDate(const QString& name, const QDate& def)
{
    const Row* r = find(name);
    if (!r)
        return def;
    const QDate d = QDate::fromString(r->text.trimmed(), Qt::ISODate);
    return d.isValid() ? d : def;
}

void TAppOptions::SetStr(const QString& name, const QString& value)
{
    if (!m_open) {
        m_modified = false;
        if (!open())
            return;
    }
    const auto it = m_rows.find(name.toUpper());
    if (it != m_rows.end()) {
        if (it->text != value) {
            it->text = value;
            m_modified = true;
        }
        return;
    }
    Save();
    CloseOptions();
    // A failing insert leaves the option missing; the caller's default applies.
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        " insert into T_Options(KeyID, Name, TxtValue)  values((select coalesce(max(KeyID),0)+1 from T_Options), ?, ?)"));
    q.addBindValue(name);
    q.addBindValue(value);
    q.exec();
}

void TAppOptions::SetInt(const QString& name, int value) { SetStr(name, QString::number(value)); }

void TAppOptions::SetDate(const QString& name, const QDate& value) { SetStr(name, value.toString(Qt::ISODate)); }

bool TAppOptions::Save()
{
    QSqlDatabase d = db();
    if (!m_modified || !d.isOpen() || !m_open)
        return true;
    bool ok = d.transaction();
    for (auto it = m_rows.begin(); ok && it != m_rows.end(); ++it) {
        if (it->text == it->stored)
            continue;
        QSqlQuery q(d);
        q.prepare(QStringLiteral("update T_Options set TxtValue=? where KeyID=?"));
        q.addBindValue(it->text);
        q.addBindValue(it->key);
        ok = q.exec();
    }
    if (ok)
        ok = d.commit();
    if (!ok) {
        d.rollback();
        for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
            it->text = it->stored;
        m_modified = false;
        ShowInfo(QStringLiteral("保存账套选项数据失败。"));
        return false;
    }
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
        it->stored = it->text;
    m_modified = false;
    return true;
}

void TAppOptions::CloseOptions()
{
    m_open = false;
    m_rows.clear();
}

TFundOptions& FundOptions()
{
    if (!g_options)
        g_options = std::make_unique<TFundOptions>(QStringLiteral("UserDB"));
    return *g_options;
}

void CreateFundOptions() { g_options = std::make_unique<TFundOptions>(QStringLiteral("UserDB")); }

void FreeFundOptions() { g_options.reset(); }

bool HasFundOptions() { return g_options != nullptr; }
