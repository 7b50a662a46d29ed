// The period a report window starts at, remembered per window in the ini.
#include "ReportPeriod.h"

#include <QSettings>

#include <gtest/gtest.h>

#include "AppPaths.h"
#include "TestHome.h"

TEST(ReportPeriod, FirstOpenAllDatesThenTheRememberedPresetAndCustomGivesTheDefault)
{
    TestHome home;
    const QString window = QStringLiteral("RptRInvoMXForm");
    constexpr int kThisMonth = 4; // 本月
    constexpr int kThisYear = 8; // 本年, this report's default
    // A window with no stored period starts at 0 (all dates) whatever default is passed; the
    // default is used only when a stored value is refused.
    EXPECT_EQ(ReportStartPeriod(window, kThisYear), 0) << "never opened: 所有日期";
    struct Case {
        const char* stored;
        int expected;
    };
    // The stored values 0, 4 and 23 come back as they stand; 24 (custom), 25, a negative number, a
    // non-numeric text and an empty text all give the default passed in.
    const Case cases[] = {
        {"4", kThisMonth},
        {"0", 0},
        {"23", 23},
        {"24", kThisYear}, // 自定义: the dates are not remembered
        {"25", kThisYear},
        {"-1", kThisYear},
        {"本月", kThisYear},
        {"", kThisYear},
    };
    for (const Case& c : cases) {
        {
            // The inner braces close this QSettings before ReportStartPeriod reads the ini, so the
            // value is written to the file before the read.
            QSettings ini(GetIniFileName(), QSettings::IniFormat);
            ini.setValue("ReportPeriod/" + window, QString::fromUtf8(c.stored));
        }
        EXPECT_EQ(ReportStartPeriod(window, kThisYear), c.expected) << c.stored;
    }
    // RememberReportPeriod writes the same per-window key that ReportStartPeriod reads back.
    RememberReportPeriod(window, kThisMonth);
    EXPECT_EQ(ReportStartPeriod(window, kThisYear), kThisMonth);
    // The key carries the window name, so another window that has never been opened still starts
    // at all dates.
    EXPECT_EQ(ReportStartPeriod(QStringLiteral("RptPInvoMXForm"), kThisYear), 0) << "each window its own";
}
