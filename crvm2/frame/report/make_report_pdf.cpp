#include "crvm2/frame/report/make_report_pdf.h"

#include "crvm2/frame/report/report_flags.h"
#include "platform/kits/pdf/report_pdf.h"

namespace crvm2 {

std::string MakeReportPdf(const crv::report::PageQueue& pages, const std::string& fileName)
{
    // Title, subject, creator, author and keywords stay blank.
    return crv::pdf::writeReportPdf(pages, fileName, {}, ReportViewPdf == 1);
}

} // namespace crvm2
