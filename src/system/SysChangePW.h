#pragma once
// "更改操作员口令": the current operator changes the password. Passwords are
// kept as hashes of the upper-cased text, so letter case never matters.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TSysChangePWForm : public QDialog {
    Q_OBJECT
public:
    explicit TSysChangePWForm(QWidget* parent = nullptr);

public slots:
    void onOK();

private:
    QLineEdit* m_old;
    QLineEdit* m_new;
    QLineEdit* m_new2;
};
