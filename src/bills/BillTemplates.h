#pragma once
// The print templates of a bill window: the chooser on the output toolbar, the
// four template commands (新增, 编辑, 恢复, 删除打印样式) with their guards and
// dialogs, the hand-over to the template designer and the work file a print or
// export reads. The bill window owns one and tells it the kind of its bill
// (GetTemplateTypeName), when to reload, and when a new bill closes the chooser.
#include <QObject>
#include <QString>

#include <functional>

#include "DesignerSource.h"

class DataSet;
class DBLookupCombo;
class QWidget;

class TBillTemplates : public QObject {
    Q_OBJECT
public:
    // `window`: the bill window, parent of the dialogs; its objectName is the
    // module whose "打印" right the commands need (e.g. "BillRInvoForm").
    explicit TBillTemplates(QWidget* window);

    // `DBLkupTempID` over `qryTempFile` (KeyID / TempName); the window places it.
    DBLookupCombo* chooser() const { return m_chooser; }
    DataSet* qryTempFile() const { return m_list; }

    // The kind templates are filed under, e.g. "BillRInvoForm_Trad".
    void setKind(const QString& kind) { m_kind = kind; }
    QString kind() const { return m_kind; }
    // Lists the account set's templates of the kind and chooses the first.
    void reload();
    // A new bill: no template can be chosen or changed until it is saved.
    void closeChooser();
    bool isChooserOpen() const;
    int templateCount() const;
    int chosenKey() const; // 0 when none
    bool choose(int keyID); // false when the key is not listed

    // The commands, each with the "打印" right and a saved bill required.
    void newTemplate();
    void editTemplate();
    void restoreTemplate();
    void deleteTemplate();

    // Printing and export: the chosen template written to <Temp>/<kind>.grf;
    // empty (nothing shown) when none is chosen or it cannot be written.
    QString writeChosenForOutput();

    // What the designer is told about the bill's print data (its field list and
    // the preview's records); the bill window sets it.
    std::function<DesignerSource()> designerSource;

    // The designer has saved its work file: the file goes back into the template
    // it was taken from (nothing when that template is gone meanwhile).
    void designerSaved();
    int designKey() const { return m_designKey; }
    QString designFile() const { return m_designFile; }

private:
    bool allowed(const QString& action) const;
    void startDesigner(const QString& file);

    QWidget* m_window;
    DataSet* m_list; // qryTempFile
    DataSet* m_choice; // the chooser's one-row, one-field set (TempID)
    DBLookupCombo* m_chooser;
    QString m_kind;
    int m_designKey = 0;
    QString m_designFile;
};
