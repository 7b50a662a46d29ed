#pragma once
// "选择登录操作员": the operator of the account set on UserDB, the password and
// the working date. On OK fills CurrLogin's operator part and the working date.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class TSysLoginOpForm : public QDialog {
    Q_OBJECT
public:
    explicit TSysLoginOpForm(QWidget* parent = nullptr);

    // Selects the operator with that key when it is listed; false otherwise.
    bool selectOperator(int opID);
    int selectedOperator() const;

public slots:
    void onOK();

private:
    void loadOperators();

    QComboBox* m_operators;
    QLineEdit* m_password;
    QDateEdit* m_workDate;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
