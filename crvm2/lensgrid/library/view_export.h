#pragma once
// The view export file (".lgx"): tab-separated text, one header line ("CRH"), one line per
// column ("CRD"), then one line per simple-filter element ("CRL") each followed by the members
// of its value list ("CLV"). Files without element lines (as written before they travelled)
// still read. Writing it, mailing it, and reading one back as a new view.
//
// A text field holding a TAB, a line break or a leading double quote is written in double
// quotes with \\, \t, \n, \r and \" inside, so that no field can spill into the next; every
// other field is written plain, as files of this format always were, and those still read.
#include <cstdint>
#include <string>
#include <vector>

#include "crvm2/lensgrid/library/view_records.h"
#include "platform/runtime/values/str.h"

namespace crvm2::lensgrid {

inline crv::Str<30> MOD_ReportType;  // type and title read from a file's header line
inline crv::Str<40> MOD_ReportTitle;
inline uint8_t MOD_REPLACE = 0;      // ImportWarning's answer: 1 replace, 2 new title, 0 cancel

std::vector<std::string> exportLines(const ViewDefinition& v);
// "" with v filled, or why the lines are not a view export file.
std::string parseExportLines(const std::vector<std::string>& lines, ViewDefinition& v);

// Writes the view whose header is in the CRHEADER buffer to a file the user chooses and,
// when asked, mails it.
void ExportView();
// Reads the file named in PDFFILENAME into a new view; true when a view was imported.
bool ReadViewExportFile();
// "Replace Existing View?": MOD_REPLACE and MOD_ReportTitle in and out.
void ImportWarning();

} // namespace crvm2::lensgrid
