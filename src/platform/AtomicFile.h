#pragma once

#include <QByteArray>
#include <QString>

// Every file the program writes goes through here: the data go to a temporary
// file beside the target, which replaces it only once every byte has reached
// the device. A full disk, a missing folder or any other failure leaves the old
// file whole and gives the reason.
namespace AtomicFile {

bool Write(const QString& fileName, const QByteArray& data, QString& error);

// Removes the temporary files that writes of fileName cut short by a kill or a
// power cut left beside it ("<name>.XXXXXX").
void RemoveLeftovers(const QString& fileName);

} // namespace AtomicFile
