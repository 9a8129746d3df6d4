#pragma once

#include "support/CurrentFolder.h"
#include "support/ProgramFixture.h"

#include <QDateTime>

// What a record dialog's test starts from: a fresh program folder with its
// database, an empty current folder for the drop-down list files and the
// clock fixed at `now`; the system clock again afterwards.
class RecordDialogFixture {
public:
    explicit RecordDialogFixture(const QDateTime& now);
    ~RecordDialogFixture();
    RecordDialogFixture(const RecordDialogFixture&) = delete;
    RecordDialogFixture& operator=(const RecordDialogFixture&) = delete;

private:
    ProgramFixture m_program;
    CurrentFolder m_folder;
};
