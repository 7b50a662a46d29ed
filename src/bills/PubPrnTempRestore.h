#pragma once
// "恢复打印样式": puts the file of another template of the same kind (a default
// of the catalogue or another of the account set's templates) back into a
// template, which keeps its key and name and takes the source's version.
#include "PubPrnTempBase.h"

class QLabel;

class TPubPrnTempRestoreForm : public TPubPrnTempBaseForm {
    Q_OBJECT
public:
    explicit TPubPrnTempRestoreForm(QWidget* parent = nullptr);

    // Lists the sources of the kind other than the template being restored.
    void SetRestoreInfo(const QString& typeName, int keyID);

    QLabel* LabelSource = nullptr;

protected:
    void btnOkClick() override;

private:
    QString m_typeName;
    int m_keyID = 0;
};
