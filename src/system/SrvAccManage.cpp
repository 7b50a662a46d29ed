/*
 * Runs the account-set catalogue: a grid of the listed account sets beside a column of command
 * buttons. Each command either runs another registered modal window or calls a catalogue routine,
 * then reloads the grid, passing a key or code that keeps or moves the selection. Renaming changes
 * both the catalogue row and the AccSetName option stored in the account set itself. Exit closes
 * the dialog through accept.
 */
#include "SrvAccManage.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AccSetCatalogue.h"
#include "AccSetGrid.h"
#include "AppOptions.h"
#include "AppStyle.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "WindowRegistry.h"

TSrvAccManageForm::TSrvAccManageForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SrvAccManageForm"));
    // A caption passed in the modal arguments replaces the default title.
    const QString caption = WindowRegistry::modalArgs().value(QStringLiteral("caption")).toString();
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Tarnel资金管理系统-账套管理") : caption);
    setModal(true);

    auto* title = new QLabel(QStringLiteral("账套管理"), this);
    title->setObjectName(QStringLiteral("PanelTitle"));
    QFont f = AppStyle::programFont(16);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    title->setFrameShape(QFrame::StyledPanel);
    title->setFrameShadow(QFrame::Raised);
    title->setContentsMargins(0, 10, 0, 10);

    m_grid = new TAccSetGrid(false, this);
    m_grid->setObjectName(QStringLiteral("DBGridList"));
    m_grid->setMinimumSize(400, 260);

    // Each entry binds a button caption, its object name and its slot; the buttons are created in
    // this order.
    const struct {
        const char* text;
        const char* name;
        void (TSrvAccManageForm::*slot)();
    } commands[]
        = {{"新建(&N)", "btnNew", &TSrvAccManageForm::onNew}, {"引入(&I)", "btnImport", &TSrvAccManageForm::onImport},
            {"备份(&B)", "btnBackup", &TSrvAccManageForm::onBackup},
            {"恢复(&R)", "btnRestore", &TSrvAccManageForm::onRestore},
            {"删除(&D)", "btnDelete", &TSrvAccManageForm::onDelete},
            {"账套回收站", "btnRecycle", &TSrvAccManageForm::onRecycle},
            {"账套改名(&G)", "btnRename", &TSrvAccManageForm::onRename}};
    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    for (const auto& c : commands) {
        auto* b = new QPushButton(QString::fromUtf8(c.text), this);
        b->setObjectName(QString::fromLatin1(c.name));
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        connect(b, &QPushButton::clicked, this, c.slot);
        side->addWidget(b);
    }
    side->addStretch(1);
    auto* exit = new QPushButton(QStringLiteral("退出(&X)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    side->addWidget(exit);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(12, 10, 12, 12);
    middle->addWidget(m_grid, 1);
    middle->addLayout(side);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(title);
    lay->addLayout(middle, 1);
    m_grid->reload();
}

void TSrvAccManageForm::onNew()
{
    // The grid is reloaded only when the new-account-set window returns 1.
    if (WindowRegistry::runModal(QStringLiteral("TSysNewAccSetForm"), this) == 1)
        m_grid->reload();
}

void TSrvAccManageForm::onImport()
{
    if (WindowRegistry::runModal(QStringLiteral("TPubSeleFundDBForm"), this) == 1)
        m_grid->reload();
}

void TSrvAccManageForm::onBackup()
{
    if (m_grid->hasCurrent())
        BackupAccountSet(m_grid->current().code);
}

void TSrvAccManageForm::onRestore()
{
    // The restore routine reports the restored code, and the grid reloads with that code selected.
    RestoreAccountSetFromBackup([this](const QString& code) { m_grid->reloadSelectCode(code); });
}

void TSrvAccManageForm::onDelete()
{
    // The neighbour's key is taken before the move, so after reloading the selection goes to an
    // adjacent account set instead of the removed one.
    if (m_grid->count() == 0)
        return;
    const int key = m_grid->current().key;
    const int next = m_grid->neighbourKey();
    if (AskMoveToRecycleBin(key))
        m_grid->reload(next);
}

void TSrvAccManageForm::onRecycle()
{
    // The grid reloads on the same key whatever the recycle window returns, since account sets may
    // have been restored there.
    const int key = m_grid->current().key;
    WindowRegistry::runModal(QStringLiteral("TSrvRecycleForm"), this);
    m_grid->reload(key);
}

void TSrvAccManageForm::onRename()
{
    if (!m_grid->hasCurrent())
        return;
    const AccSetRow row = m_grid->current();
    QString name = row.name;
    // Input is limited to 40 characters; an empty name or a cancelled prompt changes nothing.
    if (!PromptInput(QStringLiteral("更改账套名称"), QStringLiteral("请输入新的账套名称："), name, 40)
        || name.isEmpty())
        return;
    if (AskYesNo(QStringLiteral("您是否确定将当前账套名称改为\"") + name + QStringLiteral("\"？")) != MsgButton::Yes)
        return;
    // The catalogue is renamed first. If that fails, the account set's own option is left as it
    // was.
    if (!SetAccListName(row.key, name))
        return;
    m_grid->reload(row.key);
    // Cached options are dropped so the connection opened next writes AccSetName into the renamed
    // set's database, where the import dialog reads it. If the connection fails, only the
    // catalogue holds the new name.
    ForgetAccountSetOptions();
    if (LinkData().ConnectAccountSet(AccountSetDBName(row.code), true)) {
        TAppOptions options(LinkData().UserDB().connectionName());
        options.SetStr(QStringLiteral("AccSetName"), name);
        options.Save();
    }
}
