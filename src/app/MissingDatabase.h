#pragma once

class QWidget;
class TProgramOptions;

// What the start does when the data folder holds no database file.
enum class DatabaseAtStart {
    Present,          // it was there
    Made,             // the person had a new, empty one made there
    Chosen,           // the person chose one elsewhere: the options point at its folder, unsaved
    ChosenForThisRun, // as Chosen, in place of a database given at start: the options stay
    Refused,          // the person chose none and was told that Quorvane ends
};

// Asks the person, never making a database without their word: a new database
// in the data folder, or the one they already have, chosen with a file chooser,
// or none. A database that cannot be made, or a file that is not one, is told
// and the question asked again.
DatabaseAtStart OfferMissingDatabase(TProgramOptions& options, QWidget* parent);
