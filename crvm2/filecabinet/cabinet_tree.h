#pragma once
// The signed-on user's cabinet tree: the databases (Customers ... GL Accounts, Personal Folder)
// whose leaves are master records, kept per user in RTREE1..RTREE4 and rebuilt in one
// transaction; the owner index of every attachment and note the rebuild found; and the rows the
// tree list shows, loaded lazily as nodes are expanded.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

// One attachment or note and the master record (and sub-record) it belongs to.
struct SourceEntry {
    uint32_t SQVENDORID = 0, SQCUSTOMERID = 0, SQEMPLOYEEID = 0, SQCONTACTID = 0;
    std::string SQJOBID, SQEQUIPMENTID, SQITEMID;
    uint32_t SQAPINVB = 0, SQAPINV = 0, SQARINVB = 0, SQARINV = 0, SQARRCPTB = 0, SQARRCPT = 0, SQPRTIMHD = 0,
             SQPRTRANS = 0;
    std::string SQACCOUNT, SQUSERID;
    uint32_t SQIMAGEID = 0, SQNOTEID = 0;
};

// Icons of the tree list, as the display numbers its list icons.
enum CabinetIcon : int16_t { IconEmpty = 1, IconFolder = 2, IconAttached = 9 };

struct CabinetRow {
    crv::Str<200> DISPLAY;
    int32_t NORMALFG = -1, NORMALBG = -1, SELECTEDFG = -1, SELECTEDBG = -1;
    int16_t ICON = 0;
    int32_t LEVEL = 0; // 1..4; negative while contracted with children
    int16_t LOADED = 0;
    int64_t POSITION = 0;
};
crv::QueueFields queueFields(CabinetRow& r);

struct CabinetNode {
    int level = 0;
    std::string kind, textKey, text;
    uint32_t numericKey = 0;
    bool hasAttachments = false;
    int64_t position = 0;
};

// Does the entry belong to the record node of that kind and key?
bool belongsTo(const SourceEntry& e, const std::string& kind, uint32_t numericKey, const std::string& textKey);
// The personal folder's name for a user: the first and last name, or the id when the user
// record holds neither.
std::string personalName(std::string_view first, std::string_view last, const std::string& id);
// What a node's text starts with decides its letter group: "0-9", "A-F", "G-L", "M-R", "S-Z", or
// "" for a character none of them takes.
std::string letterGroup(char first);

// The rebuild's progress picture: a grey cabinet icon over a green one, 30 units high, loses
// height step by step. With every record shown each record read counts; otherwise each of the
// rebuild's fifteen phases does.
class RebuildProgress {
public:
    RebuildProgress(bool byRecords, int64_t records)
        : byRecords_(byRecords), perRecord_(records > 0 ? 100.0 / double(records) : 0), percent_(byRecords ? 4 : 0)
    {
    }
    void phaseEnded(size_t recordsRead);
    int steps() const { return steps_; }
    int greyHeight() const { return steps_ * (byRecords_ ? 1 : 2) >= 30 ? 0 : 30 - steps_ * (byRecords_ ? 1 : 2); }

private:
    void add(double amount);
    bool byRecords_;
    double perRecord_, percent_;
    int steps_ = 0;
};

class CabinetTree {
public:
    crv::Queue<CabinetRow> rows;
    std::vector<SourceEntry> source;

    // Regenerates the user's nodes and the owner index, then loads the roots contracted.
    // progress(grey icon's height) is called as each phase ends. "" or why the rebuild stopped.
    std::string rebuild(const std::function<void(int)>& progress = {});
    void load(bool expandAll = false);
    void expand(size_t row);
    void contract(size_t row);
    void expandAll() { expanded_.clear(), load(true); }
    void contractAll() { expanded_.clear(), load(false); }
    // The toolbar's moves through the tree, opening nodes on the way; each gives the row to
    // select, the given row when there is nowhere to go.
    size_t nextRow(size_t row);
    size_t previousRow(size_t row);
    size_t nextOnLevel(size_t row) { return row && row <= rows.records() ? walkToLevel(row, +1, levelOf(row)) : row; }
    size_t previousOnLevel(size_t row) { return row && row <= rows.records() ? walkToLevel(row, -1, levelOf(row)) : row; }
    size_t nextParent(size_t row) { return levelOf(row) > 1 ? walkToLevel(row, +1, levelOf(row) - 1) : row; }
    size_t previousParent(size_t row) { return levelOf(row) > 1 ? walkToLevel(row, -1, levelOf(row) - 1) : row; }
    // Reloads keeping the expanded nodes; the row of the node at (level, position), or 0.
    size_t refresh(int level, int64_t position);
    // The row that shows the node at (level, position): its own, else its nearest ancestor's
    // that is loaded (after Contract All, its database's); 0 when none.
    size_t rowShowing(int level, int64_t position);
    // The node of a row, read again from its record.
    bool node(size_t row, CabinetNode& out);
    // Writes the node's has-attachments flag (silently: a failed write shows nothing) and its icon.
    void markAttachments(size_t row, bool has);

private:
    int levelOf(size_t row);
    // Opens a contracted row that has children; the number of rows it added.
    size_t open(size_t row);
    size_t walkToLevel(size_t row, int direction, int level);
    void loadChildren(int level, int32_t parentId);
    void appendNode(int level, int64_t position, bool all);
    std::set<std::pair<int, int64_t>> expanded_;
    bool loadingAll_ = false;
};

} // namespace crvm2
