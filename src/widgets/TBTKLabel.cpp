/*
 * A QLabel whose Clear empties its text through clear.
 */
#include "widgets/TBTKLabel.h"

TBTKLabel::TBTKLabel(QWidget* parent) : QLabel(parent) {}

void TBTKLabel::Clear() {
    clear();
}
