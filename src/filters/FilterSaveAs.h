#pragma once
// "报表设置另存为": the name under which a report's settings are saved.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFilterSaveAsForm : public QDialog {
    Q_OBJECT
public:
    explicit TFilterSaveAsForm(QWidget* parent = nullptr);

    // The scheme type (the report key) and the current name.
    void SetSaveAsInfo(const QString& typeName, const QString& name);
    // The name chosen with OK.
    QString SaveAsName() const { return m_name; }

    QLabel* LabelName = nullptr;
    QLineEdit* EditInput = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void btnOkClick();
    QString m_typeName;
    QString m_name;
};
