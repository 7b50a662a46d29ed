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

QString SqlSpelling(const QString& sql, const QString& name)
{
    if (name.isEmpty() || name != name.toLower())
        return name;
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; };
    qsizetype from = 0;
    while (true) {
        const qsizetype at = sql.indexOf(name, from, Qt::CaseInsensitive);
        if (at < 0)
            return name;
        const qsizetype end = at + name.size();
        if ((at == 0 || !isWordChar(sql.at(at - 1))) && (end == sql.size() || !isWordChar(sql.at(end))))
            return sql.mid(at, name.size());
        from = at + 1;
    }
}
