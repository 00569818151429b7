#pragma once
// The signed-on user's cabinet tree: the databases (Customers ... GL Accounts, Personal Folder)
// whose leaves are master records, kept per user in RTREE1..RTREE4 and rebuilt in one
// transaction; the owner index of every attachment and note the rebuild found; and the rows the
// tree list shows, loaded lazily as nodes are expanded.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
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
// What a node's text starts with decides its letter group: "0-9", "A-F", "G-L", "M-R", "S-Z", or
// "" for a character none of them takes.
std::string letterGroup(char first);

class CabinetTree {
public:
    crv::Queue<CabinetRow> rows;
    std::vector<SourceEntry> source;

    // Regenerates the user's nodes and the owner index, then loads the roots contracted.
    // progress(percent) is called as the rebuild goes. "" or why the rebuild stopped.
    std::string rebuild(const std::function<void(double)>& progress = {});
    void load(bool expandAll = false);
    void expand(size_t row);
    void contract(size_t row);
    void expandAll() { expanded_.clear(), load(true); }
    void contractAll() { expanded_.clear(), load(false); }
    // Reloads keeping the expanded nodes; the row of the node at (level, position), or 0.
    size_t refresh(int level, int64_t position);
    // The node of a row, read again from its record.
    bool node(size_t row, CabinetNode& out);
    // Writes the node's has-attachments flag (silently: a failed write shows nothing) and its icon.
    void markAttachments(size_t row, bool has);

private:
    void loadChildren(int level, int32_t parentId);
    void appendNode(int level, int64_t position, bool all);
    std::set<std::pair<int, int64_t>> expanded_;
    bool loadingAll_ = false;
};

} // namespace crvm2
