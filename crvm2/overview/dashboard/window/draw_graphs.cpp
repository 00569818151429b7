// The overview's graph window: eight graph areas on top of each other, one shown by the kind
// the overview asked for. Each graph is drawn by the graph kit into a picture shown in its area;
// a click on the area asks the kit which point is under the mouse.
#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "crvm2/frame/picture_point.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/window/graph_objects.h"
#include "crvm2/overview/dashboard/window/graph_window.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "platform/framework/services/window_resize_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/graph/clicked.h"
#include "platform/kits/graph/draw.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/threads.h"

namespace crvm2 {
namespace {

namespace fs = std::filesystem;
namespace ev = crv::event;

// Pixels of the drawn picture per dialog unit across and down: a unit is a quarter of the
// average character width and an eighth of the character height of the window's font, drawn
// at about twice the screen's size so that the picture stays sharp when shown larger.
constexpr double kPxX = 3.0, kPxY = 3.25;
// A dialog unit across on screen at the usual window font: the picture's text is drawn at the
// resolution that brings it back to its point size once the picture is fitted to its area.
constexpr double kScreenPxX = 1.6;
constexpr double kGraphDpi = 96 * kPxX / kScreenPxX;

// The areas in the order the window declares them, with the object each holds.
struct Area {
    const char* label;
    int object; // ThisGraph number, 0 for the Close button
};
constexpr Area kAreas[9] = {{"?PROFITGRAPH", 4}, {"?POGRAPH", 8}, {"?PRGRAPH", 7},       {"?CLOSE", 0},  {"?EQUIPMENTGRAPH", 6},
                            {"?JOBGRAPH", 5},    {"?ARGRAPH", 1}, {"?CASHGRAPH", 3}, {"?APGRAPH", 2}};

struct KindRow {
    const char* kind;
    const char* title;
    const char* cashTitle;
    int object;
};
constexpr KindRow kKinds[9] = {
    {"AR", "Accounts Receivable", "", 1},        {"AP", "Accounts Payable", "", 2},
    {"JC", "Job Costing", "", 5},                {"EQ", "Equipment Costing", "", 6},
    {"Cash", "Cash", "Cash Distribution", 3},    {"Credit", "Credit Cards", "Credit Card Distribution", 3},
    {"Profit", "Profit", "", 4},                 {"PR", "Payroll Distribution", "", 7},
    {"PO", "Purchase Orders", "", 8},
};

std::array<crv::graph::Clicked, 8>& clickedPoints()
{
    static std::array<crv::graph::Clicked, 8> c;
    return c;
}

class GraphWindow : public crv::WindowManager {
public:
    GraphWindow() : WindowManager("DrawGraphs", "Graph"), nav_(window())
    {
        crv::Window& w = window();
        w.width = 250;
        w.height = 161;
        w.icon = "mtools.ico";
        for (const Area& a : kAreas) {
            if (!a.object) {
                close_ = w.button("Close");
                crv::Control& c = w.ctl(close_);
                c.label = a.label;
                c.x = 102, c.y = 145, c.width = 45, c.height = 14;
                continue;
            }
            Graph& g = graphs_[a.object - 1];
            g.object = &windowGraphObject(a.object);
            // The picture, and the region over it that takes the clicks.
            g.image = w.image("");
            g.region = w.region();
            for (int feq : {g.image, g.region}) {
                crv::Control& c = w.ctl(feq);
                c.x = 3, c.y = 2, c.width = 243, c.height = 140;
                c.hide = true;
            }
            w.ctl(g.image).label = std::string(a.label) + "IMAGE";
            w.ctl(g.region).label = a.label;
        }
        // The graph grows with the window; Close stays centred below it.
        w.resizable = true;
        for (const Graph& g : graphs_)
            for (int feq : {g.image, g.region})
                resizer_.setStrategy(feq, crv::Anchor::Both, crv::Anchor::Both);
        resizer_.setStrategy(close_, crv::Anchor::Centre, crv::Anchor::Far);
        addService(nav_);
        addService(resizer_);
        startPosition = false;
    }

