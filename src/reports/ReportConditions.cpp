/*
 * Builds a report's header text from its condition list and declares the conditions that reports
 * share. FilterTextsOf and FilterLineOf read only the active filters. AddStandardCondition looks a
 * name up in the kStandards table and calls the TModiReport adder that matches the entry's Kind.
 * It puts the table alias before the field and, for special lists, before the where text.
 */
#include "ReportConditions.h"

#include "FilterPub.h"
#include "ListGridForm.h"
#include "LoginInfo.h"
#include "MWStdFun.h"

QList<TRLFilterText> FilterTextsOf(const TModiReport& conditions)
{
    QList<TRLFilterText> out;
    // The order of Filters() is kept, so the header lists conditions as they were declared;
    // inactive filters are skipped, and with none active the result is empty.
    for (const TFilter& f : conditions.Filters()) {
        if (f.IsActive())
            out.append({f.FilterName, f.OpSymbol, f.Display});
    }
    return out;
}

QString FilterLineOf(const TModiReport& conditions)
{
    // BuildFilterLine does the joining; this only hands it the texts of the active filters.
    return TRLReportInfo::BuildFilterLine(FilterTextsOf(conditions));
}

namespace {
// Kind decides which TModiReport adder AddStandardCondition calls for an entry.
enum class Kind { Text, Date, NormList, SpecList, YesNo, Amount };

struct Standard {
    const char* name;
    const char* caption; // empty: the account set's own name for it (userCaption)
    Kind kind;
    const char* field;
    // The name given to SharedLookup for the two list kinds; every Text, Date, YesNo and Amount
    // entry leaves it null.
    const char* lookup; // a shared lookup list
    // Special lists: the condition on the row's key and its children; the
    // alias goes before it, "##InNotIn" and "##KeyValue" are the condition's.
    const char* where;
    // When set, this wins over caption: AddStandardCondition reads UDNames.*userCaption and falls
    // back to caption only when this is null; every entry with an empty caption sets it.
    QString TUDModuleName::*userCaption = nullptr;
};

// A row of a tree table and every row below it: codes that start with its code.
#define TARN_TREE(column, table)                                                                                       \
    column " ##InNotIn (select KeyID from " table " where Code like  (select Code || '%' from " table                  \
           " where KeyID = ##KeyValue )) "
// As TARN_TREE, but the subtree lies in table while the column holds keys of owner: for AreaID,
// TraderID must be a T_Trader whose AreaID is the chosen area or one below it.
#define TARN_TREE_OF(column, table, owner, ownerColumn)                                                                \
    column " ##InNotIn (Select KeyID From " owner " where " ownerColumn "  in (select KeyID from " table               \
           " where Code like  (select Code || '%' from " table " where KeyID = ##KeyValue ))) "

// Each where text starts with its column, so AddStandardCondition can put the prefix in front:
// prefix "A." on CashType gives "A.AccountID ##InNotIn (...)".
const Standard kStandards[] = {
    {"ListCode", "编码", Kind::Text, "Code", nullptr, nullptr},
    {"BillDate", "单据日期", Kind::Date, "BillDate", nullptr, nullptr},
    {"BillCode", "单据编号", Kind::Text, "BillCode", nullptr, nullptr},
    {"ModiOpID", "制单人", Kind::NormList, "ModiOpID", "qryOperator", nullptr},
    {"AudiFlag", "审核状态", Kind::YesNo, "AudiFlag", nullptr, nullptr},
    {"AudiOpID", "审核人", Kind::NormList, "AudiOpID", "qryOperator", nullptr},
    {"VoidFlag", "作废状态", Kind::YesNo, "VoidFlag", nullptr, nullptr},
    {"VoidOpID", "作废人", Kind::NormList, "VoidOpID", "qryOperator", nullptr},
    {"DeptID", "部门", Kind::SpecList, "DeptID", "qryDept", TARN_TREE("DeptID", "T_Dept")},
    {"EmpTpID", "员工类别", Kind::SpecList, "EmpTpID", "qryEmpTp", TARN_TREE_OF("EmpID", "T_EmpTp", "T_Emp", "EmpTpID")},
    {"RepID", "经办人", Kind::NormList, "RepID", "qryEmp", nullptr},
    {"EmpID", "员工", Kind::NormList, "EmpID", "qryEmp", nullptr},
    {"Remark", "备注", Kind::Text, "Remark", nullptr, nullptr},
    {"TotalAmt", "整单金额", Kind::Amount, "TotalAmt", nullptr, nullptr},
    {"TotalDoneAmt", "现结总额", Kind::Amount, "TotalDoneAmt", nullptr, nullptr},
    {"CashType", "账户类别", Kind::SpecList, "CashType", "qryCashType",
        "AccountID ##InNotIn (select KeyID from T_Account where CashType=##KeyValue) "},
    {"AccountID", "账户", Kind::NormList, "AccountID", "qryAccount", nullptr},
    {"AreaID", "地区", Kind::SpecList, "AreaID", "qryArea", TARN_TREE_OF("TraderID", "T_Area", "T_Trader", "AreaID")},
    {"TraderTpID", "", Kind::SpecList, "TraderTpID", "qryTraderTp",
        TARN_TREE_OF("TraderID", "T_TraderTp", "T_Trader", "TraderTpID"), &TUDModuleName::TraderTp},
    {"TradTypeID", "", Kind::SpecList, "TradTypeID", "qryTradType",
        TARN_TREE_OF("TraderID", "T_TradType", "T_Trader", "TradTypeID"), &TUDModuleName::TradType},
    {"TraderID", "往来单位", Kind::NormList, "TraderID", "qryTrader", nullptr},
    {"TradEmpID", "单位、员工", Kind::NormList, "TradEmpID", "qryTradEmp", nullptr},
    {"SettleID", "结算方式", Kind::NormList, "SettleID", "qrySettle", nullptr},
    {"ItemTpID", "", Kind::SpecList, "ItemTpID", "qryItemTp", TARN_TREE_OF("ItemID", "T_ItemTp", "T_Item", "ItemTpID"),
        &TUDModuleName::ItemTp},
    {"ItemID", "", Kind::NormList, "ItemID", "qryItem", nullptr, &TUDModuleName::Item},
    {"Brief", "摘要", Kind::Text, "Brief", nullptr, nullptr},
    {"ObjectTpID", "", Kind::NormList, "ObjectTpID", "qryObjectTp", nullptr, &TUDModuleName::ObjectTp},
    {"ObjectID", "", Kind::NormList, "ObjectID", "qryObject", nullptr, &TUDModuleName::Object},
};
#undef TARN_TREE
#undef TARN_TREE_OF

} // namespace

