/*
 * Shows a DataSet in a QTableView through a DataSetModel, and keeps the grid's current row and the
 * set's row following each other. currentChanged moves the set, and syncToDataSet moves the grid
 * when the set's row changes or the model resets; m_syncing stops each move from echoing back.
 * Cells are edited in DBGridDelegate's line editors. DBGrid's commitData and closeEditor overrides
 * pass each typed text through editorTextTaken, so a text the field refuses is not written and its
 * editor stays open with its cell current. An optional DBGridFooter is laid over the bottom of the
 * viewport, and updateGeometries and scrollTo keep the last rows reachable above it.
 */
#include "DBGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include "AppStyle.h"
#include "DBControls.h"
#include "MWStdFun.h"

namespace {
// Serves both as the caption of the button painted in the current row and as the glyph of the
// editor's trailing action, so the two look alike.
const QString kEllipsis = QStringLiteral("…");
// Name of the dynamic property each cell editor carries with its column index, so editorTextTaken
// and escapeHandled can find the column from the editor widget alone.
const char* const kEditorColumn = "tarnGridColumn";

// Draws the ellipsis centred on a transparent 16×16 pixmap in the editor's font, for the line
// edit's trailing action.
QIcon ellipsisIcon(const QFont& font)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setFont(font);
    p.drawText(pm.rect(), Qt::AlignCenter, kEllipsis);
    return QIcon(pm);
}
} // namespace

// The footer row: drawn over the bottom of the viewport, one cell per column,
// following horizontal scrolling and column widths.
class DBGridFooter : public QWidget {
public:
    explicit DBGridFooter(DBGrid* grid)
        : QWidget(grid)
        , m_grid(grid)
    {
        setAutoFillBackground(false);
    }

protected:
    // Each cell's x and width come from the header, so the footer follows horizontal scrolling,
    // resizing and moved sections without keeping a layout of its own.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppStyle::totalRowColor());
        const QColor line = palette().color(QPalette::Mid);
        p.setPen(line);
        p.drawLine(0, 0, width() - 1, 0);
        const QHeaderView* header = m_grid->horizontalHeader();
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            if (m_grid->isColumnHidden(c))
                continue;
            const QRect cell(header->sectionViewportPosition(c), 0, header->sectionSize(c), height());
            // Cells wholly left or right of the footer are skipped; partly visible ones are still
            // drawn and clipped.
            if (cell.right() < 0 || cell.left() > width())
                continue;
            p.setPen(line);
            p.drawLine(cell.right(), 0, cell.right(), height());
            const QString text = m_grid->footerText(c);
            if (text.isEmpty())
                continue;
            const DBGridColumn* col = m_grid->column(c);
            // Alignment rule: an explicit footer alignment wins. Otherwise a Text footer takes the
            // column's alignment, or left when that is unset, and any other footer kind is
            // right-aligned.
            Qt::Alignment a = Qt::AlignRight;
            if (col->footerAlignment())
                a = col->footerAlignment();
            else if (col->footerKind() == FooterKind::Text)
                a = col->alignment() ? col->alignment() : Qt::AlignLeft;
            QFont f = font();
            f.setBold(col->footerBold());
            p.setFont(f);
            p.setPen(palette().color(QPalette::Text));
            // The text is kept 3 px from the left edge and 4 px from the right edge, clear of the
            // separator line, and is elided to that width.
            const QRect textRect = cell.adjusted(3, 0, -4, 0);
            p.drawText(textRect, int((a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                QFontMetrics(f).elidedText(text, Qt::ElideRight, textRect.width()));
        }
    }

private:
    DBGrid* m_grid;
};

