/*
 * Lets the logged-in operator replace their password. The old entry is checked against the hash
 * held in CurrLogin, and the two new entries must match ignoring case. The new hash is then
 * written to T_Operator for CurrLogin.OpID. CurrLogin.OpPassword is replaced only after that
 * update touches exactly one row, so the session's copy and the stored row stay in step.
 */
#include "SysChangePW.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "LoginInfo.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "PasswordHash.h"

namespace {
// A maxLength of zero leaves QLineEdit's own limit in place; the old-password field is built that
// way, while both new-password fields are capped at 60 characters.
QLineEdit* passwordEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setMinimumWidth(180);
    return e;
}
} // namespace

TSysChangePWForm::TSysChangePWForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SysChangePWForm"));
    setWindowTitle(QStringLiteral("更改操作员口令"));
    setModal(true);

    m_old = passwordEdit(this, "EditOldPassword", 0);
    m_new = passwordEdit(this, "EditNewPassword", 60);
    m_new2 = passwordEdit(this, "EditNewPassword2", 60);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setVerticalSpacing(10);
    form->addRow(QStringLiteral("旧口令："), m_old);
    form->addRow(QStringLiteral("新口令："), m_new);
    form->addRow(QStringLiteral("确认新口令："), m_new2);

    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &TSysChangePWForm::onOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* status = new QLabel(QStringLiteral("说明：在本系统中，口令不区分大小写。"), this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setFrameShape(QFrame::StyledPanel);
    status->setFrameShadow(QFrame::Sunken);
    status->setContentsMargins(4, 2, 4, 2);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 16, 0, 0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 0, 24, 8);
    body->setSpacing(14);
    body->addLayout(form);
    body->addLayout(buttons);
    lay->addLayout(body);
    lay->addWidget(status);
}

void TSysChangePWForm::onOK()
{
    // The check uses the hash cached in CurrLogin at login rather than re-reading T_Operator.
    if (!VerifyPassword(m_old->text(), CurrLogin.OpPassword)) {
        ShowInfo(QStringLiteral("您输入的\"旧口令\"不正确，请重新输入。"));
        m_old->setFocus();
        return;
    }
    // Both entries are upper-cased before comparing, so "abc" and "ABC" count as the same new
    // password, in line with the case rule shown in the status line.
    if (m_new->text().toUpper() != m_new2->text().toUpper()) {
        ShowInfo(QStringLiteral("您输入的\"新口令\"和\"确认新口令\"不一致，请重新输入。"));
        m_new->setFocus();
        return;
    }
    // An empty password is stored empty: the operator logs in without one.
    const QString stored = m_new->text().isEmpty() ? QString::fromLatin1("") : HashPassword(m_new->text());
    // A non-empty password whose hash comes back empty is refused before anything is written to
    // the database.
    if (!m_new->text().isEmpty() && stored.isEmpty()) {
        ShowWarning(kPasswordHashFailed);
        return;
    }
    QSqlQuery q(LinkData().UserDB());
    q.prepare(QStringLiteral(" update T_Operator set Password=? where KeyID=?"));
    q.addBindValue(stored);
    q.addBindValue(CurrLogin.OpID);
    // A failed update, or one touching other than exactly one row, returns with the dialog still
    // open and CurrLogin unchanged.
    if (!q.exec() || q.numRowsAffected() != 1)
        return;
    // Updating the cached hash means a second change in the same session is checked against the
    // new password.
    CurrLogin.OpPassword = stored;
    ShowInfo(QStringLiteral("口令更改成功！"));
    accept();
}
