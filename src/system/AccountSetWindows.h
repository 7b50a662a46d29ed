#pragma once
// Registers the modal windows of the catalogue, the login and account-set
// management: TSysLoginAccForm, TSysLoginOpForm, TSysChangePWForm,
// TSysNewAccSetForm, TSrvAccManageForm, TSrvRecycleForm, TPubSeleFundDBForm.
void RegisterAccountSetWindows();
