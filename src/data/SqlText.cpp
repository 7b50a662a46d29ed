/*
 * Loads SQL text from resource files, cuts named sections out of it, fills placeholders and
 * recovers the spelling of names that came back in lower case. SqlResource keeps each file's text
 * for the life of the process, and both SqlSection and the schema spelling table read through it.
 * SqlSpelling looks in the statement first and falls back to that table.
 */
#include "SqlText.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "MWStdFun.h"

QString SqlResource(const QString& path)
{
    // Only successful reads are cached, so a path that cannot be opened is tried again on every
    // call and returns empty each time.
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
    // Each value pairs with the placeholder before it. An odd last entry has no value and is
    // ignored.
    for (qsizetype i = 0; i + 1 < placeholdersAndValues.size(); i += 2)
        sql = ReplacePlaceholder(sql, placeholdersAndValues[i], placeholdersAndValues[i + 1]);
    return sql;
}

namespace {
// The account set's names as its schema spells them, by their lower case:
// for columns a statement does not spell itself ("A.*").
const QHash<QString, QString>& SchemaSpellings()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> out;
        const QString text = SqlResource(QStringLiteral(":/sql/data/AccountSet.sql"));
        static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QString w = it.next().captured(0);
            // Only words containing a capital letter are kept, and the first spelling seen for a
            // lower-case form wins.
            if (w != w.toLower() && !out.contains(w.toLower()))
                out.insert(w.toLower(), w);
        }
        return out;
    }();
    return names;
}
} // namespace

QString SqlSpelling(const QString& sql, const QString& name)
{
    if (name.isEmpty() || name != name.toLower())
        return name;
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; };
    qsizetype from = 0;
    while (true) {
        const qsizetype at = sql.indexOf(name, from, Qt::CaseInsensitive);
        if (at < 0)
            return SchemaSpellings().value(name, name);
        const qsizetype end = at + name.size();
        // A match counts only on word boundaries: "id" inside "userid" is skipped, and the search
        // resumes one character after the rejected match.
        if ((at == 0 || !isWordChar(sql.at(at - 1))) && (end == sql.size() || !isWordChar(sql.at(end))))
            return sql.mid(at, name.size());
        from = at + 1;
    }
}
