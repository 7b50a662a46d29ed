// The print-template designer driven as a bookkeeper drives it: tools, mouse,
// arrow keys, the property panel, undo and redo, saving and closing; the file
// it saves loads in the report engine and prints the boxes where they were put.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>

#include <functional>
#include <gtest/gtest.h>

#include "BillPrintDefaults.h"
#include "DesignCanvas.h"
#include "DesignerProperties.h"
#include "DesignerSource.h"
#include "PrintSeam.h"
#include "QtPrinting.h"
#include "Report.h"
#include "ReportPages.h"
#include "TemplateDesigner.h"
#include "TestHome.h"

using namespace rpt;

namespace {

// Returns the file text of the default template whose typeName is BillRInvoForm_Trad, or an empty
// array when there is none; most tests below start from it.
QByteArray IncomeTemplate()
{
    for (const DefaultBillTemplate& t : DefaultBillTemplates()) {
        if (t.typeName == QLatin1String("BillRInvoForm_Trad"))
            return t.file;
    }
    return {};
}

// A missing or unreadable file reads as empty, so a later comparison with the saved bytes fails
// instead of the helper stopping the test.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate lets a shorter template replace a longer one completely; the ASSERT returns only from
// this helper, and the calling test goes on.
void WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Clicks the tool-bar button of an action, as the mouse does.
void ClickAction(TemplateDesigner& d, const QString& objectName)
{
    // Looks the action up by object name, finds the tool bar that shows it and clicks that widget,
    // so the click travels the mouse's path; an action shown on no tool bar fails the test.
    QAction* a = d.action(objectName);
    ASSERT_NE(a, nullptr) << objectName.toStdString();
    for (QToolBar* bar : d.findChildren<QToolBar*>()) {
        if (QWidget* w = bar->widgetForAction(a)) {
            QTest::mouseClick(w, Qt::LeftButton);
            return;
        }
    }
    FAIL() << "no button for " << objectName.toStdString();
}

// On its box: a check box as wide as its panel takes clicks only there.
void ClickCheckBox(QCheckBox* box)
{
    ASSERT_NE(box, nullptr);
    // x = 6 puts the click on the indicator at the far left, vertically centred.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Index of the designer band showing section s, matched by pointer; -1 when no band shows it.
int BandOf(const TemplateDesigner& d, const ReportSection* s)
{
    for (int i = 0; i < d.bands().size(); ++i) {
        if (d.bands()[i].section == s)
            return i;
    }
    return -1;
}

class Designer : public ::testing::Test {
protected:
    // Every test starts from a fresh copy of the income template in its own test home, so a save
    // in one test cannot reach another.
    void SetUp() override
    {
        m_file = m_home.path() + QStringLiteral("/VexaFundGRTemp7.grf");
        WriteAll(m_file, IncomeTemplate());
        open();
    }
    void open()
    {
        // A new designer is built over m_file each time; the callback counts saves in
        // m_savedCalls, and waiting for exposure lets the mouse and key events below reach
        // laid-out widgets.
        m_d = std::make_unique<TemplateDesigner>();
        ASSERT_TRUE(m_d->openFile(m_file));
        m_d->setSavedCallback([this] { ++m_savedCalls; });
        m_d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_d.get()));
    }
    DesignCanvas* canvas() { return m_d->canvas(); }
    // Chooses an entry of the field list with the mouse.
    void chooseInList(const QString& name)
    {
        QTreeWidget* list = m_d->fieldList();
        // MatchRecursive searches nested entries too; the first exact match is scrolled into view
        // so its rectangle is on screen before the click, and the test stops if the click did not
        // make it current.
        const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        ASSERT_EQ(list->currentItem(), found.first());
    }
    // Places a box with a tool at `posCm` in the first report header.
    BoxRef place(const QString& tool, QPointF posCm)
    {
        // The band is found from the first report header, the tool clicked on its tool bar, then
        // the canvas clicked at posCm inside that band. The BoxRef returned takes the section's
        // last control, so it holds only if the new box is appended at the end.
        const int band = BandOf(*m_d, m_d->report().reportHeader(0));
        ClickAction(*m_d, tool);
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, canvas()->pointInBand(band, posCm));
        const ReportSection* s = m_d->report().reportHeader(0);
        return {band, s->controlCount() - 1};
    }
    QString firstTextField() const
    {
        // First String field in the designer's field order; empty when there is none.
        for (const RecordField& f : m_d->fields()) {
            if (f.type == FieldType::String)
                return f.name;
        }
        return {};
    }

    // Test home holding the template file; its prompt records every message and answers them with
    // queued answers.
    TestHome m_home;
    QString m_file;
    std::unique_ptr<TemplateDesigner> m_d;
    // Counts calls of the saved callback set in open().
    int m_savedCalls = 0;
};

