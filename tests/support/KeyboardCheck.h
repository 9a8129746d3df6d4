#pragma once

#include <QStringList>

class QWidget;

// What a person who works with the keyboard or a screen reader meets in a window,
// found by walking its widgets; each function gives one line per fault, empty
// when there is none. The window must be shown and active.
namespace KeyboardCheck {

// Alt+letter meaning two things: among the labels, buttons, group boxes, tabs
// and menu titles shown together (each page of each tab control in turn), and
// among the entries of each of the window's menus.
QStringList MnemonicClashes(QWidget* window);

// Input controls that screen readers announce without a name, and labelled ones
// announced by another text than their label's.
QStringList UnnamedControls(QWidget* window);

// Tab from the focused control round the window: a control it sticks in, a
// control it never reaches, and each step back against reading order (up, or
// left within a row, except into a column further right).
QStringList TabProblems(QWidget* window);

// Tab from the focused control round the window: a stop that looks the same
// with the focus as without it, and a stop on nothing (no name, or in a grid a
// cell that says nothing).
QStringList UnseenFocus(QWidget* window);

// In a record dialog: the fields its Save refuses while they are empty, and
// those it requires, each marked (a star on its label, "required" to screen
// readers), and no other field marked.
QStringList RequiredFieldProblems(QWidget* window);

// Grids shown in the window that Tab cannot leave (a grid whose Tab walks its
// cells must leave after the last), and tool buttons shown that
// neither take part in the Tab order nor have a shortcut.
QStringList KeyboardTraps(QWidget* window);

// The focus is not in the first control that takes input (reading order),
// which is where typing starts.
QStringList FocusNotOnFirstInput(QWidget* window);

// In a dialog: push buttons that Enter leaves alone while they have the focus
// (Enter then presses the default button instead, or nothing).
QStringList EnterProblems(QWidget* window);

// Grids and trees shown with a context menu that neither Shift+F10 nor the
// Menu key opens, or opens away from the current row.
QStringList ContextMenuProblems(QWidget* window);

// Tool buttons shown with a drop-down menu that Alt+Down, F4 or the Menu key
// does not open.
QStringList SplitButtonProblems(QWidget* window);

// What a screen reader is told wrongly: a label read out by another text than
// the one it shows, two buttons whose names differ by no more than a plural,
// a label that names a control without a mnemonic, and parts that report
// themselves focused or showing while they are not (a closed list's entries,
// a hidden grid's cells).
QStringList ReadingProblems(QWidget* window);

} // namespace KeyboardCheck
