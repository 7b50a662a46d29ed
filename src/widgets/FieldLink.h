#pragma once
// What ties one data-aware control to one field of a DataSet: it finds the
// field by name whenever it is needed (so the set may be reopened), tells the
// control when to show the field again, and asks it to write what the user
// typed before the set posts or scrolls.
#include <QObject>
#include <QPointer>

#include <functional>

#include "DataSet.h"

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* owner);

    void setDataSet(DataSet* ds);
    DataSet* dataSet() const { return m_ds; }
    void setFieldName(const QString& name);
    QString fieldName() const { return m_fieldName; }
    Field* field() const;
    // A row to show: the set is open, the field exists and there is a current row.
    bool hasRow() const;
    // The user may change the value: the set is open and writable, the field
    // exists and is neither read-only nor calculated.
    bool canModify() const;
    // Puts the set into edit state (an empty set appends); false when refused.
    bool edit();

    // The control holds typed text not yet written to the field. While set,
    // changes of other fields do not overwrite it.
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    // The user started typing: mark the text pending and enter edit state.
    // False when the set refuses; the text is then no longer pending.
    bool beginTyping();

    std::function<void()> onRefresh; // show the field's value and state again
    std::function<void()> onUpdateRecord; // write the pending text into the field

private:
    void refresh(bool force);

    QPointer<DataSet> m_ds;
    QString m_fieldName;
    bool m_modified = false;
    bool m_entering = false; // inside edit(): the new row must not wipe the typed text
};

// The common face of the data-aware controls, so a window can bind all of its
// controls to one set (BindDataControls) by their field names.
class DataAwareControl {
public:
    virtual ~DataAwareControl() = default;
    void setDataSet(DataSet* ds) { m_link->setDataSet(ds); }
    DataSet* dataSet() const { return m_link->dataSet(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    QString dataField() const { return m_link->fieldName(); }
    void bind(DataSet* ds, const QString& fieldName)
    {
        m_link->setFieldName(fieldName);
        m_link->setDataSet(ds);
    }
    Field* field() const { return m_link->field(); }
    FieldLink* dataLink() const { return m_link; }

protected:
    FieldLink* m_link = nullptr;
};