// Checks the bands of the loaded template, then the canvas size: its width is the paper's pixel
// width plus 48 within 2 pixels, and zooming in scales all of it by 1.25 within 3.
TEST_F(Designer, ShowsThePageWithItsBands)
{
    const Report& r = m_d->report();
    ASSERT_NE(r.detailGrid(), nullptr);
    ASSERT_GT(r.reportHeaderCount(), 0);
    QStringList labels;
    for (const DesignBand& b : m_d->bands())
        labels.append(b.label);
    EXPECT_TRUE(labels.contains(QStringLiteral("明细网格（标题行、内容行）"))) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("报表头 1")));
    EXPECT_EQ(m_d->objectName(), QStringLiteral("TemplateDesigner"));
    // A picture of the window to be looked at.
    if (qEnvironmentVariableIsSet("TARN_SHOT_DIR")) {
        // A picture is saved only when the environment variable is set; the window is sized and
        // events processed first so the grab shows a laid-out window.
        m_d->resize(1280, 800);
        QCoreApplication::processEvents();
        m_d->grab().save(qEnvironmentVariable("TARN_SHOT_DIR") + "/TemplateDesigner.png");
    }
    // At scale: the canvas is as wide as the paper (24.1 cm) at the zoom, plus its grey border.
    const int paper = int(cmToPixels(r.page().paperSizeCm().width()));
    EXPECT_NEAR(canvas()->width(), paper + 48, 2);
    m_d->action(QStringLiteral("ZoomIn"))->trigger();
    EXPECT_DOUBLE_EQ(m_d->zoom(), 1.25);
    EXPECT_NEAR(canvas()->width(), (paper + 48) * 1.25, 3);
}

// The scenario of a bookkeeper fitting a voucher to a pre-printed form.
TEST_F(Designer, PlaceMoveFontUndoRedoSave)
{
    // A field is chosen in the list first, so the field tool makes a box bound to it.
    const QString field = firstTextField();
    ASSERT_FALSE(field.isEmpty());
    chooseInList(field);
    const BoxRef ref = place(QStringLiteral("ToolField"), {2.0, 0.3});
    ReportControl* box = m_d->box(ref);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type(), ControlType::FieldBox);
    EXPECT_EQ(box->dataField, field);
    EXPECT_DOUBLE_EQ(box->left, 2.0);
    EXPECT_DOUBLE_EQ(box->top, 0.3);
    EXPECT_EQ(m_d->selection().boxes, QList<BoxRef> {ref});
    EXPECT_FALSE(m_d->action(QStringLiteral("ToolField"))->isChecked()); // one box per tool click

    // Dragged one centimetre right and half a centimetre down, onto the grid.
    const QPoint from = canvas()->boxRect(ref).center();
    // The target point lies one and half a centimetre off in rounded pixels; the exact 3.0 and 0.8
    // expected depend on the grid taking up that rounding.
    const QPoint to = from + QPoint(qRound(cmToPixels(1.0)), qRound(cmToPixels(0.5)));
    QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
    // A short move with the button held comes before the jump to the target, then the release
    // lands on the target.
    QTest::mouseMove(canvas(), from + QPoint(5, 2));
    QTest::mouseMove(canvas(), to);
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, to);
    box = m_d->box(ref);
    EXPECT_DOUBLE_EQ(box->left, 3.0);
    EXPECT_DOUBLE_EQ(box->top, 0.8);

    QFont chosen = defaultFont(12);
    chosen.setBold(true);
    PromptAnswer font;
    font.accepted = true;
    font.font = chosen;
    // The font answer is queued before the button is clicked, so the font request the click raises
    // is answered at once with bold 12 point.
    m_home.prompt().answer(font);
    QTest::mouseClick(m_d->properties()->findChild<QPushButton*>(QStringLiteral("BoxFont")), Qt::LeftButton);
    box = m_d->box(ref);
    ASSERT_TRUE(box->font.has_value());
    EXPECT_TRUE(box->font->bold());
    EXPECT_EQ(m_home.prompt().requests().last().kind, PromptKind::Font);

    // Font and move are separate undo steps: the first undo takes only the font, the second only
    // the move, and two redos replay both in order.
    ClickAction(*m_d, QStringLiteral("ActionUndo"));
    box = m_d->box(ref);
    EXPECT_FALSE(box->font.has_value());
    EXPECT_DOUBLE_EQ(box->left, 3.0); // only the font went
    ClickAction(*m_d, QStringLiteral("ActionUndo"));
    EXPECT_DOUBLE_EQ(m_d->box(ref)->left, 2.0);
    ClickAction(*m_d, QStringLiteral("ActionRedo"));
    ClickAction(*m_d, QStringLiteral("ActionRedo"));
    box = m_d->box(ref);
    EXPECT_DOUBLE_EQ(box->left, 3.0);
    ASSERT_TRUE(box->font.has_value());
    EXPECT_EQ(box->font->pointSizeF(), 12);
    EXPECT_TRUE(m_d->isModified());

    // Saving calls the saved callback once and clears the modified state; the file is then read by
    // a fresh Report, not by the designer.
    ClickAction(*m_d, QStringLiteral("ActionSave"));
    EXPECT_EQ(m_savedCalls, 1);
    EXPECT_FALSE(m_d->isModified());

    // The engine prints the box where it was put: in the first report header,
    // under the page header, 3 cm and 0.8 cm from the section's corner.
    Report printed;
    ASSERT_TRUE(printed.loadFromFile(m_file)) << m_home.prompt().lastText().toStdString();
    // The box is looked up in the printed report by the same index it had in the designer.
    const ReportControl* saved = printed.reportHeader(0)->control(ref.control);
    EXPECT_EQ(saved->dataField, field);
    ASSERT_TRUE(saved->font.has_value());
    EXPECT_TRUE(saved->font->bold());
    // One record with a known text lets the field print, so its drawn rectangle can be found among
    // page 0's texts.
    const int row = printed.recordset().appendRow();
    printed.recordset().setValue(row, printed.recordset().fieldIndex(field), QStringLiteral("甲乙丙丁"));
    // The header section starts under the top margin and the page header when there is one; with a
    // 1 cm margin and a 1.5 cm page header the box top is 1 + 1.5 + 0.8 = 3.3 cm.
    const double top = printed.page().topMargin + (printed.pageHeader() ? printed.pageHeader()->height : 0) + 0.8;
    // The field may print in the grid as well; one of its texts is the box.
    QList<QRectF> places;
    for (const ReportPages::DrawnText& t : printed.paginate()->pageTexts(0)) {
        if (t.text == QStringLiteral("甲乙丙丁"))
            places.append(t.rect);
    }
    const QRectF expected(printed.page().leftMargin + 3.0, top, saved->width, saved->height);
    // Left, top and width are compared within 1e-6 cm; the height is not compared.
    EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&expected](const QRectF& r) {
        return std::abs(r.left() - expected.left()) < 1e-6 && std::abs(r.top() - expected.top()) < 1e-6
            && std::abs(r.width() - expected.width()) < 1e-6;
    })) << places.size();
}

