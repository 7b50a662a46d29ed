// Builds VexaFundAccList.mdk, VexaFundTemp.mdk and VexaFund_Sample.mdk in the
// given directory from the SQL scripts compiled into the data library:
//   Catalogue.sql   the catalogue database
//   AccountSet.sql  every table, view and trigger of an account set
//   AccountSetInit.sql  the rows of a new, empty account set
//   SampleData.sql  the sample company (optional)
// and puts the default print templates of the bills (BillPrintDefaults) into the
// catalogue and the sample company.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include "AppHome.h"
#include "BillPrintDefaults.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "SqlText.h"

namespace {
const QString kToolSql = QStringLiteral(":/sql/tools/mktemplates.sql");

bool insertDefaults(QSqlDatabase& db)
{
    int key = 0;
    for (const DefaultBillTemplate& t : DefaultBillTemplates()) {
        if (!ExecSQL(db, SqlSection(kToolSql, QStringLiteral("InsertDefault")),
                {++key, t.typeName, t.tempName, t.version, QStringLiteral("2025-01-01 00:00:00"), t.file})) {
            std::fprintf(stderr, "template %s failed\n", qPrintable(t.typeName));
            return false;
        }
    }
    return true;
}

bool copyDefaults(QSqlDatabase& db)
{
    return ExecSQL(db, SqlSection(kToolSql, QStringLiteral("CopyDefaults")));
}

bool build(const QString& dbName, const QStringList& scripts, const QString& outFile,
    const std::function<bool(QSqlDatabase&)>& fill = {})
{
    QString error;
    if (!Server().create(dbName, &error)) {
        std::fprintf(stderr, "create %s: %s\n", qPrintable(dbName), qPrintable(error));
        return false;
    }
    if (!LinkData().ConnectAccountSet(dbName, false)) {
        std::fprintf(stderr, "open %s failed\n", qPrintable(dbName));
        return false;
    }
    for (const QString& script : scripts) {
        const QString sql = SqlResource(script);
        if (sql.isEmpty())
            continue;
        QSqlDatabase db = LinkData().UserDB();
        db.transaction();
        if (!ExecSQLBatch(db, sql)) {
            db.rollback();
            std::fprintf(stderr, "script %s failed on %s\n", qPrintable(script), qPrintable(dbName));
            return false;
        }
        db.commit();
    }
    if (fill) {
        QSqlDatabase db = LinkData().UserDB();
        db.transaction();
        if (!fill(db)) {
            db.rollback();
            std::fprintf(stderr, "filling %s failed\n", qPrintable(dbName));
            return false;
        }
        db.commit();
    }
    LinkData().CloseUserDB();
    if (!Server().backup(dbName, outFile, &error)) {
        std::fprintf(stderr, "backup %s: %s\n", qPrintable(dbName), qPrintable(error));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarn_mktemplates <output dir>\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);
    QTemporaryDir work;
    AppHome::setHomeDir(work.path());
    SetServer(std::make_unique<SqliteServer>(work.path() + "/Data"));
    const QString cat = QStringLiteral(":/sql/data/Catalogue.sql");
    const QString schema = QStringLiteral(":/sql/data/AccountSet.sql");
    const QString init = QStringLiteral(":/sql/data/AccountSetInit.sql");
    const QString sample = QStringLiteral(":/sql/data/SampleData.sql");
    bool ok = build(kCatalogueDB, {cat}, out + "/VexaFundAccList.mdk", insertDefaults);
    // The empty account set gets the catalogue's templates when an account set is made from it.
    ok = ok && build(QStringLiteral("VexaFundTemp"), {schema, init}, out + "/VexaFundTemp.mdk");
    ok = ok
        && build(QStringLiteral("VexaFund_Sample"), {schema, init, sample}, out + "/VexaFund_Sample.mdk", copyDefaults);
    LinkData().CloseAll();
    return ok ? 0 : 1;
}
