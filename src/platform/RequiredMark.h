#pragma once

#include <QString>

class QLabel;
class QWidget;

// A field that must be filled before Save: its label ends in a star (before
// its colon) with a tool tip saying so, and screen readers hear "required"
// after the field's name. The star is no part of the name read out.
void MarkRequired(QWidget* control);

// The label's text with the star, and without it.
QString WithRequiredMark(const QString& labelText);
QString WithoutRequiredMark(const QString& labelText);
bool ShowsRequiredMark(const QLabel* label);

// What a screen reader is told about a required field.
QString RequiredDescription();
