#pragma once
// The "分类：" list of reports that show the same rows by one of several
// dimensions (trader, item, object type, object, handler, department …).
// Each entry is a code, "=" and a text; the list draws only the text and keeps
// the code as item data. The kind names the report's saved schemes: the
// report key is the component name, "_" and the kind's suffix.
//
// A report window gets the list by deriving from TRptKindByForm<Base> and
// filling it in its constructor with SetKinds; its InitConditions, InitColumns
// and BuildSQL read KindBy->Kind().
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <span>

#include "RptBase.h"

class QComboBox;
class QLabel;

struct TRptKind {
    int Code = 0;
    QString Text; // what the list shows, e.g. "按经办人"
    QString Suffix; // of the report key, e.g. "Rep"
};

// A kind as a report family declares it: its code, saved-scheme suffix, the
// key, code and name columns of its rows and its section of the statement.
struct TRptKindDef {
    int code;
    const char* suffix;
    const char* id;
    const char* codeColumn;
    const char* nameColumn;
    const char* section;
};
// The definition of `code`, the first when there is none.
const TRptKindDef& KindDefOf(std::span<const TRptKindDef> defs, int code);
// The list's entries: the definitions with the texts the list shows, in order.
QList<TRptKind> KindsOf(std::span<const TRptKindDef> defs, const QStringList& texts);

class TRptKindBy : public QObject {
    Q_OBJECT
public:
    // Puts the label and the list at the front of the owner's condition bar.
    explicit TRptKindBy(TRptBaseGridForm* owner);

    QLabel* LabelKindBy = nullptr; // "分类："
    QComboBox* ComboBoxKindBy = nullptr; // item data = the kind's code

    // Fills the list and selects the first entry (no report runs).
    void SetKinds(const QList<TRptKind>& kinds);
    int Kind() const; // the code of the chosen entry, 0 when the list is empty
    QString KindText() const;
    // `componentName` + "_" + the kind's suffix.
    QString ReportKey(const QString& componentName) const;

    // The user chose the entry at `index`: when it is another kind, the
    // caption and main title name it, the kind's schemes are listed and the
    // report starts again (and runs).
    void KindChosen(int index);
    // Drill-down: the kind is selected without the change handler and taken
    // on without running (the caller sets the conditions and runs).
    void SetKind(int code);

private:
    void Apply(bool run);

    TRptBaseGridForm* m_owner;
    QList<TRptKind> m_kinds;
    int m_lastIndex = -1;
};

// A report window with a kind list in front of its condition bar.
template <class Base> class TRptKindByForm : public Base {
public:
    explicit TRptKindByForm(QWidget* parent = nullptr)
        : Base(parent)
        , KindBy(new TRptKindBy(this))
    {
    }

    TRptKindBy* const KindBy;

    QString GetReportKey() override { return KindBy->ReportKey(this->objectName()); }
    void SetKind(int kindCode) override { KindBy->SetKind(kindCode); }
};
