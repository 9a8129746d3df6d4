/*
 * Joins the client library's messages for a status vector into one text, one per line, calling
 * fb_interpret until it yields none.
 */
#include "dataset/FirebirdErrorText.h"

QString FirebirdErrorText(const ISC_STATUS* status) {
    QString text;
    char buffer[512];
    const ISC_STATUS* vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}
