#pragma once

#include <QString>

class ImportReader;
class ImportSink;
class QWidget;

// Reads a whole file through a reader. A file that takes more than a moment
// shows its progress in a window that can cancel the reading.
namespace ImportFileReading {

enum class Outcome { Read, Failed, Cancelled };

// Failed: why, in words, in failure.
Outcome Read(QWidget* parent, const QString& fileName, ImportReader& reader, ImportSink& sink,
             QString* failure);

} // namespace ImportFileReading
