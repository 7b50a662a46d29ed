#pragma once
// Rights checks made before a window opens or a command runs. The seven kinds
// of right and their bits: 0 "查看" 1, 1 "编辑" 2, 2 "打印" 4, 3 "导出" 8,
// 4 "审核" 16, 5 "作废" 32, 6 "执行" 64. Operator 1 passes every test.
#include <QString>

enum RightKind { rkView = 0, rkEdit = 1, rkPrint = 2, rkExport = 3, rkAudit = 4, rkVoid = 5, rkExec = 6 };

// True when the current operator holds right `kind` on the module (a window's
// component name).
bool HasRight(const QString& moduleName, int kind);
// Right 6 ("执行") on the module; when refused and asked to, shows the refusal message.
bool CheckExecRight(const QString& moduleName, bool showMessage = true);
// Loads the rights of an operator from the account set.
void LoadOperatorRights(int opID);
