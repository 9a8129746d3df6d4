#include "app/LeftoverFiles.h"

#include "base/ProgramDatabase.h"
#include "base/TConfigStore.h"
#include "base/TProgramOptions.h"
#include "data/DatabaseBackup.h"
#include "lists/ListGridSettings.h"
#include "platform/AtomicFile.h"
#include "timer/AwaySettings.h"
#include "timer/RunRecoveryFile.h"

QStringList RemoveLeftoverFiles() {
    for (const QString& file :
         {TProgramOptions::FileName(), TConfigStore::MainFormFileName(),
          RunRecoveryFile::DefaultPath(), AwaySettings::FileName(), ListGridSettings::FileName()})
        AtomicFile::RemoveLeftovers(file);
    return DatabaseBackup(ProgramDatabase(), options->BackupLocation).RemoveLeftovers();
}
