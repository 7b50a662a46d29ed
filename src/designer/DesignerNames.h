#pragma once
// What the designer calls box types and total kinds on its tool bar, in the
// property panel and on the page.
#include <QString>

#include "ReportTypes.h"

QString ControlTypeName(rpt::ControlType type);
QString SummaryKindName(rpt::SummaryKind kind);
