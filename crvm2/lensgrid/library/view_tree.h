#pragma once
// The tree "Views by Accounting Module": its nodes in RTREE1 (modules) and RTREE2 (report
// types) under the tag "lg", rebuilt when the library opens, and the rows the tree list shows.
#include <cstdint>
#include <set>
#include <string>

#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/str.h"

namespace crvm2::lensgrid {

// Icons of the tree list, as the display's list icons number them: a file with a link for a
// report type with views, a plain file for one without, a folder for a module.
enum TreeIcon : int16_t { IconHasViews = 9, IconNoViews = 1, IconModule = 2 };

struct TreeRow {
    crv::Str<200> DISPLAY;
    int16_t ICON = 0;
    int32_t LEVEL = 0;   // 1 module, 2 report type; negative: contracted with children
    int16_t LOADED = 0;  // 1: the node's children are in the queue
    int64_t POSITION = 0; // the node's record in RTREE1 or RTREE2
};
crv::QueueFields queueFields(TreeRow& r);

class ViewTree {
public:
    crv::Queue<TreeRow> rows;

    // Deletes and re-creates the "lg" nodes in one transaction, marking the report types that
    // have views, then loads the tree collapsed. When the locks cannot be had within 5 seconds
    // (another station is rebuilding) the nodes are left as that station makes them and only
    // loaded; when there are none yet, the tree is shown from the layout without them.
    // Returns "" or why the nodes were not rebuilt.
    std::string rebuild();

    void load(bool expandAll = false);
    void expand(size_t row);
    void contract(size_t row);
    void expandAll();
    void contractAll();
    // Reloads with the remembered nodes expanded; the row of the same node as `row` before, or 0.
    size_t reloadKeeping(size_t row);
    // The report type of a report-type row (re-read from its node), "" for a module row.
    std::string reportTypeOf(size_t row);
    // Marks the report-type row's node as having views or not and shows its icon.
    void setHasViews(size_t row, bool has);

private:
    void addModule(int64_t position, bool expanded);
    void loadFromLayout(bool expandAll);
    void addTypes(int32_t parentId);
    std::set<int64_t> remembered_; // expanded modules, by position
    bool memory_ = false;          // shown from the layout: no nodes could be read or made
};

} // namespace crvm2::lensgrid
