#pragma once
// The modal edit window of one catalogue record, with its flat (code box) and
// tree (parent box, hierarchical codes) variants. Changes stay in qryEdit's
// cache until SaveRecord applies them in one transaction.
//
// Like the list windows, creation has two steps: construct (the concrete
// window adds its controls), then FormCreate() binds them; CreateEditForm does both.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include "DataSet.h"

class DataSet;
class DBCheckBox;
class DBEdit;
class DBLookupCombo;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Each level of a hierarchical code has four digits; eight levels at most.
constexpr int kTreeLevelDigits = 4;
constexpr int kTreeCodeMax = 32;

class TListEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TListEditForm(QWidget* parent = nullptr);
    ~TListEditForm() override;

    virtual void FormCreate();

    QLabel* LabelName = nullptr;
    DBEdit* DBEditName = nullptr;
    DBCheckBox* dbckbClosed = nullptr;
    QPushButton* btnPriorRecord = nullptr;
    QPushButton* btnNextRecord = nullptr;
    QPushButton* btnSaveNew = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    DataSet* m_dsEdit = nullptr; // the data source: the set the controls are bound to
    DataSet* qryEdit = nullptr;
    DataSet* qrySQL = nullptr; // never opened: its text is the table's base statement
    QFormLayout* FieldsLayout = nullptr; // the rows of labelled boxes
    QVBoxLayout* MainLayout = nullptr;

    void SetBaseSQL(const QString& sql);
    QString BaseSQL() const;
    int KeyID() const { return m_keyID; }
    bool Saved() const { return m_saved; }
    QString InitialCaption() const { return m_caption; }
    DataSet* NavDataSet() const { return m_navDataSet; }
    void SetNavDataSet(DataSet* ds) { m_navDataSet = ds; }

    void OpenNew();
    void OpenRecord(int keyID);
    // Writes what the boxes hold into the fields; false when a box cannot
    // store its text (it has told the user why and keeps the text and focus).
    bool CommitFocusedEdit();
    void BindLookup(DBLookupCombo* combo, DataSet* listSource, bool reopen, const QString& dataField);
    bool EnsureEditing();
    QString NextCode();
    bool HasPendingChanges() const;

    void btnOkClick();
    void btnCancelClick();
    void btnSaveNewClick();
    void btnPriorRecordClick();
    void btnNextRecordClick();

    // Virtual operations.
    virtual void QueryOnNewRecord();
    virtual void HookNewRecord();
    virtual void UnhookNewRecord();
    virtual void NewRecord();
    virtual void LocateRecord(int keyID);
    virtual bool CheckRecord();
    virtual bool SaveRecord();
    virtual bool CancelRecord();
    virtual bool ConfirmSave();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override; // Escape and the title bar's close go through the close question
    void navigate(bool forward);
    void finishAndClose(int result); // refreshes the shared lookups after a save
    // Adds a labelled row to the field area.
    void AddField(QLabel* label, QWidget* field);
    // The table the window edits, named by the concrete window; a window that
    // names none has it read from its statement.
    QString EditTable() const;
    void SetTableName(const QString& table);

    int m_keyID = 0;
    bool m_saved = false;
    bool m_closing = false;
    QString m_caption;
    QString m_tableName;
    QPointer<DataSet> m_navDataSet;
};

class TListFlatEditForm : public TListEditForm {
    Q_OBJECT
public:
    explicit TListFlatEditForm(QWidget* parent = nullptr);

    QLabel* LabelCode = nullptr;
    DBEdit* DBEditCode = nullptr;

    void QueryOnNewRecord() override;
    void NewRecord() override;
    void LocateRecord(int keyID) override;
    bool CheckRecord() override;

protected:
    // Whether another row of the table has this value in the column.
    bool IsTaken(const QString& column, const QString& value);
};

struct TTreeRecord {
    int KeyID = 0;
    QString TName;
    QString Code;
};

class TListTreeEditForm : public TListEditForm {
    Q_OBJECT
public:
    explicit TListTreeEditForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QComboBox* ComboBoxSubOf = nullptr;
    DataSet* qryTree = nullptr;
    const QList<TTreeRecord>& TreeRecords() const { return m_tree; }
    int LastParentIndex() const { return m_lastParent; }

    void QueryOnNewRecord() override;
    void NewRecord() override;
    void LocateRecord(int keyID) override;
    // Chooses a parent entry and gives a new row the next child code under it.
    void ComboBoxSubOfChange(int index);
    // The code of the next child of entries[index] (entries in code order);
    // longer than kTreeCodeMax when the parent is at the deepest level.
    static QString ChildCode(const QList<TTreeRecord>& entries, int index);

protected:
    void rebuildTree();
    QList<TTreeRecord> m_tree;
    int m_lastParent = 0;
    bool m_filling = false;
};

template <class E> E* CreateEditForm(QWidget* parent = nullptr)
{
    auto* form = new E(parent);
    form->FormCreate();
    return form;
}

// The list-editor entry for EditListRecord: a new record over `query`
// (may be null); 1 and the new key when saved with OK, otherwise 2.
template <class E> int RunListEditor(DataSet* query, int& newKey)
{
    E* form = CreateEditForm<E>();
    form->OpenNew();
    form->SetNavDataSet(query);
    const bool ok = form->exec() == QDialog::Accepted;
    if (ok)
        newKey = form->KeyID();
    delete form;
    return ok ? 1 : 2;
}
