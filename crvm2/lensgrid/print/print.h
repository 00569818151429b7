#pragma once
// The output of a built Lensgrid view: its printed report and the text export of its rows.
// Both read the view from the module's working data (UsedQueue, SortQueue, DataQueue, the
// view's CRHEADER record in its buffer, MOD_REPORTNAME) and change none of it.
#include <cstdint>
#include <string>

#include "platform/runtime/values/str.h"

namespace crvm2::lensgrid {

// PRINTCUSTOMREPORT: the view's rows on the fixed report layout, with breaks, subtotals and a
// report total, shown in the previewer (print, PDF, e-mail, export of the lines). Leaves 1 in
// GLOBALRESPONSE.
void PrintCustomReport();

// EXPORTSETTINGS: the "Lensgrid File Export" window, which writes the rows to a text file.
void ExportSettings();

// The export window's choices that outlive it: the file name and "Export Totals" keep their last
// values while the module is loaded; the others are set at every opening.
inline crv::Str<200> ExportFileName;
inline uint8_t ExportTotals = 0;
inline crv::Str<1> ExportType = "C";
inline uint8_t ExportHeadings = 1;
inline uint8_t PreviewExportFile = 1;

// The file the export writes for a typed name: a name without a folder goes in the current
// folder (keptName then holds the name as typed, its first 32 characters, for the field), and a
// name without a full stop near its end gets ".txt".
std::string completeExportName(const std::string& typed, std::string& keptName);

} // namespace crvm2::lensgrid
