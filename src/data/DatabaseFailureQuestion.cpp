/*
 * Shows a database failure to the person and, only when the connection was lost or the server
 * could not be reached and dmData exists, offers to reconnect. It returns true only when the
 * person answers Yes and Reconnect returns empty text.
 */
#include "data/DatabaseFailureQuestion.h"

#include "base/ProgramDatabase.h"
#include "data/DatabaseFailureText.h"
#include "data/TdmData.h"
#include "dataset/ConnectionFault.h"
#include "platform/MessageBox.h"

bool AnswerDatabaseFailure(const QString& failed, const QString& engineText,
                           const QString& afterwards) {
    const ConnectionFault fault = ConnectionFaultOf(engineText);
    const QString text = failed + QStringLiteral("\n\n") + DatabaseErrorText(engineText);
    // A server away may be back by now: the question stays until it answers.
    if ((fault != ConnectionFault::Lost && fault != ConnectionFault::Unreachable) || !dmData) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), text, OkButton);
        return false;
    }
    // Any answer but Yes returns false, and nothing more is shown.
    if (ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Error),
                    text + QStringLiteral("\n\nConnect to the database again? ") + afterwards,
                    YesButton | NoAnswerButton) != YesButton)
        return false;
    // Reconnect reports its failure as text; the person then sees that text against the program
    // database's name instead of the first error.
    if (const QString failure = dmData->Reconnect(); !failure.isEmpty()) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    DatabaseFailureText(ProgramDatabase().displayName(), failure), OkButton);
        return false;
    }
    return true;
}
