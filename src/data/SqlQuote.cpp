#include "SqlQuote.h"

#include <QRegularExpression>
#include <QStringList>

QString SqlEscapeQuotes(const QString& text)
{
    QString t = text;
    return t.replace('\'', "''");
}

QString QuotedStr(const QString& text)
{
    return '\'' + SqlEscapeQuotes(text) + '\'';
}

bool IsIntegerText(const QString& text)
{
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
    for (const QString& part : commaList.split(',', Qt::SkipEmptyParts)) {
        if (!IsIntegerText(part))
            return QString();
        out << QString::number(part.trimmed().toLongLong());
    }
    return out.join(',');
}

bool IsSafeIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(name).hasMatch();
}
