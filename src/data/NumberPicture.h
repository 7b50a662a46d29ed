#pragma once
// The one printer of number pictures: grids, edits and reports all print
// numbers through it, so a picture gives the same text everywhere.
//
// A picture has up to three sections, "positive;negative;zero":
//   0        a digit that is always shown ("000" prints 7 as "007")
//   #        a digit shown only when significant ("#.##" prints 0.5 as ".5")
//   ,        thousands separators in the whole part
//   .        the decimal point; the 0 and # after it are the decimals
//   %        anywhere in the section: the value is shown in hundredths
//   other    text before or after the digits is printed as written ("¥#,##0.00")
// The value is rounded half away from zero to the section's decimals.
// A negative value takes the negative section without its sign ("(#,##0.00)");
// when that section is missing or empty, the positive one with "-" in front.
// A value that rounds to zero takes the zero section when there is one ("#" or
// an empty section prints nothing; any other text is applied like a picture);
// without one it prints under the positive section without a sign ("-0.004"
// with "0.00;(0.00)" gives "0.00").
// An empty picture (or positive section) prints every known digit, without
// separators: "1234.5".
#include <QString>

class Money;

// Exact: every digit of the amount is known.
QString FormatMoneyPicture(Money value, const QString& picture);
QString FormatIntegerPicture(qint64 value, const QString& picture);
// A double is printed as the decimal it was written as (15 significant digits),
// so 2.675 with "0.00" gives "2.68", not the binary neighbour's "2.67".
QString FormatFloatPicture(double value, const QString& picture);
