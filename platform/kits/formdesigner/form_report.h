#pragma once
// A form as a runtime report: its header and footer items on the page header and footer, its
// detail items on one detail band printed once per record of the source file. Field items
// read the source file's record buffer, so the caller reads a record and prints the band.
#include <filesystem>
#include <string>

#include "platform/kits/formdesigner/form_layout.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/report/report.h"

namespace crv::forms {

// Fills report from layout, the fields bound to source's buffer. Pictures named without a
// folder are looked for in folder. An empty text on success, else the first item that cannot
// be placed (a field the source file does not have).
std::string buildFormReport(const FormLayout& layout, const crv::data::File& source, const std::filesystem::path& folder,
                            crv::report::Report& report);

// The detail band's name.
inline constexpr const char* DetailBand = "?DETAIL";

} // namespace crv::forms
