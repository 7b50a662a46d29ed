/*
 * Supplies the program's shared font and colours; the font family is chosen once from the
 * installed fonts and applied to the whole application at 9 points.
 */
#include "AppStyle.h"

#include <QApplication>
#include <QFontDatabase>

QString AppStyle::cjkFamily()
{
    // Computed once on the first call and reused afterwards. The preferred families are tried in
    // list order and matched case-insensitively. Failing those, the first installed family that
    // supports Simplified Chinese is used, and failing that the application's current font family.
    static const QString family = [] {
        const QStringList wanted = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
            QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"),
            QStringLiteral("Noto Serif CJK SC"), QStringLiteral("SimSun")};
        const QStringList families = QFontDatabase::families();
        for (const QString& w : wanted) {
            if (families.contains(w, Qt::CaseInsensitive))
                return w;
        }
        for (const QString& f : families) {
            if (QFontDatabase::writingSystems(f).contains(QFontDatabase::SimplifiedChinese))
                return f;
        }
        return QApplication::font().family();
    }();
    return family;
}

QFont AppStyle::programFont(int pointSize)
{
    QFont f(cjkFamily());
    f.setPointSize(pointSize);
    return f;
}

void AppStyle::applyToApplication()
{
    QApplication::setFont(programFont(9));
}

QColor AppStyle::readOnlyColor()
{
    return QColor(0xF0, 0xF0, 0xE6);
}

QColor AppStyle::alternateRowColor()
{
    return QColor(0xF5, 0xF9, 0xFF);
}

QColor AppStyle::totalRowColor()
{
    return QColor(0xFF, 0xFF, 0xE1);
}
