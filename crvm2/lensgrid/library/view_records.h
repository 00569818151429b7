#pragma once
// A view definition as a whole (its header and its columns) and the writes that keep it whole:
// a copy inserted under new ids, a view removed with everything that belongs to it, and the
// favourite row of a user. Writes of several records run in one transaction, so that a failure
// leaves the views as they were.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crvdata/CRDETAIL.h"
#include "crvdata/CRHEADER.h"
#include "crvdata/CRLIMITS.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/LIMLIST.h"

namespace crvm2::lensgrid {

// One simple-filter element with the members of its value list.
struct FilterElement {
    crvdata::CRLIMITS_Record element{};
    std::vector<crvdata::LIMLIST_Record> values; // in LL:KEYLIMIT order
};

// The ledger's own limits record that a view filtered by a standard limit window (FILTERTYPE 2)
// names in CRH:LimitID: the job detail listing's in JCLIMITS, the ledger reports' in GLLIMITS.
struct StandardLimits {
    bool job = false;
    crvdata::JCLIMITS_Record jc{};
    crvdata::GLLIMITS_Record gl{};
};
// Whether the report type's standard limits live in JCLIMITS (else GLLIMITS).
bool jobStandardLimits(std::string_view reportType);
// The file the type's standard limits live in, as the export file names it.
const char* standardLimitsFile(bool job);

struct ViewDefinition {
    crvdata::CRHEADER_Record header{};
    std::vector<crvdata::CRDETAIL_Record> columns; // in CRD:KEYREPORTID order
    std::vector<FilterElement> elements;           // in CRL:KEYREPORTID order
    std::optional<StandardLimits> limits;          // its standard limits record, when it has one
};

// Opens and closes the files every view write touches.
struct ViewFiles {
    ViewFiles();
    ~ViewFiles();
    ViewFiles(const ViewFiles&) = delete;
    ViewFiles& operator=(const ViewFiles&) = delete;
    bool ok() const { return failure.empty(); }
    std::string failure; // why a file did not open
};

// The columns of a view of the current company. 0 or the read's error code.
int readColumns(uint32_t reportId, std::vector<crvdata::CRDETAIL_Record>& columns);
// The simple-filter elements of a view, each with its value list. 0 or the read's error code.
int readElements(uint32_t reportId, std::vector<FilterElement>& elements);
// The header of a view by id into the CRHEADER buffer; false when it is gone.
bool readHeader(uint32_t reportId);
// The standard limits record the header names, of the current company; none when the view has
// no standard limits or its record is gone. 0 or the read's error code.
int readStandardLimits(const crvdata::CRHEADER_Record& header, std::optional<StandardLimits>& limits);

// Runs work in one transaction over the view files (5 seconds' wait for the locks): committed
// when work returns "", rolled back otherwise. Returns "" or what went wrong, as the message
// shows it (the runtime's error text followed by the step).
std::string inViewTransaction(const std::function<std::string()>& work);

// Inside a transaction: inserts the definition as a new view; the header, every column, every
// filter element and value-list member take new ids (the header's new id is left in v.header.ReportID),
// and its standard limits record is inserted as a new record of the view's own. "" or the failure's text.
std::string insertView(ViewDefinition& v);
// Inside a transaction: deletes the view's columns, its filter elements with their value lists,
// its favourite rows and its header. "" or the failure's text.
std::string removeView(uint32_t reportId);

// The runtime's error text of the last operation followed by the step (" Inserting CRHeader").
std::string failureText(const char* step);

// Copies the view whose header is in the CRHEADER buffer as "Copy of " its title, owned by the
// signed-on user; leaves the new header in the buffer. "" or the failure's text.
std::string duplicateView();

// The signed-on user's favourite rows: whether one points to the view, and adding one.
bool isFavourite(uint32_t reportId);
std::string addFavourite(const crvdata::CRHEADER_Record& header);

} // namespace crvm2::lensgrid
