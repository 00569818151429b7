#pragma once
// The pages of the printed RFIs, as the report run makes them for every "Generate RFIs" limits
// record, without the progress window and previewer. mode is what REPORTFILTER holds: blank
// prints each record's range, "9999999999" one blank form, anything else the RFI of that
// number (these two once, however many records there are). The caller deletes the page files.
#include <string_view>

#include "platform/runtime/report/page_queue.h"

namespace crvm2::projectdocs {

crv::report::PageQueue rfiPages(std::string_view mode);

} // namespace crvm2::projectdocs
