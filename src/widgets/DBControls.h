#pragma once
// Data-aware controls bound to one field each (bind(dataSet, "FieldName")):
// they show the current row's value, follow scrolling and state changes, put
// the set into edit state when the user starts typing and write the value back
// when the user leaves the control (or when the set posts). A field or set that
// cannot be changed makes the control read-only in the read-only colour.
//
// Nothing typed is dropped: characters a field can never take are refused as
// they are typed, and a text that still cannot be stored (a number out of the
// field's range, no date, too long) stays in the control, which tells the user
// why (naming the field by its label) and keeps the focus. Leaving for a
// button or another window keeps such a text waiting; the button's command
// (save, close) finds it. Escape is the window's: an edit window asks before
// it drops changes.
//   DBEdit        line edit; display text when idle, edit text while focused
//   DBAmountEdit  amounts: shows "##,0.00", edits "0.##", refuses non-numbers
//   DBMemo        multi-line text
//   DBCheckBox    writes "1" / "0" (configurable)
//   DBRadioGroup  items with values; the checked item's value is written
//   DBDateEdit    a date that may be empty (1900-01-01 shows as empty)
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "FieldLink.h"

class QButtonGroup;
class QCalendarWidget;
class QDateEdit;
class QGridLayout;
class QValidator;

// The name messages give a control's field: the text of the label that stands
// for the control (its buddy, or its row of a form layout, or the row of a box
// that holds it) without "&", "：" and padding; else the field's display label.
QString ControlCaption(const QWidget* control, const Field* field);
// A validator refusing, as they are typed, characters a field of this type can
// never take (a letter in a number); nullptr for texts and dates.
QValidator* NewEntryValidator(const Field* field, QObject* parent);

class DBEdit : public QLineEdit, public DataAwareControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
public:
    explicit DBEdit(QWidget* parent = nullptr);
    // Read-only by the window's choice, besides the field's own setting.
    void setReadOnly(bool readOnly);
    bool isControlReadOnly() const { return m_userReadOnly; }
    // Writes the typed text into the field now; false, after telling the user
    // why and taking the focus, when the field cannot store it (the text stays).
    bool commit();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    virtual void refresh();

private:
    void onTextEdited();
    void updateValidator(const Field* f);
    bool m_userReadOnly = false;
    QValidator* m_validator = nullptr;
    int m_validatorType = -1; // the field type the validator was made for
};

class DBAmountEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBAmountEdit(QWidget* parent = nullptr);
};

class DBMemo : public QPlainTextEdit, public DataAwareControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
public:
    explicit DBMemo(QWidget* parent = nullptr);
    void setReadOnly(bool readOnly);
    bool commit(); // as DBEdit::commit

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void refresh();
    void onTextChanged();
    bool m_userReadOnly = false;
    bool m_refreshing = false;
};

class DBCheckBox : public QCheckBox, public DataAwareControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);
    void setValues(const QString& checked, const QString& unchecked);
    QString valueChecked() const { return m_checked; }
    QString valueUnchecked() const { return m_unchecked; }
    void setReadOnly(bool readOnly);

private:
    void init();
    void refresh();
    void onClicked(bool checked);
    QString m_checked = QStringLiteral("1");
    QString m_unchecked = QStringLiteral("0");
    bool m_userReadOnly = false;
};

class DBRadioGroup : public QGroupBox, public DataAwareControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    explicit DBRadioGroup(const QString& title, QWidget* parent = nullptr);
    // Captions and the values written for them (by position).
    void setItems(const QStringList& captions, const QStringList& values);
    void addItem(const QString& caption, const QString& value);
    int count() const { return int(m_values.size()); }
    QStringList values() const { return m_values; }
    void setColumns(int columns);
    int itemIndex() const; // -1 when no item matches the value
    void setItemIndex(int index); // as if the user clicked the item
    void setReadOnly(bool readOnly);

private:
    void init();
    void relayout();
    void refresh();
    void onClicked(int id);
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    QStringList m_values;
    int m_columns = 1;
    bool m_userReadOnly = false;
};

class DBDateEdit : public QLineEdit, public DataAwareControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    void setReadOnly(bool readOnly);
    // When not allowed, an emptied box is refused like a text that is no date.
    void setAllowEmpty(bool allow) { m_allowEmpty = allow; }
    bool allowEmpty() const { return m_allowEmpty; }
    QDate date() const; // invalid when empty (or the no-date value)
    bool setDate(const QDate& date); // as if chosen in the calendar
    bool commit(); // as DBEdit::commit
    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void refresh();
    void onTextEdited();
    QString entryProblem() const; // why the typed text cannot be taken; empty when it can
    QAction* m_dropDown;
    QCalendarWidget* m_calendar = nullptr;
    bool m_userReadOnly = false;
    bool m_allowEmpty = true;
};

// Makes a date picker (QDateEdit) take a whole date typed over its selected
// text as the bill's date box does: what is typed replaces the whole date
// (Qt's picker would put it into the sections one by one and keep the year),
// and is taken on Enter, Tab or when the picker is left, read as DBDateEdit
// reads it; a text that is no date is refused with the date-range message
// naming `caption`, and the picker keeps its date. Escape drops the typing.
void TakeTypedWholeDates(QDateEdit* edit, const QString& caption);
// Takes a date still being typed in such a picker now (a command reached by
// its shortcut leaves the focus where it is); false when it was refused.
bool TakeTypedDateNow(QDateEdit* edit);

// Read-only look shared by the controls.
void ApplyReadOnlyLook(QWidget* w, bool readOnly);