    void open() override
    {
        crv::Window& w = window();
        w.y = OvGraphY + 16;
        w.x = OvGraphX + 20;
        for (Graph& g : graphs_) {
            const int n = int(&g - graphs_.data());
            clickedPoints()[size_t(n)].bind(g.object->name);
        }
        // The kind decides the title, the series and the one area shown.
        for (const KindRow& k : kKinds)
            if (OvGraphKind.clip() == k.kind) {
                w.title = k.title;
                if (*k.cashTitle)
                    cashTitle_ = k.cashTitle;
                buildSeries(k.kind, GraphPlace::Window);
                Graph& g = graphs_[size_t(k.object - 1)];
                w.ctl(g.image).hide = w.ctl(g.region).hide = false;
                break;
            }
        WindowManager::open();
        resetAll();
    }

    int kill() override
    {
        const int r = WindowManager::kill();
        std::error_code ec;
        if (!folder_.empty())
            fs::remove_all(folder_, ec);
        return r;
    }

    int takeWindowEvent() override
    {
        // Sized: the resizer has sized the areas; the graph shown is drawn again to fit.
        if (event() == ev::Sized && !window().iconized)
            for (Graph& g : graphs_)
                if (window().visible(g.region))
                    draw(g);
        return WindowManager::takeWindowEvent();
    }

    int takeFieldEvent() override
    {
        for (Graph& g : graphs_) {
            if (field() != g.region)
                continue;
            if (event() == ev::MouseDown)
                click(g);
            else if (event() == kRedrawEvent) {
                reset(g);
                window().post(ev::Accepted, g.region);
            }
        }
        return WindowManager::takeFieldEvent();
    }

    int takeAccepted() override
    {
        if (field() == close_)
            window().post(ev::CloseWindow);
        for (Graph& g : graphs_)
            if (field() == g.region && window().visible(g.region) && !acceptingAll())
                draw(g);
        return WindowManager::takeAccepted();
    }

private:
    struct Graph {
        const GraphObject* object = nullptr;
        int image = 0, region = 0;
        crv::graph::Graph graph;
    };

    // Hidden graphs are reset too, from whatever their lists hold, but never drawn.
    void resetAll()
    {
        for (Graph& g : graphs_) {
            reset(g);
            window().post(ev::Accepted, g.region);
        }
    }
    void reset(Graph& g) { g.graph = resetGraph(*g.object, GraphPlace::Window, cashTitle_); }

    int widthPx(const Graph& g) { return int(window().ctl(g.region).width * kPxX); }
    int heightPx(const Graph& g) { return int(window().ctl(g.region).height * kPxY); }

    void draw(Graph& g)
    {
        std::error_code ec;
        crv::Control& image = window().ctl(g.image);
        // A graph that cannot be drawn leaves its area empty; the window shows no messages.
        if (folder_.empty() && !crv::makeWorkFolder("graphs-", folder_)) {
            image.text = "";
            window().display(g.image);
            return;
        }
        const fs::path file = folder_ / (std::string(g.object->name) + "-" + std::to_string(++drawn_) + ".png");
        const std::string old = image.text;
        image.text = crv::graph::drawPng(g.graph, file.string(), widthPx(g), heightPx(g), kGraphDpi).empty() ? file.string() : "";
        window().display(g.image);
        if (!old.empty() && old != image.text)
            fs::remove(old, ec);
    }

    void click(Graph& g)
    {
        const PicturePoint at = pointInPicture(window(), g.region, widthPx(g), heightPx(g));
        clickedPoints()[size_t(&g - graphs_.data())].click(g.graph, widthPx(g), heightPx(g), at.x, at.y, kGraphDpi);
    }

    FieldNavigatorClass nav_;
    crv::WindowResizeClass resizer_;
    std::array<Graph, 8> graphs_{};
    int close_ = 0;
    std::string cashTitle_;
    fs::path folder_;
    int drawn_ = 0;
};

} // namespace

const crv::graph::Clicked& graphWindowClicked(int object) { return clickedPoints()[size_t((object - 1) & 7)]; }

void DrawGraphs()
{
    crv::graph::ensureGraphApplication();
    GraphWindow w;
    w.run();
}

} // namespace crvm2
