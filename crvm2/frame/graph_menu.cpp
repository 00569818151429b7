#include "crvm2/frame/graph_menu.h"

#include <filesystem>
#include <stdexcept>

#include "platform/kits/graph/draw.h"
#include "platform/kits/previewer/print_preview.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

namespace fs = std::filesystem;

namespace {

void failed(const std::string& what, const std::string& why)
{
    crv::message(what + "|" + why, "Graph", crv::Icon::Exclamation);
}

// The picture in a work folder of its own, removed with the folder by the caller.
bool drawToWorkFile(const GraphPicture& g, fs::path& folder, fs::path& file)
{
    if (const crv::IoResult r = crv::makeWorkFolder("graph-", folder); !r) {
        failed("The graph could not be drawn:", r.message);
        return false;
    }
    file = folder / "graph.png";
    if (const std::string why = crv::graph::drawPng(*g.graph, file.string(), g.widthPx, g.heightPx, g.dpi); !why.empty()) {
        failed("The graph could not be drawn:", why);
        return false;
    }
    return true;
}

void printGraph(const GraphPicture& g, const fs::path& file)
{
    crv::report::Report r;
    r.jobName = g.graph->title.empty() ? "Graph" : g.graph->title;
    r.orientation = crv::report::Orientation::Landscape;
    r.detailArea = {500, 500, 10000, 7500};
    crv::report::Band& band = r.addDetail("?GRAPH");
    // The page's width, the graph's own proportions.
    const int w = 10000, h = int(double(w) * g.heightPx / g.widthPx);
    crv::report::Control& c = band.add({"?GRAPHIMAGE", crv::report::ControlType::Image, 0, 0, w, h});
    c.text = file.string();
    try {
        r.open();
        r.print(band);
        r.close();
    } catch (const std::runtime_error& e) {
        failed("The graph could not be printed:", e.what());
        return;
    }
    if (crv::previewer::PRINTPREVIEW(r.pages(), &r, {}) == 1)
        if (const std::string why = crv::previewer::printPages(r.pages(), r.jobName); !why.empty() &&
            why.rfind("printed", 0) != 0 && !crv::previewer::printCancelled(why))
            failed("The graph could not be printed:", why);
}

} // namespace

void offerGraphMenu(const GraphPicture& g)
{
    if (!g.graph || g.widthPx <= 0 || g.heightPx <= 0)
        return;
    const int choice = crv::popup("Copy|Save As...|Print Graph");
    if (choice == 0)
        return;
    fs::path folder, file;
    if (choice == 2) {
        std::string path;
        if (!crv::fileDialog("Save As...", path, "Windows Bitmap|*.bmp|Portable Network Graphics|*.png",
                             crv::FileMode::Save))
            return;
        if (const std::string why = crv::graph::drawPng(*g.graph, path, g.widthPx, g.heightPx, g.dpi); !why.empty())
            failed("The graph could not be saved to " + path + ":", why);
        return;
    }
    if (!drawToWorkFile(g, folder, file))
        return;
    if (choice == 1)
        crv::setClipboardImage(file.string()); // the clipboard holds its own copy of the picture
    else
        printGraph(g, file);
    std::error_code ec;
    if (choice == 3)
        fs::remove_all(folder, ec);
}

std::string graphTip(const GraphPicture& g, double x, double y, const std::string& picture)
{
    if (!g.graph)
        return {};
    const auto hit = crv::graph::hitTest(*g.graph, g.widthPx, g.heightPx, x, y, g.dpi);
    if (!hit || hit->set < 1 || size_t(hit->set) > g.graph->sets.size())
        return {};
    const crv::graph::Set& set = g.graph->sets[size_t(hit->set - 1)];
    if (hit->point < 1 || size_t(hit->point) > set.points.size())
        return {};
    const double value = set.points[size_t(hit->point - 1)].value;
    return set.description + ": " + hit->name + " " + crv::format(crv::Value(crv::Number::fromDouble(value)), picture);
}

} // namespace crvm2
