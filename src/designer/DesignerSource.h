#pragma once
// What a window that hands a template to the designer can tell it about the
// data the template prints: the fields of its print query and the parameters
// it sets (for the field list), and a way to give a report its current records
// and parameter values (for the preview). The bill windows fill one in before
// they start the designer on a work file; the designer takes it up when it
// opens that file, so it never needs to know the bills.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "RecordSet.h"

namespace rpt {
class Report;
}

struct DesignerSource {
    QList<rpt::RecordField> fields;
    QStringList parameters;
    // Sets the report's data source and its parameter values; false when the
    // data cannot be read (the preview then shows the layout without data).
    std::function<bool(rpt::Report&)> fill;
    QString templateName; // what the user calls the template ("样式名称")
};

// Remembers the source for the designer that opens `file` next.
void SetDesignerSource(const QString& file, DesignerSource source);
// The source remembered for `file` (forgotten afterwards), or an empty one.
DesignerSource TakeDesignerSource(const QString& file);

// Makes the program's designer the one every template goes to (the print
// service's designer launcher): each call opens a designer window on the file.
void RegisterTemplateDesigner();
// True once RegisterTemplateDesigner has run: the designer tells its own failures.
bool TemplateDesignerRegistered();
