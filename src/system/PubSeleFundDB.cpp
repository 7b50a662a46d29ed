/*
 * Offers the account-set databases found on the server that the catalogue does not list, and
 * brings the chosen one back. Each candidate is a database named with the prefix plus a valid
 * code. On confirmation, a catalogue row that is only flagged deleted is undeleted. Otherwise the
 * database is opened, its stored name read, and a new catalogue row inserted. The dialog is
 * accepted only when one of these succeeds.
 */
#include "PubSeleFundDB.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "AccSetCatalogue.h"
#include "AppOptions.h"
#include "AppStyle.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "MWStdFun.h"

namespace {
// For example, a database named "VexaFund_001" offers the code "001".
const QString kPrefix = QStringLiteral("VexaFund_");
}

TPubSeleFundDBForm::TPubSeleFundDBForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PubSeleFundDBForm"));
    setWindowTitle(QStringLiteral("选择账套"));
    setModal(true);

    auto* label = new QLabel(QStringLiteral("选择要引入的账套："), this);
    m_list = new QTableWidget(0, 1, this);
    m_list->setObjectName(QStringLiteral("DBGridList"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("账套代号")});
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->verticalHeader()->setVisible(false);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 8);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(true);
    QPalette pal = m_list->palette();
    pal.setColor(QPalette::AlternateBase, AppStyle::alternateRowColor());
    m_list->setPalette(pal);
    m_list->setMinimumSize(240, 220);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &TPubSeleFundDBForm::onOK);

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
        // The name must hold more than the prefix and be at most 64 characters. The code must pass
        // IsValidAccSetCode and not already be in the catalogue read above.
        if (!db.startsWith(kPrefix) || db.size() <= kPrefix.size() || db.size() > 64)
            continue;
        const QString code = db.mid(kPrefix.size());
        if (IsValidAccSetCode(code) && !listed.contains(code))
            codes << code;
    }
    // Codes are listed in sorted order, and the first is preselected, so "确定" works without a
    // click.
    codes.sort();
    m_list->setRowCount(int(codes.size()));
    for (int i = 0; i < codes.size(); ++i)
        m_list->setItem(i, 0, new QTableWidgetItem(codes[i]));
    if (!codes.isEmpty())
        m_list->selectRow(0);
}

QStringList TPubSeleFundDBForm::codes() const
{
    QStringList out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out << m_list->item(i, 0)->text();
    return out;
}

// Selects the first row showing exactly this code; false when it is not offered.
bool TPubSeleFundDBForm::selectCode(const QString& code)
{
    for (int i = 0; i < m_list->rowCount(); ++i) {
        if (m_list->item(i, 0)->text() == code) {
            m_list->selectRow(i);
            return true;
        }
    }
    return false;
}

// Runs both from "确定" and from a double click. With no current row it does nothing, and the dialog
// stays open.
void TPubSeleFundDBForm::onOK()
{
    const int current = m_list->currentRow();
    if (current < 0 || current >= m_list->rowCount())
        return;
    const QString code = m_list->item(current, 0)->text();
    AccSetRow row;
    if (FindAccListRow(code, &row)) {
        // Only a row in the recycle bin can be found here.
        SetAccListDelFlag(row.key, 0);
        accept();
        return;
    }
    // Cached options are dropped before connecting, so the name read below comes from the chosen
    // database.
    ForgetAccountSetOptions();
    QString name;
    bool read = false;
    if (LinkData().ConnectAccountSet(AccountSetDBName(code), true)) {
        TAppOptions options(LinkData().UserDB().connectionName());
        name = options.GetStr(QStringLiteral("AccSetName"));
        read = options.isOpen();
    }
    // A database whose options cannot be read, lacking an AccSetName, or whose row cannot be
    // inserted is refused; the dialog stays open for another choice.
    if (!read || name.isEmpty() || !InsertAccListRow(code, name)) {
        ShowInfo(QStringLiteral("您选择的账套不是本系统有效的账套。"));
        return;
    }
    accept();
}
