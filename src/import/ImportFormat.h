#pragma once

// The files the importer reads. ICal is KTimeTracker's calendar file. Csv is a
// CSV file of no known layout: it needs the person's column mapping. Unknown
// is anything else.
enum class ImportFormat { Unknown, Toggl, Clockify, Harvest, Kimai, Timewarrior, ICal, Csv };
