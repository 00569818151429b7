#pragma once
// VIEWREPORT: the report view of one Lensgrid view. It loads the view (or makes a new one with
// the designer), builds its rows through the builder of its report type, sorts and totals them,
// and shows them with their break lines; from there the user designs, saves, prints, copies,
// exports and drills down into a row's record.
#include <string>
#include <string_view>

#include "crvm2/lensgrid/builders/build_view.h"
#include "crvm2/lensgrid/engine/view_definition.h"

namespace crvm2::lensgrid {

// Reads ViewRequest's first letter ('V' view, 'C' change, 'I' new view of the report type in
// REPORTFILTER) and, for 'V' and 'C', the view's header in the CRHEADER buffer; leaves the
// window's response in GLOBALRESPONSE.
void ViewReport();

// The designer round trip on the open view: the working data is snapshotted and, when the
// designer is cancelled (or absent), restored. Returns ViewStructureChanged: 0, 1 or 2.
int runDesigner(bool newView);

// The rows of the open view rebuilt by its builder, sorted and totalled; false when the build
// was cancelled part-way (the rows built so far stay).
bool buildViewRows();

// The builder the report view runs: the builders' BuildView unless another is set (a test's
// stand-in); nullptr sets BuildView back.
using ViewBuilder = BuildOutcome (*)();
void setViewBuilder(ViewBuilder builder);

// The procedure that shows a row's source record for the report type ("OVViewTransaction"),
// with the request it is opened with; "" when the type has none.
struct RecordView {
    std::string procedure;
    int request = 0;
    std::string file, key; // the record the window shows, read by this key from the row's id
};
RecordView recordViewOf(std::string_view reportType);

} // namespace crvm2::lensgrid
