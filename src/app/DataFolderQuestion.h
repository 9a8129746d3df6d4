#pragma once

class QWidget;
class TProgramOptions;

// After the options file was found damaged: tells the person where it was kept
// and has them choose the folder of their database, the default one offered
// first, so that no database opens that they did not choose. Saves the options
// with the choice. False when they chose none.
bool AskDataFolder(TProgramOptions& options, QWidget* parent);
