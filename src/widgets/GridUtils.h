#pragma once
// Grid and data-set routines used by the list, bill and report windows.
#include <QString>

#include "DBGrid.h"
#include "DataSet.h"

class QObject;
class QWidget;

// A new column of the grid bound to the field, its title centred; nullptr when
// there is no grid or no field name.
DBGridColumn* AddGridColumn(DBGrid* grid, const QString& fieldName, const QString& title, bool titleButton, int width);
// The column whose field name equals the given one, ignoring case; nullptr / -1 when none.
DBGridColumn* FindGridColumn(DBGrid* grid, const QString& fieldName);
int GridColumnIndex(DBGrid* grid, const QString& fieldName);

// Puts the set into edit state unless it is editing or inserting already.
bool EnsureEditing(DataSet* ds);

// The text of resultField in the row whose keyField equals key (the set is
// opened first when it has a statement); empty when either field is missing or
// no row matches. The set's current row does not move.
QString LookupFieldByKey(DataSet* ds, qint64 key, const QString& keyField, const QString& resultField);

// True when the object's class declares a Qt property of that name (ignoring case).
bool HasPublishedProperty(const QObject* object, const QString& propertyName);

// Sets the integer field SelFlag of every row to value (0 or 1), or negates it
// when value is -1; the current row stays current and the controls are not
// refreshed row by row. Nothing happens when the set is closed or empty.
void SetSelFlag(DataSet* ds, int value);

// Binds every data-aware control under root that has a field name to the set.
void BindDataControls(QWidget* root, DataSet* ds);
