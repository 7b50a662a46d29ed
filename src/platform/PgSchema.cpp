/*
 * Turns the SQLite schema script into PostgreSQL statements. SplitSqlScript cuts a script into
 * statements by growing a line buffer until IsCompleteStatement accepts it. PgStatement then
 * rewrites one statement: a dropped trigger becomes a dropped function, and column types and
 * references are rewritten outside quotes and comments through outsideQuotes. A trigger becomes a
 * PL/pgSQL function plus a row trigger, and a table keyed by an integer primary key gains an
 * autokey trigger. PgScript chains the two.
 */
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
        // A "--" comment is copied verbatim up to, but not including, its newline, so a quote
        // inside it never opens a quoted run. The newline is then handled as plain text.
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
        // Ordinary characters gather in plain, so change sees whole runs between quotes and
        // comments. A pattern can therefore never match across a quote.
        if (c != '\'' && c != '"') {
            plain += c;
            ++i;
            continue;
        }
        // The plain run before a quote is flushed through change before the quoted text is copied
        // untouched.
        out += change(plain);
        plain.clear();
        // A doubled quote inside stays inside.
        qsizetype j = i + 1;
        // A doubled quote is skipped two characters at a time, so 'it''s' stays one quoted run.
        // Without a closing quote j reaches the end, and the rest of the text is copied as quoted.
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
    // Plain text after the last quote or comment still goes through change.
    return out + change(plain);
}

