#pragma once
// The queue of page files a report wrote, in page order, and what is done with it after the
// last page: copies, "page n of m", deletion.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace crv::report {

using PageQueue = std::vector<std::string>;

// Gives the name of a new page file for a page number, creating the file empty so the name
// is taken. A report uses defaultPageFileName unless it is given its own.
using PageFileNamer = std::function<std::string(int pageNo)>;

// The folder for temporary report pages: the one set by setReportTempFolder, else this run's
// session folder in the user's private work folder (sessionFolder), cleared once the run ends.
// Throws std::runtime_error saying why it cannot be used.
std::filesystem::path reportTempFolder();
void setReportTempFolder(const std::filesystem::path& folder);

// A unique file in reportTempFolder(): process id, a counter and the page number.
std::string defaultPageFileName(int pageNo);

// The queue as printed with a copy count: collated, the whole run repeated; otherwise each
// page repeated in place. A count below 1 counts as 1.
PageQueue handleCopies(const PageQueue& pages, int copies, bool collate = true);

// Fills in every page-of-pages placeholder in the page files of the queue: "{n}" becomes the
// page's position in the queue, "{m}" the number of pages, so it runs before handleCopies.
// Files already filled are left as they are. Throws std::runtime_error when a page file
// cannot be read or written.
void assignPageOfPages(const PageQueue& pages);

// Deletes the page files of the queue (missing files are no error) and empties it.
void deletePageFiles(PageQueue& pages);

} // namespace crv::report
