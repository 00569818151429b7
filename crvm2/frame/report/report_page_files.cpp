#include "crvm2/frame/report/report_page_files.h"

namespace crvm2 {

void ReportPageFiles::Init()
{
    pdf_.clear();
    delete_.clear();
}

void ReportPageFiles::CopyPages(const crv::report::PageQueue& pages)
{
    pdf_.insert(pdf_.end(), pages.begin(), pages.end());
    delete_.insert(delete_.end(), pages.begin(), pages.end());
}

void ReportPageFiles::Kill()
{
    crv::report::deletePageFiles(delete_);
    pdf_.clear();
}

} // namespace crvm2
