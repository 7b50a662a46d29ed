#pragma once
// "新增打印样式": a new print template of one kind, copied from a default of the
// catalogue or from one of the account set's templates of that kind, under a
// name of its own. The copy is written to the work file VexaFundGRTempNew.grf
// (handed to the template designer afterwards) and stored in the account set.
#include "PubPrnTempBase.h"

class QLabel;
class QLineEdit;

class TPubPrnTempNewForm : public TPubPrnTempBaseForm {
    Q_OBJECT
public:
    explicit TPubPrnTempNewForm(QWidget* parent = nullptr);

    // Lists the sources of the kind (GetTemplateTypeName of the bill window).
    void SetTypeName(const QString& typeName);
    // After OK: the key of the new template and its work file.
    int NewKeyID() const { return m_newKey; }
    QString WorkFile() const { return m_workFile; }

    QLabel* LabelTempName = nullptr;
    QLineEdit* EditTempName = nullptr;
    QLabel* LabelSource = nullptr;

protected:
    void btnOkClick() override;

private:
    int storeCopy(const QString& name);

    QString m_typeName;
    int m_newKey = 0;
    QString m_workFile;
};
