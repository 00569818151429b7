#pragma once
// The pages of a report run into one PDF file, one PDF page per page file in list order, at
// the report's own paper; opened afterwards when ReportViewPdf is 1.
#include <string>

#include "platform/runtime/report/page_queue.h"

namespace crvm2 {

// An empty text on success, else what went wrong.
std::string MakeReportPdf(const crv::report::PageQueue& pages, const std::string& fileName);

} // namespace crvm2
