#pragma once
// The data grid: a QTableView over a DataSet whose columns are chosen and titled
// by code. It follows the set's current row and moves it, edits cells through
// the fields (the row is posted when the grid leaves it), draws read-only
// columns in the read-only colour, shows "√" in tick columns (a click toggles
// them), an optional footer row with sums or fixed texts, and "…" buttons in
// the current cell of ellipsis columns. Titles marked as buttons report clicks
// so windows can sort; with auto-sort the grid sorts the set itself.
//
// A cell editor refuses characters its field can never take; a text the field
// still cannot store keeps the editor open on its cell, and the grid tells the
// user why (naming the column) instead of dropping it. Escape in a cell whose
// text was changed asks, as an edit window does, before the text is dropped.
#include <QPointer>
#include <QTableView>

#include "DataSetModel.h"

class DBGridFooter;

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSet(DataSet* ds);
    DataSet* dataSet() const;
    DataSetModel* gridModel() const { return m_model; }

    // Columns in display order. A title is centred; width in pixels (0 = default).
    DBGridColumn* addColumn(const QString& fieldName, const QString& title, int width = 0, bool titleButton = false);
    DBGridColumn* column(int index) const { return m_model->column(index); }
    int columnCount() const { return m_model->columnCountDefined(); }
    DBGridColumn* findColumn(const QString& fieldName) const { return m_model->findColumn(fieldName); }
    int columnIndex(const QString& fieldName) const { return m_model->columnIndex(fieldName); }
    DBGridColumn* currentColumn() const;
    bool isEditingCell() const { return state() == QAbstractItemView::EditingState; }
    void removeColumn(int index) { m_model->removeColumn(index); }
    void clearColumns() { m_model->clearColumns(); }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_model->isReadOnly(); }
    void setRowSelect(bool on);
    void setFooterVisible(bool visible);
    bool isFooterVisible() const { return m_footerVisible; }
    QString footerText(int column) const { return m_model->footerText(column); }
    void setAlternateRowColor(const QColor& color);
    void setAutoSort(bool on) { m_autoSort = on; }
    bool autoSort() const { return m_autoSort; }
    void setEnterAsTab(bool on) { m_enterAsTab = on; }
    bool enterAsTab() const { return m_enterAsTab; }
    // Columns share the width of the grid.
    void setAutoFitColumns(bool on);
    void setCellStyle(std::function<void(int row, const DBGridColumn& column, GridCellStyle& style)> hook);
    // A window's own check of a cell's text beyond what its field's type takes
    // (a bill's amount against the range of its total): why the text cannot be
    // taken, naming `caption`, else empty. The editor then stays with the reason.
    using EntryCheck = std::function<QString(Field& field, const QString& text, const QString& caption)>;
    void setEntryCheck(EntryCheck check) { m_entryCheck = std::move(check); }
    // Escape in `editor`: when its text was changed the user is asked whether
    // to keep it. True when the grid dealt with the key (the text was taken or
    // the editing goes on); false lets the editor close without its text.
    bool escapeHandled(QWidget* editor);
    bool askingAbout(const QObject* editor) const { return m_askingEditor && m_askingEditor == editor; }

    // The rectangle of the "…" button of a cell, in viewport coordinates.
    QRect ellipsisRect(const QModelIndex& index) const;
    // What a click on a cell does beyond selecting it: toggles a tick, presses "…".
    bool cellClicked(const QModelIndex& index, const QPoint& viewportPos);
    void pressEllipsis(int column);
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void titleClicked(DBGridColumn* column);
    void ellipsisClicked(DBGridColumn* column);
    void rowDoubleClicked(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void syncToDataSet();
    void applyColumnLayout();
    void onSectionResized(int index, int oldSize, int newSize);
    void onSectionClicked(int index);
    void updateFooter();
    int footerHeight() const;
    // Whether the field can store the editor's text; tells the user why not
    // (once for one attempt to leave, however many ways Qt reports it).
    bool editorTextTaken(QWidget* editor);

    DataSetModel* m_model;
    DBGridFooter* m_footer;
    bool m_footerVisible = false;
    bool m_syncing = false;
    bool m_applyingLayout = false;
    bool m_inGeometry = false;
    bool m_autoSort = false;
    bool m_enterAsTab = false;
    int m_pressedCurrentRow = -1; // the current row when the mouse went down
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    QPointer<QWidget> m_refusedEditor; // its text was refused in this attempt to leave
    QPointer<QWidget> m_askingEditor; // Escape's question about its text is open
    EntryCheck m_entryCheck;
    bool m_editorKept = false; // an editor stayed open instead of closing
};
