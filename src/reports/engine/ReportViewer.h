#pragma once
// The report on screen: the report header (titles, company, filter line) above
// a grid of the generated rows (group headers, records, totals) and the report
// footer below. Columns can be dragged and resized; the arrangement goes back
// into the report's detail grid, so printing and exporting follow the screen.
// Model/view throughout: a report of many thousand rows costs one model.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <vector>

namespace rpt {

class Report;
class GridColumn;
class ReportTableModel;
class TitleHeaderView;
class SectionPane;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReport(Report* report);
    Report* report() const { return m_report; }

    // Stop before the report's layout is rebuilt; start generates the report
    // (reading its data source) and shows it.
    void stop();
    bool start();
    bool isRunning() const { return m_running; }

    bool showHeader() const { return m_showHeader; }
    void setShowHeader(bool show);
    // Space around the report, in pixels (8 on every side by default).
    void setGaps(int left, int top, int right, int bottom);

    // Writes the user's column order and widths into the report's detail grid.
    void commitArrangement();

    QTableView* tableView() const { return m_view; }
    QHeaderView* titleHeader() const;
    // The width that shows every column whole: the columns, the frame, the
    // vertical scroll bar and the gaps.
    int columnsWidthHint() const;

signals:
    // A double click on a record's cell; the report's current record is that
    // record when this is emitted.
    void contentCellDoubleClicked(int record, const QString& columnName);

private:
    void onDoubleClicked(const QModelIndex& index);
    void applyGeometry();
    // The width a column's texts need (the first rows and totals), in pixels.
    int contentWidth(int column) const;
    // The width a column is shown at unless the user changes it.
    int shownWidth(int column) const;
    void updatePanes();

    Report* m_report = nullptr;
    ReportTableModel* m_model = nullptr;
    TitleHeaderView* m_header = nullptr;
    QTableView* m_view = nullptr;
    SectionPane* m_headerPane = nullptr;
    SectionPane* m_footerPane = nullptr;
    bool m_showHeader = true;
    bool m_running = false;
    QList<int> m_shownWidths; // by column: the layout's width or wider for the contents
};

// --- parts of the viewer, public for tests -----------------------------------

class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles { RowKindRole = Qt::UserRole + 1, RecordRole };
    explicit ReportTableModel(QObject* parent = nullptr)
        : QAbstractTableModel(parent)
    {
    }
    void reset(Report* report); // null: empty
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    GridColumn* column(int logical) const { return m_columns.value(logical); }
    Report* report() const { return m_report; }
    // The generated row shown on a model row (hidden group bands are skipped).
    int bandIndex(int row) const { return m_rows[size_t(row)]; }

private:
    Report* m_report = nullptr;
    QList<GridColumn*> m_columns;
    std::vector<int> m_rows;
};

class TitleHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit TitleHeaderView(QWidget* parent = nullptr);
    void setReport(Report* report, ReportTableModel* model);
    // Keeps the columns of each title group side by side after a move.
    void keepGroupsTogether(int movedLogical);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    Report* m_report = nullptr;
    ReportTableModel* m_model = nullptr;
    bool m_adjusting = false;
};

} // namespace rpt