// One key press and the change it should make to the box's left, top, width and height, in
// centimetres.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double dLeft, dTop, dWidth, dHeight;
};

// Reuses the Designer fixture, so each key case starts from a freshly opened template.
class DesignerKeys : public Designer, public ::testing::WithParamInterface<KeyCase> { };

TEST_P(DesignerKeys, MoveAndResizeByOneGridStep)
{
    const KeyCase& k = GetParam();
    const BoxRef ref = place(QStringLiteral("ToolStatic"), {5.0, 0.2});
    // The box is copied rather than pointed at, so the values from before the key press survive
    // the edit.
    const ReportControl before = *m_d->box(ref);
    // The canvas takes focus so the key event reaches its key handling.
    canvas()->setFocus();
    QTest::keyClick(canvas(), k.key, k.modifiers);
    const ReportControl* after = m_d->box(ref);
    EXPECT_NEAR(after->left, before.left + k.dLeft, 1e-9);
    EXPECT_NEAR(after->top, before.top + k.dTop, 1e-9);
    EXPECT_NEAR(after->width, before.width + k.dWidth, 1e-9);
    EXPECT_NEAR(after->height, before.height + k.dHeight, 1e-9);
    // One undo restores position and size together, so each key press is a single undo step.
    m_d->undoStack()->undo();
    EXPECT_NEAR(m_d->box(ref)->left, before.left, 1e-9);
    EXPECT_NEAR(m_d->box(ref)->width, before.width, 1e-9);
}

