#pragma once
// A report window's conditions as its header shows them: the active ones, each
// with its caption, operator symbol and value text, in the order they were
// declared.
#include <QList>
#include <QString>

#include "FilterGRInfo.h"

class TModiReport;

QList<TRLFilterText> FilterTextsOf(const TModiReport& conditions);
// The filter line of the report header ("；"-joined, see TRLReportInfo).
QString FilterLineOf(const TModiReport& conditions);
