/*
 * Shows a confirmation box: the given reason, a blank line, then a fixed translated question. It
 * returns true only when the answer is Yes; any other result counts as No.
 */
#include "timer/RecordElsewhereQuestion.h"

#include "platform/MessageBox.h"

#include <QCoreApplication>

bool RecordElsewhereWanted(const QString& why) {
    return ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                       why + QStringLiteral("\r\n\r\n") +
                           QCoreApplication::translate(
                               "RecordElsewhereQuestion",
                               "Do you want to record it on another project? No keeps the run "
                               "waiting: it is offered again when Quorvane starts next."),
                       YesButton | NoAnswerButton) == YesButton;
}
