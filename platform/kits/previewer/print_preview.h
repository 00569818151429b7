#pragma once
// The print previewer: shows a report's page files a page at a time, with zoom, and offers
// Print and the caller's own buttons (e-mail, PDF, export ...). The window is resizable and
// opens well inside a 1280 by 800 screen; the page shows at the zoom's size in an area that
// scrolls, Page Up/Page Down, the arrow keys, Home and End turn pages. Headless, the script
// presses the buttons by their text.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/report/page_queue.h"

namespace crv::report {
class Report;
}

namespace crv::previewer {

// A button of the caller's: pressing it sets *flag to 1 and closes the previewer.
struct PreviewButton {
    std::string picture; // "eml.ico"
    std::string tip;     // "Email Report (pdf)": also the button's text
    uint8_t* flag = nullptr;
};

// Zoom options: the page's width fills the window, or the whole page shows.
constexpr int ZoomPageWidth = 16;
constexpr int ZoomWholePage = 8;

struct PreviewOptions {
    int zoom = 100;              // percent, when no zoom option is given
    int zoomOptions = 0;         // ZoomPageWidth, ZoomWholePage or 0
    // Accepted for the callers that pass them; this previewer keeps no settings of its own
    // and does not use a ledger text file.
    std::string settingsFile;
    std::string textFile;
    std::vector<PreviewButton> buttons;
};

// The zoom steps the Zoom In and Zoom Out buttons go through.
const std::vector<int>& zoomSteps();

// Returns 1 when the user chose Print, else 0 (closed, or one of the caller's buttons); an
// empty queue shows nothing and returns 0. report (optional) names the job in the title.
int PRINTPREVIEW(const report::PageQueue& pages, const report::Report* report, const PreviewOptions& options);

} // namespace crv::previewer
