#pragma once
// A bill window with two sets of lines: the first grid `DBGridDetail` over
// `cdsDetail` and a second grid `DBGridDetail2` over `cdsDetail2`. Both sets
// are details of the master on KeyID, so one apply writes the bill and all
// its lines. Each set keeps its own line identities (SecID) and numbering;
// 插入明细行 and 删除明细行 act on the grid that has the focus.
#include <QHash>

#include "BillMultiForm.h"

class TBillTwoDetailForm : public TBillMultiForm {
    Q_OBJECT
public:
    explicit TBillTwoDetailForm(QWidget* parent = nullptr);
    ~TBillTwoDetailForm() override;

    void FormCreate() override;

    DataSet* cdsDetail2 = nullptr;
    DBGrid* DBGridDetail2 = nullptr;

    // The second lines' table; read and written with the bill.
    void SetDetail2Table(const QString& table);
    QString Detail2Table() const { return m_detail2Table; }

    // --- overridable operations added by the two-grid window, in slot order
    virtual void SetupDetail2Columns(DBGrid* grid) = 0;
    virtual void AfterDetail2Insert() { }
    virtual void BeforeDetail2Post() { }
    virtual void Detail2OnNewRecord();
    virtual void BeforeDetail2Insert();

    // --- operations the second set changes
    bool InsertLine() override;
    bool DeleteLine() override;
    void AfterMasterOpened() override;
    void HookEvents() override;
    void UnhookEvents() override;
    void OpenSelectionForFocus() override;
    bool IsBlankBill() override;
    bool PostPendingEdits() override;
    bool HasPendingChanges() override;
    bool CancelBill() override;
    void UpdateStateDisplay() override;
    void UpdateSaveButton() override;
    void ArrangeControls() override;

    // --- services for the concrete windows
    DBGridColumn* AddDetail2Column(
        const QString& fieldName, int width, const QString& title, std::function<void()> onEllipsis = nullptr);
    DBGridColumn* AddReadOnlyDetail2Column(const QString& fieldName, int width, const QString& title);
    DBGridColumn* AddRowNoDetail2Column();

    int SecID2Counter() const { return m_sec2Counter; }
    bool Grid2HasFocus() const { return m_grid2KeyFlag; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The master panel holds the fields and both grids: it reaches 72 pixels
    // above the bottom margin.
    int MasterPanelHeight(int top) const override;
    // Second lines brought in with their own identities: new ones start above them.
    void KeepSecIDs2Above(int highest) { m_sec2Counter = std::max(m_sec2Counter, highest); }

private:
    void afterDetail2Post();

    QString m_detail2Table;
    int m_sec2Counter = 0;
    int m_insert2RecNo = 0; // the second set's record number remembered before an insertion
    bool m_grid2KeyFlag = false; // the second grid has focus
    QHash<QString, std::function<void()>> m_ellipsis2; // by field name, lower case
};