// Cell painting and editing: the "…" button of the current row, tick clicks,
// line editors that refuse what the field cannot take.
class DBGridDelegate : public QStyledItemDelegate {
public:
    explicit DBGridDelegate(DBGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const DBGridColumn* c = m_grid->column(index.column());
        // The button is drawn only in the grid's current row, in any column that has an ellipsis.
        if (!c || !c->hasEllipsis() || index.row() != m_grid->currentIndex().row())
            return;
        QStyleOptionButton button;
        button.rect = m_grid->ellipsisRect(index);
        button.text = kEllipsis;
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = option.palette;
        m_grid->style()->drawControl(QStyle::CE_PushButton, &button, painter, m_grid);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Each editor records its column, refuses characters the field can never take, and limits
        // string fields to their size; a size of 0 leaves the length unlimited.
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setProperty(kEditorColumn, index.column());
        const DBGridColumn* c = m_grid->column(index.column());
        const Field* f = c ? c->field() : nullptr;
        if (f) {
            editor->setValidator(NewEntryValidator(f, editor));
            if (f->type() == FieldType::String && f->size() > 0)
                editor->setMaxLength(f->size());
            editor->setAlignment(f->alignment());
        }
        if (c && c->hasEllipsis()) {
            auto* act = editor->addAction(ellipsisIcon(editor->font()), QLineEdit::TrailingPosition);
            const int column = index.column();
            // Both signals reach DBGrid's commitData and closeEditor overrides, so a refused text
            // is not written and its editor stays open; the ellipsis signal is still emitted.
            QObject::connect(act, &QAction::triggered, editor, [this, editor, column] {
                // What was typed goes in first, so the handler sees it and nothing overwrites its choice.
                auto* self = const_cast<DBGridDelegate*>(this);
                emit self->commitData(editor);
                emit self->closeEditor(editor);
                m_grid->pressEllipsis(column);
            });
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* le = qobject_cast<QLineEdit*>(editor)) {
            le->setText(index.data(Qt::EditRole).toString());
            // Selecting all means the first key typed replaces the old value instead of being
            // added to it.
            le->selectAll();
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The text is only checked earlier, in DBGrid::commitData, which calls this only when
        // editorTextTaken accepts it.
        if (auto* le = qobject_cast<QLineEdit*>(editor))
            model->setData(index, le->text(), Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

    bool editorEvent(
        QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            // A left-button release on a tick cell or on the ellipsis button is consumed, so it
            // neither starts editing nor reaches the base handling.
            if (me->button() == Qt::LeftButton && m_grid->cellClicked(index, me->position().toPoint()))
                return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // While Escape's question is open its dialog takes the focus: that is
        // not the user leaving the cell, so nothing is committed or closed yet.
        if (event->type() == QEvent::FocusOut && m_grid->askingAbout(object))
            return false;
        // If escapeHandled returns true, the Escape is consumed; if it returns false, the base
        // filter's Escape reverts and closes the editor.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && m_grid->escapeHandled(qobject_cast<QWidget*>(object)))
            return true;
        // With enter-as-Tab, Enter in an open editor commits and asks to edit the next item. Both
        // signals pass through DBGrid's overrides, so a refused text keeps the editor where it is.
        if (event->type() == QEvent::KeyPress && m_grid->enterAsTab()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* editor = qobject_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    DBGrid* m_grid;
};

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new DataSetModel(this))
    , m_footer(new DBGridFooter(this))
{
    setModel(m_model);
    setItemDelegate(new DBGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing on a cell open its editor at once; with setEditorData selecting
    // all, the typed key replaces the value.
    setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(true);
    setAlternateRowColor(AppStyle::alternateRowColor());
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The footer stays hidden until setFooterVisible places it in updateGeometries.
    m_footer->hide();

    connect(m_model, &DataSetModel::columnsChanged, this, &DBGrid::applyColumnLayout);
    // A reset can change both columns and rows, so the layout, the current row and the footer are
    // all refreshed.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnLayout();
        syncToDataSet();
        updateFooter();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DBGrid::updateFooter);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DBGrid::updateFooter);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DBGrid::updateFooter);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &DBGrid::onSectionResized);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DBGrid::onSectionClicked);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &DBGrid::updateFooter);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowDoubleClicked(index.row());
    });
}

DBGrid::~DBGrid() = default;

void DBGrid::setDataSet(DataSet* ds)
{
    // Drops every connection from the old set to this grid, so its row changes stop moving the
    // grid.
    if (DataSet* old = m_model->dataSet())
        disconnect(old, nullptr, this, nullptr);
    m_model->setDataSet(ds);
    if (ds)
        connect(ds, &DataSet::currentRowChanged, this, &DBGrid::syncToDataSet);
    // The sort column and direction belonged to the old set, so the indicator is cleared and the
    // next header click starts ascending.
    m_sortColumn = -1;
    horizontalHeader()->setSortIndicatorShown(false);
    applyColumnLayout();
    syncToDataSet();
}

DataSet* DBGrid::dataSet() const
{
    return m_model->dataSet();
}

