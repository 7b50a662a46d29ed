/*
 * Maps box types and total kinds to display names through tables in enumeration order;
 * out-of-range values give an empty string.
 */
#include "DesignerNames.h"

#include <iterator>

namespace {
// In the order of the enumerations.
const char* const kTypeNames[] = {"静态文本", "综合文本", "字段框", "参数框", "统计框", "图表", "线", "矩形"};
const char* const kSummaryNames[] = {"合计", "平均", "计数", "最小", "最大"};
} // namespace

QString ControlTypeName(rpt::ControlType type)
{
    const auto i = size_t(type);
    return i < std::size(kTypeNames) ? QString::fromUtf8(kTypeNames[i]) : QString();
}

QString SummaryKindName(rpt::SummaryKind kind)
{
    // Kinds count from 1, so kind 1 reads entry 0, and kind 0 wraps past the table's end.
    const auto i = size_t(int(kind) - 1);
    return i < std::size(kSummaryNames) ? QString::fromUtf8(kSummaryNames[i]) : QString();
}
