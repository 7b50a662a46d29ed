#pragma once
// The print-template designer: a top-level window of the program that edits one
// ".grf" work file on the report engine's layout model. The page is shown at
// scale with its bands; boxes are placed from the tool bar or dragged in from
// the field list, moved and resized with the mouse or the arrow keys, aligned
// and deleted; the property panel edits the chosen box, grid column, band and
// the page. Every edit is one step of the undo stack: a step keeps the layout
// before and after (the template's own file text), so undo and redo restore
// exactly what was there. Saving writes the work file and tells whoever opened
// the designer (the bill window loads the file back into its template).
#include <QMainWindow>

#include <functional>
#include <memory>

#include "DesignerSource.h"

class QAction;
class QActionGroup;
class QUndoStack;
class QTreeWidget;
class DesignCanvas;
class DesignerProperties;

namespace rpt {
class Report;
class ReportSection;
class ReportControl;
class GridColumn;
enum class ControlType;
} // namespace rpt

// One band of the page as the designer shows it.
struct DesignBand {
    QString label;
    rpt::ReportSection* section = nullptr; // null: the detail grid
};

// A box: its band and its place in the band's section.
struct BoxRef {
    int band = -1;
    int control = -1;
    bool operator==(const BoxRef&) const = default;
};

struct DesignSelection {
    QList<BoxRef> boxes; // the first one is the current box
    int band = -1; // the current band (of the boxes, or a band caption clicked)
    int column = -1; // a detail-grid column
    bool operator==(const DesignSelection&) const = default;
};

class TemplateDesigner : public QMainWindow {
    Q_OBJECT
public:
    explicit TemplateDesigner(QWidget* parent = nullptr);
    ~TemplateDesigner() override;

    // Opens a work file; a missing or damaged file is told and answers false.
    // A damaged template is told by its name (the source's) with the way back,
    // 恢复打印样式; so is one holding a size outside the limits the panel keeps.
    bool openFile(const QString& path);
    QString fileName() const { return m_file; }
    // What the user calls the template: the source's name, else the file's.
    QString templateName() const;
    // The first size of `report` outside the designer's limits, told as the
    // user reads it; empty when every size is within them.
    static QString SizeProblem(const rpt::Report& report);
    void setSource(DesignerSource source);
    // Runs after every successful save.
    void setSavedCallback(std::function<void()> saved) { m_savedCallback = std::move(saved); }

    bool save();
    // Previews the layout as it stands, with the source's data.
    void preview();
    bool isModified() const;

    rpt::Report& report() { return *m_report; }
    QUndoStack* undoStack() const { return m_undo; }
    DesignCanvas* canvas() const { return m_canvas; }
    DesignerProperties* properties() const { return m_props; }
    QTreeWidget* fieldList() const { return m_fieldList; }
    QAction* action(const QString& objectName) const;

    // The bands, top to bottom.
    const QList<DesignBand>& bands() const { return m_bands; }
    rpt::ReportControl* box(const BoxRef& ref) const;
    rpt::GridColumn* selectedColumn() const;
    rpt::ReportSection* selectedSection() const;
    int gridBand() const;

    const DesignSelection& selection() const { return m_selection; }
    void select(const DesignSelection& selection);
    QList<rpt::ReportControl*> selectedBoxes() const;

    // The tool chosen for the next click on a band (null: none; the pointer).
    rpt::ControlType* pendingTool() const { return m_tool.get(); }
    void clearTool();

    // Edits: `change` alters the layout; when it changed anything, one undo
    // step named `what` is recorded.
    void edit(const QString& what, const std::function<void()>& change);
    // The layout was already altered (a mouse drag); `before` is its file text
    // from before.
    void commit(const QString& what, const QByteArray& before, const DesignSelection& selectionBefore);

    // Places a new box of `type` in `band` at `posCm` (left, top within the band);
    // field and summary boxes take `name` as their field, parameter boxes as
    // their parameter.
    BoxRef addBox(rpt::ControlType type, int band, QPointF posCm, const QString& name = QString());
    void addColumn(const QString& field);
    void deleteSelection();
    void moveSelection(double dxCm, double dyCm);
    void resizeSelection(double dwCm, double dhCm);
    // The alignment commands: the selected boxes take the current box's edge or size.
    enum class AlignEdge { Left, Right, Top, Bottom, SameWidth, SameHeight };
    void alignSelection(AlignEdge edge);

    // The field list: the template's own fields and the source's.
    QList<rpt::RecordField> fields() const;
    QStringList parameters() const;
    QString currentFieldName() const; // the field chosen in the list
    QString currentParameterName() const;

    double snapStep() const; // 0 when snapping is off
    double snap(double cm) const;
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

signals:
    void saved();
    void layoutChanged(); // after every edit, undo and redo
    void selectionChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class SnapshotCommand;
    void buildActions();
    void buildFieldList();
    void rebuildBands();
    void restore(const QByteArray& data, const DesignSelection& selection);
    void updateTitle();
    QString uniqueName(const QString& prefix) const;

    std::unique_ptr<rpt::Report> m_report;
    QString m_file;
    DesignerSource m_source;
    std::function<void()> m_savedCallback;
    QList<DesignBand> m_bands;
    DesignSelection m_selection;
    std::unique_ptr<rpt::ControlType> m_tool;
    QUndoStack* m_undo = nullptr;
    DesignCanvas* m_canvas = nullptr;
    DesignerProperties* m_props = nullptr;
    QTreeWidget* m_fieldList = nullptr;
    QActionGroup* m_tools = nullptr;
    QAction* m_snapAction = nullptr;
    double m_zoom = 1.0;
};
