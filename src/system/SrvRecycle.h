#pragma once
// "账套回收站": account sets removed from the list (DelFlag <> 0) whose databases
// still exist; they can be listed again or dropped for good.
#include <QDialog>

class TAccSetGrid;

class TSrvRecycleForm : public QDialog {
    Q_OBJECT
public:
    explicit TSrvRecycleForm(QWidget* parent = nullptr);
    TAccSetGrid* grid() const { return m_grid; }

public slots:
    void onUndoDelete();
    void onDeleteForever();

private:
    TAccSetGrid* m_grid;
};
