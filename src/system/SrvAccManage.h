#pragma once
// "Tarnel资金管理系统-账套管理": the system administrator's window over every
// account set: create, import, back up, restore, move to the recycle bin, open
// the recycle bin and rename. The main window has closed its account-set
// connection meanwhile; every command may leave UserDB elsewhere.
#include <QDialog>

class TAccSetGrid;

class TSrvAccManageForm : public QDialog {
    Q_OBJECT
public:
    explicit TSrvAccManageForm(QWidget* parent = nullptr);
    TAccSetGrid* grid() const { return m_grid; }

public slots:
    void onNew();
    void onImport();
    void onBackup();
    void onRestore();
    void onDelete();
    void onRecycle();
    void onRename();

private:
    TAccSetGrid* m_grid;
};
