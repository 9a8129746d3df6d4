#pragma once

class ERecordConflict;

// What a person does about a record someone else saved or deleted first.
enum class RecordConflictChoice { Reload, KeepEditing };

// Tells what happened to the record and asks: read it again, or keep one's input.
RecordConflictChoice AskAboutRecordConflict(const ERecordConflict& conflict);