bool AddStandardCondition(TModiReport& conditions, const QString& name, const QString& prefix, const QString& caption)
{
    // An empty prefix leaves fields unqualified; "A" without its dot is refused before anything is
    // added, so "A" + "DeptID" never becomes "ADeptID".
    if (!prefix.isEmpty() && !prefix.endsWith('.')) {
        ShowWarning(QStringLiteral("前缀参数必须以\".\"结束！"), kCaptionInternal);
        return false;
    }
    const Standard* s = nullptr;
    // The match ignores case and the loop does not stop at a hit, so a later duplicate would win;
    // the names in the table are all distinct.
    for (const Standard& candidate : kStandards) {
        if (name.compare(QLatin1String(candidate.name), Qt::CaseInsensitive) == 0)
            s = &candidate;
    }
    if (!s) {
        ShowWarning(QStringLiteral("指定的过滤条件项未定义，请检查。"), kCaptionInternal);
        return false;
    }
    // The id takes the table's spelling, not the caller's, so "billdate" is added as "BillDate".
    const QString id = QString::fromLatin1(s->name);
    const QString field = prefix + QString::fromLatin1(s->field);
    // Caption order: the caller's non-empty caption first, then the account set's own name from
    // UDNames, then the table's fixed caption.
    const QString shown = !caption.isEmpty() ? caption
        : s->userCaption                    ? UDNames.*(s->userCaption)
                                            : QString::fromUtf8(s->caption);
    switch (s->kind) {
    case Kind::Text:
        return conditions.AddSimpleFilter(id, shown, 0, ftString, field);
    case Kind::Date:
        return conditions.AddDateFilter(id, shown, 0, 0, ftDate, field);
    case Kind::Amount:
        return conditions.AddAmountFilter(id, shown, 0, field);
    case Kind::YesNo:
        // Only AudiFlag and VoidFlag are YesNo entries, so the else branch gives VoidFlag's
        // captions; they follow the values "0" and "1" in the same order.
        return conditions.AddBoolFilter(id, shown, 0, QStringLiteral("0"), QStringLiteral("1"),
            id == QLatin1String("AudiFlag") ? QStringLiteral("未审核") : QStringLiteral("未作废"),
            id == QLatin1String("AudiFlag") ? QStringLiteral("已审核") : QStringLiteral("已作废"), ftBoolean, field);
    case Kind::NormList:
        // Normal lists pass an empty where text and only the shared lookup.
        return conditions.AddFilter(
            id, shown, 0, QString(), SharedLookup(QString::fromLatin1(s->lookup)), ftNormList, field);
    case Kind::SpecList:
        // The prefix goes in once and qualifies only the leading column; the subqueries name their
        // own tables without it.
        return conditions.AddFilter(id, shown, 0, prefix + QString::fromUtf8(s->where),
            SharedLookup(QString::fromLatin1(s->lookup)), ftSpecList, field);
    }
    // Reached only when kind holds a value outside the enum.
    return false;
}
