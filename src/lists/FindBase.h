#pragma once
// "从清单选择": picks one row (KeyID, Code, Name) of a statement, searching as the
// user types by code, by name or by the pinyin initials of either.
#include <QDialog>

class DataSet;
class DBGrid;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TFindBaseForm : public QDialog {
    Q_OBJECT
public:
    // The dialog's result for "置空(&K)" (besides Accepted and Rejected).
    static constexpr int kAbortResult = 3;
    // What PickFromList returns besides a key.
    static constexpr int kUnchanged = -1;
    static constexpr int kSetNull = -2;

    explicit TFindBaseForm(QWidget* parent = nullptr);
    ~TFindBaseForm() override;

    // Runs the statement (it returns KeyID, Code and Name), shows the dialog
    // modally on the row of currentKey and returns the chosen key, kUnchanged
    // or kSetNull; `name` gets the chosen row's name (empty for kSetNull).
    int PickFromList(const QString& statement, int currentKey, bool searchCodes, QString& name);

    // Searches for the search box's text from the current row; the search
    // stops on the start key's row when nothing matches.
    void SearchFrom(int startKey);
    // "查找下一个(F3)": the next match after the current row, wrapping.
    void FindNext();
    // "新增(&N)": a new record of the statement's table through its edit window.
    void AddRecord();

    DataSet* list() const { return m_list; }
    DBGrid* grid() const { return m_grid; }
    QLineEdit* findEdit() const { return m_editFind; }
    QString statusText() const;
    bool searchCodes() const { return m_searchCodes; }

protected:
    void showEvent(QShowEvent* event) override;

    DataSet* m_list;
    DBGrid* m_grid;
    QFrame* m_panelFind;
    QLineEdit* m_editFind;
    QPushButton* m_btnFind;
    QAction* m_actionFindNext;
    QPushButton* m_btnNew;
    QPushButton* m_btnSetNull;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    QLabel* m_status;
    bool m_searchCodes = true;

private:
    void setStatus(const QString& text);
    int currentKey() const;
    void reloadAt(int key);
    bool matchesText(int row, const QString& s) const;
    bool matchesInitials(int row, const QString& s) const;
};
