#include "PgSchema.h"

#include <QRegularExpression>

#include "DbServer.h"

namespace {
// Applies `change` to the parts of `sql` outside quotes ('text', "name")
// and comments.
template <typename Change> QString outsideQuotes(const QString& sql, Change change)
{
    QString out, plain;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            // A comment to the end of the line, quotes in it included.
            out += change(plain);
            plain.clear();
            const qsizetype end = sql.indexOf('\n', i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out += sql.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c != '\'' && c != '"') {
            plain += c;
            ++i;
            continue;
        }
        out += change(plain);
        plain.clear();
        // A doubled quote inside stays inside.
        qsizetype j = i + 1;
        while (j < sql.size()) {
            if (sql[j] == c) {
                if (j + 1 < sql.size() && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        out += sql.mid(i, j + 1 - i);
        i = j + 1;
    }
    return out + change(plain);
}

QString pgTypes(const QString& sql)
{
    static const QRegularExpression integer(QStringLiteral("\\binteger\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression real(QStringLiteral("\\breal\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blob(QStringLiteral("\\bblob\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression references(
        QStringLiteral("(\\breferences\\s+\\w+\\s*(?:\\([^)]*\\))?(?:\\s+on\\s+(?:delete|update)\\s+"
                       "(?:cascade|restrict|set\\s+null|set\\s+default|no\\s+action))*)"),
        QRegularExpression::CaseInsensitiveOption);
    return outsideQuotes(sql, [](QString s) {
        s.replace(integer, QStringLiteral("bigint"));
        s.replace(real, QStringLiteral("double precision"));
        s.replace(blob, QStringLiteral("bytea"));
        s.replace(references, QStringLiteral("\\1 deferrable"));
        return s;
    });
}
} // namespace

QStringList SplitSqlScript(const QString& script)
{
    QStringList out;
    QString current;
    const QStringList lines = script.split('\n');
    for (const QString& line : lines) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        current += line + '\n';
        if (IsCompleteStatement(current)) {
            const QString statement = current.trimmed();
            if (statement != QLatin1String(";"))
                out << statement;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

QString PgStatement(const QString& sqliteStatement)
{
    static const QRegularExpression trigger(
        QStringLiteral(
            "^create\\s+trigger\\s+(\\w+)\\s+(before|after)\\s+(insert|delete|update(?:\\s+of\\s+[\\w\\s,]+?)?)"
            "\\s+on\\s+(\\w+)\\s+(?:when\\s+(.*?)\\s+)?begin\\b(.*)\\bend\\s*;?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString statement = pgTypes(sqliteStatement.trimmed());
    const QRegularExpressionMatch m = trigger.match(statement);
    if (!m.hasMatch())
        return statement.endsWith(';') ? statement : statement + ';';
    const QString name = m.captured(1), timing = m.captured(2).toLower(), event = m.captured(3).simplified(),
                  table = m.captured(4), when = m.captured(5), body = m.captured(6).trimmed();
    // A before-trigger lets the row through; an after-trigger's result is ignored.
    const QString result = timing == QLatin1String("after")              ? QStringLiteral("null")
        : event.startsWith(QLatin1String("delete"), Qt::CaseInsensitive) ? QStringLiteral("old")
                                                                         : QStringLiteral("new");
    const QString run = when.isEmpty() ? body : QStringLiteral("if %1 then\n%2\nend if;").arg(when, body);
    return QStringLiteral("create function %1() returns trigger language plpgsql as $tarn$\nbegin\n%2\nreturn "
                          "%3;\nend\n$tarn$;\ncreate trigger %1 %4 %5 on %6 for each row execute function %1();")
        .arg(name, run, result, timing, event, table);
}

QString PgScript(const QString& sqliteScript)
{
    QString out;
    for (const QString& statement : SplitSqlScript(sqliteScript))
        out += PgStatement(statement) + '\n';
    return out;
}
