// The stored reports of tagged postings, read from the data folder's archives and shown as
// one document. Members are read into memory and written under names of our own, so no name
// stored in an archive decides where a file goes.
#include "crvm2/maintenance/postinglog/retrieve_reports.h"

#include <fmt/format.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "crvdata/POSTLOG.h"
#include "crvm2/frame/open_document.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/pdf/pdf_document.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::postinglog {

namespace fs = std::filesystem;
using namespace crvdata;

namespace {
// The work folders of fetched reports: "reports-<process>-XXXXXX", so that a later session can
// tell those of a program that ended without removing them.
const std::string kCopies = "reports-";
} // namespace

void clearStaleReportCopies()
{
    fs::path base;
    if (!crv::privateWorkFolder(base))
        return;
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kCopies, 0) != 0 || !it->is_directory(ec))
            continue;
        const pid_t owner = pid_t(std::atol(name.c_str() + kCopies.size()));
        // A folder of this process, or of one still running, is in use.
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno == EPERM)
            continue;
        std::error_code removed;
        fs::remove_all(it->path(), removed);
    }
}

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
    if (crv::IoResult r = crv::makeWorkFolder(kCopies + std::to_string(::getpid()) + "-", work); !r) {
        crv::message("The posting reports could not be fetched: " + crv::reasonOf(r), "Posting Reports",
                     crv::Icon::Exclamation);
        return {};
    }
    std::vector<fs::path> found;
    std::string problem; // the first report that is stored but could not be fetched, and why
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
        const fs::path archive = reportArchiveOf(id);
        auto cannot = [&](const std::string& why) {
            if (problem.empty())
                problem = "The report of posting " + std::string(PLG.ConfirmationNo.clip()) + " could not be fetched: " + why;
        };
        // A missing archive or member leaves the posting out, as having no stored report; an
        // archive that cannot be read, or a copy that cannot be written, is said with its reason.
        std::error_code ec;
        if (!fs::exists(archive, ec))
            continue;
        if (!zip.open(archive, crv::ZipArchive::Read)) {
            cannot(zip.error());
            continue;
        }
        if (!zip.contains(member))
            continue;
        if (!zip.read(member, pdf)) {
            cannot(zip.error());
            continue;
        }
        const fs::path copy = work / fmt::format("posting-{}.pdf", id);
        if (crv::IoResult r = crv::writeFileSafely(copy, pdf, crv::NewFileMode::WorkFile); !r) {
            cannot("the copy in the work folder: " + crv::reasonOf(r));
            continue;
        }
        found.push_back(copy);
    }
    if (opened)
        POSTLOG.close();
    if (found.empty()) {
        std::error_code ec;
        fs::remove_all(work, ec);
        if (!problem.empty())
            crv::message(problem, "Posting Reports", crv::Icon::Exclamation);
        else
            crv::message("No posting report information was saved for the tagged posting(s).", "Posting Reports Not Found",
                         crv::Icon::Information);
        return {};
    }
    if (!problem.empty())
        crv::message(problem + "||The reports that could be fetched are shown.", "Posting Reports", crv::Icon::Exclamation);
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
    OpenDocument(0, shown.string());
    return work;
}

} // namespace crvm2::postinglog
