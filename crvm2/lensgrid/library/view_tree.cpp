#include "crvm2/lensgrid/library/view_tree.h"

#include <cstdlib>
#include <set>

#include "crvdata/CRHEADER.h"
#include "crvdata/RTREE1.h"
#include "crvdata/RTREE2.h"
#include "crvdata/RTREE3.h"
#include "crvdata/RTREE4.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/lensgrid/library/report_types.h"
#include "crvm2/lensgrid/library/view_records.h"
#include "platform/runtime/data/transaction.h"

namespace crvm2::lensgrid {

using namespace crvdata;

crv::QueueFields queueFields(TreeRow& r)
{
    return {{"DISPLAY", crv::ref(r.DISPLAY)}, {"ICON", crv::ref(r.ICON)}, {"LEVEL", crv::ref(r.LEVEL)},
            {"LOADED", crv::ref(r.LOADED)}};
}

namespace {

struct TreeFiles {
    TreeFiles()
    {
        for (const char* n : {"RTREE1", "RTREE2", "RTREE3", "RTREE4", "CRHEADER"})
            if (moduleFile(n)->open() != 0 && failure.empty())
                failure = failureText((std::string(" Opening ") + n).c_str());
    }
    ~TreeFiles()
    {
        for (const char* n : {"RTREE1", "RTREE2", "RTREE3", "RTREE4", "CRHEADER"})
            if (moduleFile(n)->file().isOpen())
                moduleFile(n)->close();
    }
    std::string failure;
};

std::string replaceNodes()
{
    // Old nodes of this tree, each module with its report types.
    RTREE1.set();
    int e = 0;
    while ((e = RTREE1.next()) == 0) {
        if (!(RT1.TreeTag == "lg"))
            continue;
        const int32_t parent = RT1.RecordID;
        RTREE2.clear();
        RT2.ParentID = parent;
        RTREE2.set(RTREE2.KeyParentID, RTREE2.KeyParentID);
        int e2 = 0;
        while ((e2 = RTREE2.next()) == 0 && RT2.ParentID == parent)
            if (RTREE2.remove() != 0)
                return failureText(" Deleting RTree2");
        if (e2 != 0 && e2 != crv::data::NoRecordErr)
            return failureText(" Reading RTree2");
        if (RTREE1.remove() != 0)
            return failureText(" Deleting RTree1");
    }
    if (e != crv::data::NoRecordErr)
        return failureText(" Reading RTree1");

    std::set<std::string> inUse;
    CRHEADER.set();
    while ((e = CRHEADER.next()) == 0)
        inUse.insert(CRH.ReportType.str());
    if (e != crv::data::NoRecordErr)
        return failureText(" Reading CRHeader");

    for (const ModuleReportTypes& m : viewTreeLayout()) {
        RTREE1.clear();
        RT1.Description = m.module;
        RT1.TreeTag = "lg";
        if (RTREE1.primeAutoInc() != 0)
            return failureText(" Autoincrementing RTree1");
        if (RTREE1.add() != 0)
            return failureText(" Inserting RTree1");
        const int32_t parent = RT1.RecordID;
        for (const char* type : m.types) {
            RTREE2.clear();
            RT2.ParentID = parent;
            RT2.Description = type;
            RT2.HasViews = inUse.count(type) ? 1 : 0;
            if (RTREE2.primeAutoInc() != 0)
                return failureText(" Autoincrementing RTree2");
            if (RTREE2.add() != 0)
                return failureText(" Inserting RTree2");
        }
    }
    return {};
}

} // namespace

std::string ViewTree::rebuild()
{
    std::string why;
    {
        TreeFiles files;
        why = files.failure;
        if (why.empty()) {
            if (crv::data::logout(5, RTREE1, RTREE2, RTREE3, RTREE4) != 0) {
                why = "The view tree is being rebuilt at another station (" + failureText(")");
            } else if ((why = replaceNodes()).empty()) {
                if (crv::data::commit() != 0) // a failed commit ends the transaction itself
                    why = failureText(" Committing RTree1");
            } else if (crv::data::rollback() != 0) {
                why += "|" + failureText(" Rolling back");
            }
        }
    }
    rows.free();
    remembered_.clear();
    memory_ = false;
    load();
    // A first opening while another station holds the files finds no nodes to show: the tree
    // is then shown from the layout itself, written nowhere.
    if (!why.empty() && rows.records() == 0) {
        memory_ = true;
        load();
    }
    return why;
}

void ViewTree::loadFromLayout(bool all)
{
    std::set<std::string> inUse;
    {
        TreeFiles files;
        CRHEADER.set();
        while (CRHEADER.next() == 0)
            inUse.insert(CRH.ReportType.str());
    }
    int64_t position = 0;
    for (const ModuleReportTypes& m : viewTreeLayout()) {
        ++position;
        const bool open = all || remembered_.count(position);
        if (all)
            remembered_.insert(position);
        rows.DISPLAY = m.module;
        rows.ICON = IconModule;
        rows.POSITION = position;
        rows.LEVEL = open || m.types.empty() ? 1 : -1;
        rows.LOADED = open ? 1 : 0;
        rows.add();
        if (!open)
            continue;
        int64_t n = 0;
        for (const char* type : m.types) {
            rows.DISPLAY = type;
            rows.ICON = inUse.count(type) && CheckReportTypeAccess(type) ? IconHasViews : IconNoViews;
            rows.LEVEL = 2;
            rows.LOADED = 0;
            rows.POSITION = position * 1000 + ++n; // no node: a number of its own for the row
            rows.add();
        }
    }
}

void ViewTree::addModule(int64_t position, bool expanded)
{
    const int32_t id = RT1.RecordID;
    rows.DISPLAY = RT1.Description;
    rows.ICON = IconModule;
    rows.POSITION = position;
    if (expanded) {
        rows.LEVEL = 1;
        rows.LOADED = 1;
        rows.add();
        addTypes(id);
        return;
    }
    // Collapsed: a module with report types shows that it can open.
    RTREE2.clear();
    RT2.ParentID = id;
    const bool children = RTREE2.set(RTREE2.KeyParentID, RTREE2.KeyParentID) == 0 && RTREE2.next() == 0 && RT2.ParentID == id;
    RTREE1.reget(position);
    rows.DISPLAY = RT1.Description;
    rows.ICON = IconModule;
    rows.POSITION = position;
    rows.LEVEL = children ? -1 : 1;
    rows.LOADED = 0;
    rows.add();
}

void ViewTree::addTypes(int32_t parentId)
{
    RTREE2.clear();
    RT2.ParentID = parentId;
    RTREE2.set(RTREE2.KeyParentID, RTREE2.KeyParentID);
    while (RTREE2.next() == 0 && RT2.ParentID == parentId) {
        rows.DISPLAY = RT2.Description;
        // A report type the user may not work with shows no views.
        rows.ICON = RT2.HasViews == 1 && CheckReportTypeAccess(RT2.Description.clip()) ? IconHasViews : IconNoViews;
        rows.LEVEL = 2;
        rows.LOADED = 0;
        rows.POSITION = RTREE2.position();
        rows.add();
    }
}

void ViewTree::load(bool all)
{
    rows.free();
    if (memory_)
        return loadFromLayout(all);
    TreeFiles files;
    RTREE1.set();
    std::vector<int64_t> modules;
    while (RTREE1.next() == 0)
        if (RT1.TreeTag == "lg")
            modules.push_back(RTREE1.position());
    for (int64_t p : modules) {
        if (RTREE1.reget(p) != 0)
            continue;
        const bool open = all || remembered_.count(p);
        if (all)
            remembered_.insert(p);
        addModule(p, open);
    }
}

// The rows before the node stay where they are, so the selection keeps its row.
void ViewTree::expand(size_t row)
{
    if (rows.get(row) != 0 || rows.LOADED == 1 || std::abs(rows.LEVEL) != 1)
        return;
    remembered_.insert(rows.POSITION);
    load(false);
}

void ViewTree::contract(size_t row)
{
    if (rows.get(row) != 0 || rows.LOADED != 1)
        return;
    remembered_.erase(rows.POSITION);
    load(false);
}

void ViewTree::expandAll() { load(true); }

void ViewTree::contractAll()
{
    remembered_.clear();
    load(false);
}

size_t ViewTree::reloadKeeping(size_t row)
{
    int32_t level = 0;
    int64_t position = 0;
    if (rows.get(row) == 0) {
        level = std::abs(rows.LEVEL);
        position = rows.POSITION;
    }
    load(false);
    for (size_t r = 1; r <= rows.records(); ++r) {
        rows.get(r);
        if (std::abs(rows.LEVEL) == level && rows.POSITION == position)
            return r;
    }
    return 0;
}

std::string ViewTree::reportTypeOf(size_t row)
{
    if (rows.get(row) != 0 || std::abs(rows.LEVEL) != 2)
        return {};
    if (memory_)
        return std::string(rows.DISPLAY.clip());
    TreeFiles files;
    return RTREE2.reget(rows.POSITION) == 0 ? RT2.Description.str() : std::string();
}

void ViewTree::setHasViews(size_t row, bool has)
{
    if (rows.get(row) != 0 || std::abs(rows.LEVEL) != 2)
        return;
    if (memory_) {
        rows.ICON = has ? IconHasViews : IconNoViews;
        rows.put();
        return;
    }
    TreeFiles files;
    if (RTREE2.reget(rows.POSITION) != 0)
        return;
    if (RT2.HasViews != (has ? 1 : 0)) {
        RT2.HasViews = has ? 1 : 0;
        moduleFile("RTREE2")->update();
    }
    rows.get(row);
    rows.ICON = has ? IconHasViews : IconNoViews;
    rows.put();
}

} // namespace crvm2::lensgrid
