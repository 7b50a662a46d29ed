/*
 * Runs the first step of login. The user picks an account set from the catalogue grid, UserDB is
 * connected to that set's database, and a nested operator dialog finishes the login. The last
 * account set and operator are read from the ini file's LoginInfo section when the dialog opens,
 * and written back after a successful login, so the next run preselects them. Side buttons open
 * the new-set and import dialogs, restore from a backup, or move the current set to the recycle
 * bin; each reloads the grid when it changes the catalogue.
 */
#include "SysLoginAcc.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "AccSetCatalogue.h"
#include "AccSetGrid.h"
#include "AppStyle.h"
#include "LoginInfo.h"
#include "LinkDM.h"
#include "AppPaths.h"
#include "MWStdFun.h"
#include "PermitPub.h"
#include "SysLoginOp.h"
#include "WindowRegistry.h"

namespace {
// Auto-default is off so that Enter keeps going to the OK button, which is the dialog's only
// default button.
QPushButton* flatButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    b->setAutoDefault(false);
    b->setMinimumWidth(64);
    return b;
}
} // namespace

TSysLoginAccForm::TSysLoginAccForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SysLoginAccForm"));
    setWindowTitle(QStringLiteral("选择登录账套"));
    setModal(true);

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("PanelTop"));
    top->setAutoFillBackground(true);
    QPalette pal = top->palette();
    pal.setColor(QPalette::Window, QColor(0x1F, 0x4E, 0x8C));
    pal.setColor(QPalette::WindowText, Qt::white);
    top->setPalette(pal);
    auto* welcome = new QLabel(QStringLiteral("欢迎使用") + ProductName, top);
    welcome->setObjectName(QStringLiteral("LabelWelcome"));
    QFont big = AppStyle::programFont(18);
    big.setBold(true);
    big.setItalic(true);
    welcome->setFont(big);
    welcome->setAlignment(Qt::AlignCenter);
    auto* topLay = new QHBoxLayout(top);
    topLay->setContentsMargins(16, 18, 16, 18);
    topLay->addWidget(welcome);

    m_grid = new TAccSetGrid(false, this);
    m_grid->setObjectName(QStringLiteral("DBGridList"));
    m_grid->setMinimumSize(380, 200);
    // Double-clicking a row does the same as pressing OK.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TSysLoginAccForm::onOK);

    auto* side = new QVBoxLayout;
    side->setSpacing(4);
    // Each entry pairs a caption and object name with the slot its button calls, so the loop below
    // builds and connects all four buttons.
    const struct {
        const char* text;
        const char* name;
        void (TSysLoginAccForm::*slot)();
    } tools[] = {{"新建", "btnNew", &TSysLoginAccForm::onNew}, {"恢复", "btnRestore", &TSysLoginAccForm::onRestore},
        {"引入", "btnImport", &TSysLoginAccForm::onImport}, {"删除", "btnDelete", &TSysLoginAccForm::onDelete}};
    for (const auto& t : tools) {
        QPushButton* b = flatButton(QString::fromUtf8(t.text), t.name, this);
        connect(b, &QPushButton::clicked, this, t.slot);
        side->addWidget(b);
    }
    side->addStretch(1);

    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TSysLoginAccForm::onOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    middle->addLayout(side);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 12);
    body->setSpacing(10);
    body->addLayout(middle, 1);
    body->addLayout(buttons);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(top);
    lay->addLayout(body, 1);

    // The account-set connection is about to change.
    ForgetAccountSetOptions();
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    // Missing keys read as 0. A saved account-set key above zero is passed to the reload so it can
    // be preselected; zero or a negative value is passed as 0.
    m_iniAccSetID = ini.value(QStringLiteral("LoginInfo/AccSetID"), 0).toInt();
    m_iniOpID = ini.value(QStringLiteral("LoginInfo/OpID"), 0).toInt();
    m_grid->reload(m_iniAccSetID > 0 ? m_iniAccSetID : 0);
    m_grid->setFocus();
}

void TSysLoginAccForm::onOK()
{
    if (m_grid->count() == 0) {
        ShowInfo(QStringLiteral("系统中没有账套，请先“新增”账套后，再登录。"));
        return;
    }
    const AccSetRow row = m_grid->current();
    // A current row whose key is 0 is not logged in to, and the click does nothing.
    if (row.key == 0)
        return;
    ForgetAccountSetOptions();
    if (!LinkData().ConnectAccountSet(AccountSetDBName(row.code), true)) {
        ShowInfo(QStringLiteral("联接到您选择的账套数据库失败，该账套数据库可能不存在。"));
        return;
    }
    TSysLoginOpForm op(this);
    // The saved operator is preselected only when the chosen set is the one saved last time. For
    // example, with ini AccSetID 3 and OpID 2, picking set 3 preselects operator 2, while picking
    // set 5 leaves the operator dialog on its first listed operator.
    if (row.key == m_iniAccSetID)
        op.selectOperator(m_iniOpID);
    // If the operator dialog is cancelled, this dialog stays open with UserDB still connected to
    // the chosen set, so another set can be picked.
    if (op.exec() != QDialog::Accepted)
        return;
    CurrLogin.AccSetID = row.key;
    CurrLogin.DBName = row.code;
    CurrLogin.AccName = row.name;
    // accept() only hides the dialog and sets its result, so the ini write and the rights loading
    // below still run before control returns to the caller.
    accept();
    {
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("LoginInfo/AccSetID"), CurrLogin.AccSetID);
        ini.setValue(QStringLiteral("LoginInfo/OpID"), CurrLogin.OpID);
    }
    // Rights are loaded for the operator the nested dialog stored in CurrLogin.OpID.
    LoadOperatorRights(CurrLogin.OpID);
}

void TSysLoginAccForm::onNew()
{
    // A result of 1 from the registry's modal run counts as success and refreshes the list.
    if (WindowRegistry::runModal(QStringLiteral("TSysNewAccSetForm"), this) == 1)
        m_grid->reload();
}

void TSysLoginAccForm::onRestore()
{
    // The restore helper calls back with the restored set's code, and the grid reloads and selects
    // that row.
    RestoreAccountSetFromBackup([this](const QString& code) { m_grid->reloadSelectCode(code); });
}

void TSysLoginAccForm::onImport()
{
    if (WindowRegistry::runModal(QStringLiteral("TPubSeleFundDBForm"), this) == 1)
        m_grid->reload();
}

void TSysLoginAccForm::onDelete()
{
    if (m_grid->count() == 0)
        return;
    const int key = m_grid->current().key;
    // The neighbour is noted before the move, so after the reload the selection lands next to the
    // removed row.
    const int next = m_grid->neighbourKey();
    if (AskMoveToRecycleBin(key))
        m_grid->reload(next);
}
