/*
 * Keeps each report window's last period index in the program ini, under the ReportPeriod section
 * and keyed by component name.
 */
#include "ReportPeriod.h"

#include <QSettings>

#include "AppPaths.h"

namespace {
const QString kSection = QStringLiteral("ReportPeriod/");
constexpr int kLastPreset = 23;
} // namespace

int ReportStartPeriod(const QString& componentName, int defaultIndex)
{
    const QSettings ini(GetIniFileName(), QSettings::IniFormat);
    const QVariant stored = ini.value(kSection + componentName);
    // A missing key gives 0, not defaultIndex.
    if (!stored.isValid())
        return 0;
    bool ok = false;
    const int index = stored.toString().trimmed().toInt(&ok);
    // Example: a stored " 5 " gives 5; "24" or "abc" gives defaultIndex.
    return ok && index >= 0 && index <= kLastPreset ? index : defaultIndex;
}

void RememberReportPeriod(const QString& componentName, int index)
{
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    ini.setValue(kSection + componentName, index);
}
