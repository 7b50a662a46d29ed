#include "MasterDataWindows.h"

#include "ListAccount.h"
#include "ListArea.h"
#include "ListContact.h"
#include "ListDept.h"
#include "ListEmp.h"
#include "ListEmpTp.h"
#include "ListFundView.h"
#include "ListItem.h"
#include "ListItemTp.h"
#include "ListObject.h"
#include "ListObjectTp.h"
#include "ListOperator.h"
#include "ListSettle.h"
#include "ListTradType.h"
#include "ListTrader.h"
#include "ListTraderTp.h"
#include "ListTrading.h"
#include "WindowRegistry.h"

namespace {

// One catalogue: its list window by class and component name, and its edit
// window as the table's list editor.
template <class L, class E>
void registerList(const QString& className, const QString& componentName, const QString& table)
{
    WindowRegistry::registerWindow(className, componentName, [] { return CreateListForm<L>(); });
    if (!table.isEmpty())
        WindowRegistry::registerListEditor(table, &RunListEditor<E>);
}

} // namespace

void RegisterMasterDataWindows()
{
    registerList<TListAccountForm, TListAccountEditForm>("TListAccountForm", "ListAccountForm", "T_Account");
    registerList<TListSettleForm, TListSettleEditForm>("TListSettleForm", "ListSettleForm", "T_Settle");
    registerList<TListItemTpForm, TListItemTpEditForm>("TListItemTpForm", "ListItemTpForm", "T_ItemTp");
    registerList<TListItemForm, TListItemEditForm>("TListItemForm", "ListItemForm", "T_Item");
    registerList<TListAreaForm, TListAreaEditForm>("TListAreaForm", "ListAreaForm", "T_Area");
    registerList<TListDeptForm, TListDeptEditForm>("TListDeptForm", "ListDeptForm", "T_Dept");
    registerList<TListEmpTpForm, TListEmpTpEditForm>("TListEmpTpForm", "ListEmpTpForm", "T_EmpTp");
    registerList<TListEmpForm, TListEmpEditForm>("TListEmpForm", "ListEmpForm", "T_Emp");
    registerList<TListTraderTpForm, TListTraderTpEditForm>("TListTraderTpForm", "ListTraderTpForm", "T_TraderTp");
    registerList<TListTradTypeForm, TListTradTypeEditForm>("TListTradTypeForm", "ListTradTypeForm", "T_TradType");
    registerList<TListTraderForm, TListTraderEditForm>("TListTraderForm", "ListTraderForm", "T_Trader");
    registerList<TListObjectTpForm, TListObjectTpEditForm>("TListObjectTpForm", "ListObjectTpForm", "T_ObjectTp");
    registerList<TListObjectForm, TListObjectEditForm>("TListObjectForm", "ListObjectForm", "T_Object");
    registerList<TListOperatorForm, TListOperatorEditForm>("TListOperatorForm", "ListOperatorForm", "T_Operator");
    // Periodic transactions, contacts and the fund outlook: no list editor for
    // the pick-from-list dialogs.
    WindowRegistry::registerWindow(
        "TListTradingForm", "ListTradingForm", [] { return CreateListForm<TListTradingForm>(); });
    WindowRegistry::registerWindow(
        "TListContactForm", "ListContactForm", [] { return CreateListForm<TListContactForm>(); });
    WindowRegistry::registerWindow(
        "TListFundViewForm", "ListFundViewForm", [] { return CreateListForm<TListFundViewForm>(); });
}
