// The cost-type graph window: a pie of the shares of the six cost types and, for a comparison,
// bars of one job's shares beside all jobs'. Each graph is drawn by the graph kit into a
// picture shown in its area, in a private work folder removed when the window closes.
#include "crvm2/frame/picture_point.h"
#include "crvm2/overview/jobs/cost_type_graph.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "crvdata/JCHEADER.h"
#include "crvm2/frame/field_navigator.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/graph/clicked.h"
#include "platform/kits/graph/draw.h"
#include "platform/kits/graph/graph.h"
#include "platform/runtime/files/temp_name.h"

namespace crvm2 {

using namespace crvdata;
namespace fs = std::filesystem;

crv::QueueFields queueFields(CostTypeRow& r)
{
    using crv::ref;
    return {{"TQNUMBER", ref(r.TQNUMBER)},           {"TQCOSTTYPE", ref(r.TQCOSTTYPE)},
            {"TQAMOUNT", ref(r.TQAMOUNT)},           {"TQAMOUNT2", ref(r.TQAMOUNT2)},
            {"TQAMOUNT3", ref(r.TQAMOUNT3)},         {"TQLABEL", ref(r.TQLABEL)},
            {"TQCOSTPERCENT", ref(r.TQCOSTPERCENT)}, {"TQPROJECTEDPERCENT", ref(r.TQPROJECTEDPERCENT)},
            {"TQBUDGETPERCENT", ref(r.TQBUDGETPERCENT)}};
}

crv::Queue<CostTypeRow>& TQ()
{
    static crv::Queue<CostTypeRow> q;
    return q;
}

namespace {

// Pixels of the drawn picture per dialog unit, drawn larger than the screen for sharpness (as
// the overview's graph window does).
constexpr double kPxX = 3.0, kPxY = 3.25, kGraphDpi = 96 * kPxX / 1.6;

class CostTypeWindow : public crv::WindowManager {
public:
    CostTypeWindow() : WindowManager("DrawGraphsJC", "Graph"), nav_(window())
    {
        crv::Window& w = window();
        w.width = 385;
        w.height = 205;
        startPosition = false;
        for (size_t i = 0; i < 2; ++i) {
            Area& a = areas_[i];
            a.image = w.image("");
            a.region = w.region();
            const char* label = i == 0 ? "?COSTSBYTYPEGRAPH" : "?COSTSBYTYPECOMPARE";
            w.ctl(a.image).label = std::string(label) + "IMAGE";
            w.ctl(a.region).label = label;
            for (int f : {a.image, a.region}) {
                crv::Control& c = w.ctl(f);
                c.x = 3, c.y = 2, c.width = 378, c.height = 182;
            }
            clicked_[i].bind(i == 0 ? "ThisGraph1" : "ThisGraph2");
        }
        close_ = w.button("Close");
        crv::Control& c = w.ctl(close_);
        c.label = "?CLOSE";
        c.x = 166, c.y = 187, c.width = 52, c.height = 15;
        c.isCancel = true;
        addService(nav_);
    }

    void open() override
    {
        crv::Window& w = window();
        w.x = STARTX;
        w.y = STARTY + 15;
        const bool compare = OvGraphTitle.clip() == "Costs By Type Comparison";
        if (compare)
            w.title = "Costs By Type for Job " + std::string(JOBFIELD.clip()) + " Compared to All Jobs";
        for (int f : {areas_[1].image, areas_[1].region})
            w.ctl(f).hide = !compare;
        for (int f : {areas_[0].image, areas_[0].region})
            w.ctl(f).hide = compare; // the comparison lies over the other graph
        WindowManager::open();
        for (size_t i = 0; i < 2; ++i) {
            reset(i);
            if (window().visible(areas_[i].region))
                draw(i);
        }
    }

    int kill() override
    {
        const int r = WindowManager::kill();
        std::error_code ec;
        if (!folder_.empty())
            fs::remove_all(folder_, ec);
        return r;
    }

    int takeFieldEvent() override
    {
        for (size_t i = 0; i < 2; ++i)
            if (field() == areas_[i].region && event() == crv::event::MouseDown) {
                const PicturePoint at = pointInPicture(window(), areas_[i].region, widthPx(i), heightPx(i));
                clicked_[i].click(areas_[i].graph, widthPx(i), heightPx(i), at.x, at.y, kGraphDpi);
            }
        return WindowManager::takeFieldEvent();
    }

    int takeAccepted() override
    {
        if (field() == close_)
            close();
        return WindowManager::takeAccepted();
    }

    const crv::graph::Graph& graph(size_t i) const { return areas_[i].graph; }

private:
    struct Area {
        int image = 0, region = 0;
        crv::graph::Graph graph;
    };

    // Every row of TQ in type order, one set per amount.
    void reset(size_t i)
    {
        crv::Queue<CostTypeRow>& tq = TQ();
        tq.sort(crv::asc(tq.TQNUMBER));
        crv::graph::Graph g;
        crv::graph::applyDefaults(g);
        g.background = 0xC0C0C0;
        if (i == 0) {
            g.kind = crv::graph::kindOfType(4);
            g.title = "Total Costs by Cost Type";
            g.legendPercent = true;
            crv::graph::addSetFromRows(g, 0, tq, "TQLABEL", "TQNUMBER", "TQAMOUNT");
            g.sets[0].description = "Total Costs";
        } else {
            g.kind = crv::graph::kindOfType(1);
            g.yAxisPicture = "n6.1~%~";
            g.yAxisName = "Percent of Total Cost";
            crv::graph::addSetFromRows(g, 0, tq, "TQLABEL", "TQNUMBER", "TQAMOUNT");
            crv::graph::addSetFromRows(g, 1, tq, "TQLABEL", "TQNUMBER", "TQAMOUNT2");
            g.sets[0].description = "All Jobs";
            g.sets[1].description = "Job " + std::string(JCH.JobID.clip()) + " - " + std::string(JCH.JobName.clip());
        }
        areas_[i].graph = std::move(g);
    }

    int widthPx(size_t i) { return int(window().ctl(areas_[i].region).width * kPxX); }
    int heightPx(size_t i) { return int(window().ctl(areas_[i].region).height * kPxY); }

    void draw(size_t i)
    {
        crv::Control& image = window().ctl(areas_[i].image);
        if (folder_.empty() && !crv::makeWorkFolder("graphs-", folder_)) {
            image.text = "";
            window().display(areas_[i].image);
            return;
        }
        const fs::path file = folder_ / ("costtype-" + std::to_string(i + 1) + ".png");
        image.text = crv::graph::drawPng(areas_[i].graph, file.string(), widthPx(i), heightPx(i), kGraphDpi).empty()
                         ? file.string()
                         : "";
        window().display(areas_[i].image);
    }

    FieldNavigatorClass nav_;
    std::array<Area, 2> areas_{};
    std::array<crv::graph::Clicked, 2> clicked_{};
    int close_ = 0;
    fs::path folder_;
};

} // namespace

void DrawGraphsJC()
{
    crv::graph::ensureGraphApplication();
    CostTypeWindow w;
    w.run();
}

} // namespace crvm2
