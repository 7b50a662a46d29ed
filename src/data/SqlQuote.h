#pragma once
// The one way a typed text or a number reaches SQL text that cannot use bind
// parameters (conditions built by filters, statement templates).
#include <QString>
#include <QVariant>

// 'text' with every single quote doubled.
QString QuotedStr(const QString& text);
// Text for use inside a LIKE pattern that is itself quoted with QuotedStr:
// doubles quotes; the wildcard characters stay as typed.
QString SqlEscapeQuotes(const QString& text);
// True when the text is a whole integer (optional sign).
bool IsIntegerText(const QString& text);
// True when the text is a plain decimal number (optional sign, one dot).
bool IsNumberText(const QString& text);
// A comma-separated list of integers (keys); empty when any item is not an integer.
QString SafeKeyList(const QString& commaList);
// An identifier (table or column name) that may be spliced: letters, digits, _ and .
bool IsSafeIdentifier(const QString& name);
