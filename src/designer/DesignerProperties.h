#pragma once
// The designer's property panel: the chosen box (text, field, parameter, total,
// format, place and size, alignment, font, colours, frame, line width), the
// chosen grid column (title, field, width, format, alignment; add, remove and
// move columns), the chosen band's height and the page (paper, size,
// orientation, margins). Every change is one undo step of the designer.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TemplateDesigner;

class DesignerProperties : public QWidget {
    Q_OBJECT
public:
    explicit DesignerProperties(TemplateDesigner* designer);

    // Shows the values of the current selection.
    void refresh();

    QGroupBox* boxGroup() const { return m_boxGroup; }
    QGroupBox* columnGroup() const { return m_columnGroup; }
    QGroupBox* bandGroup() const { return m_bandGroup; }

private:
    void buildBox();
    void buildColumn();
    void buildBand();
    void buildPage();
    QDoubleSpinBox* lengthEdit(const QString& objectName, double min = 0, double max = 200);
    QComboBox* alignCombo(const QString& objectName);
    QComboBox* formatCombo(const QString& objectName);
    void chooseFont();
    void chooseColor(bool back);
    void chooseBorderColor();

    TemplateDesigner* m_d;
    bool m_loading = false;

    QGroupBox* m_boxGroup = nullptr;
    QLineEdit* m_boxType = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_text = nullptr;
    QComboBox* m_field = nullptr;
    QComboBox* m_parameter = nullptr;
    QComboBox* m_summary = nullptr;
    QComboBox* m_format = nullptr;
    QDoubleSpinBox *m_left = nullptr, *m_top = nullptr, *m_width = nullptr, *m_height = nullptr;
    QComboBox* m_align = nullptr;
    QCheckBox* m_wordWrap = nullptr;
    QCheckBox* m_center = nullptr;
    QCheckBox* m_visible = nullptr;
    QPushButton* m_font = nullptr;
    QPushButton* m_foreColor = nullptr;
    QPushButton* m_backColor = nullptr;
    QPushButton* m_clearBack = nullptr;
    QCheckBox *m_borderLeft = nullptr, *m_borderTop = nullptr, *m_borderRight = nullptr, *m_borderBottom = nullptr;
    QDoubleSpinBox* m_borderWidth = nullptr;
    QPushButton* m_borderColor = nullptr;
    QDoubleSpinBox* m_lineWidth = nullptr;

    QGroupBox* m_columnGroup = nullptr;
    QLineEdit* m_colTitle = nullptr;
    QComboBox* m_colField = nullptr;
    QDoubleSpinBox* m_colWidth = nullptr;
    QComboBox* m_colFormat = nullptr;
    QComboBox* m_colAlign = nullptr;
    QDoubleSpinBox *m_titleRowHeight = nullptr, *m_contentRowHeight = nullptr;

    QGroupBox* m_bandGroup = nullptr;
    QDoubleSpinBox* m_bandHeight = nullptr;

    QComboBox* m_paper = nullptr;
    QDoubleSpinBox *m_paperWidth = nullptr, *m_paperHeight = nullptr;
    QCheckBox* m_landscape = nullptr;
    QDoubleSpinBox *m_marginLeft = nullptr, *m_marginTop = nullptr, *m_marginRight = nullptr, *m_marginBottom = nullptr;
};
