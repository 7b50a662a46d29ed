/*
 * Builds the "分类：" kind list of a report window and keeps the window in step with it. The
 * constructor puts the label and combo box at the front of the owner's condition bar. SetKinds
 * fills the list silently, and Kind, KindText and ReportKey read the current entry from m_kinds by
 * index. A user's choice reaches Apply through KindChosen and a drill-down reaches it through
 * SetKind. Apply retitles the window, reloads the kind's schemes and conditions, carries the
 * period over, and runs the report only for the user's choice.
 */
#include "RptKindBy.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <optional>

#include "FilterPub.h"

// A code that no definition has, such as the 0 that Kind returns for an empty list, yields the
// first definition.
const TRptKindDef& KindDefOf(std::span<const TRptKindDef> defs, int code)
{
    for (const TRptKindDef& k : defs)
        if (k.code == code)
            return k;
    return defs.front();
}

QList<TRptKind> KindsOf(std::span<const TRptKindDef> defs, const QStringList& texts)
{
    QList<TRptKind> out;
    // Definitions and texts are paired by position and the loop stops at the shorter list: three
    // definitions with two texts give two entries.
    for (size_t i = 0; i < defs.size() && i < size_t(texts.size()); ++i)
        out.append({defs[i].code, texts.at(qsizetype(i)), QString::fromLatin1(defs[i].suffix)});
    return out;
}

TRptKindBy::TRptKindBy(TRptBaseGridForm* owner)
    : QObject(owner)
    , m_owner(owner)
{
    LabelKindBy = new QLabel(QStringLiteral("分类："), owner->m_pnlFilter);
    ComboBoxKindBy = new QComboBox(owner->m_pnlFilter);
    ComboBoxKindBy->setObjectName(QStringLiteral("ComboBoxKindBy"));
    ComboBoxKindBy->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    owner->FilterLayout->insertWidget(0, LabelKindBy);
    owner->FilterLayout->insertWidget(1, ComboBoxKindBy);
    // Positions 0, 1 and 2 put the label, the list and an 8-pixel gap ahead of whatever the
    // owner's bar already held.
    owner->FilterLayout->insertSpacing(2, 8);
    // QComboBox::activated fires only on user interaction, not on setCurrentIndex, so selections
    // made in code never reach KindChosen.
    connect(ComboBoxKindBy, &QComboBox::activated, this, &TRptKindBy::KindChosen);
}

void TRptKindBy::SetKinds(const QList<TRptKind>& kinds)
{
    m_kinds = kinds;
    // Signals are blocked while the list is rebuilt. m_lastIndex is set afterwards, so choosing
    // the first entry again counts as no change.
    const QSignalBlocker block(ComboBoxKindBy);
    ComboBoxKindBy->clear();
    for (const TRptKind& k : kinds)
        ComboBoxKindBy->addItem(k.Text, k.Code);
    ComboBoxKindBy->setCurrentIndex(kinds.isEmpty() ? -1 : 0);
    m_lastIndex = ComboBoxKindBy->currentIndex();
}

int TRptKindBy::Kind() const
{
    const int i = ComboBoxKindBy->currentIndex();
    return i >= 0 && i < m_kinds.size() ? m_kinds.at(i).Code : 0;
}

QString TRptKindBy::KindText() const
{
    const int i = ComboBoxKindBy->currentIndex();
    return i >= 0 && i < m_kinds.size() ? m_kinds.at(i).Text : QString();
}

QString TRptKindBy::ReportKey(const QString& componentName) const
{
    const int i = ComboBoxKindBy->currentIndex();
    if (i < 0 || i >= m_kinds.size())
        return componentName;
    return componentName + QLatin1Char('_') + m_kinds.at(i).Suffix;
}

void TRptKindBy::KindChosen(int index)
{
    // An index of -1 comes from an empty list. The same index means the user picked the entry
    // already shown, which would otherwise rerun the report.
    if (index < 0 || index == m_lastIndex)
        return;
    Apply(true);
}

void TRptKindBy::SetKind(int code)
{
    const int index = ComboBoxKindBy->findData(code);
    if (index < 0)
        return;
    {
        const QSignalBlocker block(ComboBoxKindBy);
        ComboBoxKindBy->setCurrentIndex(index);
    }
    Apply(false);
}

void TRptKindBy::Apply(bool run)
{
    // The index is recorded first, so a later KindChosen for this entry is ignored. The title
    // becomes the base caption, " - " and the kind text.
    m_lastIndex = ComboBoxKindBy->currentIndex();
    m_owner->setWindowTitle(m_owner->BaseCaption() + QStringLiteral(" - ") + KindText());
    m_owner->Layout().sMainTitle0 = m_owner->windowTitle();
    // The conditions start again for the new kind; the period the user is
    // looking at stays (a new kind is another view of the same period).
    auto* period = qobject_cast<TRptBasePeriodForm*>(m_owner);
    // The period filter is copied before LoadSchemeList and InitReport rebuild the conditions for
    // the new kind.
    std::optional<TFilter> kept;
    if (period && period->PeriodConditionIndex() >= 0)
        kept = m_owner->Conditions().Filter(period->PeriodConditionIndex());
    m_owner->LoadSchemeList();
    m_owner->InitReport(false);
    // The period index is read again after the rebuild. SQLText is cleared so that no text built
    // for the old values stays with the copied ones.
    if (kept && period->PeriodConditionIndex() >= 0) {
        TFilter& f = m_owner->Conditions().Filter(period->PeriodConditionIndex());
        f.DateIndex = kept->DateIndex;
        f.Value1 = kept->Value1;
        f.Value2 = kept->Value2;
        f.SQLText.clear();
        period->SyncConditionBar();
    }
    // Only a user's choice runs the report here. For a drill-down, the caller sets the conditions
    // and runs it.
    if (run)
        m_owner->Refresh();
}
