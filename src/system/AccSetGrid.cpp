/*
 * A grid of account sets that reads its rows from the catalogue, the recycled or the live list as
 * fixed at construction, and keeps them in m_rows in step with the table, so grid row i always
 * shows m_rows[i]. reload() rebuilds both together, after which a row is chosen by key (selectKey)
 * or by code (reloadSelectCode). current() and neighbourKey() read m_rows through the current row,
 * so they hold only after a reload.
 */
#include "AccSetGrid.h"

#include <QHeaderView>

#include "AppStyle.h"

TAccSetGrid::TAccSetGrid(bool recycled, QWidget* parent)
    : QTableWidget(0, 2, parent)
    , m_recycled(recycled)
{
    setHorizontalHeaderLabels({QStringLiteral("账套代号"), QStringLiteral("账套名称")});
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    QPalette pal = palette();
    pal.setColor(QPalette::AlternateBase, AppStyle::alternateRowColor());
    setPalette(pal);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(0, 110);
    setTabKeyNavigation(false);
}

void TAccSetGrid::reload(int selectKey)
{
    m_rows = ReadAccList(m_recycled);
    setRowCount(0);
    // Dropping to zero rows first clears every old item; the fresh rows are then filled from
    // m_rows.
    setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        setItem(i, 0, new QTableWidgetItem(m_rows[i].code));
        setItem(i, 1, new QTableWidgetItem(m_rows[i].name));
    }
    // selectKey treats 0 as no key, so reload() with no argument lands on the first row; an empty
    // catalogue leaves nothing selected.
    if (!this->selectKey(selectKey) && !m_rows.isEmpty())
        selectRow(0);
}

void TAccSetGrid::reloadSelectCode(const QString& code)
{
    // reload() has already selected the first row, and that choice stays when no row has the code.
    reload();
    for (const AccSetRow& r : m_rows) {
        if (r.code == code) {
            selectKey(r.key);
            break;
        }
    }
}

bool TAccSetGrid::hasCurrent() const
{
    // currentRow() is -1 with no selection, which this check turns into false.
    return currentRow() >= 0 && currentRow() < m_rows.size();
}

AccSetRow TAccSetGrid::current() const
{
    return hasCurrent() ? m_rows[currentRow()] : AccSetRow();
}

bool TAccSetGrid::selectKey(int key)
{
    if (key == 0)
        return false;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].key == key) {
            selectRow(i);
            return true;
        }
    }
    return false;
}

int TAccSetGrid::neighbourKey() const
{
    const int row = currentRow();
    if (row < 0)
        return 0;
    if (row + 1 < m_rows.size())
        return m_rows[row + 1].key;
    // With rows A, B, C and C current, B's key comes back; a lone row gives 0.
    return row > 0 ? m_rows[row - 1].key : 0;
}
