#pragma once

#include "data/ImportPreview.h"

#include <QJsonObject>
#include <QString>

// What an import found in a file, as `quorvane import` shows it: lines for a
// person, or a JSON object for a script.
namespace ImportPreviewText {

QString Text(const ImportPreview& preview);
QJsonObject Json(const ImportPreview& preview);

} // namespace ImportPreviewText
