#pragma once

class CommandArguments;
class TBaseListFrame;
struct ExportList;

// Fills a list page's search controls from the export command's options and
// runs the page's Find, as a person would: the page's own checks refuse what
// they refuse, with their own words (UsageError). A value that none of a
// search list's items match is refused with the items near it.
namespace ListSearch {

void Apply(TBaseListFrame& page, const ExportList& list, const CommandArguments& arguments);

} // namespace ListSearch