DBGridColumn* DBGrid::addColumn(const QString& fieldName, const QString& title, int width, bool titleButton)
{
    DBGridColumn* c = m_model->addColumn(fieldName, title, width);
    // Only columns with a title button react in onSectionClicked: they sort and emit titleClicked.
    c->setTitleButton(titleButton);
    return c;
}

DBGridColumn* DBGrid::currentColumn() const
{
    return column(currentIndex().column());
}

void DBGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
}

void DBGrid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DBGrid::setFooterVisible(bool visible)
{
    m_footerVisible = visible;
    updateGeometries();
    updateFooter();
}

void DBGrid::setAlternateRowColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::AlternateBase, color);
    setPalette(pal);
}

void DBGrid::setAutoFitColumns(bool on)
{
    // Stretch shares the width among the columns. Interactive lets the user drag them, and
    // onSectionResized clamps each drag.
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void DBGrid::setCellStyle(std::function<void(int, const DBGridColumn&, GridCellStyle&)> hook)
{
    m_model->cellStyle = std::move(hook);
    // The hook is kept on the model; repainting makes cells already shown use it.
    viewport()->update();
}

QRect DBGrid::ellipsisRect(const QModelIndex& index) const
{
    const QRect r = visualRect(index);
    // The button takes at most 18 px, or half the cell if that is less. Example: a cell spanning x
    // 0–99 gives w = 18 and a button from x 82, 17 px wide, inset 1 px top and bottom.
    const int w = std::min(18, r.width() / 2);
    return QRect(r.right() - w + 1, r.top() + 1, w - 1, r.height() - 2);
}

bool DBGrid::cellClicked(const QModelIndex& index, const QPoint& pos)
{
    const DBGridColumn* c = column(index.column());
    if (!c)
        return false;
    // A tick column toggles on a click anywhere in the cell, on any row.
    if (c->isTick()) {
        m_model->toggleTick(index.row(), index.column());
        return true;
    }
    // The button is only there on the row that was current before the click.
    if (c->hasEllipsis() && index.row() == m_pressedCurrentRow && ellipsisRect(index).contains(pos)) {
        pressEllipsis(index.column());
        return true;
    }
    return false;
}

void DBGrid::pressEllipsis(int col)
{
    if (DBGridColumn* c = column(col))
        emit ellipsisClicked(c);
}

bool DBGrid::editorTextTaken(QWidget* editor)
{
    auto* le = qobject_cast<QLineEdit*>(editor);
    const DBGridColumn* c = le ? column(editor->property(kEditorColumn).toInt()) : nullptr;
    Field* f = c ? c->field() : nullptr;
    // No line editor, no field or an unchanged text counts as taken, so nothing is checked or
    // shown.
    if (!f || le->text() == f->editText())
        return true;
    // The field's own check runs first; the window's m_entryCheck hook is asked only when the
    // field finds no problem.
    QString problem = f->entryError(le->text(), c->title());
    if (problem.isEmpty() && m_entryCheck)
        problem = m_entryCheck(*f, le->text(), c->title());
    if (problem.isEmpty())
        return true;
    if (m_refusedEditor != editor) {
        // Leaving a cell reaches the grid several ways (focus, commit, a new
        // current cell): one message for the user's one attempt.
        m_refusedEditor = editor;
        ShowWarning(problem);
        // The next event-loop turn clears the marker, so a later attempt with the same editor
        // warns again.
        QTimer::singleShot(0, this, [this] { m_refusedEditor = nullptr; });
    }
    return false;
}

bool DBGrid::escapeHandled(QWidget* editor)
{
    auto* le = qobject_cast<QLineEdit*>(editor);
    const DBGridColumn* c = le ? column(editor->property(kEditorColumn).toInt()) : nullptr;
    const Field* f = c ? c->field() : nullptr;
    // Returning false leaves Escape to the delegate's default revert, since nothing typed would be
    // lost.
    if (!f || le->text() == f->editText())
        return false; // nothing typed is lost
    const QPointer<QLineEdit> alive(le);
    // Marks the editor so the delegate's filter ignores the focus-out that the modal question
    // causes.
    m_askingEditor = editor;
    const MsgButton answer = AskYesNoCancel(QStringLiteral("当前记录数据已修改，是否保存？"));
    m_askingEditor = nullptr;
    // The QPointer shows whether the editor was deleted while the modal dialog ran its event loop.
    if (!alive)
        return true; // the cell went away meanwhile (the set was reloaded)
    switch (answer) {
    case MsgButton::Yes:
        // As leaving the cell: the text goes in, or the editor stays with the reason.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    // No: false lets the delegate's default Escape drop the typed text and close the editor.
    case MsgButton::No:
        return false;
    default:
        // Cancel: keep editing, with the focus back in the editor the dialog took it from.
        editor->setFocus(Qt::OtherFocusReason);
        return true;
    }
}

void DBGrid::commitData(QWidget* editor)
{
    if (editorTextTaken(editor))
        QTableView::commitData(editor);
}

void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // RevertModelCache is Escape's drop, which is always allowed. Any other hint with a refused
    // text keeps the editor and sets m_editorKept for currentChanged.
    if (hint != QAbstractItemDelegate::RevertModelCache && !editorTextTaken(editor)) {
        m_editorKept = true;
        editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    m_editorKept = false;
    QTableView::currentChanged(current, previous); // commits an open editor first
    if (m_editorKept) {
        // Its text was refused: the editor stays open, so its cell stays current.
        m_editorKept = false;
        // Moving the current index back triggers currentChanged again; m_syncing keeps that nested
        // call from moving the data set.
        if (!m_syncing && previous.isValid()) {
            m_syncing = true;
            selectionModel()->setCurrentIndex(previous,
                QItemSelectionModel::ClearAndSelect
                    | (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
            m_syncing = false;
        }
        return;
    }
    if (previous.row() != current.row())
        viewport()->update(); // the "…" button follows the current row
    DataSet* ds = dataSet();
    // The set is moved only for a real change of row made in the grid, not for one that
    // syncToDataSet makes to follow the set.
    if (m_syncing || !ds || !current.isValid() || current.row() == ds->row())
        return;
    // If the set will not move, the queued sync puts the grid back on the set's row once the
    // current selection change has finished.
    if (!ds->setRow(current.row()))
        QMetaObject::invokeMethod(this, &DBGrid::syncToDataSet, Qt::QueuedConnection);
}

void DBGrid::syncToDataSet()
{
    DataSet* ds = dataSet();
    if (!ds || m_syncing)
        return;
    const int row = ds->row();
    const QModelIndex cur = currentIndex();
    // A set row with no grid row, such as -1 on an empty set, only repaints and leaves the current
    // index alone.
    if (row < 0 || row >= m_model->rowCount()) {
        viewport()->update();
        return;
    }
    if (cur.isValid() && cur.row() == row)
        return;
    // The current column is kept. If there is none, or it is hidden, the first visible column is
    // used: with columns 0 and 1 hidden that is 2. If every column is hidden, nothing is selected.
    int col = cur.isValid() ? cur.column() : -1;
    if (col < 0 || isColumnHidden(col)) {
        col = 0;
        while (col < m_model->columnCount() && isColumnHidden(col))
            ++col;
    }
    if (col >= m_model->columnCount())
        return;
    m_syncing = true;
    const QModelIndex target = m_model->index(row, col);
    selectionModel()->setCurrentIndex(target,
        QItemSelectionModel::ClearAndSelect
            | (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    scrollTo(target);
    m_syncing = false;
}

void DBGrid::applyColumnLayout()
{
    // The guard stops onSectionResized from clamping or storing these widths while they are
    // applied.
    m_applyingLayout = true;
    for (int i = 0; i < m_model->columnCountDefined(); ++i) {
        const DBGridColumn* c = m_model->column(i);
        setColumnHidden(i, !c->isVisible());
        int w = c->width();
        // Columns whose width is 0 or less keep the header's width.
        if (w > 0) {
            // Designed widths assumed a narrower font: never clip a title.
            const int titleWidth = horizontalHeader()->fontMetrics().horizontalAdvance(c->title()) + 12;
            // The title floor applies only when the maximum can hold it. Example: width 60 with a
            // 92 px title and maximum 90 skips the floor and stays 60; with no maximum it becomes
            // 92.
            if (c->maxWidth() <= 0 || c->maxWidth() >= titleWidth)
                w = std::max(w, titleWidth);
            if (c->minWidth() > 0)
                w = std::max(w, c->minWidth());
            if (c->maxWidth() > 0)
                w = std::min(w, c->maxWidth());
            horizontalHeader()->resizeSection(i, w);
        }
    }
    m_applyingLayout = false;
    updateFooter();
}

void DBGrid::onSectionResized(int index, int, int newSize)
{
    if (m_applyingLayout)
        return;
    DBGridColumn* c = column(index);
    if (c && newSize > 0) {
        // The user's drag is clamped to the column's min and max. Re-sizing under the guard keeps
        // this handler from running on its own correction.
        int w = newSize;
        if (c->minWidth() > 0)
            w = std::max(w, c->minWidth());
        if (c->maxWidth() > 0)
            w = std::min(w, c->maxWidth());
        if (w != newSize) {
            m_applyingLayout = true;
            horizontalHeader()->resizeSection(index, w);
            m_applyingLayout = false;
        }
        // Remember the user's width so a reload keeps it; no layout pass needed.
        c->m_width = w;
    }
    updateFooter();
}

void DBGrid::onSectionClicked(int index)
{
    DBGridColumn* c = column(index);
    if (!c || !c->titleButton())
        return;
    if (m_autoSort && dataSet()) {
        // Clicking the sorted column flips its direction; clicking another column starts
        // ascending. The set sorts by the field name, followed by " DESC" when descending.
        m_sortDescending = (m_sortColumn == index) ? !m_sortDescending : false;
        m_sortColumn = index;
        dataSet()->setIndexFieldNames(c->fieldName() + (m_sortDescending ? QStringLiteral(" DESC") : QString()));
        horizontalHeader()->setSortIndicatorShown(true);
        horizontalHeader()->setSortIndicator(index, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    // titleClicked is emitted even when autoSort is off or there is no data set.
    emit titleClicked(c);
}

int DBGrid::footerHeight() const
{
    return fontMetrics().height() + 8;
}

void DBGrid::updateFooter()
{
    if (m_footerVisible)
        m_footer->update();
}

// The footer overlaps the last footerHeight() pixels of the viewport; the scroll range is then
// widened so the last row can scroll up above it.
void DBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    if (!m_footerVisible) {
        m_footer->hide();
        return;
    }
    const int fh = footerHeight();
    const QRect vg = viewport()->geometry();
    m_footer->setGeometry(vg.left(), vg.bottom() - fh + 1, vg.width(), fh);
    m_footer->show();
    m_footer->raise();
    // The footer covers the bottom of the viewport: allow scrolling the last
    // rows above it.
    const int avail = vg.height() - fh;
    const int rows = m_model->rowCount();
    if (rows == 0 || avail <= 0 || verticalHeader()->length() <= avail)
        return;
    QScrollBar* sb = verticalScrollBar();
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
        // Counts how many whole rows fit above the footer, counting up from the bottom. Example:
        // 50 rows of 20 px with 180 px free gives fit 9 and a range of 0–41.
        int used = 0, fit = 0;
        for (int r = rows - 1; r >= 0; --r) {
            const int h = rowHeight(r);
            if (used + h > avail)
                break;
            used += h;
            ++fit;
        }
        sb->setRange(0, std::max(0, rows - std::max(fit, 1)));
    } else {
        // In per-pixel mode the range is the header's length minus the space above the footer.
        sb->setRange(0, verticalHeader()->length() - avail);
    }
}

void DBGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!m_footerVisible || !index.isValid())
        return;
    // A row under the footer is not visible yet.
    QScrollBar* sb = verticalScrollBar();
    const int limit = viewport()->height() - footerHeight();
    // Steps down until the row's bottom is above the footer, or the scroll bar reaches its end.
    while (visualRect(index).bottom() > limit && sb->value() < sb->maximum())
        sb->setValue(sb->value() + std::max(1, sb->singleStep()));
}

void DBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Footer cells follow horizontal scrolling, so only a horizontal scroll needs a repaint.
    if (dx != 0)
        updateFooter();
}

void DBGrid::mousePressEvent(QMouseEvent* event)
{
    // Recorded before the base class moves the current index, so cellClicked can tell whether the
    // ellipsis was visible when pressed.
    m_pressedCurrentRow = currentIndex().row();
    QTableView::mousePressEvent(event);
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    // With enter-as-Tab and no editor open, Enter moves to the next cell. With an editor open, the
    // delegate's filter handles Enter.
    if (m_enterAsTab && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && state() != QAbstractItemView::EditingState) {
        const QModelIndex next = moveCursor(QAbstractItemView::MoveNext, Qt::NoModifier);
        if (next.isValid())
            setCurrentIndex(next);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
