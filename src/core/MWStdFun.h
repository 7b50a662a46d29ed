#pragma once
// General routines used everywhere: message boxes, text, SQL-text and number
// utilities, dates and date-range presets, pinyin initials.
#include <QDate>
#include <QFont>
#include <QString>

#include <cstdint>

#include "Prompt.h"

extern const QString kCaptionInfo; // "提示"
extern const QString kCaptionQuestion; // "询问"
extern const QString kCaptionError; // "错误"
extern const QString kCaptionInternal; // "内部提示"

MsgButton ShowInfo(const QString& text, const QString& caption = kCaptionInfo);
MsgButton ShowWarning(const QString& text, const QString& caption = kCaptionInfo);
MsgButton ShowError(const QString& text, const QString& caption = kCaptionError);
MsgButton AskYesNo(const QString& text, const QString& caption = kCaptionQuestion);
MsgButton AskYesNoCancel(const QString& text, const QString& caption = kCaptionQuestion);
// A plain message with the application title as caption.
void ShowMessage(const QString& text);

// Text and SQL-text utilities.
QString GetSQLSection(const QString& text, const QString& startMarker, const QString& endMarker);
QString CutBetween(const QString& text, const QString& startMarker, const QString& endMarker);
QString RemoveText(const QString& text, const QString& part);
QString StripChar(const QString& text, QChar c);
QString RepeatText(const QString& text, int n);
QString PadNumber(qint64 n, int width);
int IniKeyOf(const QString& line);
QString IniValueOf(const QString& line);
QString ExtractTableName(const QString& sql);
QString ExtractMainTable(const QString& sql);
// Replaces every "##Name" placeholder, ignoring case.
QString ReplacePlaceholder(const QString& text, const QString& placeholder, const QString& value);
QString BuildNumberFormat(int decimals, bool fillZeros, bool thousands, bool hideZero);
int FontStyleToBits(const QFont& font);
void BitsToFontStyle(int bits, QFont& font);
int64_t AbsInt64(int64_t value);
// Byte length of a text as the old program counted it (GBK: CJK = 2 bytes).
int AnsiByteLength(const QString& text);

// Dates.
QDate TodayDate();
QDate DateOnly(const QDateTime& dt);
int DateToYearMonth(const QDate& d);
QDate IncMonth(const QDate& d, int months);
// First day of the month given by the start year and month; invalid when either is 0.
QDate GetStartDate(int startYear, int startMonth);
// That date as text (yyyy-MM-dd); when either is 0 the information box
// "账套启用日期未设置。" and the text of the no-date value.
QString GetStartDateText(int startYear, int startMonth);
QString DateRangeName(int index);
// Index 1..23 sets from/to; any other index shows "传入参数超范围。" and
// leaves them unchanged. Returns true when the range was set.
bool DateRangePreset(int index, QDate& from, QDate& to);
QDate NextDateByFrequency(int frequency, const QDate& d);

// Pinyin initials from GBK codes (GB2312 level 1).
QString PinyinInitial(const QByteArray& twoBytes);
QString PinyinInitials(const QString& text); // the collected initials of a text
// The text in GBK; characters GBK lacks are left out.
QByteArray TextToGbk(const QString& text);
bool MatchPinyinInitials(const QString& search, const QString& text);

// The program's no-date value.
inline QDate NullDate()
{
    return QDate(1900, 1, 1);
}
