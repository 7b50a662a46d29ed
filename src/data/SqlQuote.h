#pragma once
// The one way a typed text or a number reaches SQL text that cannot use bind
// parameters (conditions built by filters, statement templates).
#include <QString>
#include <QVariant>

// What keeps a typed text out of SQL text: a NUL, half of a UTF-16 pair
// (SQLite's decoding would merge it with the quote after it), or more
// characters than the statement allows (long LIKE patterns fail in SQLite).
enum class SqlTextProblem { None, Nul, BrokenUnicode, TooLong };
// The longest typed text a condition takes.
constexpr int kMaxConditionText = 2000;
SqlTextProblem CheckSqlText(const QString& text, int maxLength = kMaxConditionText);
// What to tell the user about a problem; empty for None.
QString SqlTextProblemMessage(SqlTextProblem problem, int maxLength = kMaxConditionText);

// 'text' with every single quote doubled. Callers check typed text with
// CheckSqlText first; whatever slips through can still never end the literal:
// NULs are dropped and lone surrogates become U+FFFD.
QString QuotedStr(const QString& text);
// Text for use inside a LIKE pattern that is itself quoted with QuotedStr:
// doubles quotes (and cleans the text as QuotedStr does); the wildcard
// characters stay as typed.
QString SqlEscapeQuotes(const QString& text);
// True when the text is a whole integer (optional sign).
bool IsIntegerText(const QString& text);
// True when the text is a plain decimal number (optional sign, one dot).
bool IsNumberText(const QString& text);
// A comma-separated list of integers (keys); empty when any item is not an integer.
QString SafeKeyList(const QString& commaList);
// An identifier (table or column name) that may be spliced: letters, digits, _ and .
bool IsSafeIdentifier(const QString& name);
