/*
 * Reads the version stamps of the catalogue and the account set, then brings the account set up
 * step by step through sections of the upgrade script. CheckUpgrade walks UpgradeVersions in order
 * and cuts out each pending step's text between the previous and current version markers. runStep
 * has PrepareUpgradeSection decide the "--#if" blocks, then runs the remaining statements in one
 * transaction together with the new version row. Versions are compared as plain strings, which
 * orders correctly only while they keep the same prefix and width.
 */
#include "MWUpgrade.h"

#include <QSqlQuery>
#include <QVariant>

#include "LinkDM.h"
#include "MWStdFun.h"
#include "PgServer.h"
#include "SqlText.h"
#include "SqlTransaction.h"

const QString kCatalogueVersion = QStringLiteral("ASV070701");

namespace {
const QString kUpgradeScript = QStringLiteral(":/sql/data/Upgrade.sql");
const QString kBaseVersion = QStringLiteral("DBV070701");
const QString kIf = QStringLiteral("--#if ");
const QString kEndIf = QStringLiteral("--#endif");

// Returns whenEmpty when the database is closed, when the query fails, or when max() gives NULL on
// an empty table.
QString maxVersion(const QSqlDatabase& db, const QString& sql, const QString& whenEmpty)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (db.isOpen() && q.exec(sql) && q.next() && !q.value(0).isNull())
        return q.value(0).toString();
    return whenEmpty;
}

bool conditionHolds(const QSqlDatabase& db, const QString& condition, bool* ok)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The condition text is wrapped in a select case, so it must be a boolean SQL expression. A
    // failed query sets ok to false, and the section is abandoned.
    if (!q.exec("select case when " + condition + " then 1 else 0 end") || !q.next()) {
        *ok = false;
        return false;
    }
    return q.value(0).toInt() != 0;
}

bool recordVersion(const QSqlDatabase& db, const QString& version)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into Z_DBVersion(KeyID, Version, ReleaseDate) "
                             "values((select coalesce(max(KeyID), 0) + 1 from Z_DBVersion), ?, getdate())"));
    q.addBindValue(version);
    return q.exec();
}

// One step: its statements and its version row, all or nothing.
bool runStep(const QSqlDatabase& db, const QString& section, const QString& version)
{
    bool prepared = true;
    const QString statements = PrepareUpgradeSection(db, section, &prepared);
    // A malformed section runs nothing and records no version.
    if (!prepared)
        return false;
    // Everything after this guard, including the version row, is committed only when every call in
    // the chain returns true.
    TransactionGuard tx(db);
    // On PostgreSQL a view's "*" does not follow a table that gained columns.
    return tx.isActive() && ExecSQLBatch(db, statements) && (!IsPostgres(db) || PgRefreshViews(db))
        && recordVersion(db, version) && tx.commit();
}
} // namespace

QString ReadCatalogueVersion(const QSqlDatabase& accListDB)
{
    return maxVersion(accListDB, QStringLiteral(" select max(Version) as Version from DBVersion "), kCatalogueVersion);
}

QString ReadAccountSetVersion(const QSqlDatabase& userDB)
{
    return maxVersion(userDB, QStringLiteral(" select max(Version) as Version from Z_DBVersion "), kBaseVersion);
}

QStringList UpgradeVersions()
{
    return {QStringLiteral("DBV070801"), QStringLiteral("DBV070802"), QStringLiteral("DBV070820"),
        QStringLiteral("DBV070901"), QStringLiteral("DBV070902"), QStringLiteral("DBV261213"),
        QStringLiteral("DBV261214"), QStringLiteral("DBV261215")};
}

QString PrepareUpgradeSection(const QSqlDatabase& db, const QString& section, bool* ok)
{
    *ok = true;
    QStringList out;
    bool inBlock = false;
    bool keep = true;
    // Directives are matched on the trimmed line, but kept lines are copied untrimmed. Blocks do
    // not nest: a second "--#if" before "--#endif" fails the section.
    for (const QString& line : section.split('\n')) {
        const QString t = line.trimmed();
        if (t.startsWith(kIf, Qt::CaseInsensitive)) {
            if (inBlock) {
                *ok = false;
                return QString();
            }
            inBlock = true;
            // The condition is the rest of the line after "--#if ". A false condition drops every
            // line up to "--#endif".
            keep = conditionHolds(db, t.mid(kIf.size()), ok);
            if (!*ok)
                return QString();
            continue;
        }
        if (t.compare(kEndIf, Qt::CaseInsensitive) == 0) {
            if (!inBlock) {
                *ok = false;
                return QString();
            }
            inBlock = false;
            keep = true;
            continue;
        }
        if (keep)
            out << line;
    }
    // An "--#if" that is never closed fails the whole section.
    if (inBlock) {
        *ok = false;
        return QString();
    }
    return out.join('\n');
}

void CheckUpgrade()
{
    const QSqlDatabase user = LinkData().UserDB();
    const QString catalogueVersion = ReadCatalogueVersion(LinkData().AccListDB());
    const QString accountSetVersion = ReadAccountSetVersion(user);
    // The check is a plain string comparison, and an older catalogue stops the upgrade before any
    // step runs.
    if (catalogueVersion < kCatalogueVersion) {
        ShowInfo(
            QStringLiteral("当前应用程序在升级时，对应的账套集数据库没能同步升级，您最好重新升级后再使用本程序。"));
        return;
    }
    const QString script = SqlResource(kUpgradeScript);
    QString previous = kBaseVersion;
    for (const QString& version : UpgradeVersions()) {
        // Example: an account set at DBV070820 skips the first three versions and runs from
        // DBV070901. previous still advances past skipped versions, so each section starts at the
        // marker of the version just before.
        if (accountSetVersion < version) {
            const QString section = GetSQLSection(script, "--SQL" + previous, "--SQL" + version);
            // An empty section is skipped without recording a version. runStep's result is not
            // checked, so later steps still run after a failure.
            if (!section.isEmpty())
                runStep(user, section, version);
        }
        previous = version;
    }
}
