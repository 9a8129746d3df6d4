#pragma once

// The embedded engine keeps its lock files in /tmp/firebird, a folder the
// first user to start it owns, open to nobody else: every other person on the
// machine would be refused their own database. An installed program gives
// each person a lock folder of their own in their runtime folder (FIREBIRD_LOCK,
// which the engine's tools take too), unless FIREBIRD_LOCK names one already.
// Call before the engine opens anything.
void UsePersonalEngineLocks();
