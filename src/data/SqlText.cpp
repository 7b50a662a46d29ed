#include "SqlText.h"

#include <QFile>
#include <QHash>

#include "MWStdFun.h"

QString SqlResource(const QString& path)
{
    static QHash<QString, QString> cache;
    const auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return *it;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(f.readAll());
    cache.insert(path, text);
    return text;
}

QString SqlSection(const QString& resourcePath, const QString& name)
{
    return GetSQLSection(SqlResource(resourcePath), "--" + name + "001", "--" + name + "002");
}

QString FillPlaceholders(QString sql, const QStringList& placeholdersAndValues)
{
    for (qsizetype i = 0; i + 1 < placeholdersAndValues.size(); i += 2)
        sql = ReplacePlaceholder(sql, placeholdersAndValues[i], placeholdersAndValues[i + 1]);
    return sql;
}
