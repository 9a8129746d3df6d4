#pragma once

// The files the importer reads. Csv is a CSV file of no known layout: it needs
// the person's column mapping. Unknown is anything else.
enum class ImportFormat { Unknown, Toggl, Clockify, Harvest, Kimai, Timewarrior, Csv };
