#pragma once
// The multi-document main window: every command of the program as an action,
// the main menu, the status bar, the start-up sequence and the exit checks.
#include <QHash>
#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QLabel;

class TFundMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TFundMainForm(QWidget* parent = nullptr);
    ~TFundMainForm() override;

    // Runs the start-up sequence; false when the program must quit.
    bool startUp();
    QAction* action(const QString& name) const { return m_actions.value(name); }
    QList<QAction*> actions() const; // in creation order
    QMdiArea* mdiArea() const { return m_mdi; }
    QString statusText(int panel) const;

    void RefreshMainCaption();
    void RefreshStatusBar();
    void ApplyUDNames();
    // Closes every child; false when one refused to close.
    bool CloseAllChildren(bool keepNavigator = false);
    void ActionFileBackupExecute();
    void BackupReminder();
    // Asks and runs the reminder; true when the window may close.
    bool confirmClose();
    // The exit the user confirmed elsewhere (the navigator): the backup
    // reminder, then the program ends.
    void exitConfirmed();

public slots:
    void activateFromOtherInstance();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QAction* addAction(const QString& name, const QString& caption, const QString& category,
        std::function<void()> effect, const QKeySequence& shortcut = QKeySequence());
    void createActions();
    void createMenus();
    void updateWindowMenu();
    void onOpenAccountSet();
    void onChangeOperator();
    void onAccManage();
    // After a login to another account set: caption, status bar, names, upgrade.
    void accountSetChanged();
    void onNavigator();
    void showReminder(bool showRefusal);
    // The navigator page; "暂未实现！" when asked for by a command and not built.
    void showNavigator(bool reportMissing);
    bool adminOnly();
    bool hasChildren() const;
    // Sizes a new child to its designed size (its own area, without the frame)
    // or to a working size, and places it whole inside the visible MDI area
    // (with `resize` false only places it at its present size).
    void placeChild(QMdiSubWindow* sub, const QSize& designed, bool resize = true);
    void quitLater();
    void backupReminderAtExit();

    QMdiArea* m_mdi = nullptr;
    QHash<QString, QAction*> m_actions;
    QList<QAction*> m_actionOrder;
    QMenu* m_windowMenu = nullptr;
    QLabel* m_panels[4] = {};
    bool m_closeConfirmed = false;
};

// Start-up step 2: the catalogue database, restored with the sample account set
// from their template backups on first run or when older than ASV070701.
bool EnsureCatalogue();
// Step 1: the database server (the data directory) is usable, up to `attempts` tries.
bool EnsureSqlService(int attempts);
// Registers every subsystem's windows; safe to call again.
void RegisterAllWindows();
