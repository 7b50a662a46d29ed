#pragma once
// The pick-from-list dialog the bill windows create for their master fields.
#include "FindBase.h"

class TFindListForm : public TFindBaseForm {
    Q_OBJECT
public:
    explicit TFindListForm(QWidget* parent = nullptr);
};

// Creates the dialog, picks and frees it: the chosen key, -1 (unchanged) or -2
// (clear the value); `name` as TFindBaseForm::PickFromList.
int PickFromList(const QString& statement, int currentKey, bool searchCodes, QString& name, QWidget* parent = nullptr);
