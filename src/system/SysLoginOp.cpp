/*
 * Completes a login for the account set currently open on UserDB. It lists that set's open
 * operators, checks the typed password against the chosen operator's stored hash, and takes a
 * working date that starts at today. On success it writes the operator's key, name and hash and
 * the working date into CurrLogin, then accepts. A caller can preselect an operator through
 * selectOperator before exec.
 */
#include "SysLoginOp.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "LoginInfo.h"
#include "LinkDM.h"
#include "DBControls.h"
#include "MWStdFun.h"
#include "PasswordHash.h"

TSysLoginOpForm::TSysLoginOpForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SysLoginOpForm"));
    setWindowTitle(QStringLiteral("选择登录操作员"));
    setModal(true);

    m_operators = new QComboBox(this);
    m_operators->setObjectName(QStringLiteral("DBLkupOperator"));
    m_operators->setMinimumWidth(200);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("EditPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_workDate = new QDateEdit(TodayDate(), this);
    m_workDate->setObjectName(QStringLiteral("DateWorkDate"));
    m_workDate->setCalendarPopup(true);
    m_workDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    TakeTypedWholeDates(m_workDate, QStringLiteral("工作日期"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(10);
    form->addRow(QStringLiteral("操作员："), m_operators);
    form->addRow(QStringLiteral("口　令："), m_password);
    form->addRow(QStringLiteral("设定工作日期："), m_workDate);

    m_ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_ok, &QPushButton::clicked, this, &TSysLoginOpForm::onOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 20, 24, 16);
    lay->setSpacing(16);
    lay->addLayout(form);
    lay->addLayout(buttons);

    // Operators are loaded from whatever database UserDB is connected to at construction, so the
    // caller must connect the account set before creating this dialog.
    loadOperators();
    m_password->setFocus();
}

void TSysLoginOpForm::loadOperators()
{
    m_operators->clear();
    QSqlQuery q(LinkData().UserDB());
    q.setForwardOnly(true);
    // Only operators with Closed=0 are listed, ordered by KeyID. Each item carries its KeyID as
    // data, which findData and currentData rely on.
    if (q.exec(QStringLiteral("select KeyID, Name from T_Operator where Closed=0 order by KeyID"))) {
        while (q.next())
            m_operators->addItem(q.value(1).toString(), q.value(0).toInt());
    }
    if (m_operators->count() > 0)
        m_operators->setCurrentIndex(0);
}

bool TSysLoginOpForm::selectOperator(int opID)
{
    const int i = m_operators->findData(opID);
    if (i < 0)
        return false;
    m_operators->setCurrentIndex(i);
    return true;
}

int TSysLoginOpForm::selectedOperator() const
{
    // With an empty list currentIndex is -1 and 0 is returned, which onOK treats as no operator.
    return m_operators->currentIndex() < 0 ? 0 : m_operators->currentData().toInt();
}

void TSysLoginOpForm::onOK()
{
    const int opID = selectedOperator();
    // The stored password is read when it is needed, so a password changed
    // meanwhile counts; the hash check upper-cases the typed text.
    QString stored, name;
    bool found = false;
    // Nothing is queried for key 0, so found stays false and the same wrong-password message is
    // shown.
    if (opID > 0) {
        QSqlQuery q(LinkData().UserDB());
        // Closed=0 is checked again here, so an operator closed after the list was loaded cannot
        // log in.
        q.prepare(QStringLiteral("select Name, Password from T_Operator where KeyID=? and Closed=0"));
        q.addBindValue(opID);
        found = q.exec() && q.next();
        if (found) {
            name = q.value(0).toString();
            stored = q.value(1).toString();
        }
    }
    // An unknown operator and a wrong password share one message, and the typed text is selected
    // so it can be retyped at once.
    if (!found || !VerifyPassword(m_password->text(), stored)) {
        ShowInfo(QStringLiteral("口令不正确，请您重新输入。"));
        m_password->setFocus();
        m_password->selectAll();
        return;
    }
    CurrLogin.OpID = opID;
    CurrLogin.OpName = name;
    CurrLogin.OpPassword = stored;
    // A date still being typed (Enter reaches the button first) is taken now.
    if (!TakeTypedDateNow(m_workDate))
        return;
    CurrLogin.WorkDate = m_workDate->date();
    accept();
}