// Plain arrows move by 0.1 cm, Shift+Right widens and Shift+Down heightens by 0.1 cm; the name
// field names each instance.
INSTANTIATE_TEST_SUITE_P(Keys, DesignerKeys,
    ::testing::Values(KeyCase {"Right", Qt::Key_Right, {}, 0.1, 0, 0, 0},
        KeyCase {"Left", Qt::Key_Left, {}, -0.1, 0, 0, 0}, KeyCase {"Down", Qt::Key_Down, {}, 0, 0.1, 0, 0},
        KeyCase {"Up", Qt::Key_Up, {}, 0, -0.1, 0, 0},
        KeyCase {"ShiftRight", Qt::Key_Right, Qt::ShiftModifier, 0, 0, 0.1, 0},
        KeyCase {"ShiftDown", Qt::Key_Down, Qt::ShiftModifier, 0, 0, 0, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Designer, DeleteKeyRemovesTheChosenBoxesAndUndoBringsThemBack)
{
    // count is taken before the two boxes are placed, so they sit at indexes count and count + 1.
    const ReportSection* s = m_d->report().reportHeader(0);
    const int count = s->controlCount();
    place(QStringLiteral("ToolLine"), {1.0, 0.5});
    place(QStringLiteral("ToolRectangle"), {6.0, 0.1});
    EXPECT_EQ(s->controlCount(), count + 2);
    EXPECT_EQ(s->control(count)->type(), ControlType::Line);
    EXPECT_EQ(s->control(count + 1)->type(), ControlType::Rectangle);
    // Ctrl+click adds the line to the chosen rectangle.
    QTest::mouseClick(canvas(), Qt::LeftButton, Qt::ControlModifier,
        canvas()->boxRect({BandOf(*m_d, s), count}).topLeft() + QPoint(20, 0));
    // Placing the rectangle chose it, and the Ctrl-click 20 pixels right of the line's top-left
    // corner adds the line, giving two chosen boxes.
    ASSERT_EQ(m_d->selection().boxes.size(), 2);
    // One Delete removes both chosen boxes and one undo brings both back, so the deletion is a
    // single step.
    QTest::keyClick(canvas(), Qt::Key_Delete);
    s = m_d->report().reportHeader(0);
    EXPECT_EQ(s->controlCount(), count);
    m_d->undoStack()->undo();
    s = m_d->report().reportHeader(0);
    EXPECT_EQ(s->controlCount(), count + 2);
}

// place leaves the new box chosen, so b's bottom-right handle is live; dragging it 1 cm right
// yields width 4.0, which means a new static box here starts 3.0 wide.
TEST_F(Designer, ResizeHandleAndAlignment)
{
    const BoxRef a = place(QStringLiteral("ToolStatic"), {1.0, 0.1});
    const BoxRef b = place(QStringLiteral("ToolStatic"), {6.0, 0.5});
    // The handle at the bottom-right corner of the current box.
    const QPoint corner = canvas()->boxRect(b).bottomRight();
    const QPoint to = corner + QPoint(qRound(cmToPixels(1.0)), 0);
    QTest::mousePress(canvas(), Qt::LeftButton, {}, corner);
    QTest::mouseMove(canvas(), to);
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, to);
    EXPECT_NEAR(m_d->box(b)->width, 4.0, 1e-9);
    // Choose a first, then b: b takes a's top and width.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, canvas()->boxRect(a).center());
    QTest::mouseClick(canvas(), Qt::LeftButton, Qt::ControlModifier, canvas()->boxRect(b).center());
    ClickAction(*m_d, QStringLiteral("AlignTop"));
    ClickAction(*m_d, QStringLiteral("SameWidth"));
    EXPECT_DOUBLE_EQ(m_d->box(b)->top, m_d->box(a)->top);
    EXPECT_DOUBLE_EQ(m_d->box(b)->width, m_d->box(a)->width);
}

// Each edit goes through the panel's own widget: the text by typing and Return, the border by a
// click on its check box, the colour through a queued prompt answer, the width by setValue; each
// one adds one undo step.
TEST_F(Designer, PropertyPanelEditsTheChosenBox)
{
    const BoxRef ref = place(QStringLiteral("ToolStatic"), {1.0, 0.1});
    auto* props = m_d->properties();
    auto* text = props->findChild<QLineEdit*>(QStringLiteral("BoxText"));
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("No. 0042"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(m_d->box(ref)->text, QStringLiteral("No. 0042"));
    ClickCheckBox(props->findChild<QCheckBox*>(QStringLiteral("BorderBottom")));
    EXPECT_TRUE(m_d->box(ref)->border.bottom);
    PromptAnswer red;
    red.accepted = true;
    red.color = Qt::red;
    m_home.prompt().answer(red);
    QTest::mouseClick(props->findChild<QPushButton*>(QStringLiteral("BoxForeColor")), Qt::LeftButton);
    EXPECT_EQ(m_d->box(ref)->foreColor, QColor(Qt::red));
    props->findChild<QDoubleSpinBox*>(QStringLiteral("BoxWidth"))->setValue(7.5);
    EXPECT_DOUBLE_EQ(m_d->box(ref)->width, 7.5);
    EXPECT_EQ(m_d->undoStack()->count(), 5); // placed, text, border, colour, width
}

// Types a number into a length box of the panel as the keyboard does.
void TypeLength(DesignerProperties* props, const char* box, const QString& text)
{
    // Types into the spin box's inner line edit and presses Return, so the text passes the spin
    // box's and the panel's checks as typed text; setValue would skip the typing.
    auto* spin = props->findChild<QDoubleSpinBox*>(QString::fromLatin1(box));
    ASSERT_NE(spin, nullptr) << box;
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    spin->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// A size typed beyond what the page or box can take is refused whole, with
// its range; the layout keeps what it had and no step is recorded. A line may
// run leftwards (negative width); a box may not.
TEST_F(Designer, TypedSizesOutsideTheirRangeAreRefusedWithTheirRange)
{
    const BoxRef box = place(QStringLiteral("ToolStatic"), {1.0, 0.1});
    auto* props = m_d->properties();
    // Rows run in order and build on one another: the accepted width of 150 stays for the rows
    // after it, and expected is read only when message is null.
    const struct {
        const char* spin;
        const char* typed;
        const char* message; // null: taken
        std::function<double()> stored;
        double expected; // when taken
    } cases[] = {
        {"PageWidth", "9999", "纸宽必须在1至200厘米之间。", [this] { return m_d->report().page().paperWidth; }, 0},
        {"PageHeight", "0.5", "纸高必须在1至500厘米之间。", [this] { return m_d->report().page().paperHeight; }, 0},
        {"PageWidth", "150", nullptr, [this] { return m_d->report().page().paperWidth; }, 150},
        {"MarginLeft", "25", "页边距必须在0至20厘米之间。", [this] { return m_d->report().page().leftMargin; }, 0},
        {"BoxWidth", "-3", "部件的宽度必须在0.1至200厘米之间。", [this, box] { return m_d->box(box)->width; }, 0},
        {"BoxHeight", "5000", "部件的高度必须在0.1至200厘米之间。", [this, box] { return m_d->box(box)->height; }, 0},
        {"BoxLeft", "-60", "部件的左边位置必须在-50至200厘米之间。", [this, box] { return m_d->box(box)->left; }, 0},
        {"BoxWidth", "6.5", nullptr, [this, box] { return m_d->box(box)->width; }, 6.5},
    };
    // Each row takes a fresh snapshot of the stored value, the value the spin box shows and the
    // undo count, and empties the prompt log, so each row is judged on its own.
    for (const auto& c : cases) {
        const double before = c.stored();
        const double shown = props->findChild<QDoubleSpinBox*>(QString::fromLatin1(c.spin))->value();
        const int steps = m_d->undoStack()->count();
        m_home.prompt().clear();
        TypeLength(props, c.spin, QString::fromLatin1(c.typed));
        // A refused row raises exactly that one message and changes neither the stored value, the
        // undo count nor the shown value; an accepted row raises no message.
        if (c.message) {
            EXPECT_EQ(m_home.prompt().texts(), QStringList {QString::fromUtf8(c.message)}) << c.spin << " " << c.typed;
            EXPECT_DOUBLE_EQ(c.stored(), before) << c.spin;
            EXPECT_EQ(m_d->undoStack()->count(), steps) << c.spin;
            // The box shows the size kept, not a cut version of what was typed.
            EXPECT_DOUBLE_EQ(props->findChild<QDoubleSpinBox*>(QString::fromLatin1(c.spin))->value(), shown) << c.spin;
        } else {
            EXPECT_TRUE(m_home.prompt().texts().isEmpty()) << c.spin << m_home.prompt().lastText().toStdString();
            EXPECT_DOUBLE_EQ(c.stored(), c.expected) << c.spin;
        }
    }
    // A line runs either way.
    const BoxRef line = place(QStringLiteral("ToolLine"), {2.0, 0.2});
    m_home.prompt().clear();
    // The line placed just above takes -3 with no message, but -300 is refused with the line's own
    // range of -200 to 200 and the width stays -3.
    TypeLength(props, "BoxWidth", QStringLiteral("-3"));
    EXPECT_TRUE(m_home.prompt().texts().isEmpty()) << m_home.prompt().lastText().toStdString();
    EXPECT_DOUBLE_EQ(m_d->box(line)->width, -3);
    TypeLength(props, "BoxWidth", QStringLiteral("-300"));
    EXPECT_EQ(m_home.prompt().texts(), QStringList {QStringLiteral("线条的宽度必须在-200至200厘米之间。")});
    EXPECT_DOUBLE_EQ(m_d->box(line)->width, -3);
}

TEST_F(Designer, GridColumnsAreEdited)
{
    // The detail grid needs at least two columns, so the first two can be swapped.
    DetailGrid* g = m_d->report().detailGrid();
    const int count = g->columnCount();
    ASSERT_GE(count, 2);
    const QString first = g->column(0)->name, second = g->column(1)->name;
    // Click into the first column's content row.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, canvas()->columnRect(0).center());
    ASSERT_EQ(m_d->selection().column, 0);
    auto* props = m_d->properties();
    props->findChild<QDoubleSpinBox*>(QStringLiteral("ColumnWidth"))->setValue(5.25);
    EXPECT_DOUBLE_EQ(m_d->report().detailGrid()->column(0)->width, 5.25);
    // Moving column 0 right swaps it with column 1 and the selection follows it to index 1, so the
    // Remove below deletes the original first column.
    QTest::mouseClick(props->findChild<QPushButton*>(QStringLiteral("ColumnRight")), Qt::LeftButton);
    g = m_d->report().detailGrid();
    EXPECT_EQ(g->column(0)->name, second);
    EXPECT_EQ(g->column(1)->name, first);
    EXPECT_EQ(m_d->selection().column, 1);
    QTest::mouseClick(props->findChild<QPushButton*>(QStringLiteral("ColumnRemove")), Qt::LeftButton);
    g = m_d->report().detailGrid();
    EXPECT_EQ(g->columnCount(), count - 1);
    EXPECT_EQ(g->findColumn(first), nullptr);
    chooseInList(firstTextField());
    // Adding appends a column bound to the field chosen in the list.
    QTest::mouseClick(props->findChild<QPushButton*>(QStringLiteral("ColumnAdd")), Qt::LeftButton);
    g = m_d->report().detailGrid();
    EXPECT_EQ(g->columnCount(), count);
    EXPECT_EQ(g->column(g->columnCount() - 1)->dataField, firstTextField());
    // A column's right edge dragged one centimetre further.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, canvas()->columnRect(0).center());
    const double width = g->column(0)->width;
    const QRect cell = canvas()->columnRect(0);
    // The right edge is found as the column's left plus its width in pixels; dragging it 1 cm
    // further gives width + 1.0 passed through snap().
    const QPoint edge(cell.left() + qRound(cmToPixels(width)), cell.center().y());
    const QPoint to = edge + QPoint(qRound(cmToPixels(1.0)), 0);
    QTest::mousePress(canvas(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(canvas(), to);
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, to);
    g = m_d->report().detailGrid();
    EXPECT_NEAR(g->column(0)->width, m_d->snap(width + 1.0), 1e-9);
    // The grid's rows grow, and the band with them.
    const int bandHeight = canvas()->bandArea(m_d->gridBand()).height();
    props->findChild<QDoubleSpinBox*>(QStringLiteral("ContentRowHeight"))->setValue(g->contentRowHeight + 1.0);
    EXPECT_NEAR(canvas()->bandArea(m_d->gridBand()).height(), bandHeight + cmToPixels(1.0), 2);
    // Six edits, six undos: the grid as it was.
    for (int i = 0; i < 6; ++i)
        m_d->undoStack()->undo();
    // The six steps are the width, the move right, the removal, the addition, the edge drag and
    // the row height; undoing them all puts the first column back at index 0 with its old width.
    g = m_d->report().detailGrid();
    EXPECT_EQ(g->column(0)->name, first);
    EXPECT_NE(g->column(0)->width, 5.25);
    EXPECT_EQ(g->columnCount(), count);
}

// Landscape, left margin and page height are each one undo step; setting the index back to 0
// undoes them all, and the designer then reports no changes, as just after opening.
TEST_F(Designer, PageSetup)
{
    auto* props = m_d->properties();
    ClickCheckBox(props->findChild<QCheckBox*>(QStringLiteral("PageLandscape")));
    EXPECT_TRUE(m_d->report().page().landscape);
    props->findChild<QDoubleSpinBox*>(QStringLiteral("MarginLeft"))->setValue(0.8);
    EXPECT_DOUBLE_EQ(m_d->report().page().leftMargin, 0.8);
    props->findChild<QDoubleSpinBox*>(QStringLiteral("PageHeight"))->setValue(9.3);
    // Typing a height switches the paper to a custom size.
    EXPECT_EQ(m_d->report().page().paper, QPageSize::Custom);
    EXPECT_DOUBLE_EQ(m_d->report().page().paperHeight, 9.3);
    m_d->undoStack()->setIndex(0);
    EXPECT_FALSE(m_d->report().page().landscape);
    EXPECT_FALSE(m_d->isModified());
}

// An answer to the save question, whether the window should then close, and whether the file
// should be saved.
struct CloseCase {
    const char* name;
    MsgButton answer;
    bool closes;
    bool saves;
};

// Runs the close scenario once per answer, each on a fresh copy of the template.
class DesignerClose : public Designer, public ::testing::WithParamInterface<CloseCase> { };

TEST_P(DesignerClose, UnsavedChangesAreAskedAbout)
{
    const CloseCase& c = GetParam();
    // The file bytes from before the edit are kept, so a save shows up as changed bytes.
    const QByteArray before = ReadAll(m_file);
    place(QStringLiteral("ToolStatic"), {1.0, 0.1});
    // The answer is queued before close(), so the save question is answered as soon as it is
    // asked.
    m_home.prompt().answerButton(c.answer);
    // Yes saves and closes, No closes without saving, Cancel keeps the window open and saves
    // nothing.
    EXPECT_EQ(m_d->close(), c.closes);
    EXPECT_EQ(m_home.prompt().lastText(), QStringLiteral("打印模板已修改，是否保存？"));
    EXPECT_EQ(m_home.prompt().requests().last().buttons,
        (QList<MsgButton> {MsgButton::Yes, MsgButton::No, MsgButton::Cancel}));
    EXPECT_EQ(m_savedCalls, c.saves ? 1 : 0);
    EXPECT_EQ(ReadAll(m_file) != before, c.saves);
}

// The answer's name names each instance.
INSTANTIATE_TEST_SUITE_P(Answers, DesignerClose,
    ::testing::Values(CloseCase {"Yes", MsgButton::Yes, true, true}, CloseCase {"No", MsgButton::No, true, false},
        CloseCase {"Cancel", MsgButton::Cancel, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With no edit since opening, close() succeeds and raises no prompt at all.
TEST_F(Designer, ClosingWithoutChangesAsksNothing)
{
    EXPECT_TRUE(m_d->close());
    EXPECT_EQ(m_home.prompt().count(), 0);
}

// A drop as the field list's drag delivers it: on a band a field or parameter
// box, on the grid a column.
TEST_F(Designer, DroppedItemsBecomeBoxesOrColumns)
{
    struct Case {
        const char* mime;
        bool onGrid;
        ControlType type; // of the new box
    };
    const QString field = firstTextField();
    // Three drops: a field and a parameter on the first report header, and a field on the detail
    // grid.
    const Case cases[] = {{"field:", false, ControlType::FieldBox}, {"parameter:", false, ControlType::ParameterBox},
        {"field:", true, ControlType::FieldBox}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mime) + (c.onGrid ? " grid" : " band"));
        // Field drops carry the first String field, parameter drops a fixed parameter name.
        const QString name = QString::fromLatin1(c.mime) == "field:" ? field : QStringLiteral("企业名称");
        QMimeData mime;
        // The payload is the kind prefix followed by the name in UTF-8, under the designer's own
        // MIME type.
        mime.setData(QStringLiteral("application/x-tarn-designer-item"), c.mime + name.toUtf8());
        const int band = c.onGrid ? m_d->gridBand() : BandOf(*m_d, m_d->report().reportHeader(0));
        // Every drop is aimed 8 cm across and 0.2 cm down inside the chosen band.
        const QPoint at = canvas()->pointInBand(band, {8.0, 0.2});
        // The column count is taken before the drop to tell whether exactly one column was added.
        const int columns = m_d->report().detailGrid()->columnCount();
        // A drag-enter comes first, as in a real drag, then the drop at the same point; both are
        // sent straight to the canvas.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(canvas(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(canvas(), &drop);
        if (c.onGrid) {
            const DetailGrid* g = m_d->report().detailGrid();
            ASSERT_EQ(g->columnCount(), columns + 1);
            EXPECT_EQ(g->column(g->columnCount() - 1)->dataField, field);
            // A grid drop adds a column and no box, so the box checks below are skipped for it.
            continue;
        }
        const ReportSection* s = m_d->report().reportHeader(0);
        // The dropped box is the header's last control and keeps the drop's left of 8.0 cm.
        const ReportControl* box = s->control(s->controlCount() - 1);
        EXPECT_EQ(box->type(), c.type);
        EXPECT_EQ(c.type == ControlType::FieldBox ? box->dataField : box->parameterName, name);
        EXPECT_DOUBLE_EQ(box->left, 8.0);
    }
}

// The source a bill window hands over: fields of its print query beyond the
// template's, and the data the preview shows.
TEST_F(Designer, PreviewUsesTheEditsAndTheSourcesData)
{
    // The capturing print service records each print job, which the test reads back from jobs.
    CapturingPrintService printing;
    int filled = 0;
    DesignerSource source;
    // The source adds a String field the template does not have; fill is what the preview calls to
    // get its data.
    source.fields = {{QStringLiteral("BankAccount"), FieldType::String, QString()}};
    source.fill = [&filled](Report& r) {
        ++filled;
        const int row = r.recordset().appendRow();
        const int f = r.recordset().fieldIndex(QStringLiteral("BankAccount"));
        EXPECT_GE(f, 0); // the new box's field came into the template
        if (f >= 0)
            r.recordset().setValue(row, f, QStringLiteral("6222 0000 1111"));
        return true;
    };
    // The source is set before the list is used, so BankAccount is there to be chosen.
    m_d->setSource(source);
    chooseInList(QStringLiteral("BankAccount"));
    place(QStringLiteral("ToolField"), {1.0, 0.1});
    ClickAction(*m_d, QStringLiteral("ActionPreview"));
    // Preview calls fill once and hands the print service one job, marked as a preview, of one
    // page.
    EXPECT_EQ(filled, 1);
    ASSERT_EQ(printing.jobs.size(), 1);
    EXPECT_TRUE(printing.jobs[0].preview);
    EXPECT_EQ(printing.jobs[0].pageCount, 1);
}

// The program's designer is the one a bill window's template goes to.
TEST(DesignerLaunch, RegisteredLauncherOpensAWindowAndReportsSaves)
{
    // Registering puts the designer behind QtPrintService::openDesigner, and the source set for
    // the file adds the Extra field to the designer's list.
    TestHome home;
    const QString file = home.path() + QStringLiteral("/VexaFundGRTempNew.grf");
    WriteAll(file, IncomeTemplate());
    RegisterTemplateDesigner();
    SetDesignerSource(file, {{{QStringLiteral("Extra"), FieldType::String, QString()}}, {}, {}});
    QtPrintService service;
    int saved = 0;
    ASSERT_TRUE(service.openDesigner(file, [&saved] { ++saved; }));
    TemplateDesigner* window = nullptr;
    // The launched window is found among the top-level widgets by its file name.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<TemplateDesigner*>(w); d && d->fileName() == file)
            window = d;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(
        window->fieldList()->findItems(QStringLiteral("Extra"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    window->save();
    EXPECT_EQ(saved, 1);
    // A QPointer watches the window: after closing and the deferred deletes it is null, so the
    // window deletes itself when closed.
    QPointer<TemplateDesigner> alive(window);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // Clearing the launcher leaves later tests without a registered designer; it is registered
    // again just below for the failing case.
    QtPrintService::setDesignerLauncher({});
    // A file that does not load opens nothing and says so.
    RegisterTemplateDesigner();
    // A missing file makes openDesigner return false and raise a message; only its fixed beginning
    // is checked.
    EXPECT_FALSE(service.openDesigner(home.path() + QStringLiteral("/gone.grf"), [] {}));
    EXPECT_TRUE(home.prompt().lastText().startsWith(QStringLiteral("打印模板文件")));
    QtPrintService::setDesignerLauncher({});
}

// A template that does not open is told by its name, with the way back
// (恢复打印样式); the work file's name is not shown. Sizes no page or box can
// have count as damage, read before anything is drawn.
TEST(DesignerLaunch, ATemplateThatDoesNotOpenIsToldByNameWithTheWayBack)
{
    // Each case writes a broken template under the work file's name and a readable template name
    // for it, and expects openDesigner to fail with a single message that names the template,
    // gives the size found with its range, and ends with the way-back sentence.
    TestHome home;
    const QString file = home.path() + QStringLiteral("/VexaFundGRTemp12.grf");
    const QString way = QStringLiteral("\n可以在单据窗口中用“恢复打印样式”把它恢复为系统提供的样式。");
    // changed loads the income template into a Report, applies one edit and saves it, so each size
    // case differs from a good template in one value only.
    auto changed = [](const std::function<void(Report&)>& change) {
        Report r;
        EXPECT_TRUE(r.loadFromData(IncomeTemplate()));
        change(r);
        return r.saveToData();
    };
    // The first control of the first report header is the box the box cases edit.
    const auto firstBox = [](Report& r) { return r.reportHeader(0)->control(0); };
    const struct {
        const char* what;
        QByteArray data;
        QString message;
    } cases[] = {
        {"damaged", "{\"not\": \"a template\"", QStringLiteral("打印样式“收入单（标准）”已损坏或格式不正确：")},
        {"page 1e9 cm", changed([](Report& r) {
             r.page().paper = QPageSize::Custom;
             r.page().paperWidth = 1e9;
         }),
            QStringLiteral("打印样式“收入单（标准）”的尺寸超出范围：纸宽为1000000000厘米，纸宽必须在1至200厘米之间。")},
        {"page height", changed([](Report& r) {
             r.page().paper = QPageSize::Custom;
             r.page().paperHeight = 900;
         }),
            QStringLiteral("打印样式“收入单（标准）”的尺寸超出范围：纸高为900厘米，纸高必须在1至500厘米之间。")},
        {"box width", changed([&](Report& r) { firstBox(r)->width = -4; }),
            QStringLiteral(
                "打印样式“收入单（标准）”的尺寸超出范围：部件的宽度为-4厘米，部件的宽度必须在0.1至200厘米之间。")},
        {"box left", changed([&](Report& r) { firstBox(r)->left = 5e8; }),
            QStringLiteral("打印样式“收入单（标准）”的尺寸超出范围：部件的左边位置为500000000厘米，部件的左边位置必须在"
                           "-50至200厘米之间。")},
        {"column", changed([](Report& r) { r.detailGrid()->column(0)->width = 1000; }),
            QStringLiteral("打印样式“收入单（标准）”的尺寸超出范围：列宽为1000厘米，列宽必须在0.1至100厘米之间。")},
    };
    RegisterTemplateDesigner();
    EXPECT_TRUE(TemplateDesignerRegistered());
    QtPrintService service;
    for (const auto& c : cases) {
        WriteAll(file, c.data);
        DesignerSource source;
        source.templateName = QStringLiteral("收入单（标准）");
        SetDesignerSource(file, source);
        home.prompt().clear();
        EXPECT_FALSE(service.openDesigner(file, [] {})) << c.what;
        ASSERT_EQ(home.prompt().count(), 1) << c.what;
        const QString text = home.prompt().lastText();
        EXPECT_TRUE(text.startsWith(c.message)) << c.what << ": " << text.toStdString();
        EXPECT_TRUE(text.endsWith(way)) << c.what << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("VexaFundGRTemp"))) << c.what;
        // No designer window may remain among the top-level widgets after a failed open.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<TemplateDesigner*>(w), nullptr) << c.what << ": a designer was left open";
    }
    // Opened well, the title names the template, not the work file.
    WriteAll(file, IncomeTemplate());
    DesignerSource source;
    source.templateName = QStringLiteral("收入单（标准）");
    SetDesignerSource(file, source);
    home.prompt().clear();
    // With the good file back in place the open succeeds without any prompt, and the title uses
    // the template name from the source.
    ASSERT_TRUE(service.openDesigner(file, [] {}));
    TemplateDesigner* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<TemplateDesigner*>(w))
            window = d;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("打印模板设计器 - 收入单（标准）"));
    EXPECT_TRUE(home.prompt().texts().isEmpty());
    // The window is closed and deleted and the launcher cleared, so later tests start with
    // neither.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QtPrintService::setDesignerLauncher({});
}

// Every default template goes through the designer unchanged: saved without
// edits, the file is the engine's own text of the template, and it prints the
// same pages as the original.
TEST(DesignerRoundTrip, EveryDefaultTemplate)
{
    // Every default template, more than ten of them, is written to its own file named after its
    // type, opened and saved with no edits.
    TestHome home;
    const QList<DefaultBillTemplate> all = DefaultBillTemplates();
    ASSERT_GT(all.size(), 10);
    for (const DefaultBillTemplate& t : all) {
        SCOPED_TRACE(t.typeName.toStdString());
        const QString file = home.path() + QStringLiteral("/%1.grf").arg(t.typeName);
        WriteAll(file, t.file);
        TemplateDesigner d;
        ASSERT_TRUE(d.openFile(file));
        ASSERT_TRUE(d.save());
        const QByteArray saved = ReadAll(file);

        Report original, reloaded;
        ASSERT_TRUE(original.loadFromData(t.file));
        ASSERT_TRUE(reloaded.loadFromData(saved));
        // The saved bytes must equal the engine's own saving of the original, and saving the
        // reloaded copy must give the same bytes again.
        EXPECT_EQ(saved, original.saveToData());
        EXPECT_EQ(reloaded.saveToData(), saved);
        // Fills one row, each String field holding its own field name and each parameter its name,
        // so every printed text is known, then lays out page 0 and returns its texts and its
        // rendered picture.
        auto pages = [](Report& r) {
            const int row = r.recordset().appendRow();
            for (int f = 0; f < r.recordset().fieldCount(); ++f) {
                if (r.recordset().field(f).type == FieldType::String)
                    r.recordset().setValue(row, f, r.recordset().field(f).name);
            }
            for (int i = 0; i < r.parameterCount(); ++i)
                r.parameter(i)->setAsText(r.parameter(i)->name);
            const auto p = r.paginate();
            return std::make_pair(p->pageTexts(0), p->renderPage(0, 48));
        };
        const auto a = pages(original), b = pages(reloaded);
        // The same number of texts, each with the same text and rectangle, and the same rendered
        // page: the designer's save changes nothing on paper.
        ASSERT_EQ(a.first.size(), b.first.size());
        for (int i = 0; i < a.first.size(); ++i) {
            EXPECT_EQ(a.first[i].text, b.first[i].text);
            EXPECT_EQ(a.first[i].rect, b.first[i].rect);
        }
        EXPECT_EQ(a.second, b.second);
    }
}

} // namespace
