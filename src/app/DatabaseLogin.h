#pragma once

class QWidget;
class TdmData;

// Opens the program's database at start. On a server the password comes from
// ISC_PASSWORD when set, else the desktop's secret store, else from the person
// (TServerPasswordDialog), and goes into the store once the server took it; a refused login asks
// again, a server that cannot be reached is offered another try. Returns the
// data module, or nullptr when the person gave up. Throws EDatabaseError for
// any other failure.
TdmData* OpenProgramDatabase(QWidget* parent);

// As OpenProgramDatabase with nobody to ask: a server's password from the
// secret store only. Throws EDatabaseError, in words when none is kept.
TdmData* OpenProgramDatabaseUnattended();
