#include "platform/runtime/report/page_queue.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unistd.h>

#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/report/page.h"

namespace crv::report {
namespace {

std::mutex folderLock;
std::filesystem::path folderSet;

std::string replaceAll(std::string s, const std::string& what, const std::string& with)
{
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

} // namespace

std::filesystem::path reportTempFolder()
{
    std::filesystem::path folder;
    {
        std::lock_guard lock(folderLock);
        folder = folderSet;
    }
    if (folder.empty()) {
        // The run's own session folder: what a killed run leaves there is cleared with it.
        if (IoResult r = sessionFolder(folder); !r)
            throw std::runtime_error("Cannot use the work folder: " + r.detail + ".");
        return folder;
    }
    std::filesystem::create_directories(folder);
    return folder;
}

void setReportTempFolder(const std::filesystem::path& folder)
{
    std::lock_guard lock(folderLock);
    folderSet = folder;
}

std::string defaultPageFileName(int pageNo)
{
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = reportTempFolder();
    for (;;) {
        char name[64];
        std::snprintf(name, sizeof name, "page-%ld-%u-%04d.crvp", long(getpid()), counter++, pageNo);
        std::filesystem::path file = folder / name;
        // "x": fails when the name exists, so two reports never share a page file.
        if (FILE* f = std::fopen(file.c_str(), "wx")) {
            std::fclose(f);
            return file.string();
        }
        if (!std::filesystem::exists(file))
            throw std::runtime_error("cannot create page file in " + folder.string());
    }
}

PageQueue handleCopies(const PageQueue& pages, int copies, bool collate)
{
    copies = copies < 1 ? 1 : copies;
    PageQueue out;
    out.reserve(pages.size() * size_t(copies));
    if (collate) {
        for (int c = 0; c < copies; ++c)
            out.insert(out.end(), pages.begin(), pages.end());
    } else {
        for (const std::string& p : pages)
            out.insert(out.end(), size_t(copies), p);
    }
    return out;
}

void assignPageOfPages(const PageQueue& pages)
{
    const std::string total = std::to_string(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        Page page = readPageFile(pages[i]);
        bool changed = false;
        for (PageOp& op : page.ops) {
            if (op.kind != PageOp::PageOfPages)
                continue;
            op.kind = PageOp::Text;
            op.text = replaceAll(replaceAll(op.text, "{n}", std::to_string(i + 1)), "{m}", total);
            changed = true;
        }
        if (changed)
            writePageFile(pages[i], page);
    }
}

void deletePageFiles(PageQueue& pages)
{
    for (const std::string& p : pages) {
        std::error_code ec;
        std::filesystem::remove(p, ec);
    }
    pages.clear();
}

} // namespace crv::report
