#pragma once

#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QWidget;

// The look of the questions asked at start, before the main window: the
// program's picture, a heading, rows of text, and a button for each choice.
namespace StartQuestion {

QLabel* Text(const QString& text);
// A path, selectable, indented under the text that names it.
QLabel* Path(const QString& path, const char* objectName);
// A button that ends the dialog, accepted unless it is the rejecting one.
QPushButton* AddChoice(QDialog& dialog, QDialogButtonBox& buttons, const char* objectName,
                       const QString& text, int role, const std::function<void()>& chosen);
void LayOut(QDialog& dialog, const QString& heading, const QList<QWidget*>& rows,
            QDialogButtonBox* buttons);

} // namespace StartQuestion
