/*
 * Small helpers over DBGrid columns, DataSet lookups and updates, Qt properties and control
 * binding. Each returns an empty result when handed a null grid, set or object.
 */
#include "GridUtils.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QWidget>

#include "FieldLink.h"

DBGridColumn* AddGridColumn(DBGrid* grid, const QString& fieldName, const QString& title, bool titleButton, int width)
{
    // A name of only spaces counts as empty; the trimmed name is what the column stores.
    if (!grid || fieldName.trimmed().isEmpty())
        return nullptr;
    DBGridColumn* c = grid->addColumn(fieldName.trimmed(), title, width, titleButton);
    // Centring is applied after addColumn, whatever that call set.
    c->setTitleAlignment(Qt::AlignCenter);
    return c;
}

DBGridColumn* FindGridColumn(DBGrid* grid, const QString& fieldName)
{
    return grid ? grid->findColumn(fieldName) : nullptr;
}

int GridColumnIndex(DBGrid* grid, const QString& fieldName)
{
    return grid ? grid->columnIndex(fieldName) : -1;
}

bool EnsureEditing(DataSet* ds)
{
    if (!ds)
        return false;
    return ds->isEditing() || ds->edit();
}

QString LookupFieldByKey(DataSet* ds, qint64 key, const QString& keyField, const QString& resultField)
{
    if (!ds)
        return QString();
    // Only a closed set with a statement is opened; a closed set without one yields an empty
    // string.
    if (!ds->isActive() && !ds->sql().isEmpty())
        ds->open();
    const Field* result = ds->field(resultField);
    if (!ds->isActive() || !ds->field(keyField) || !result)
        return QString();
    const int row = ds->findRow(keyField, QVariant::fromValue<qlonglong>(key));
    return row >= 0 ? result->asStringAt(row) : QString();
}

// propertyCount() includes the properties of every base class, so inherited properties match as
// well.
bool HasPublishedProperty(const QObject* object, const QString& propertyName)
{
    if (!object || propertyName.isEmpty())
        return false;
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (propertyName.compare(QLatin1String(meta->property(i).name()), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void SetSelFlag(DataSet* ds, int value)
{
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    Field* flag = ds->field(QStringLiteral("SelFlag"));
    // A set that will not return to browse mode is left untouched.
    if (!flag || !ds->checkBrowseMode())
        return;
    // The bookmark and disabled controls bracket the walk; both are restored at the end, also
    // after a failed post.
    const Bookmark here = ds->bookmark();
    ds->disableControls();
    // Under an index a posted row moves (on SelFlag, or to the end of its run
    // of equal values), so walking by position would skip or repeat rows:
    // keep load order meanwhile.
    const QString index = ds->indexFieldNames();
    const bool reindex = !index.isEmpty();
    if (reindex)
        ds->setIndexFieldNames(QString());
    int r = 0;
    while (r < ds->recordCount() && ds->setRow(r)) {
        // With -1 the target is worked out per row from its current value, for example 0 gives 1
        // and 5 gives 0.
        const qint64 wanted = value == -1 ? (flag->asInt() != 0 ? 0 : 1) : value;
        // Rows that already hold the target value are neither edited nor posted.
        if (flag->isNull() || flag->asInt() != wanted) {
            const int before = ds->recordCount();
            // A failed set or post cancels that row's edit and ends the walk; later rows keep
            // their old values.
            if (!flag->setInt(wanted) || !ds->post()) {
                ds->cancel();
                break;
            }
            // r stays the same so the row that moved into position r is handled next.
            if (ds->recordCount() < before)
                continue; // a filter dropped the row; the next one moved up
        }
        ++r;
    }
    if (reindex)
        ds->setIndexFieldNames(index);
    ds->gotoBookmark(here);
    ds->enableControls();
}

void BindDataControls(QWidget* root, DataSet* ds)
{
    if (!root)
        return;
    // findChildren searches recursively, so controls nested at any depth are bound. A null ds
    // unbinds them.
    const QList<QWidget*> children = root->findChildren<QWidget*>();
    for (QWidget* w : children) {
        // dynamic_cast is used because DataAwareControl is not a QObject and cannot be found by
        // findChildren directly.
        auto* control = dynamic_cast<DataAwareControl*>(w);
        if (control && !control->dataField().isEmpty())
            control->setDataSet(ds);
    }
}
