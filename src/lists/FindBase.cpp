/*
 * A modal picker over a read-only data set of KeyID, Code and Name rows shown in a sortable grid.
 * Typing in the search box searches from the current row. F3 or the find button searches from the
 * next row. Both wrap round and report in the status line how the match was found. PickFromList
 * opens the statement, places the cursor on the current key, fills the search box without
 * searching, runs the dialog and turns its result into a key, kUnchanged or kSetNull. "新增(&N)"
 * adds a row through the table's edit window and reopens the set on it.
 */
#include "FindBase.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "AppStyle.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "MWFundPub.h"
#include "MWStdFun.h"

namespace {
const QString kInitialStatus = QStringLiteral("查找原则：先按内容查找，找不到再按汉字拼音首字母查找。");
}

TFindBaseForm::TFindBaseForm(QWidget* parent)
    : QDialog(parent)
    , m_list(new DataSet(this))
{
    setObjectName(QStringLiteral("FindBaseForm"));
    setWindowTitle(QStringLiteral("从清单选择"));
    setFont(AppStyle::programFont());
    m_list->setObjectName(QStringLiteral("qryList"));
    m_list->setConnectionName(QStringLiteral("UserDB"));
    m_list->setReadOnly(true);
    m_list->setLogChanges(false);

    m_panelFind = new QFrame(this);
    m_panelFind->setObjectName(QStringLiteral("PanelFind"));
    m_editFind = new QLineEdit(m_panelFind);
    m_editFind->setObjectName(QStringLiteral("EditFind"));
    m_actionFindNext = new QAction(QStringLiteral("查找(F3)"), this);
    m_actionFindNext->setObjectName(QStringLiteral("ActionFindNext"));
    m_actionFindNext->setShortcut(QKeySequence(Qt::Key_F3));
    m_actionFindNext->setShortcutContext(Qt::WindowShortcut);
    addAction(m_actionFindNext);
    m_btnFind = new QPushButton(QStringLiteral("查找下一个(F3)"), m_panelFind);
    m_btnFind->setObjectName(QStringLiteral("btnFind"));
    m_btnFind->setAutoDefault(false);
    auto* findRow = new QHBoxLayout(m_panelFind);
    findRow->setContentsMargins(0, 0, 0, 0);
    findRow->addWidget(m_editFind, 1);
    findRow->addWidget(m_btnFind);

    m_grid = new DBGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridList"));
    m_grid->setDataSet(m_list);
    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);
    // A title click sorts the rows: names by pinyin, codes in code order.
    m_grid->addColumn(QStringLiteral("Code"), QStringLiteral("编号"), 100, true);
    m_grid->addColumn(QStringLiteral("Name"), QStringLiteral("名称"), 220, true);
    m_grid->setAutoSort(true);

    auto makeButton = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_btnNew = makeButton("btnNew", QStringLiteral("新增(&N)"));
    m_btnSetNull = makeButton("btnSetNull", QStringLiteral("置空(&K)"));
    m_btnOk = makeButton("btnOk", QStringLiteral("选择(&O)"));
    m_btnOk->setDefault(true);
    m_btnCancel = makeButton("btnCancel", QStringLiteral("取消(&C)"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnNew);
    buttons->addStretch(1);
    buttons->addWidget(m_btnSetNull);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);

    m_status = new QLabel(kInitialStatus, this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setAutoFillBackground(true);
    QPalette pal = m_status->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1)); // the information colour
    m_status->setPalette(pal);
    m_status->setFrameShape(QFrame::StyledPanel);
    // The status line is kept at least as wide as the opening hint, so the hint is not cut off.
    m_status->setMinimumWidth(m_status->fontMetrics().horizontalAdvance(kInitialStatus) + 12);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panelFind);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    resize(420, 460);

    connect(m_editFind, &QLineEdit::textChanged, this, [this] {
        // Only while shown: text set before exec does not search, and each change searches from
        // the current row, whose key SearchFrom stops on.
        if (isVisible())
            SearchFrom(currentKey());
    });
    connect(m_actionFindNext, &QAction::triggered, this, &TFindBaseForm::FindNext);
    connect(m_btnFind, &QPushButton::clicked, this, &TFindBaseForm::FindNext);
    connect(m_btnNew, &QPushButton::clicked, this, &TFindBaseForm::AddRecord);
    connect(m_btnSetNull, &QPushButton::clicked, this, [this] { done(kAbortResult); });
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &DBGrid::rowDoubleClicked, this, [this](int) { accept(); });
}

TFindBaseForm::~TFindBaseForm() = default;

QString TFindBaseForm::statusText() const
{
    return m_status->text();
}

void TFindBaseForm::setStatus(const QString& text)
{
    m_status->setText(text);
}

int TFindBaseForm::currentKey() const
{
    Field* key = m_list->field(QStringLiteral("KeyID"));
    // 0 when the set is empty or has no KeyID field.
    return key && !m_list->isEmpty() ? int(key->asInt()) : 0;
}

void TFindBaseForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_editFind->setFocus();
    // The search box gets the focus with its text selected, so the first key typed replaces the
    // pre-filled code or name.
    m_editFind->selectAll();
}

