#pragma once
// The designer's property panel: the chosen box (text, field, parameter, total,
// format, place and size, alignment, font, colours, frame, line width), the
// chosen grid column (title, field, width, format, alignment; add, remove and
// move columns), the chosen band's height and the page (paper, size,
// orientation, margins). Every change is one undo step of the designer.
#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TemplateDesigner;

// The sizes a template may hold, in centimetres: what the panel takes when
// typed and what a template file may carry when the designer reads it.
struct LengthLimit {
    const char* caption;
    double min, max;
};
namespace DesignerLimits {
inline constexpr LengthLimit PaperWidth {"纸宽", 1, 200};
inline constexpr LengthLimit PaperHeight {"纸高", 1, 500};
inline constexpr LengthLimit Margin {"页边距", 0, 20};
inline constexpr LengthLimit BoxLeft {"部件的左边位置", -50, 200};
inline constexpr LengthLimit BoxTop {"部件的上边位置", -50, 200};
inline constexpr LengthLimit BoxWidth {"部件的宽度", 0.1, 200};
inline constexpr LengthLimit BoxHeight {"部件的高度", 0.1, 200};
// A line runs from its corner either way: its width and height may be negative.
inline constexpr LengthLimit LineWidth {"线条的宽度", -200, 200};
inline constexpr LengthLimit LineHeight {"线条的高度", -200, 200};
inline constexpr LengthLimit ColumnWidth {"列宽", 0.1, 100};
inline constexpr LengthLimit RowHeight {"行高", 0.2, 10};
inline constexpr LengthLimit BandHeight {"区域高度", 0, 100};
// "纸宽必须在1至200厘米之间。"
QString OutOfRangeText(const LengthLimit& limit);
} // namespace DesignerLimits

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
    // A length box: takes any number typed; a number outside `limit` is
    // refused with a message and the box shows the stored value again.
    QDoubleSpinBox* lengthEdit(const QString& objectName, const LengthLimit& limit);
    // Runs `apply` with a value of `spin` within its limit (a line's box its own).
    void onLength(QDoubleSpinBox* spin, std::function<void(double)> apply);
    LengthLimit limitOf(QDoubleSpinBox* spin) const;
    QComboBox* alignCombo(const QString& objectName);
    QComboBox* formatCombo(const QString& objectName);
    void chooseFont();
    void chooseColor(bool back);
    void chooseBorderColor();

    TemplateDesigner* m_d;
    bool m_loading = false;
    QHash<QDoubleSpinBox*, LengthLimit> m_limits;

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
