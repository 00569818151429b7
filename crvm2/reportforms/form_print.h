#pragma once
// The form-print procedures: one per report type, started on a thread of its own with the
// kit's request globals written just before. Edit action 1 opens the designer on the form
// (a new form of the type when the file name is blank), 0 prints it through the report road
// over the records the user picks (a range or the records a filter selects, in an order).
#include <filesystem>
#include <string>

#include "crvm2/reportforms/report_types.h"
#include "platform/kits/formdesigner/form_layout.h"

namespace crvm2::reportforms {

// The folder of the shipped standard forms (".rpb").
std::filesystem::path standardFormsFolder();

// The procedure of a type, reading the request globals.
void PrintFormOfType(const ReportType& type);

// Which records a print takes: the records in an order (a key of the source file; blank: file
// order), all or those whose first order field lies from..to, and those a filter selects.
struct RecordChoice {
    std::string order;
    bool range = false;
    std::string from, to; // as typed, through the field's picture
    std::string filter;
};

// Asks which records to print (the window "Which Records to Print"); false when cancelled.
bool askRecords(const crv::forms::FormLayout& layout, RecordChoice& choice);

// Prints a form over the records the user picks through the report road: the previewer, the
// printer, a PDF. A form over print rows prints the signed-on user's; when there are none the
// type's sample-data procedure fills them first. Refused, with the reason shown, for a user
// without the pay right when the form reads pay the type does not own. Returns the road's
// response (2 when nothing printed).
int PrintForm(const crv::forms::FormLayout& layout, const std::filesystem::path& folder);
// The same over the records given, without asking.
int PrintFormRecords(const crv::forms::FormLayout& layout, const std::filesystem::path& folder, const RecordChoice& choice);
// The designer's preview: the type's sample rows made fresh, then the form over them to the
// previewer (over a data file, its first records).
int PreviewForm(const crv::forms::FormLayout& layout, const std::filesystem::path& folder);

// The form manager's step before printing a type: DECIMALVARIABLE as the type gives it, then
// its sample-data procedure, or REPORTFILTER cleared.
void PrepareSampleRows(const ReportType& type);

// The print-row files that hold each user's own rows (their UserID field).
bool isPrintRowFile(const std::string& file);

} // namespace crvm2::reportforms
