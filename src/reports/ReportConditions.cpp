#include "ReportConditions.h"

#include "FilterPub.h"

QList<TRLFilterText> FilterTextsOf(const TModiReport& conditions)
{
    QList<TRLFilterText> out;
    for (const TFilter& f : conditions.Filters()) {
        if (f.IsActive())
            out.append({f.FilterName, f.OpSymbol, f.Display});
    }
    return out;
}

QString FilterLineOf(const TModiReport& conditions)
{
    return TRLReportInfo::BuildFilterLine(FilterTextsOf(conditions));
}
