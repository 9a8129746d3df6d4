/*
 * Builds and fills the panel of project totals. The constructor lays out three rows (to date,
 * month, week), each pairing a caption with a left-aligned duration label and a right-aligned
 * amount label, and then shows the state with no project. Show rewrites all six labels and the
 * group title from one Totals value, or from nothing. The six labels are public members made by
 * valueLabel and placed in the group box's grid.
 */
#include "lists/TProjectTotalsPanel.h"

#include "base/SharedHelpers.h"
#include "platform/LabelNames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// Makes a mouse-selectable value label under the given object name; the caller's horizontal
// alignment is combined with vertical centring.
QLabel* valueLabel(const char* name, Qt::Alignment alignment) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TProjectTotalsPanel::TProjectTotalsPanel(QWidget* parent)
    : QWidget(parent), TotalToDateLabel(valueLabel("TotalToDateLabel", Qt::AlignLeft)),
      TotalMonthLabel(valueLabel("TotalMonthLabel", Qt::AlignLeft)),
      TotalWeekLabel(valueLabel("TotalWeekLabel", Qt::AlignLeft)),
      TotalAmtToDateLabel(valueLabel("TotalAmtToDateLabel", Qt::AlignRight)),
      TotalAmtToMonthLabel(valueLabel("TotalAmtToMonthLabel", Qt::AlignRight)),
      TotalAmtToWeekLabel(valueLabel("TotalAmtToWeekLabel", Qt::AlignRight)) {
    setObjectName(QStringLiteral("Panel1"));
    m_group = new QGroupBox;
    m_group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(m_group);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(2);
    // Each triple is a caption, its duration label and its amount label. The array order is the
    // grid's top-to-bottom order, and the same triples also set each label's accessible
    // description.
    const std::tuple<const char*, QLabel*, QLabel*> rows[] = {
        {"To Date:", TotalToDateLabel, TotalAmtToDateLabel},
        {"For the Month:", TotalMonthLabel, TotalAmtToMonthLabel},
        {"For the Week:", TotalWeekLabel, TotalAmtToWeekLabel}};
    int row = 0;
    for (const auto& [caption, duration, amount] : rows) {
        auto* label = new QLabel(QLatin1String(caption));
        grid->addWidget(label, row, 0);
        grid->addWidget(duration, row, 1);
        grid->addWidget(amount, row, 2);
        // Read out by the figure they show, with what it counts after it.
        duration->setAccessibleDescription(
            QStringLiteral("Hours %1").arg(LabelReadText(QLatin1String(caption))));
        amount->setAccessibleDescription(
            QStringLiteral("Earnings %1").arg(LabelReadText(QLatin1String(caption))));
        ++row;
    }
    // Durations beside their captions; amounts in a column of their own, right-aligned.
    grid->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(QStringLiteral("00000:00:00")));
    grid->setColumnMinimumWidth(2, fontMetrics().horizontalAdvance(QStringLiteral("$000,000.00")));
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(m_group);
    // Starts in the state with no project current, so the labels are never blank.
    Show(std::nullopt);
}

void TProjectTotalsPanel::Show(const std::optional<Totals>& totals) {
    // With no totals every pointer is null, and both labels of each row get the placeholder text
    // below.
    const std::tuple<QLabel*, QLabel*, const TProjectTotals*> rows[] = {
        {TotalToDateLabel, TotalAmtToDateLabel, totals ? &totals->ToDate : nullptr},
        {TotalMonthLabel, TotalAmtToMonthLabel, totals ? &totals->Month : nullptr},
        {TotalWeekLabel, TotalAmtToWeekLabel, totals ? &totals->Week : nullptr}};
    // The title mentions sub-projects only when totals exist and count them in; with no project
    // the plain title shows.
    m_group->setTitle(totals && totals->withSubProjects
                          ? tr("Total Hours/Earnings, sub-projects included")
                          : QStringLiteral("Total Hours/Earnings"));
    // Every label reads "To Date:" while no project is current.
    const QString none = QStringLiteral("To Date:");
    for (const auto& [duration, amount, total] : rows) {
        duration->setText(total ? FormatDuration(total->Worked) : none);
        // The empty symbol argument leaves the currency symbol to the current locale, with two
        // decimals.
        amount->setText(total ? QLocale().toCurrencyString(total->Amount, QString(), 2) : none);
    }
}
