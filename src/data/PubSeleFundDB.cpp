/*
 * A modal dialog that lists account-set codes whose databases exist on the server but are missing
 * from the account list, and adds the chosen one to the list. The constructor builds the layout
 * and fills the list once, sorted and with the first row current. codes and selectCode let callers
 * read the list and pick an entry without the mouse. onOK either restores a row the account list
 * still knows or connects to the account set to read its name and insert a new row. Only a
 * successful restore or insert closes the dialog with accept.
 */
#include "PubSeleFundDB.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "AccSetCatalogue.h"
#include "AppOptions.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "MWStdFun.h"

namespace {
// Server database names are this prefix followed by an account-set code.
const QString kPrefix = QStringLiteral("VexaFund_");
}

TPubSeleFundDBForm::TPubSeleFundDBForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PubSeleFundDBForm"));
    setWindowTitle(QStringLiteral("选择账套"));
    setModal(true);

    auto* label = new QLabel(QStringLiteral("选择要引入的账套："), this);
    auto* header = new QLabel(QStringLiteral("账套代号"), this);
    header->setObjectName(QStringLiteral("LabelGridTitle"));
    header->setFrameShape(QFrame::StyledPanel);
    header->setAlignment(Qt::AlignCenter);
    header->setContentsMargins(0, 2, 0, 2);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("DBGridList"));
    m_list->setAlternatingRowColors(true);
    m_list->setMinimumSize(240, 220);
    // A double-click does the same as pressing OK.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TPubSeleFundDBForm::onOK);

    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TPubSeleFundDBForm::onOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(14, 12, 14, 12);
    lay->setSpacing(6);
    lay->addWidget(label);
    lay->addSpacing(2);
    lay->addWidget(header);
    lay->addWidget(m_list, 1);
    lay->addSpacing(6);
    lay->addLayout(buttons);

    // Databases of the server named "VexaFund_" + a code that are not listed
    // account sets; names that could not be opened safely are left out.
    QStringList listed;
    for (const AccSetRow& r : ReadAccList(false))
        listed << r.code;
    QStringList codes;
    for (const QString& db : Server().databases()) {
        // Skips names with nothing after the prefix and names longer than 64 characters.
        if (!db.startsWith(kPrefix) || db.size() <= kPrefix.size() || db.size() > 64)
            continue;
        const QString code = db.mid(kPrefix.size());
        if (IsValidAccSetCode(code) && !listed.contains(code))
            codes << code;
    }
    // Selecting the first sorted code lets OK work without a click.
    codes.sort();
    m_list->addItems(codes);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

QStringList TPubSeleFundDBForm::codes() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

// Matches the whole text exactly; when no item matches, the current item stays as it was.
bool TPubSeleFundDBForm::selectCode(const QString& code)
{
    const auto found = m_list->findItems(code, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    m_list->setCurrentItem(found.first());
    return true;
}

void TPubSeleFundDBForm::onOK()
{
    QListWidgetItem* item = m_list->currentItem();
    // With an empty list there is no current item, so OK does nothing.
    if (!item)
        return;
    const QString code = item->text();
    AccSetRow row;
    if (FindAccListRow(code, &row)) {
        // Only a row in the recycle bin can be found here.
        SetAccListDelFlag(row.key, 0);
        accept();
        return;
    }
    ForgetAccountSetOptions();
    QString name;
    bool read = false;
    // The name comes from the AccSetName option in the account set's own database; a failed
    // connection leaves read false.
    if (LinkData().ConnectAccountSet(AccountSetDBName(code), true)) {
        TAppOptions options(LinkData().UserDB().connectionName());
        name = options.GetStr(QStringLiteral("AccSetName"));
        read = options.isOpen();
    }
    // Any failure shows a message and leaves the dialog open for another choice.
    if (!read || name.isEmpty() || !InsertAccListRow(code, name)) {
        ShowInfo(QStringLiteral("您选择的账套不是本系统有效的账套。"));
        return;
    }
    accept();
}
