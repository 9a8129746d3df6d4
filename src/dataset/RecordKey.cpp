/*
 * Makes a random UUID in braced form, upper-cased.
 */
#include "dataset/RecordKey.h"

#include <QUuid>

QString NewRecordKey() {
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}
