#pragma once

#include "reports/BuiltReport.h"

#include <QString>

// Pieces of HTML shared by the HTML exports.
namespace HtmlText {

QString escape(const QString& text); // line breaks become <br>
QString document(const QString& title, const QString& style, const QString& body);
// The page as a box of paper, with every item in its place, at 96 pixels an inch.
QString page(const BuiltReport& report, qsizetype page);
// The font, colour, fill and alignment of a text as CSS declarations.
QString textCss(const TextStyle& style);

} // namespace HtmlText
