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

// Adds one of the conditions every report declares alike (merge group 0):
// `name` is one of ListCode, BillDate, BillCode, ModiOpID, AudiFlag, AudiOpID,
// VoidFlag, VoidOpID, DeptID, EmpTpID, RepID, EmpID, Remark, TotalAmt,
// TotalDoneAmt, CashType, AccountID, AreaID, TraderTpID, TradTypeID, TraderID,
// TradEmpID, SettleID, ItemTpID, ItemID, Brief, ObjectTpID, ObjectID.
// `prefix` is the table alias of its field ("A.", "B." or empty); a non-empty
// `caption` replaces the standard one. A prefix without its "." or an unknown
// name is told ("内部提示") and adds nothing; so is a name declared twice.
bool AddStandardCondition(
    TModiReport& conditions, const QString& name, const QString& prefix, const QString& caption = QString());
