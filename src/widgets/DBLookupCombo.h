#pragma once
// A lookup combo box: the list comes from a lookup DataSet (key field and one
// or more list fields, the first shown in the box), the chosen row's key is
// written into the bound field. Typing searches the list (contained text,
// ignoring case, or pinyin initials); an empty box clears the field. An
// optional "…" button beside the box reports a click, so the window can open
// its selection dialog.
#include <QComboBox>
#include <QWidget>

#include "DataSetModel.h"
#include "FieldLink.h"

class QToolButton;

class DBLookupCombo : public QWidget, public DataAwareControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
public:
    explicit DBLookupCombo(QWidget* parent = nullptr);

    // listFields: "Name" or "Name;Code" (the drop-down shows every list field).
    void setListSource(DataSet* list, const QString& keyField = QStringLiteral("KeyID"),
        const QString& listFields = QStringLiteral("Name"));
    DataSet* listSource() const { return m_listModel->dataSet(); }
    QString keyField() const { return m_keyField; }
    QString listFields() const { return m_listFields; }

    void setEllipsisVisible(bool visible);
    bool isEllipsisVisible() const;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_userReadOnly; }

    QVariant keyValue() const; // the bound field's value; invalid when empty
    QString text() const; // the text shown in the box
    // Writes a key as if chosen (invalid = clear); false when refused.
    bool setKeyValue(const QVariant& key);
    // Chooses by typed text as when the user leaves the box.
    bool chooseText(const QString& text);
    // The list row a typed text selects: equal name first, then contained text,
    // then pinyin initials; -1 when none.
    int matchRow(const QString& text) const;

    QComboBox* comboBox() const { return m_combo; }
    QToolButton* ellipsisButton() const { return m_button; }

signals:
    void ellipsisClicked();

private:
    void refresh();
    void onActivated(int row);
    void onTextEdited();
    bool commitText();
    bool writeRow(int row);
    Field* keyFieldOfList() const;
    Field* displayFieldOfList() const;

    QComboBox* m_combo;
    QToolButton* m_button;
    DataSetModel* m_listModel;
    QString m_keyField = QStringLiteral("KeyID");
    QString m_listFields = QStringLiteral("Name");
    bool m_userReadOnly = false;
    bool m_refreshing = false;
};
