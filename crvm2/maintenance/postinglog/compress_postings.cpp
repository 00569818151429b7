// Compressing stored posting reports in place: each plain PDF in the posting log becomes a zip
// archive holding it. Work files live in a private folder of this run and go with it.
#include "crvm2/maintenance/postinglog/compress_postings.h"

#include <filesystem>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "crvdata/POSTLOG.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::postinglog {

namespace fs = std::filesystem;

namespace {

// A work folder of our own, removed with everything in it when the work is done.
struct WorkFolder {
    fs::path path;
    std::string error;
    WorkFolder()
    {
        if (crv::IoResult r = crv::makeWorkFolder("posting-", path); !r)
            error = crv::reasonOf(r);
    }
    ~WorkFolder()
    {
        std::error_code ec;
        if (!path.empty())
            fs::remove_all(path, ec);
    }
};

// Letters, digits, '-' and '_' of a name from the data; never a path.
std::string safeName(std::string_view s)
{
    std::string out;
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            out += c;
    return out.empty() ? std::string("Posting") : out;
}

std::optional<std::string> readWhole(const fs::path& p, std::string& bytes)
{
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    if (ec)
        return ec.message();
    bytes.assign(size, '\0');
    FILE* f = std::fopen(p.c_str(), "rb");
    if (!f)
        return std::string(std::strerror(errno));
    const size_t got = std::fread(bytes.data(), 1, size, f);
    std::fclose(f);
    if (got != size)
        return std::string("the work file could not be read whole");
    return std::nullopt;
}

} // namespace

// Read from the bytes alone, so that a stored archive is known for one even when no work file
// can be written: a local header first, and an end record whose comment reaches the end.
bool isCompressed(const std::string& stored)
{
    constexpr size_t kEnd = 22; // the end-of-central-directory record without its comment
    if (stored.size() < 30 + kEnd || stored.compare(0, 4, "PK\x03\x04") != 0)
        return false;
    const size_t lowest = stored.size() > kEnd + 0xFFFF ? stored.size() - kEnd - 0xFFFF : 0;
    for (size_t at = stored.size() - kEnd;; --at) {
        if (stored.compare(at, 4, "PK\x05\x06") == 0) {
            const auto byte = [&](size_t i) { return size_t(static_cast<unsigned char>(stored[at + i])); };
            if (at + kEnd + (byte(20) | byte(21) << 8) == stored.size())
                return true;
        }
        if (at == lowest)
            return false;
    }
}

std::optional<std::string> compressReport(const std::string& pdf, std::string_view confirmation, std::string& zipped)
{
    WorkFolder work;
    if (!work.error.empty())
        return work.error;
    const fs::path archive = work.path / "report.zip";
    crv::ZipArchive zip;
    if (!zip.open(archive, crv::ZipArchive::Update))
        return zip.error();
    zip.setLevel(5);
    if (!zip.addBytes(safeName(confirmation) + ".pdf", pdf) || !zip.setComment("Posting Report") || !zip.close())
        return zip.error();
    return readWhole(archive, zipped);
}

std::optional<std::string> storedReportPdf(const std::string& stored, std::string& pdf)
{
    if (!isCompressed(stored)) {
        pdf = stored;
        return std::nullopt;
    }
    WorkFolder work;
    if (!work.error.empty())
        return work.error;
    const fs::path archive = work.path / "stored.zip";
    if (crv::IoResult r = crv::writeFileSafely(archive, stored, crv::NewFileMode::WorkFile); !r)
        return crv::reasonOf(r);
    crv::ZipArchive zip;
    zip.setMemberLimit(crv::ZipArchive::kPostingReportLimit);
    if (!zip.open(archive, crv::ZipArchive::Read))
        return zip.error();
    const auto members = zip.members();
    if (members.empty())
        return std::string("the stored archive holds no report");
    if (!zip.read(members.front().name, pdf))
        return zip.error();
    return std::nullopt;
}

} // namespace crvm2::postinglog

