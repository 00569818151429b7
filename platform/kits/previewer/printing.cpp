#include "platform/kits/previewer/printing.h"

#include <mutex>
#include <stdexcept>

namespace crv::previewer {
namespace {

struct PrintState {
    std::mutex m;
    PrintHook hook;
    int copies = 1;
    std::vector<std::string> log;
};

PrintState& state()
{
    static PrintState s;
    return s;
}

} // namespace

const char* const kPrintCancelled = "Printing was cancelled.";

bool printCancelled(const std::string& why) { return why == kPrintCancelled; }

void setPrintHook(PrintHook hook)
{
    std::lock_guard l(state().m);
    state().hook = std::move(hook);
}

int printerCopies()
{
    std::lock_guard l(state().m);
    return state().copies;
}

void setPrinterCopies(int copies)
{
    std::lock_guard l(state().m);
    state().copies = copies < 1 ? 1 : copies;
}

std::string printPages(const report::PageQueue& pages, const std::string& jobName)
{
    PrintHook hook;
    {
        std::lock_guard l(state().m);
        hook = state().hook;
        if (!hook) {
            std::string line = "printed " + std::to_string(pages.size()) + " pages";
            if (!jobName.empty())
                line += " of " + jobName;
            state().log.push_back(line);
            return {};
        }
    }
    return hook(pages, jobName);
}

std::vector<std::string> printLog()
{
    std::lock_guard l(state().m);
    return state().log;
}

void clearPrintLog()
{
    std::lock_guard l(state().m);
    state().log.clear();
}

std::string HANDLECOPIES(const report::PageQueue& pages, int copies, bool collate, const std::string& jobName)
{
    if (pages.empty())
        return {};
    return printPages(report::handleCopies(pages, copies, collate), jobName);
}

std::string ASSGNPGOFPG(const report::PageQueue& pages)
{
    try {
        report::assignPageOfPages(pages);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

bool SUPPORTED(int property)
{
    (void)property;
    return true;
}

} // namespace crv::previewer
