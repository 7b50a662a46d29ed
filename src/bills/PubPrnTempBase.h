#pragma once
// What the two print-template dialogs share: the list of templates a new or
// restored template can be taken from (the catalogue's defaults marked
// "[默认]" first, then the account set's own), shown in one grid column
// "样式名称", and the buttons 确定 / 取消.
#include <QDialog>

class DataSet;
class DBGrid;
class QPushButton;
class QVBoxLayout;

class TPubPrnTempBaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TPubPrnTempBaseForm(QWidget* parent = nullptr);

    DataSet* qryTempFile = nullptr; // SourceType, KeyID, TypeName, TempName, Version
    DBGrid* DBGridTempFile = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // Opens the source list with a statement of BillTemplates.sql and its binds.
    bool openSources(const QString& section, const QVariantList& binds);
    // The chosen source row: from the catalogue (source 1) or the account set.
    bool sourceInCatalogue() const;
    int sourceKey() const;
    QString sourceVersion() const;
    virtual void btnOkClick() = 0;
    void showEvent(QShowEvent* event) override; // centred on the screen

    QVBoxLayout* m_body = nullptr; // the dialog's own controls go here, above the buttons
};

// The statements of the print templates (a section of BillTemplates.sql).
QString BillTemplateSql(const QString& section);
