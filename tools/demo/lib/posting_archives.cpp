#include "tools/demo/lib/posting_archives.h"

#include <filesystem>
#include <stdexcept>

#include "crvdata/NOTES.h"
#include "crvdata/POSTLOG.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/data/errors.h"

namespace demo {

void writePostingArchives(Books& b, const std::string& folder)
{
    using namespace crvdata;
    if (POSTLOG.open())
        throw std::runtime_error("POSTLOG: " + crv::data::errorWithCode());
    struct Report {
        uint32_t id;
        std::string member, pdf;
    };
    std::vector<Report> reports;
    std::string firstPosting;
    POSTLOG.clear();
    POSTLOG.set(POSTLOG.KeyRecordID);
    while (POSTLOG.next() == 0) {
        const std::string conf(PLG.ConfirmationNo.clip());
        if (conf.empty())
            continue;
        if (firstPosting.empty() && PLG.Type == "P")
            firstPosting = conf;
        // The archives hold the plain PDF the posting printed; the record may hold it zipped.
        const std::string stored = PLG.PostingReport;
        if (stored.rfind("%PDF", 0) == 0)
            reports.push_back({uint32_t(PLG.RecordID), conf + ".pdf", stored});
    }
    POSTLOG.close();
    for (const Report& r : reports) {
        const std::string digits = std::to_string(100000000 + r.id).substr(1, 6);
        crv::ZipArchive zip;
        if (!zip.open(std::filesystem::path(folder) / ("PLG" + digits + ".cvd"), crv::ZipArchive::Update) ||
            !zip.addBytes(r.member, r.pdf) || !zip.close())
            throw std::runtime_error("posting archive: " + zip.error());
    }
    if (firstPosting.empty())
        return;
    if (NOTES.open())
        throw std::runtime_error("NOTES: " + crv::data::errorWithCode());
    NOTES.clear();
    if (NOTES.primeAutoInc())
        throw std::runtime_error("NOTES: " + crv::data::errorWithCode());
    NOTE.FileName = "PostLog";
    NOTE.EntityID = firstPosting;
    NOTE.Heading = "Reviewed";
    NOTE.Note = "Invoice totals agreed to the vendor statements before posting.";
    NOTE.Date = crv::Date(b.today - 39);
    NOTE.UserID = "ADM";
    const int added = NOTES.add();
    const std::string why = added ? crv::data::errorWithCode() : std::string();
    NOTES.close();
    if (added)
        throw std::runtime_error("NOTES: " + why);
}

} // namespace demo
