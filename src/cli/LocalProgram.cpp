/*
 * Sets up and releases the program-wide options and data module for a command run without the
 * window. The constructor records the text of each error it catches in m_failure instead of
 * passing the error on. Failure() returns that text, and callers must check it before using the
 * database.
 */
#include "cli/LocalProgram.h"

#include "app/DatabaseLogin.h"
#include "base/ProgramDatabase.h"
#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "data/DatabaseFailureText.h"
#include "data/EUpgradeRefused.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "dataset/TClientDataset.h"

LocalProgram::LocalProgram() {
    BuildFormatTexts();
    try {
        options = new TProgramOptions;
        // A damaged options file stops the setup before the database is opened, and the message
        // names the copy the file was kept as.
        if (!options->DamagedFileKeptAs.isEmpty()) {
            m_failure = QStringLiteral("the options file could not be read and was kept as %1; "
                                       "start Quorvane with its window to set it up again")
                            .arg(options->DamagedFileKeptAs);
            return;
        }
        dmData = OpenProgramDatabaseUnattended();
        // The schema is upgraded right after opening. A refused upgrade keeps its own message,
        // while other database errors are worded with the database's display name.
        dmData->UpgradeSchema();
    } catch (const EUpgradeRefused& error) {
        m_failure = error.message();
    } catch (const EDatabaseError& error) {
        m_failure = DatabaseFailureText(ProgramDatabase().displayName(), error.message());
    } catch (const std::exception& error) {
        m_failure = QString::fromUtf8(error.what());
    }
}

LocalProgram::~LocalProgram() {
    // The datasets are closed before the connection they use, and both pointers are cleared after
    // deletion so nothing later reaches the freed objects.
    if (dmData) {
        dmData->MasterDataset->close();
        dmData->CategoriesDataset->close();
        dmData->Connection().close();
        delete dmData;
        dmData = nullptr;
    }
    delete options;
    options = nullptr;
}
