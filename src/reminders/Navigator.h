#pragma once
// "操作导航": the module navigator page. A strip of six module buttons on the
// left (it handles the mouse itself, in the page's pixel coordinates) and, on
// the right, the links or pictures of the chosen module, each running one of
// the main window's commands.
#include <QWidget>

class QLabel;
class TNavFlowArea;

class TNavigatorForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kModuleCount = 6;
    // What is due, beside the reminder module's links: receivables past due,
    // unaudited bills, periodic transactions and memo reminders.
    static constexpr int kDueCount = 4;

    explicit TNavigatorForm(QWidget* parent = nullptr);
    // Places the pictures and panels, reads the chosen module and the company.
    void FormCreate();

    int ModIndex() const { return m_modIndex; }
    void ShowModule(int index);
    // The strip's mouse handling: a module button chooses its module, the
    // exit button asks and ends the program.
    void StripMouseDown(const QPoint& pos);
    Qt::CursorShape StripCursor(const QPoint& pos) const;

    QWidget* ImageLeft = nullptr;
    QWidget* ImageMod[7] = {}; // ImageMod01 .. ImageMod07
    TNavFlowArea* Panels[kModuleCount] = {}; // tagged 1..6
    QLabel* LabelModName = nullptr;
    QLabel* LabelTitle = nullptr;
    QLabel* LabelCorpName = nullptr;
    QLabel* LabelYearMon = nullptr;
    QLabel* DueLinks[kDueCount] = {}; // "到期应收款：3笔" …

    // Counts what is due again (the reminder module's lines).
    void RefreshDue();
    // Opens the work-reminder window on the page of due line `which`.
    void OpenDue(int which);

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildPanels();
    int m_modIndex = 0;
};
