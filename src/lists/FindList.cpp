/*
 * Names the pick dialog FindListForm and offers PickFromList, which runs one on the stack and
 * frees it afterwards.
 */
#include "FindList.h"

TFindListForm::TFindListForm(QWidget* parent)
    : TFindBaseForm(parent)
{
    setObjectName(QStringLiteral("FindListForm"));
}

int PickFromList(const QString& statement, int currentKey, bool searchCodes, QString& name, QWidget* parent)
{
    TFindListForm form(parent);
    return form.PickFromList(statement, currentKey, searchCodes, name);
}