bool TFindBaseForm::matchesText(int row, const QString& s) const
{
    // Contents first: the code (when searched), then the name.
    if (m_searchCodes && m_list->field(QStringLiteral("Code"))->asStringAt(row).toUpper().contains(s)) {
        const_cast<TFindBaseForm*>(this)->setStatus(QStringLiteral("按编号内容查找成功。"));
        return true;
    }
    if (m_list->field(QStringLiteral("Name"))->asStringAt(row).toUpper().contains(s)) {
        const_cast<TFindBaseForm*>(this)->setStatus(QStringLiteral("按名称内容查找成功。"));
        return true;
    }
    return false;
}

bool TFindBaseForm::matchesInitials(int row, const QString& s) const
{
    // MatchPinyinInitials gets the search text and the cell; codes are tried only when code search
    // is on.
    if ((m_searchCodes && MatchPinyinInitials(s, m_list->field(QStringLiteral("Code"))->asStringAt(row)))
        || MatchPinyinInitials(s, m_list->field(QStringLiteral("Name"))->asStringAt(row))) {
        const_cast<TFindBaseForm*>(this)->setStatus(QStringLiteral("按汉字拼音首字母查找成功。"));
        return true;
    }
    return false;
}

void TFindBaseForm::SearchFrom(int startKey)
{
    const int count = m_list->recordCount();
    const QString s = m_editFind->text().toUpper();
    // An empty text is contained in everything; it finds nothing worth moving to.
    if (count <= 1 || s.isEmpty())
        return;
    Field* key = m_list->field(QStringLiteral("KeyID"));
    int row = qMax(0, m_list->row());
    // Each row is tried by contents, then by initials, before the search moves
    // on, so the first row matching either way wins.
    for (;;) {
        if (matchesText(row, s) || matchesInitials(row, s))
            break;
        row = (row + 1) % count;
        // The start key's row is checked only after the step, so it is never tried twice. With 5
        // rows and a start on row 3, rows 3, 4, 0, 1 and 2 are tried, then row 3 ends the search
        // with "未找到匹配的记录。" and the cursor stays on it.
        if (key->valueAt(row).toInt() == startKey) {
            setStatus(QStringLiteral("未找到匹配的记录。"));
            break;
        }
    }
    // Whatever ended the loop, the cursor moves once, to the row found or to the start key's row
    // when nothing matched.
    m_list->disableControls();
    m_list->setRow(row);
    m_list->enableControls();
}

void TFindBaseForm::FindNext()
{
    const int count = m_list->recordCount();
    if (count < 2)
        return;
    const int startKey = currentKey();
    m_list->disableControls();
    // The search first steps past the current row so its own match is not found again. startKey is
    // taken before the step, so a full round without a match ends back on the row the user was on.
    m_list->setRow((m_list->row() + 1) % count);
    m_list->enableControls();
    SearchFrom(startKey);
}

void TFindBaseForm::reloadAt(int key)
{
    // The set is opened again so the added row shows; when the key is not in it, the cursor goes
    // to the first row.
    m_list->open();
    if (!m_list->locate(QStringLiteral("KeyID"), key))
        m_list->first();
}

void TFindBaseForm::AddRecord()
{
    const int oldKey = currentKey();
    int newKey = 0;
    const int result = EditListRecord(m_list->tableName(), m_list, newKey);
    // A cancelled edit window returns to the row that was current before.
    reloadAt(result == QDialog::Accepted ? newKey : oldKey);
}

int TFindBaseForm::PickFromList(const QString& statement, int currentKey, bool searchCodes, QString& name)
{
    m_searchCodes = searchCodes;
    m_list->open(statement);
    // A key not in the result puts the cursor on the first row.
    if (!m_list->locate(QStringLiteral("KeyID"), currentKey))
        m_list->first();
    Field* nameField = m_list->field(QStringLiteral("Name"));
    // The parameter currentKey hides the member function, hence this->currentKey(); name starts
    // filled only when the row found really has the current key.
    const bool onCurrent = !m_list->isEmpty() && this->currentKey() == currentKey;
    name = onCurrent && nameField ? nameField->asString() : QString();
    {
        // Showing the current value is no search.
        const QSignalBlocker block(m_editFind);
        if (searchCodes) {
            Field* code = m_list->field(QStringLiteral("Code"));
            m_editFind->setText(onCurrent && code ? code->asString() : QString());
        } else {
            // Without code search the Code column is hidden and the box shows the name instead.
            if (DBGridColumn* c = m_grid->findColumn(QStringLiteral("Code")))
                c->setVisible(false);
            m_editFind->setText(name);
        }
    }
    const int result = exec();
    if (result == kAbortResult) {
        name.clear();
        return kSetNull;
    }
    // Cancel or closing the window keeps the value; name then still holds the starting name.
    if (result != QDialog::Accepted)
        return kUnchanged;
    if (m_list->isEmpty()) {
        name.clear();
        return kUnchanged;
    }
    name = nameField ? nameField->asString() : QString();
    const int chosen = this->currentKey();
    // Choosing the row that was already current is reported as kUnchanged, with name filled.
    return chosen == currentKey ? kUnchanged : chosen;
}
