/*
 * Builds paths under the program home: the home itself, subfolders that are created on demand and
 * must stay inside it, the ini file, and free file names in Temp.
 */
#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AppHome.h"

QString GetAppDir()
{
    return AppHome::homeDir() + '/';
}

QString GetAppSubDir(const QString& name)
{
    if (name.isEmpty())
        return GetAppDir();
    const QString clean = QDir::cleanPath(name);
    // A name that climbs out after cleaning is refused: "a/../../x" cleans to "../x" and gives an
    // empty string.
    if (QDir::isAbsolutePath(clean) || clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return QString();
    const QString path = GetAppDir() + clean;
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
        return QString();
    return QFileInfo(path).isDir() ? path + '/' : QString();
}

QString GetIniFileName()
{
    return GetAppDir() + QStringLiteral("TarnFund.ini");
}

QString GetTempFileName(const QString& fileName)
{
    const QString dir = GetAppSubDir(QStringLiteral("Temp"));
    const QString base = QFileInfo(fileName).fileName(); // never a path outside Temp
    QString candidate = dir + base;
    const qsizetype dot = base.indexOf('.');
    const QString stem = dot < 0 ? base : base.left(dot);
    const QString ext = dot < 0 ? QString() : base.mid(dot);
    // When a removal fails the stem gets a number, so "r.tar.gz" tries r1.tar.gz, r2.tar.gz and so
    // on, deleting each one that exists if it can.
    for (int n = 1; QFileInfo::exists(candidate) && !QFile::remove(candidate); ++n)
        candidate = dir + stem + QString::number(n) + ext;
    return candidate;
}
