#include "platform/kits/previewer/print_preview.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "platform/kits/previewer/page_image.h"
#include "platform/runtime/report/report.h"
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

// Screen pixels per inch at the zoom; the fitted views assume a window of about 8 by 10 inches.
int dotsPerInch(int options, int zoom)
{
    if (options == ZoomPageWidth)
        return 110;
    if (options == ZoomWholePage)
        return 70;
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
    w.maximized = true;
    const int image = w.image({});
    w.ctl(image).label = "?Page";
    const int pageShown = w.string({ref(pageText), "PageText"}, "@s30");
    const int first = w.button("&First");
    const int previous = w.button("&Previous");
    const int next = w.button("&Next");
    const int last = w.button("&Last");
    const int zoomIn = w.button("Zoom &In");
    const int zoomOut = w.button("Zoom &Out");
    const int zoomString = w.string({ref(zoomShown), "Zoom"}, "@s12");
    const int print = w.button("&Print");
    std::vector<int> own;
    for (const PreviewButton& b : options.buttons) {
        own.push_back(w.button(b.tip));
        w.ctl(own.back()).icon = b.picture;
        w.ctl(own.back()).tip = b.tip;
    }
    const int close = w.button("&Close");
    w.ctl(close).isCancel = true;

    PagePicture picture;
    auto show = [&] {
        pageText = "Page " + std::to_string(page) + " of " + std::to_string(pages.size());
        zoomShown = zoomText(zoomOptions, zoom);
        w.ctl(image).text = picture.draw(pages[page - 1], dotsPerInch(zoomOptions, zoom));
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

    int result = 0;
    w.open();
    show();
    while (w.accept()) {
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