namespace crvm2 {

using namespace crvdata;

namespace {

struct CompressWindow : crv::WindowManager {
    CompressWindow() : WindowManager("CompressPostings", "Compressing Posting PDFs") {}
    int proceed = 0, closeButton = 0, bar = 0;

    void run_()
    {
        crv::Window& win = window();
        win.cursor = "wait";
        const bool opened = POSTLOG.open() == 0;
        // One wait for the lock: while another station holds the log every write would wait
        // and fail again.
        if (crv::data::logout(5, {&POSTLOG}) != 0) {
            const std::string why = crv::data::errorWithCode();
            if (opened)
                POSTLOG.close();
            win.cursor.clear();
            crv::message("Another station is using the posting log (" + why +
                             ").||No posting report has been compressed. Try again when it has finished.",
                         "Compressing Posting PDFs", crv::Icon::Exclamation);
            return;
        }
        int stored = 0;
        POSTLOG.set();
        while (POSTLOG.next() == 0)
            stored += !PLG.PostingReport.empty();
        win.ctl(bar).hide = false;
        win.ctl(bar).progress = crv::Number(0);
        win.display(bar);
        int done = 0, compressed = 0, failed = 0;
        std::string firstWhy;
        auto notCompressed = [&](const std::string& why) {
            ++failed;
            if (firstWhy.empty())
                firstWhy = why;
        };
        POSTLOG.set();
        while (POSTLOG.next() == 0) {
            if (PLG.PostingReport.empty())
                continue;
            ++done;
            win.ctl(bar).progress = crv::Number(stored ? done * 100 / stored : 100);
            win.display(bar);
            if (postinglog::isCompressed(PLG.PostingReport))
                continue;
            std::string zipped;
            if (auto why = postinglog::compressReport(PLG.PostingReport, PLG.ConfirmationNo.clip(), zipped)) {
                notCompressed(*why);
                continue;
            }
            PLG.PostingReport = std::move(zipped);
            if (POSTLOG.put() != 0) {
                notCompressed(crv::data::errorWithCode() + " Saving PostLog");
                continue;
            }
            ++compressed;
        }
        std::string commitWhy;
        if (crv::data::commit() != 0) {
            commitWhy = crv::data::errorWithCode();
            (void)crv::data::rollback();
        }
        if (opened)
            POSTLOG.close();
        win.ctl(bar).hide = true;
        win.display(bar);
        win.cursor.clear();
        auto pdfs = [](int n) { return std::to_string(n) + (n == 1 ? " Posting PDF" : " Posting PDFs"); };
        if (!commitWhy.empty())
            crv::message("The compressed reports were not stored: " + commitWhy + "||No posting report has been compressed.",
                         "Compressing Posting PDFs", crv::Icon::Exclamation);
        else if (failed)
            crv::message(pdfs(compressed) + " compressed; " + pdfs(failed) + " could not be compressed and " +
                             (failed == 1 ? "is" : "are") + " stored as before.||" + firstWhy,
                         "Compressing Posting PDFs", crv::Icon::Exclamation);
        else
            crv::message("All Posting PDFs have been compressed.||" + pdfs(compressed) + " compressed now.",
                         "Process Complete");
    }

    int takeAccepted() override
    {
        if (field() == proceed) {
            run_();
            return crv::level::Notify;
        }
        if (field() == closeButton) {
            response = Response::Completed;
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace

void CompressPostings()
{
    CompressWindow w;
    crv::Window& win = w.window();
    win.icon = "tools.ico";
    win.width = 240;
    win.height = 92;
    win.place(win.prompt("This process will find any Posting PDF Files that have not been compressed and compress "
                         "them to save disk space and backup/restore time."),
              6, 6, 228, 36);
    w.bar = win.progress();
    win.place(w.bar, 6, 48, 228, 10);
    win.ctl(w.bar).hide = true;
    w.proceed = win.button("Proceed");
    win.place(w.proceed, 126, 70, 52, 14);
    w.closeButton = win.button("Close");
    win.place(w.closeButton, 182, 70, 52, 14);
    win.ctl(w.closeButton).isCancel = true;
    w.run();
}

} // namespace crvm2
