#pragma once
// The rights editor ("操作员授权"): the operators other than the administrator
// on the left, the chosen operator's modules with their seven rights in the
// middle, batch buttons on the right. Rights are edited in the in-memory table
// cdsPrivilege (one row per operator and module) and written back to the
// FundPermit option only when saved.
#include <QDialog>

#include "DBGrid.h"
#include "MemIni.h"
#include "PermitPub.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The rights grid: a click on a rights cell goes to the editor's rules instead
// of simply flipping the tick.
class TPermitGrid : public DBGrid {
    Q_OBJECT
public:
    using DBGrid::DBGrid;

signals:
    void rightCellClicked(int row, int kind);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TPermitOpForm : public QDialog {
    Q_OBJECT
public:
    explicit TPermitOpForm(QWidget* parent = nullptr);
    ~TPermitOpForm() override;

    DataSet* qryOperator;
    DataSet* cdsPrivilege;
    DBGrid* DBGridOperator;
    TPermitGrid* DBGridList;
    QLabel* LabelOpName;
    QComboBox* cbModuType;
    QPushButton* btnSelAll;
    QPushButton* btnClearAll;
    QPushButton* btnInvert;
    QGroupBox* gbBatch;
    QCheckBox* chkBatch[kRightKindCount];
    QPushButton* btnNew;
    QPushButton* btnSave;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // The click rules on one cell of the rows shown; false when the kind is
    // not in the row's mask (nothing changes).
    bool ClickRight(int row, int kind);
    // 1 sets, 0 clears, -1 inverts the kinds ticked in "批量授权范围".
    void BatchRights(int mode);
    void SelectOperator(int opID);
    void SetModuleType(const QString& type); // "00", "10", "15", "20", "25"
    int CurrentOpID() const { return m_opID; }
    bool SaveRights();
    bool IsModified() const { return m_modified; }
    void NewOperator();

public slots:
    void reject() override;

private:
    void BuildPrivilegeSet();
    void LoadPermits();
    void FillPrivilege();
    void ApplyFilter();
    void SetModified(bool on);
    void RecomputePriv();
    void SetPriv(int kind, int value);
    int Priv(int kind) const;

    TModPermits m_permits;
    TMemIni m_ini;
    int m_opID = 0;
    QString m_modType = QStringLiteral("00");
    int m_nextKey = 1;
    bool m_modified = false;
};

// Shows the editor modally; 1 when closed with "确定(&O)", else 2.
int ShowPermitOp(QWidget* parent);
