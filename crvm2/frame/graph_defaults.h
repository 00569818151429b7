#pragma once
// The text sizes and styles every graph of the module starts with: all its texts at 8 points,
// the title at 12. The graph kit's graph objects take these in place of their own start-up;
// the windows then set their own titles, fonts and data.
namespace crvm2 {

enum class GraphText { Legend, Title, XAxis, XAxisName, YAxis, YAxisName, DataLabel };

// What the defaults need of a graph object of the graph kit.
struct GraphSetup {
    virtual ~GraphSetup() = default;
    virtual int init(long window, long control, double kind) = 0; // the kit's own start-up
    virtual void setTextSize(GraphText text, int points) = 0;
    virtual void setLegendAngle(int degrees) = 0;
    virtual void setLegendStacked(bool stacked) = 0;
    virtual void setStyle(int a, int b) = 0;
};

struct GraphDefaultsData {
    int titleSize = 12;
    int textSize = 8; // legend, both axes and their names, data labels
    int legendAngle = 0;
    bool legendStacked = false;
    int styles[2][2] = {{1, 1}, {1, 2}}; // the kit's style calls, in this order
};
inline constexpr GraphDefaultsData kGraphDefaults{};

// Runs the kit's start-up with the same arguments, applies the defaults and returns the kit's
// result.
int GraphDefaults(GraphSetup& graph, long window, long control, double kind);

} // namespace crvm2
