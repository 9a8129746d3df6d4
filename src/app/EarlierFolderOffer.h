#pragma once

struct FolderFacts;
class QWidget;

// At the first start of an installed program, when the person ran a program
// folder before (EarlierProgramFolder) and it holds a database, asks whether
// to move that database into their own folders or keep using it there
// (EarlierFolderTransfer); either way the launchers of that folder go, so that
// the menu and the terminal start the installed program. False when the person
// chose to end the program: nothing changed then.
bool OfferEarlierFolder(const FolderFacts& facts, QWidget* parent);
