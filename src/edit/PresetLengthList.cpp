/*
 * Fills a combo box with the preset lengths as FormatHoursMinutes writes them, and turns its text
 * into a Duration and back.
 */
#include "edit/PresetLengthList.h"

#include "platform/DurationText.h"

namespace {

// Minutes, from 15 to 180, in list order.
constexpr int PresetMinutes[] = {15, 30, 45, 60, 90, 120, 150, 180};

} // namespace

PresetLengthList::PresetLengthList(const char* name, const QString& hint, QWidget* parent)
    : QComboBox(parent) {
    setObjectName(QLatin1String(name));
    for (const int minutes : PresetMinutes)
        addItem(FormatHoursMinutes(Duration::fromSeconds(minutes * 60)));
    setCurrentIndex(-1);
    setToolTip(hint);
    setAccessibleName(hint);
}

Duration PresetLengthList::Chosen() const {
    // The current text is read back through ParseDuration; text that does not parse gives a zero
    // Duration.
    return ParseDuration(currentText()).value_or(Duration());
}

void PresetLengthList::Choose(Duration length) {
    // Matching goes by formatted text, so a length that is no preset, such as 20 minutes, makes
    // findText return -1 and clears the choice.
    setCurrentIndex(findText(FormatHoursMinutes(length)));
}
