#pragma once
// Actual income and expense by two dimensions at once: the two-level table
// (实际收支多级分类分析表, a detail window with a subtotal per first-level
// entry) and the cross table (实际收支交叉分析表, one column per entry of the
// second dimension). Both take the sources of the income-expense summary, so
// their totals are that report's.
#include <QList>
#include <QObject>
#include <QString>

#include "RptBase.h"

class DataSet;
class QComboBox;
class QLabel;

// One dimension: its code in the lists, column of the sources, table and
// saved-scheme suffix.
struct TRptDimension {
    int code;
    const char* keyColumn;
    const char* table;
    const char* suffix;
};
const TRptDimension& DimensionOf(int code);

// The two dimension lists in front of the condition bar: A ("一级分类" /
// "横向") and B. Choosing the same entry in both is not possible while the
// user changes them, and is refused at run time.
class TRptTwoKinds : public QObject {
    Q_OBJECT
public:
    TRptTwoKinds(TRptBaseGridForm* owner, const QString& labelA, const QString& labelB);

    QComboBox* ComboBoxKindByA = nullptr; // item data = the dimension's code
    QComboBox* ComboBoxKindByB = nullptr;

    int KindA() const;
    int KindB() const;
    // component name + "_" + A's suffix + "_" + B's suffix.
    QString ReportKey(const QString& componentName) const;
    // A list was changed (as the user does): when both are now equal, B moves
    // to the second entry if A is on the first, else to the first.
    void KindChanged(QComboBox* changed);
    // Both lists were left (as the focus does): equal lists send the focus to
    // B; a new pair is remembered, named in the caption and run.
    void KindsLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TRptBaseGridForm* m_owner;
    int m_lastA = -1, m_lastB = -1;
};

// The main title box of `report` made wide enough for two dimension names.
void EnlargeMainTitle(rpt::Report& report);
// Shows `refusal` and focuses B when both lists are equal.
bool RefuseSameKinds(TRptTwoKinds& kinds, const QString& refusal);

// A report window with the two lists; the main title is larger.
template <class Base> class TRptTwoKindsForm : public Base {
public:
    TRptTwoKindsForm(const QString& labelA, const QString& labelB, const QString& sameRefusal, QWidget* parent)
        : Base(parent)
        , Kinds(new TRptTwoKinds(this, labelA, labelB))
        , m_sameRefusal(sameRefusal)
    {
    }

    TRptTwoKinds* const Kinds;

    QString GetReportKey() override { return Kinds->ReportKey(this->objectName()); }
    void RunReport() override
    {
        if (RefuseSameKinds())
            return;
        Base::RunReport();
    }
    void BuildReportHeader(rpt::Report& report) override
    {
        Base::BuildReportHeader(report);
        EnlargeMainTitle(report);
    }

protected:
    bool RefuseSameKinds();

private:
    QString m_sameRefusal;
};

template <class Base> bool TRptTwoKindsForm<Base>::RefuseSameKinds()
{
    return ::RefuseSameKinds(*Kinds, m_sameRefusal);
}

// Rows computed in code: a fresh set for this run (the columns may have
// changed) with the integer `keyField` and the texts "AKindCode" and
// "AKindName"; the caller adds its amount fields and creates it.
DataSet& NewKindRows(TRptBaseGridForm& w, const QString& keyField);
// Runs the statement of the computed rows into w.qryReport (also kept as the
// window's statement); false, after telling the user of a failure, when no
// rows came.
bool ReadKindRows(TRptBaseGridForm& w, const QString& sql, const QVariantList& binds = {});

// A period window with a grand total whose columns come from the data.
class TRptPeriodCrossForm : public TRptBasePeriodForm {
public:
    explicit TRptPeriodCrossForm(QWidget* parent = nullptr);
    void BuildGroups(rpt::Report& report) override;
};

class TRptTwoLayerIOFXRptForm : public TRptTwoKindsForm<TRptDetailNormForm> {
public:
    explicit TRptTwoLayerIOFXRptForm(QWidget* parent = nullptr);
    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
};

class TRptIncomeOutgoJCForm : public TRptTwoKindsForm<TRptPeriodCrossForm> {
public:
    explicit TRptIncomeOutgoJCForm(QWidget* parent = nullptr);
    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;

    // The B entries that got a column, in order.
    const QList<qint64>& ColumnKeys() const { return m_columnKeys; }

private:
    void SumVisibleColumns();
    QList<qint64> m_columnKeys;
};

void RegisterCrossReports();
