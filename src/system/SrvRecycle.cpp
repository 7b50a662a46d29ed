/*
 * Lists the recycle bin's account sets in a grid and offers two actions on the current row. Undo
 * clears the row's delete flag. Delete forever drops the set's database and then removes its
 * catalogue row. Both actions note the neighbouring row's key before changing anything and reload
 * the grid afterwards, so the selection lands on a row that is still listed.
 */
#include "SrvRecycle.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "AccSetCatalogue.h"
#include "AccSetGrid.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "MWStdFun.h"

TSrvRecycleForm::TSrvRecycleForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SrvRecycleForm"));
    setWindowTitle(QStringLiteral("账套回收站"));
    setModal(true);

    m_grid = new TAccSetGrid(true, this);
    m_grid->setObjectName(QStringLiteral("DBGridList"));
    m_grid->setMinimumSize(360, 220);

    auto* side = new QVBoxLayout;
    const struct {
        const char* text;
        const char* name;
    } buttons[] = {{"撤消删除", "btnUndoDelete"}, {"永久删除", "btnDeleteForever"}, {"退出", "btnExit"}};
    for (const auto& b : buttons) {
        auto* btn = new QPushButton(QString::fromUtf8(b.text), this);
        btn->setObjectName(QString::fromLatin1(b.name));
        btn->setAutoDefault(false);
        side->addWidget(btn);
    }
    side->addStretch(1);
    connect(findChild<QPushButton*>(QStringLiteral("btnUndoDelete")), &QPushButton::clicked, this,
        &TSrvRecycleForm::onUndoDelete);
    connect(findChild<QPushButton*>(QStringLiteral("btnDeleteForever")), &QPushButton::clicked, this,
        &TSrvRecycleForm::onDeleteForever);
    connect(findChild<QPushButton*>(QStringLiteral("btnExit")), &QPushButton::clicked, this, &QDialog::accept);

    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(12, 12, 12, 12);
    lay->addWidget(m_grid, 1);
    lay->addLayout(side);
    // Filling the grid at construction opens the dialog on the bin's current contents; each later
    // action reloads it again.
    m_grid->reload();
}

void TSrvRecycleForm::onUndoDelete()
{
    if (!m_grid->hasCurrent())
        return;
    const int key = m_grid->current().key;
    // The neighbour's key is read before the flag changes. After the reload the restored row has
    // left this grid, so its own key could no longer be selected.
    const int next = m_grid->neighbourKey();
    SetAccListDelFlag(key, 0);
    m_grid->reload(next);
}

void TSrvRecycleForm::onDeleteForever()
{
    if (!m_grid->hasCurrent())
        return;
    if (AskYesNo(QStringLiteral("是否确认永久删除当前选中的账套？")) != MsgButton::Yes)
        return;
    const AccSetRow row = m_grid->current();
    const int next = m_grid->neighbourKey();
    const QString dbName = AccountSetDBName(row.code);
    // The catalogue row goes only when the database is really gone; a database
    // that cannot be dropped stays in the recycle bin with its row.
    if (IsValidAccSetCode(row.code) && Server().exists(dbName)) {
        // UserDB is closed first when it is connected to the database about to be dropped, so the
        // server is not asked to drop a database this process still holds open.
        if (LinkData().userDatabase() == dbName)
            LinkData().CloseUserDB();
        Server().drop(dbName);
    }
    // Existence is checked again after the drop attempt. An invalid code never reaches the drop
    // and still has its row removed.
    if (!IsValidAccSetCode(row.code) || !Server().exists(dbName))
        DeleteAccListRow(row.key);
    // Reloading with the deleted key keeps that row selected when it survived a failed drop;
    // otherwise selectKey fails and the neighbour noted earlier is chosen.
    m_grid->reload(row.key);
    if (!m_grid->selectKey(row.key))
        m_grid->selectKey(next);
}
