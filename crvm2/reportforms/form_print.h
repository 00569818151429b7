#pragma once
// The form-print procedures: one per report type, started on a thread of its own with the
// kit's request globals written just before. Edit action 1 opens the designer on the form
// (a new form of the type when the file name is blank), 0 prints it through the report road.
#include <filesystem>
#include <string>

#include "crvm2/reportforms/report_types.h"
#include "platform/kits/formdesigner/form_layout.h"

namespace crvm2::reportforms {

// The folder of the shipped standard forms (".rpb").
std::filesystem::path standardFormsFolder();

// The procedure of a type, reading the request globals.
void PrintFormOfType(const ReportType& type);

// Prints a form over its source file's records (at most its record limit) through the
// report road: the previewer, the printer, a PDF. Returns the road's response.
int PrintForm(const crv::forms::FormLayout& layout, const std::filesystem::path& folder);

} // namespace crvm2::reportforms
