#pragma once

#include <QString>

#include <exception>

// "Quorvane Time Tracker Pro": the application's title, also the caption of its error box.
QString ApplicationTitle();

// The application's general error box: the error's own text, with an OK button.
void ShowErrorBox(const std::exception& error);
void ShowErrorBox(const QString& text);
