#pragma once
// Printing page files on the system printer. The printer belongs to the display: the Qt front
// end installs the print hook; without one (headless runs) printing is only noted in the log.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/report/page_queue.h"

namespace crv::previewer {

// Prints the pages in order as one job; returns an empty text on success, else why not.
using PrintHook = std::function<std::string(const report::PageQueue& pages, const std::string& jobName)>;
void setPrintHook(PrintHook hook);

// What a print hook returns when the person cancelled its print dialog: nothing was printed,
// and nothing went wrong that needs a warning.
extern const char* const kPrintCancelled;
bool printCancelled(const std::string& why);

// The printer's copy count, as the print set-up leaves it.
int printerCopies();
void setPrinterCopies(int copies);

// Through the hook, or "printed N pages" (with the job's name) in the log.
std::string printPages(const report::PageQueue& pages, const std::string& jobName = {});
std::vector<std::string> printLog();
void clearPrintLog();

// Prints the pages copies times: collated, the whole run repeated; otherwise each page in place.
std::string HANDLECOPIES(const report::PageQueue& pages, int copies, bool collate = true,
                         const std::string& jobName = {});
// Fills in "page n of m" on the pages; an empty text, else the page file that failed.
std::string ASSGNPGOFPG(const report::PageQueue& pages);
// Whether the printer honours a print property (the copy count): this one always does.
bool SUPPORTED(int property);

} // namespace crv::previewer
