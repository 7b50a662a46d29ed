#pragma once
// "选择登录账套": the catalogue's account sets; logging in to one (through the
// operator window) and the maintenance buttons 新建, 恢复, 引入 and 删除.
#include <QDialog>

class TAccSetGrid;
class QPushButton;

class TSysLoginAccForm : public QDialog {
    Q_OBJECT
public:
    explicit TSysLoginAccForm(QWidget* parent = nullptr);
    TAccSetGrid* grid() const { return m_grid; }

public slots:
    void onOK();
    void onNew();
    void onRestore();
    void onImport();
    void onDelete();

private:
    TAccSetGrid* m_grid;
    int m_iniAccSetID = 0;
    int m_iniOpID = 0;
};
