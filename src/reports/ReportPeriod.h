#pragma once
// The period a period report window starts at. Each window remembers the
// period it was closed with in the program ini (section "ReportPeriod", key =
// the window's component name, value = the period box's index).
#include <QString>

// The remembered index when it names a preset (0 "所有日期" to 23 "下年度");
// a window never opened starts at 0; a remembered "自定义" (24), or anything
// else, gives the report's own default.
int ReportStartPeriod(const QString& componentName, int defaultIndex);
// Called when the window closes.
void RememberReportPeriod(const QString& componentName, int index);
