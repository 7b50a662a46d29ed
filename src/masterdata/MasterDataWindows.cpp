/*
 * Registers the master-data windows with the window registry by name, so they can be opened from a
 * string. Thirteen list windows are registered through RegisterListWindow, each with its edit
 * form, two registered names and the table it edits. Three list windows are registered with only a
 * factory. The schedule editor of one periodic transaction is registered as a modal dialog that
 * takes the record key from the registry's modal arguments. None of these names can be looked up
 * until RegisterMasterDataWindows has run.
 */
#include "MasterDataWindows.h"

#include <memory>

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
#include "ListSettle.h"
#include "ListTradType.h"
#include "ListTrader.h"
#include "ListTraderTp.h"
#include "ListTrading.h"
#include "WindowRegistry.h"

void RegisterMasterDataWindows()
{
    // Each call pairs a list form with its edit form, the two names it is registered under, and
    // the table the pair works on.
    RegisterListWindow<TListAccountForm, TListAccountEditForm>("TListAccountForm", "ListAccountForm", "T_Account");
    RegisterListWindow<TListSettleForm, TListSettleEditForm>("TListSettleForm", "ListSettleForm", "T_Settle");
    RegisterListWindow<TListItemTpForm, TListItemTpEditForm>("TListItemTpForm", "ListItemTpForm", "T_ItemTp");
    RegisterListWindow<TListItemForm, TListItemEditForm>("TListItemForm", "ListItemForm", "T_Item");
    RegisterListWindow<TListAreaForm, TListAreaEditForm>("TListAreaForm", "ListAreaForm", "T_Area");
    RegisterListWindow<TListDeptForm, TListDeptEditForm>("TListDeptForm", "ListDeptForm", "T_Dept");
    RegisterListWindow<TListEmpTpForm, TListEmpTpEditForm>("TListEmpTpForm", "ListEmpTpForm", "T_EmpTp");
    RegisterListWindow<TListEmpForm, TListEmpEditForm>("TListEmpForm", "ListEmpForm", "T_Emp");
    RegisterListWindow<TListTraderTpForm, TListTraderTpEditForm>("TListTraderTpForm", "ListTraderTpForm", "T_TraderTp");
    RegisterListWindow<TListTradTypeForm, TListTradTypeEditForm>("TListTradTypeForm", "ListTradTypeForm", "T_TradType");
    RegisterListWindow<TListTraderForm, TListTraderEditForm>("TListTraderForm", "ListTraderForm", "T_Trader");
    RegisterListWindow<TListObjectTpForm, TListObjectTpEditForm>("TListObjectTpForm", "ListObjectTpForm", "T_ObjectTp");
    RegisterListWindow<TListObjectForm, TListObjectEditForm>("TListObjectForm", "ListObjectForm", "T_Object");
    // Periodic transactions, contacts and the fund outlook: no list editor for
    // the pick-from-list dialogs.
    WindowRegistry::registerWindow(
        "TListTradingForm", "ListTradingForm", [] { return CreateListForm<TListTradingForm>(); });
    WindowRegistry::registerWindow(
        "TListContactForm", "ListContactForm", [] { return CreateListForm<TListContactForm>(); });
    WindowRegistry::registerWindow(
        "TListFundViewForm", "ListFundViewForm", [] { return CreateListForm<TListFundViewForm>(); });
    // The schedule of one periodic transaction, opened from its income or
    // expense bill (argument "KeyID").
    WindowRegistry::registerModal(QStringLiteral("TListTradingEditForm"), [](QWidget* parent) {
        // The unique_ptr deletes the dialog when the lambda returns, whichever way exec ended.
        std::unique_ptr<TListTradingEditForm> form(CreateEditForm<TListTradingEditForm>(parent));
        // The key of the transaction whose schedule is shown comes from the "KeyID" modal
        // argument, converted with toInt.
        form->OpenSchedule(WindowRegistry::modalArgs().value(QStringLiteral("KeyID")).toInt());
        // Accepted becomes 1 and any other outcome, such as cancel or close, becomes 2, so the
        // caller sees these codes rather than QDialog values.
        return form->exec() == QDialog::Accepted ? 1 : 2;
    });
}