QString pgTypes(const QString& sql)
{
    static const QRegularExpression integer(QStringLiteral("\\binteger\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression real(QStringLiteral("\\breal\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blob(QStringLiteral("\\bblob\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression datetime(
        QStringLiteral("\\bdatetime\\b"), QRegularExpression::CaseInsensitiveOption);
    // Captures a references clause with its optional column list and any on delete/update actions.
    // "references Acc(Code) on delete cascade" becomes "references Acc(Code) on delete cascade
    // deferrable". A clause already followed by "deferrable" or "not deferrable" is left as it is.
    static const QRegularExpression references(
        // Atomic: a clause already followed by "deferrable" must not match a
        // shorter piece of itself instead.
        QStringLiteral("((?>\\breferences\\s+\\w+\\s*(?:\\([^)]*\\))?(?:\\s+on\\s+(?:delete|update)\\s+"
                       "(?:cascade|restrict|set\\s+null|set\\s+default|no\\s+action))*))(?!\\s+(?:not\\s+)?deferrable)"),
        QRegularExpression::CaseInsensitiveOption);
    return outsideQuotes(sql, [](QString s) {
        // Word boundaries keep names that contain a type from being touched: "MyInteger" or
        // "integers" stay as they are.
        s.replace(integer, QStringLiteral("bigint"));
        s.replace(real, QStringLiteral("double precision"));
        s.replace(blob, QStringLiteral("bytea"));
        // Dates and times are kept as text on both servers.
        s.replace(datetime, QStringLiteral("text"));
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
        // A line is dropped only when it starts with "--" after trimming. A comment after code on
        // the same line stays in the statement.
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        current += line + '\n';
        // Lines accumulate until they form a complete statement. Example: "create trigger ...
        // begin" alone is incomplete, and the lines through "end;" complete it.
        if (IsCompleteStatement(current)) {
            const QString statement = current.trimmed();
            // A lone ";" is an empty statement and is dropped.
            if (statement != QLatin1String(";"))
                out << statement;
            current.clear();
        }
    }
    // Text left without an ending still becomes the last statement.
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
    static const QRegularExpression keyTable(
        QStringLiteral("^create\\s+table\\s+(\\w+)\\s*\\(\\s*(\\w+)\\s+integer\\s+primary\\s+key\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // A trigger is dropped with the function it calls.
    static const QRegularExpression dropTrigger(
        QStringLiteral("^drop\\s+trigger\\s+(if\\s+exists\\s+)?(\\w+)\\s*;?$"), QRegularExpression::CaseInsensitiveOption);
    // Matched before any type rewriting. "drop trigger if exists T_x;" becomes "drop function if
    // exists T_x() cascade;", and cascade removes the trigger that calls the function.
    const QRegularExpressionMatch drop = dropTrigger.match(sqliteStatement.trimmed());
    if (drop.hasMatch())
        return QStringLiteral("drop function %1%2() cascade;").arg(drop.captured(1).isEmpty() ? "" : "if exists ", drop.captured(2));
    // Types are translated before the trigger pattern is matched, so casts inside trigger bodies
    // and WHEN conditions are translated too.
    const QString statement = pgTypes(sqliteStatement.trimmed());
    const QRegularExpressionMatch m = trigger.match(statement);
    if (!m.hasMatch()) {
        const QString done = statement.endsWith(';') ? statement : statement + ';';
        // Matched on the untranslated text, since pgTypes has already turned "integer" into
        // "bigint". For "create table Acc (Id integer primary key, ...)" a function and trigger
        // Acc_autokey follow, filling a missing Id with max(Id)+1, or 1 on an empty table.
        const QRegularExpressionMatch t = keyTable.match(sqliteStatement.trimmed());
        if (!t.hasMatch())
            return done;
        // SQLite gives a row inserted without its integer key the highest key
        // plus one; so does this trigger.
        return done
            + QStringLiteral("\ncreate function %1_autokey() returns trigger language plpgsql as $tarn$\nbegin\n"
                             "if new.%2 is null then select coalesce(max(%2), 0) + 1 into new.%2 from %1; end if;\n"
                             "return new;\nend\n$tarn$;\ncreate trigger %1_autokey before insert on %1 for each row "
                             "execute function %1_autokey();")
                  .arg(t.captured(1), t.captured(2));
    }
    // Captures the trigger name, its timing, and its event, where "update of" keeps its column
    // list with spaces simplified. It also captures the table, an optional WHEN condition and the
    // body between begin and end.
    const QString name = m.captured(1), timing = m.captured(2).toLower(), event = m.captured(3).simplified(),
                  table = m.captured(4), when = m.captured(5), body = m.captured(6).trimmed();
    // A before-trigger lets the row through; an after-trigger's result is ignored.
    const QString result = timing == QLatin1String("after")              ? QStringLiteral("null")
        : event.startsWith(QLatin1String("delete"), Qt::CaseInsensitive) ? QStringLiteral("old")
                                                                         : QStringLiteral("new");
    // SQLite's "select raise(abort, 'why')" is PL/pgSQL's raise exception.
    static const QRegularExpression raise(
        QStringLiteral("\\bselect\\s+raise\\s*\\(\\s*(?:abort|fail|rollback)\\s*,\\s*('(?:[^']|'')*')\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    QString pgBody = body;
    // "select raise(abort, 'no')" becomes "raise exception '%', 'no'". The SQLite message, doubled
    // quotes included, is passed as the format's argument.
    pgBody.replace(raise, QStringLiteral("raise exception '%', \\1"));
    // The WHEN condition becomes an if around the body inside the function.
    const QString run = when.isEmpty() ? pgBody : QStringLiteral("if %1 then\n%2\nend if;").arg(when, pgBody);
    // The function and the trigger share the SQLite trigger's name, which is what lets a later
    // drop trigger find the function.
    return QStringLiteral("create function %1() returns trigger language plpgsql as $tarn$\nbegin\n%2\nreturn "
                          "%3;\nend\n$tarn$;\ncreate trigger %1 %4 %5 on %6 for each row execute function %1();")
        .arg(name, run, result, timing, event, table);
}

QString PgScript(const QString& sqliteScript)
{
    QString out;
    // Each translated statement ends with a newline. A trigger or autokey table yields several
    // statements in one entry.
    for (const QString& statement : SplitSqlScript(sqliteScript))
        out += PgStatement(statement) + '\n';
    return out;
}
