#pragma once
// The period bar of the windows that show rows of a period (the contact list,
// the report windows): a period box and two date pickers that edit the first
// date condition of the window's condition set, so the dates on the window and
// the condition window always say the same.
#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QLayout;
class QWidget;
class TModiReport;
struct TFilter;

// Said when a period's end is before its start (the bar, the condition window).
inline const QString kPeriodEndBeforeStart = QStringLiteral("结束日期不能早于开始日期，请重新选择日期。");

class TPeriodBar : public QObject {
    Q_OBJECT
public:
    // Creates "日期：", `cmbPeriod`, "从" `DatePickerFrom`, "至" `DatePickerTo` and
    // the two disabled empty boxes shown for "所有日期", as children of `parent`
    // added to `layout`. `reload` shows the window's rows again (the list, the report).
    TPeriodBar(QWidget* parent, QLayout* layout, TModiReport* filters, std::function<void()> reload);

    // At creation: shows the condition's period and dates without reloading.
    void ShowFilterControls();
    // A period chosen in the box (byUser) or set by the program.
    void PeriodChanged(int index, bool byUser);
    // A picker lost the focus: dates typed there make the period "自定义".
    void PickerLeft();
    // Whether leaving the pickers with the dates unchanged shows the rows
    // again (report windows re-run; the contact list does not reload).
    void SetReloadWhenUnchanged(bool on) { m_reloadUnchanged = on; }

    QComboBox* periodBox() const { return m_period; }
    QDateEdit* fromPicker() const { return m_from; }
    QDateEdit* toPicker() const { return m_to; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFilter* dateFilter() const;
    void showPickers(bool show);
    static void BuildSQL(TFilter& f);

    TModiReport* m_filters;
    std::function<void()> m_reload;
    QComboBox* m_period;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLineEdit* m_emptyFrom;
    QLineEdit* m_emptyTo;
    bool m_updating = false;
    bool m_reloadUnchanged = false;
};
