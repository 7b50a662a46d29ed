/*
 * Checks and escapes typed text and numbers before they are spliced into SQL text. CheckSqlText
 * rejects NULs, unpaired UTF-16 surrogates and overlong text, and SqlTextProblemMessage turns that
 * verdict into a message for the user. SqlEscapeQuotes doubles single quotes and still drops NULs
 * and replaces lone surrogates; QuotedStr wraps its result in quotes. The integer, number and
 * identifier tests are regular-expression matches, and SafeKeyList rebuilds a key list from the
 * integers it reads.
 */
#include "SqlQuote.h"

#include <QRegularExpression>
#include <QStringList>

SqlTextProblem CheckSqlText(const QString& text, int maxLength)
{
    // A maxLength of zero or less turns the limit off. Length counts UTF-16 units, so a character
    // outside the basic plane counts as two.
    if (maxLength > 0 && text.size() > maxLength)
        return SqlTextProblem::TooLong;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0)
            return SqlTextProblem::Nul;
        // A high surrogate followed by a low one is a valid pair, and both units are stepped over;
        // a character such as U+1F600 is two units and passes.
        if (c.isHighSurrogate()) {
            if (i + 1 < n && text.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            return SqlTextProblem::BrokenUnicode;
        }
        if (c.isLowSurrogate())
            return SqlTextProblem::BrokenUnicode;
    }
    return SqlTextProblem::None;
}

QString SqlTextProblemMessage(SqlTextProblem problem, int maxLength)
{
    switch (problem) {
    case SqlTextProblem::Nul:
        return QStringLiteral("输入的文字中含有空字符，不能作为查询条件。");
    case SqlTextProblem::BrokenUnicode:
        return QStringLiteral("输入的文字中含有不完整的字符，不能作为查询条件。");
    case SqlTextProblem::TooLong:
        return QStringLiteral("输入的文字超过%1个字符，不能作为查询条件。").arg(maxLength);
    case SqlTextProblem::None:
        break;
    }
    return QString();
}

QString SqlEscapeQuotes(const QString& text)
{
    QString t;
    t.reserve(text.size() + 2);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) {
            t += QLatin1String("''");
        } else if (c.unicode() == 0) {
            // dropped: SQLite would end the statement's text here
        } else if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            t += c;
            t += text.at(++i);
        } else if (c.isSurrogate()) {
            // A lone half of a pair would be merged with the quote after it when
            // the statement is decoded, ending the literal early.
            t += QChar(QChar::ReplacementCharacter);
        } else {
            t += c;
        }
    }
    return t;
}

QString QuotedStr(const QString& text)
{
    return '\'' + SqlEscapeQuotes(text) + '\'';
}

bool IsIntegerText(const QString& text)
{
    // At most 18 digits, so any match fits a qint64 (up to 999999999999999999), and toLongLong in
    // SafeKeyList cannot overflow.
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?\\d{1,18}\\s*$"));
    return re.match(text).hasMatch();
}

bool IsNumberText(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    return re.match(text).hasMatch();
}

QString SafeKeyList(const QString& commaList)
{
    QStringList out;
    // Empty items, as in "1,,2", are skipped. Each item is printed again from toLongLong, so "
    // +07" comes out as "7" and only digits, minus signs and commas reach the result.
    for (const QString& part : commaList.split(',', Qt::SkipEmptyParts)) {
        if (!IsIntegerText(part))
            return QString();
        out << QString::number(part.trimmed().toLongLong());
    }
    return out.join(',');
}

bool IsSafeIdentifier(const QString& name)
{
    // At most one dot, so "schema.table" passes, while "a.b.c", quotes, spaces and an empty name
    // fail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(name).hasMatch();
}
