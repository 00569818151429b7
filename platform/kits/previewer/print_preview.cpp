#include "platform/kits/previewer/print_preview.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "platform/kits/previewer/page_image.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/report/paper.h"
#include "platform/runtime/window/window.h"

namespace crv::previewer {
namespace {

// The picture of the page on view. Each drawing gets a new file, so that a display showing
// pictures by file name never shows an older drawing; the previous one is removed.
class PagePicture {
public:
    ~PagePicture() { remove(); }
    // The picture file, or an empty name when the page cannot be drawn.
    std::string draw(const std::string& pageFile, int dotsPerInch)
    {
        static std::atomic<unsigned> serial{0};
        remove();
        file_ = report::reportTempFolder() /
                ("preview-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".png");
        return renderPageImage(pageFile, file_, dotsPerInch).empty() ? file_.string() : std::string();
    }

private:
    void remove()
    {
        std::error_code ec;
        if (!file_.empty())
            std::filesystem::remove(file_, ec);
    }
    std::filesystem::path file_;
};

std::string zoomText(int options, int zoom)
{
    if (options == ZoomPageWidth)
        return "Page Width";
    if (options == ZoomWholePage)
        return "Whole Page";
    return std::to_string(zoom) + "%";
}

// The window as it opens, in dialog units: well inside a 1280 by 800 screen.
constexpr int kWidth = 470, kHeight = 370;
// What the window keeps for its buttons below the page, and a dialog unit in pixels at the
// usual screen font: the fitted views size the page to the room that is left.
constexpr int kButtonRows = 92;
constexpr double kPxPerUnitX = 1.6, kPxPerUnitY = 1.75;

// Screen pixels per inch at the zoom; the fitted views fit the window's page area.
int dotsPerInch(int options, int zoom, const Window& w, const report::Page& page)
{
    const double inchesWide = std::max(1, page.size.width) / 1000.0, inchesHigh = std::max(1, page.size.height) / 1000.0;
    const double roomX = std::max(100.0, (w.width - 16) * kPxPerUnitX);
    const double roomY = std::max(100.0, (w.height - kButtonRows) * kPxPerUnitY);
    if (options == ZoomPageWidth)
        return std::clamp(int(roomX / inchesWide), 20, 300);
    if (options == ZoomWholePage)
        return std::clamp(int(std::min(roomX / inchesWide, roomY / inchesHigh)), 10, 300);
    return 96 * zoom / 100;
}

} // namespace

const std::vector<int>& zoomSteps()
{
    static const std::vector<int> steps{25, 50, 75, 100, 150, 200, 300, 400};
    return steps;
}

int PRINTPREVIEW(const report::PageQueue& pages, const report::Report* report, const PreviewOptions& options)
{
    if (pages.empty())
        return 0;
    int zoomOptions = options.zoomOptions == ZoomPageWidth || options.zoomOptions == ZoomWholePage ? options.zoomOptions : 0;
    int zoom = std::clamp(options.zoom, zoomSteps().front(), zoomSteps().back());
    size_t page = 1;
    std::string pageText, zoomShown;

    std::string title = "Print Preview";
    if (report && !report->jobName.empty())
        title += " - " + report->jobName;
    Window w("PRINTPREVIEW", title);
    w.resizable = true;
    w.width = kWidth, w.height = kHeight;
    // The page area scrolls; the keys that turn pages are the window's own.
    const int image = w.image({});
    w.ctl(image).label = "?Page";
    const int controls = w.group("");
    w.inside(controls);
    const int pageShown = w.string({ref(pageText), "PageText"}, "@s30");
    const int zoomString = w.string({ref(zoomShown), "Zoom"}, "@s12");
    const int first = w.button("&First");
    const int previous = w.button("&Previous");
    const int next = w.button("&Next");
    const int last = w.button("&Last");
    const int zoomIn = w.button("Zoom &In");
    const int zoomOut = w.button("Zoom &Out");
    w.inside(0);
    const int print = w.button("&Print");
    w.ctl(print).icon = "print.ico";
    std::vector<int> own;
    for (const PreviewButton& b : options.buttons) {
        own.push_back(w.button(b.tip));
        w.ctl(own.back()).icon = b.picture;
        w.ctl(own.back()).tip = b.tip;
    }
    const int close = w.button("&Close");
    w.ctl(close).isCancel = true;
    for (int k : {key::PgUp, key::PgDn, key::Left, key::Right, key::Up, key::Down, key::Home, key::End})
        w.alert(k);

    PagePicture picture;
    auto show = [&] {
        pageText = "Page " + std::to_string(page) + " of " + std::to_string(pages.size());
        zoomShown = zoomText(zoomOptions, zoom);
        report::Page shown;
        try {
            shown = report::readPageFile(pages[page - 1]);
        } catch (const std::exception&) {
            shown.size = report::paperSize(report::Paper::Letter); // drawn empty below
        }
        w.ctl(image).text = picture.draw(pages[page - 1], dotsPerInch(zoomOptions, zoom, w, shown));
        w.ctl(first).disable = w.ctl(previous).disable = page == 1;
        w.ctl(next).disable = w.ctl(last).disable = page == pages.size();
        w.ctl(zoomIn).disable = zoomOptions == 0 && zoom == zoomSteps().back();
        w.ctl(zoomOut).disable = zoomOptions == 0 && zoom == zoomSteps().front();
        w.display(pageShown);
        w.display(zoomString);
    };
    auto step = [&](bool in) {
        const auto& s = zoomSteps();
        if (zoomOptions != 0)
            zoomOptions = 0; // leaving a fitted view starts from the zoom given
        else if (in)
            zoom = *std::upper_bound(s.begin(), s.end() - 1, zoom);
        else
            zoom = *(std::lower_bound(s.begin() + 1, s.end(), zoom) - 1);
    };
    // Page keys: a page back or on, or to the first or last.
    auto turn = [&](int k) {
        const size_t before = page;
        if ((k == key::PgUp || k == key::Left || k == key::Up) && page > 1)
            --page;
        else if ((k == key::PgDn || k == key::Right || k == key::Down) && page < pages.size())
            ++page;
        else if (k == key::Home)
            page = 1;
        else if (k == key::End)
            page = pages.size();
        return page != before;
    };

    int result = 0;
    w.open();
    show();
    while (w.accept()) {
        if (w.event() == event::AlertKey) {
            if (turn(w.keyCode()))
                show();
            continue;
        }
        if (w.event() == event::Sized) {
            if (zoomOptions != 0)
                show(); // a fitted view fits the new size
            continue;
        }
        if (w.event() != event::Accepted)
            continue;
        const int f = w.field();
        if (f == first)
            page = 1;
        else if (f == previous && page > 1)
            --page;
        else if (f == next && page < pages.size())
            ++page;
        else if (f == last)
            page = pages.size();
        else if (f == zoomIn || f == zoomOut)
            step(f == zoomIn);
        else if (f == print) {
            result = 1;
            w.post(event::CloseWindow);
            continue;
        } else if (f == close) {
            w.post(event::CloseWindow);
            continue;
        } else if (auto it = std::find(own.begin(), own.end(), f); it != own.end()) {
            if (uint8_t* flag = options.buttons[size_t(it - own.begin())].flag)
                *flag = 1;
            w.post(event::CloseWindow);
            continue;
        }
        show();
    }
    return result;
}

} // namespace crv::previewer
