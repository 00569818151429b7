// The stored reports of tagged postings, read from the data folder's archives and shown as
// one document. Members are read into memory and written under names of our own, so no name
// stored in an archive decides where a file goes.
#include "crvm2/maintenance/postinglog/retrieve_reports.h"

#include <fmt/format.h>

#include <system_error>

#include "crvdata/POSTLOG.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/pdf/pdf_document.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::postinglog {

namespace fs = std::filesystem;
using namespace crvdata;

fs::path reportArchiveOf(uint32_t recordId)
{
    return fs::path(std::string(DATAPATH.clip())) / fmt::format("PLG{}.cvd", fmt::format("{:08}", recordId).substr(0, 6));
}

fs::path retrievePostingReports(const std::vector<uint32_t>& recordIds)
{
    if (recordIds.empty()) {
        crv::message("Please tag one or more postings for PDF retrieval.", "No Postings Tagged", crv::Icon::Information);
        return {};
    }
    fs::path work;
    if (crv::IoResult r = crv::makeWorkFolder("reports-", work); !r) {
        crv::message("The posting reports could not be fetched: " + crv::reasonOf(r), "Posting Reports",
                     crv::Icon::Exclamation);
        return {};
    }
    std::vector<fs::path> found;
    const bool opened = POSTLOG.open() == 0;
    for (uint32_t id : recordIds) {
        POSTLOG.clear();
        PLG.RecordID = id;
        if (POSTLOG.fetch(POSTLOG.KeyRecordID) != 0)
            continue;
        crv::ZipArchive zip;
        zip.setMemberLimit(crv::ZipArchive::kPostingReportLimit);
        std::string pdf;
        const std::string member = std::string(PLG.ConfirmationNo.clip()) + ".pdf";
        // A missing archive or member leaves the posting out, as having no stored report.
        if (!zip.open(reportArchiveOf(id), crv::ZipArchive::Read) || !zip.read(member, pdf))
            continue;
        const fs::path copy = work / fmt::format("posting-{}.pdf", id);
        if (!crv::writeFileSafely(copy, pdf, crv::NewFileMode::WorkFile))
            continue;
        found.push_back(copy);
    }
    if (opened)
        POSTLOG.close();
    if (found.empty()) {
        std::error_code ec;
        fs::remove_all(work, ec);
        crv::message("No posting report information was saved for the tagged posting(s).", "Posting Reports Not Found",
                     crv::Icon::Information);
        return {};
    }
    fs::path shown = found.front();
    if (found.size() > 1) {
        const fs::path merged = work / "posting-reports.pdf";
        if (std::string why = crv::pdf::mergePdfFiles(found, merged); why.empty())
            shown = merged;
        else
            crv::message(why, "Combine Files Error", crv::Icon::Exclamation);
    }
    // The copies that went into the document shown are no longer needed.
    for (const fs::path& f : found)
        if (f != shown) {
            std::error_code ec;
            fs::remove(f, ec);
        }
    crv::openDocument(shown.string());
    return work;
}

} // namespace crvm2::postinglog
