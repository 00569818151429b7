#pragma once
// The page files of one report run, as handed on to the previewer or printer: one list for the
// PDF writer and one of the files to delete when the procedure ends.
#include "platform/runtime/report/page_queue.h"

namespace crvm2 {

class ReportPageFiles {
public:
    ReportPageFiles() = default;
    ~ReportPageFiles() { Kill(); }
    ReportPageFiles(const ReportPageFiles&) = delete;
    ReportPageFiles& operator=(const ReportPageFiles&) = delete;

    void Init();
    // Adds every page of the queue to both lists.
    void CopyPages(const crv::report::PageQueue& pages);
    // Deletes every page file named for deletion and empties both lists.
    void Kill();

    const crv::report::PageQueue& pdfPages() const { return pdf_; }
    const crv::report::PageQueue& toDelete() const { return delete_; }

private:
    crv::report::PageQueue pdf_, delete_;
};

} // namespace crvm2
