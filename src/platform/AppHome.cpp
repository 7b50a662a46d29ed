/*
 * Resolves the program home and the resource directory once and caches them in g_home and
 * g_resources. An environment variable wins; otherwise a default is used. Each setter with an
 * empty string clears its cache, so the next lookup resolves it again.
 */
#include "AppHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString g_home;
QString g_resources;
} // namespace

QString AppHome::homeDir()
{
    if (g_home.isEmpty()) {
        const QString env = qEnvironmentVariable("TARNFUND_HOME");
        if (!env.isEmpty())
            g_home = env;
        else
            g_home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/TarnFund";
        g_home = QDir::cleanPath(QDir(g_home).absolutePath());
    }
    // This runs on every call, not only the first, so a directory given through setHomeDir is
    // created on first use.
    QDir().mkpath(g_home);
    return g_home;
}

void AppHome::setHomeDir(const QString& dir)
{
    g_home = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath());
}

QString AppHome::resourceDir()
{
    if (g_resources.isEmpty()) {
        const QString env = qEnvironmentVariable("TARN_RESOURCE_DIR");
        if (!env.isEmpty())
            g_resources = env;
        else
            g_resources = QCoreApplication::applicationDirPath() + "/../share/tarnfund";
        // Only cleaned, never made absolute: a relative $TARN_RESOURCE_DIR stays relative to the
        // working directory.
        g_resources = QDir::cleanPath(g_resources);
    }
    return g_resources;
}

void AppHome::setResourceDir(const QString& dir)
{
    g_resources = dir.isEmpty() ? QString() : QDir::cleanPath(dir);
}

QString AppHome::resourceFile(const QString& name)
{
    return resourceDir() + "/" + name;
}
