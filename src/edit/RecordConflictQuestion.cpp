/*
 * Shows a warning made of the conflict's message and advice for its reason. The Reload or Keep
 * editing answer is turned into a RecordConflictChoice.
 */
#include "edit/RecordConflictQuestion.h"

#include "dataset/ERecordConflict.h"
#include "platform/MessageBox.h"

namespace {

// Held falls out of the switch to the closing advice, which asks to try again in a moment; any
// reason not listed gets that advice too.
QString adviceFor(ERecordConflict::Reason reason) {
    switch (reason) {
    case ERecordConflict::Reason::Changed:
        return QStringLiteral("Reload shows the record as it is now, without your changes. "
                              "Keep editing keeps your changes; saving them then replaces "
                              "the other change.");
    case ERecordConflict::Reason::Deleted:
        return QStringLiteral("Reload closes this window. Keep editing keeps your input on "
                              "screen, but it can no longer be saved.");
    case ERecordConflict::Reason::Held:
        break;
    }
    return QStringLiteral("Reload shows the record as it is now, without your changes. "
                          "Keep editing keeps your changes; try saving again in a moment.");
}

} // namespace

RecordConflictChoice AskAboutRecordConflict(const ERecordConflict& conflict) {
    const MessageButton answer =
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                    conflict.message() + QStringLiteral("\n\n") + adviceFor(conflict.reason()),
                    ReloadButton | KeepEditingButton);
    // Any answer but Reload, closing the box included, means keep editing.
    return answer == ReloadButton ? RecordConflictChoice::Reload
                                  : RecordConflictChoice::KeepEditing;
}
