#pragma once

// Thrown through a writer when the user stops an export; nothing is written.
struct ExportCancelled {};
