#include "crvm2/filecabinet/cabinet_tree.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "crvdata/APINV.h"
#include "crvdata/APINVB.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVB.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/ARRCPTB.h"
#include "crvdata/CMMASTER.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/IMAGES.h"
#include "crvdata/INMASTER.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/NOTES.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRTIMHD.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/RTREE1.h"
#include "crvdata/RTREE2.h"
#include "crvdata/RTREE3.h"
#include "crvdata/RTREE4.h"
#include "crvdata/USERFILE.h"
#include "crvm2/filecabinet/cabinet_settings.h"
#include "crvm2/frame/module_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/text.h"

namespace crvm2 {

using namespace crvdata;

crv::QueueFields queueFields(CabinetRow& r)
{
    return {{"DISPLAY", crv::ref(r.DISPLAY)},       {"NORMALFG", crv::ref(r.NORMALFG)},
            {"NORMALBG", crv::ref(r.NORMALBG)},     {"SELECTEDFG", crv::ref(r.SELECTEDFG)},
            {"SELECTEDBG", crv::ref(r.SELECTEDBG)}, {"ICON", crv::ref(r.ICON)},
            {"LEVEL", crv::ref(r.LEVEL)},           {"LOADED", crv::ref(r.LOADED)}};
}

namespace {

constexpr int32_t kGreen = 0x008000, kLightGreen = 0x00FF00, kRed = 0x0000FF, kLightRed = 0x8080FF;

std::string clipped(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

// The three lower levels have one layout; fn gets the level's file and buffer.
template <class Fn>
auto atLevel(int level, Fn fn)
{
    if (level == 2)
        return fn(RTREE2, RT2);
    if (level == 3)
        return fn(RTREE3, RT3);
    return fn(RTREE4, RT4);
}

struct TreeFiles {
    TreeFiles()
    {
        for (const char* n : {"RTREE1", "RTREE2", "RTREE3", "RTREE4"})
            if (moduleFile(n)->open() != 0 && failure.empty())
                failure = std::string(crv::clipView(crv::data::error())) + " Opening " + n;
    }
    ~TreeFiles()
    {
        for (const char* n : {"RTREE1", "RTREE2", "RTREE3", "RTREE4"})
            if (moduleFile(n)->file().isOpen())
                moduleFile(n)->close();
    }
    std::string failure;
};

// A node to be written, as the walk of a database collects it.
struct Leaf {
    std::string text, kind, textKey;
    uint32_t numericKey = 0;
    char groupChar = ' ';
    bool has = false, inactive = false, terminated = false;
};

template <class F, class R>
int32_t addNode(F& file, R& rec, int32_t parent, const std::string& text, const Leaf* leaf)
{
    file.clear();
    rec.ParentID = parent;
    rec.Description = text.substr(0, 40);
    rec.Owner = USERID;
    if (leaf) {
        rec.Kind = leaf->kind;
        rec.TextKey = leaf->textKey;
        rec.NumericKey = leaf->numericKey;
        rec.HasAttachments = leaf->has ? 1 : 0;
        rec.Inactive = leaf->inactive ? 1 : 0;
        rec.Terminated = leaf->terminated ? 1 : 0;
    }
    if (file.primeAutoInc() != 0 || file.add() != 0)
        return 0;
    return rec.RecordID;
}

int32_t addNodeAt(int level, int32_t parent, const std::string& text, const Leaf* leaf)
{
    return atLevel(level, [&](auto& f, auto& r) { return addNode(f, r, parent, text, leaf); });
}

int32_t addRoot(const std::string& text)
{
    RTREE1.clear();
    RT1.Description = text;
    RT1.TreeTag = USERID;
    if (RTREE1.primeAutoInc() != 0 || RTREE1.add() != 0)
        return 0;
    return RT1.RecordID;
}

// Removes the children of parent at level and below.
void removeChildren(int level, int32_t parent)
{
    if (level > 4)
        return;
    std::vector<int32_t> ids;
    atLevel(level, [&](auto& f, auto& r) {
        f.clear();
        r.ParentID = parent;
        f.set(f.KeyParentID, f.KeyParentID);
        while (f.next() == 0 && r.ParentID == parent) {
            ids.push_back(r.RecordID);
            f.remove();
        }
        return 0;
    });
    for (int32_t id : ids)
        removeChildren(level + 1, id);
}

std::string digitGroupName(int digit, int width)
{
    return std::to_string(digit) + std::string(size_t(std::max(0, width)), '0');
}

// Places a database's leaves under its level-1 node, with letter or digit groups when large.
bool writeDatabase(const std::string& name, std::vector<Leaf>& leaves, bool digitGroups, bool neverGroup)
{
    const int32_t root = addRoot(name);
    if (!root)
        return false;
    const size_t count = neverGroup ? std::min<size_t>(leaves.size(), 1) : leaves.size();
    if (count <= 50) {
        for (const Leaf& l : leaves)
            if (!addNodeAt(2, root, l.text, &l))
                return false;
        return true;
    }
    if (digitGroups) {
        const int width = CabinetSettings().AccountWidth;
        std::map<int, int32_t> groups;
        for (const Leaf& l : leaves) {
            const int d = l.groupChar >= '0' && l.groupChar <= '9' ? l.groupChar - '0' : 9;
            groups[d] = 0;
        }
        for (auto& [d, id] : groups)
            if (!(id = addNodeAt(2, root, digitGroupName(d, width), nullptr)))
                return false;
        for (const Leaf& l : leaves) {
            const int d = l.groupChar >= '0' && l.groupChar <= '9' ? l.groupChar - '0' : 9;
            if (!addNodeAt(3, groups[d], l.text, &l))
                return false;
        }
        return true;
    }
    // Letter groups, only those that receive a record; a character no group takes goes to the
    // group made last ("S-Z", and "Z" below it).
    const bool fine = count > 200;
    auto placeOf = [&](char c) {
        c = char(std::toupper(static_cast<unsigned char>(c)));
        std::string group = letterGroup(c);
        std::string single(1, c);
        if (group.empty())
            group = "S-Z", single = "Z";
        return std::make_pair(group, single);
    };
    std::map<std::string, bool> usedGroups;
    std::map<std::string, std::map<std::string, bool>> usedSingles;
    for (const Leaf& l : leaves) {
        const auto [g, one] = placeOf(l.groupChar);
        usedGroups[g] = true;
        usedSingles[g][one] = true;
    }
    std::map<std::string, int32_t> groupIds, singleIds;
    for (const char* g : {"0-9", "A-F", "G-L", "M-R", "S-Z"}) {
        if (!usedGroups.count(g))
            continue;
        if (!(groupIds[g] = addNodeAt(2, root, g, nullptr)))
            return false;
        if (fine)
            for (const auto& [one, used] : usedSingles[g])
                if (!(singleIds[one] = addNodeAt(3, groupIds[g], one, nullptr)))
                    return false;
    }
    for (const Leaf& l : leaves) {
        const auto [g, one] = placeOf(l.groupChar);
        if (!(fine ? addNodeAt(4, singleIds[one], l.text, &l) : addNodeAt(3, groupIds[g], l.text, &l)))
            return false;
    }
    return true;
}

void setOwner(SourceEntry& e, std::string_view kind, uint32_t numeric, const std::string& text, bool& ok)
{
    ok = true;
    const bool photos = CabinetSettings().ShowPhotos == "1";
    if (kind == "APVendor")
        e.SQVENDORID = numeric;
    else if (kind == "ARCust")
        e.SQCUSTOMERID = numeric;
    else if (kind == "PREmp" || (kind == "Employee" && photos))
        e.SQEMPLOYEEID = numeric;
    else if (kind == "CMMaster")
        e.SQCONTACTID = numeric;
    else if (kind == "JCHeader")
        e.SQJOBID = text.substr(0, 10);
    else if (kind == "EQHeader" || (kind == "Equipment" && photos))
        e.SQEQUIPMENTID = text.substr(0, 10);
    else if (kind == "INMaster" || (kind == "Item" && photos))
        e.SQITEMID = text.substr(0, 15);
    else if (kind == "GLMaster")
        e.SQACCOUNT = text.substr(0, 12);
    else if (kind == "User" && text == clipped(USERID.view()))
        e.SQUSERID = text;
    else if (kind == "APInvB") {
        APINVB.clear(), APIB.InvoiceID = numeric;
        ok = APINVB.fetch(APINVB.KeyInvoiceID) == 0;
        e.SQVENDORID = APIB.VendorID, e.SQAPINVB = numeric;
    } else if (kind == "APInv") {
        APINV.clear(), API.InvoiceID = numeric;
        ok = APINV.fetch(APINV.KeyInvoiceID) == 0;
        e.SQVENDORID = API.VendorID, e.SQAPINV = numeric;
    } else if (kind == "ARInvB") {
        ARINVB.clear(), ARIB.InvoiceID = numeric;
        ok = ARINVB.fetch(ARINVB.KeyInvoiceID) == 0;
        e.SQCUSTOMERID = ARIB.CustomerID, e.SQARINVB = numeric;
    } else if (kind == "ARInv") {
        ARINV.clear(), ARI.InvoiceID = numeric;
        ok = ARINV.fetch(ARINV.KeyInvoiceID) == 0;
        e.SQCUSTOMERID = ARI.CustomerID, e.SQARINV = numeric;
    } else if (kind == "ARRcptB") {
        ARRCPTB.clear(), ARRB.ReceiptNumber = numeric;
        ok = ARRCPTB.fetch(ARRCPTB.KeyReceiptNumber) == 0;
        e.SQCUSTOMERID = ARRB.CustomerID, e.SQARRCPTB = numeric;
    } else if (kind == "ARRcpt") {
        ARRCPT.clear(), ARR.ReceiptNumber = numeric;
        ok = ARRCPT.fetch(ARRCPT.KeyReceiptNumber) == 0;
        e.SQCUSTOMERID = ARR.CustomerID, e.SQARRCPT = numeric;
    } else if (kind == "PRTimHd") {
        PRTIMHD.clear(), PRTH.TimesheetID = std::to_string(numeric);
        ok = PRTIMHD.fetch(PRTIMHD.KeyTimesheetID) == 0;
        e.SQEMPLOYEEID = PRTH.EmployeeID, e.SQPRTIMHD = numeric;
    } else if (kind == "PRTrans") {
        PRTRANS.clear(), PRTR.TransID = int32_t(numeric);
        ok = PRTRANS.fetch(PRTRANS.KeyTransID) == 0;
        e.SQEMPLOYEEID = PRTR.EmployeeID, e.SQPRTRANS = numeric;
    } else {
        ok = false;
    }
}

struct OpenFiles {
    explicit OpenFiles(std::initializer_list<const char*> names) : names_(names)
    {
        for (const char* n : names_)
            moduleFile(n)->open();
    }
    ~OpenFiles()
    {
        for (const char* n : names_)
            moduleFile(n)->close();
    }
    std::vector<const char*> names_;
};

// Notes stored with id 0 get ids from the file's own numbering, inside a transaction so that no
// other station takes the same numbers.
void repairNoteIds()
{
    std::vector<int64_t> zero;
    NOTES.set();
    while (NOTES.next() == 0)
        if (NOTE.RecordID == 0)
            zero.push_back(NOTES.position());
    if (zero.empty() || crv::data::logout(5, NOTES) != 0)
        return;
    for (int64_t p : zero) {
        if (NOTES.reget(p) != 0 || NOTE.RecordID != 0)
            continue;
        if (NOTES.primeAutoInc() != 0 || NOTES.put() != 0)
            break;
    }
    (void)crv::data::commit();
}

} // namespace

std::string personalName(std::string_view first, std::string_view last, const std::string& id)
{
    const std::string f = clipped(first), l = clipped(last);
    const std::string name = f.empty() ? l : l.empty() ? f : f + " " + l;
    return name.empty() ? id : name;
}

std::string letterGroup(char c)
{
    c = char(std::toupper(static_cast<unsigned char>(c)));
    if (c >= '0' && c <= '9')
        return "0-9";
    if (c >= 'A' && c <= 'F')
        return "A-F";
    if (c >= 'G' && c <= 'L')
        return "G-L";
    if (c >= 'M' && c <= 'R')
        return "M-R";
    if (c >= 'S' && c <= 'Z')
        return "S-Z";
    return {};
}

bool belongsTo(const SourceEntry& e, const std::string& kind, uint32_t n, const std::string& t)
{
    if (kind == "APVendor")
        return e.SQVENDORID == n && n;
    if (kind == "ARCust")
        return e.SQCUSTOMERID == n && n;
    if (kind == "PREmp")
        return e.SQEMPLOYEEID == n && n;
    if (kind == "CMMaster")
        return e.SQCONTACTID == n && n;
    if (kind == "JCHeader")
        return !t.empty() && e.SQJOBID == t;
    if (kind == "EQHeader")
        return !t.empty() && e.SQEQUIPMENTID == t;
    if (kind == "INMaster")
        return !t.empty() && e.SQITEMID == t;
    if (kind == "GLMaster")
        return !t.empty() && e.SQACCOUNT == t;
    if (kind == "User")
        return !e.SQUSERID.empty() && e.SQUSERID == clipped(USERID.view());
    return false;
}

std::string CabinetTree::rebuild(const std::function<void(int)>& progress)
{
    TreeFiles files;
    if (!files.failure.empty())
        return files.failure;
    OpenFiles data({"IMAGES", "NOTES", "USERFILE", "APVENDOR", "ARCUST", "PREMP", "CMMASTER", "JCHEADER", "EQHEADER",
                    "INMASTER", "GLMASTER", "APINV", "APINVB", "ARINV", "ARINVB", "ARRCPT", "ARRCPTB", "PRTIMHD",
                    "PRTRANS"});
    const CabinetSettingsValues& cs = CabinetSettings();
    USERFILE.clear();
    USR.UserID = USERID;
    const bool haveUser = USERFILE.fetch(USERFILE.KeyUserID) == 0;
    const std::string user = clipped(USERID.view());
    int64_t total = 0;
    for (crv::data::File* f : std::initializer_list<crv::data::File*>{&APVENDOR, &ARCUST, &PREMP, &CMMASTER, &JCHEADER,
                                                                      &EQHEADER, &INMASTER, &IMAGES, &NOTES, &RTREE1})
        total += std::max<int64_t>(0, f->records());
    RebuildProgress bar(cs.IncludeEmpty != 0, total);
    size_t read = 0; // records read in the present phase
    auto phase = [&] {
        bar.phaseEnded(read);
        read = 0;
        if (progress)
            progress(bar.greyHeight());
    };

    // The old tree goes first, also when the transaction cannot be had.
    std::vector<int64_t> mine;
    RTREE1.set();
    while (RTREE1.next() == 0 && ++read)
        if (clipped(RT1.TreeTag.view()) == user)
            mine.push_back(RTREE1.position());
    for (int64_t p : mine)
        if (RTREE1.reget(p) == 0) {
            const int32_t id = RT1.RecordID;
            RTREE1.remove();
            removeChildren(2, id);
        }
    phase();
    if (cs.ShowNotes == "1")
        repairNoteIds();
    const bool began = crv::data::logout(5, RTREE1, RTREE2, RTREE3, RTREE4) == 0;

    source.clear();
    IMAGES.set();
    while (IMAGES.next() == 0) {
        ++read;
        SourceEntry e;
        e.SQIMAGEID = uint32_t(IMG.RecordID);
        bool ok = false;
        const uint32_t n = uint32_t(IMG.NumericID);
        setOwner(e, clipped(IMG.Type.view()), n, clipped(IMG.StringID.view()), ok);
        if (ok)
            source.push_back(e);
    }
    phase();
    if (cs.ShowNotes == "1") {
        NOTES.set();
        while (NOTES.next() == 0) {
            ++read;
            SourceEntry e;
            e.SQNOTEID = uint32_t(NOTE.RecordID);
            bool ok = true;
            if (NOTE.VendorID)
                e.SQVENDORID = NOTE.VendorID;
            else if (NOTE.CustomerID)
                e.SQCUSTOMERID = NOTE.CustomerID;
            else if (NOTE.EmployeeID)
                e.SQEMPLOYEEID = NOTE.EmployeeID;
            else if (!NOTE.JobID.blank())
                e.SQJOBID = clipped(NOTE.JobID.view());
            else if (!NOTE.EquipmentID.blank())
                e.SQEQUIPMENTID = clipped(NOTE.EquipmentID.view());
            else {
                const std::string kind = clipped(NOTE.FileName.view()), key = clipped(NOTE.EntityID.view());
                const uint32_t n = uint32_t(std::strtoul(key.c_str(), nullptr, 10));
                if (kind == "CMMaster")
                    e.SQCONTACTID = n;
                else if (kind == "INMaster" || kind == "GLMaster" || kind == "User" || kind == "APInvB" ||
                         kind == "APInv" || kind == "ARInvB" || kind == "ARInv" || kind == "ARRcptB" ||
                         kind == "ARRcpt" || kind == "PRTimHd" || kind == "PRTrans")
                    setOwner(e, kind, n, key, ok);
                else
                    ok = false;
            }
            if (ok && e.SQNOTEID)
                source.push_back(e);
        }
    }
    phase();

    auto has = [&](const std::string& kind, uint32_t n, const std::string& t) {
        for (const SourceEntry& e : source)
            if (belongsTo(e, kind, n, t))
                return true;
        return false;
    };
    const bool empty = cs.IncludeEmpty != 0, inactive = cs.IncludeInactive != 0;
    std::string why;
    auto write = [&](const char* name, std::vector<Leaf>& leaves, bool digits, bool neverGroup) {
        if (!leaves.empty() && why.empty() && !writeDatabase(name, leaves, digits, neverGroup))
            why = std::string(crv::clipView(crv::data::error())) + " Adding " + name;
    };
    auto keep = [&](Leaf& l, std::vector<Leaf>& into) {
        l.has = has(l.kind, l.numericKey, l.textKey);
        if (l.has || empty)
            into.push_back(l);
    };
    auto idText = [](uint32_t id) { return std::to_string(id); };
    auto first = [](const std::string& s) { return s.empty() ? ' ' : s[0]; };

    if (haveUser && USR.ARCustomerListing) {
        std::vector<Leaf> leaves;
        const bool byName = cs.CustSort != "N";
        ARCUST.set(byName ? ARCUST.KeyCustomerName : ARCUST.KeyCustomerID);
        while (ARCUST.next() == 0) {
            ++read;
            if (!ARC.Active && !inactive)
                continue;
            const std::string name = clipped(ARC.CustomerName.view()), id = idText(ARC.CustomerID);
            Leaf l{byName ? name + " (" + id + ")" : "(" + id + ") " + name, "ARCust", "", ARC.CustomerID, first(name)};
            l.inactive = !ARC.Active;
            keep(l, leaves);
        }
        write("Customers", leaves, false, !byName);
    }
    phase();
    if (haveUser && USR.APVendorListing) {
        std::vector<Leaf> leaves;
        const bool byName = cs.VendorSort != "N";
        APVENDOR.set(byName ? APVENDOR.KeyVendorName : APVENDOR.KeyVendorID);
        while (APVENDOR.next() == 0) {
            ++read;
            if (!APV.Active && !inactive)
                continue;
            const std::string name = clipped(APV.VendorName.view()), id = idText(APV.VendorID);
            Leaf l{byName ? name + " (" + id + ")" : "(" + id + ") " + name, "APVendor", "", APV.VendorID, first(name)};
            l.inactive = !APV.Active;
            keep(l, leaves);
        }
        write("Vendors", leaves, false, !byName);
    }
    phase();
    if (haveUser && USR.PREmployeeListing) {
        std::vector<Leaf> leaves;
        const bool byName = cs.EmployeeSort != "N";
        PREMP.set(byName ? PREMP.KeyEmployeeName : PREMP.KeyEmployeeID);
        while (PREMP.next() == 0) {
            ++read;
            const bool terminated = !PRE.Status && PRE.TerminationDate.days != 0;
            const bool off = !PRE.Status && !terminated;
            if ((off && !inactive) || (terminated && !cs.IncludeTerminated))
                continue;
            if (PRE.Executive == 1 && !USR.PRExecutive)
                continue;
            std::string name = clipped(PRE.LastName.view());
            if (!PRE.FirstName.blank())
                name += ", " + clipped(PRE.FirstName.view());
            if (const std::string middle = clipped(PRE.Middle.view()); !middle.empty())
                name += " " + middle.substr(0, 1) + ".";
            if (name.empty())
                name = clipped(PRE.FullName.view());
            const std::string id = idText(PRE.EmployeeID);
            Leaf l{byName ? name + " (" + id + ")" : "(" + id + ") " + name, "PREmp", "", PRE.EmployeeID, first(name)};
            l.inactive = off, l.terminated = terminated;
            keep(l, leaves);
        }
        write("Employees", leaves, false, !byName);
    }
    phase();
    if (haveUser && USR.ARCustomerListing) {
        std::vector<Leaf> leaves;
        CMMASTER.set(CMMASTER.KeyCompany);
        while (CMMASTER.next() == 0) {
            ++read;
            const std::string name = clipped(CMM.Name.view());
            Leaf l{name, "CMMaster", "", uint32_t(CMM.RecordID), first(name)};
            keep(l, leaves);
        }
        write("Contacts", leaves, false, false);
    }
    phase();
    if (haveUser && USR.JCJobListing) {
        std::vector<Leaf> leaves;
        const bool byName = cs.JobSort == "A";
        JCHEADER.set(byName ? JCHEADER.KeyJobName : JCHEADER.KeyJobID);
        while (JCHEADER.next() == 0) {
            ++read;
            const bool closed = !JCH.Active && JCH.Closed;
            const bool off = !JCH.Active && !JCH.Closed;
            if ((off && !inactive) || (closed && !cs.IncludeClosed))
                continue;
            const std::string name = clipped(JCH.JobName.view()), id = clipped(JCH.JobID.view());
            Leaf l{byName ? name + " (" + id + ")" : id + " - " + name, "JCHeader", id, 0, first(byName ? name : id)};
            l.inactive = off, l.terminated = closed;
            keep(l, leaves);
        }
        write("Jobs", leaves, false, false);
    }
    phase();
    if (haveUser && USR.EQListing) {
        std::vector<Leaf> leaves;
        const bool byName = cs.EquipmentSort == "A";
        EQHEADER.set(byName ? EQHEADER.KeyDescription : EQHEADER.KeyEquipmentID);
        while (EQHEADER.next() == 0) {
            ++read;
            if (!EQH.Active && !inactive)
                continue;
            const std::string name = clipped(EQH.Description.view()), id = clipped(EQH.EquipmentID.view());
            Leaf l{byName ? name + " (" + id + ")" : id + " - " + name, "EQHeader", id, 0, first(byName ? name : id)};
            l.inactive = !EQH.Active;
            keep(l, leaves);
        }
        write("Equipment", leaves, false, false);
    }
    phase();
    if (haveUser && USR.INItemListing) {
        std::vector<Leaf> leaves;
        const bool byName = cs.ItemSort == "A";
        INMASTER.set(byName ? INMASTER.KeyDescription : INMASTER.KeyItemID);
        while (INMASTER.next() == 0) {
            ++read;
            if (!INM.Active && !inactive)
                continue;
            const std::string name = clipped(INM.Description.view()), id = clipped(INM.ItemID.view());
            Leaf l{byName ? name + " (" + id + ")" : id + " - " + name, "INMaster", id, 0,
                   first(byName ? name : id)};
            l.inactive = !INM.Active;
            keep(l, leaves);
        }
        write("Items", leaves, false, false);
    }
    phase();
    if (haveUser && USR.GLChartOfAccounts) {
        std::vector<Leaf> leaves;
        const bool byName = cs.AccountSort == "A";
        GLMASTER.set(byName ? GLMASTER.KeyDescription : GLMASTER.KeyAccount);
        while (GLMASTER.next() == 0) {
            ++read;
            const std::string name = clipped(GLM.Description.view()), id = clipped(GLM.AccountNumber.view());
            Leaf l{byName ? name + " (" + id + ")" : id + " - " + name, "GLMaster", id, 0,
                   first(byName ? name : id)};
            keep(l, leaves);
        }
        write("GL Accounts", leaves, !byName, false);
    }
    phase();
    if (why.empty()) {
        const std::string name = haveUser ? personalName(USR.FirstName.view(), USR.LastName.view(), user) : user;
        Leaf l{name, "User", user, 0, ' '};
        l.has = has("User", 0, user);
        const int32_t root = addRoot("Personal Folder");
        if (!root || !addNodeAt(2, root, name, &l))
            why = std::string(crv::clipView(crv::data::error())) + " Adding Personal Folder";
    }
    phase();
    phase(); // the empty groups went as each database was written
    if (began) {
        if (!why.empty())
            (void)crv::data::rollback();
        else if (crv::data::commit() != 0)
            why = std::string(crv::clipView(crv::data::error())) + " Committing the cabinet tree";
    }
    phase();
    expanded_.clear();
    load(false);
    phase();
    return why;
}

void RebuildProgress::phaseEnded(size_t recordsRead)
{
    if (!byRecords_)
        return add(6.66666);
    for (size_t i = 0; i < recordsRead; ++i)
        add(perRecord_);
}

void RebuildProgress::add(double amount)
{
    percent_ += amount;
    if (percent_ >= 3.33 * (steps_ + 1))
        ++steps_;
}

void CabinetTree::appendNode(int level, int64_t position, bool all)
{
    int32_t id = 0;
    CabinetRow row;
    if (level == 1) {
        id = RT1.RecordID;
        row.DISPLAY = RT1.Description;
        row.ICON = IconFolder;
    } else {
        atLevel(level, [&](auto&, auto& r) {
            id = r.RecordID;
            row.DISPLAY = r.Description;
            if (r.Kind.blank())
                row.ICON = IconFolder;
            else
                row.ICON = r.HasAttachments ? IconAttached : IconEmpty;
            if (r.Inactive)
                row.NORMALFG = kGreen, row.SELECTEDFG = kLightGreen;
            else if (r.Terminated)
                row.NORMALFG = kRed, row.SELECTEDFG = kLightRed;
            return 0;
        });
    }
    row.POSITION = position;
    const bool open = all || expanded_.count({level, position});
    if (all)
        expanded_.insert({level, position});
    bool children = false;
    if (level < 4)
        children = atLevel(level + 1, [&](auto& f, auto& r) {
            f.clear();
            r.ParentID = id;
            return f.set(f.KeyParentID, f.KeyParentID) == 0 && f.next() == 0 && r.ParentID == id;
        });
    row.LEVEL = children && !open ? -level : level;
    row.LOADED = children && open ? 1 : 0;
    static_cast<CabinetRow&>(rows) = row;
    rows.add();
    if (children && open)
        loadChildren(level + 1, id);
}

void CabinetTree::loadChildren(int level, int32_t parentId)
{
    std::vector<int64_t> kids;
    atLevel(level, [&](auto& f, auto& r) {
        f.clear();
        r.ParentID = parentId;
        f.set(f.KeyParentID, f.KeyParentID);
        while (f.next() == 0 && r.ParentID == parentId)
            kids.push_back(f.position());
        return 0;
    });
    for (int64_t p : kids)
        if (atLevel(level, [&](auto& f, auto&) { return f.reget(p); }) == 0)
            appendNode(level, p, loadingAll_);
}

void CabinetTree::load(bool all)
{
    TreeFiles files;
    rows.free();
    loadingAll_ = all;
    const std::string user = clipped(USERID.view());
    std::vector<int64_t> roots;
    RTREE1.set();
    while (RTREE1.next() == 0)
        if (clipped(RT1.TreeTag.view()) == user)
            roots.push_back(RTREE1.position());
    for (int64_t p : roots)
        if (RTREE1.reget(p) == 0)
            appendNode(1, p, all);
    loadingAll_ = false;
}

void CabinetTree::expand(size_t row)
{
    // The list may already show the row open: what counts is whether its children are loaded.
    if (rows.get(row) != 0 || rows.LOADED == 1)
        return;
    expanded_.insert({std::abs(rows.LEVEL), rows.POSITION});
    load(false);
}

void CabinetTree::contract(size_t row)
{
    if (rows.get(row) != 0 || rows.LOADED != 1)
        return;
    expanded_.erase({std::abs(rows.LEVEL), rows.POSITION});
    load(false);
}

int CabinetTree::levelOf(size_t row)
{
    return row && row <= rows.records() ? std::abs(rows.entry(row).LEVEL) : 0;
}

size_t CabinetTree::open(size_t row)
{
    if (row == 0 || row > rows.records() || rows.entry(row).LEVEL >= 0)
        return 0;
    const size_t before = rows.records();
    expand(row);
    return rows.records() - before;
}

size_t CabinetTree::nextRow(size_t row)
{
    if (row == 0 || row > rows.records())
        return row;
    open(row);
    return row < rows.records() ? row + 1 : row;
}

size_t CabinetTree::previousRow(size_t row)
{
    if (row <= 1 || row > rows.records())
        return row;
    // The row that shows just above once everything above is open: the last of the deepest.
    size_t at = row - 1;
    for (size_t added; (added = open(at)) != 0;)
        at += added;
    return at;
}

size_t CabinetTree::walkToLevel(size_t row, int direction, int level)
{
    size_t at = row;
    while (true) {
        if (direction > 0 ? at >= rows.records() : at <= 1)
            return row;
        at = direction > 0 ? at + 1 : at - 1;
        const int l = levelOf(at);
        if (l == level)
            return at;
        if (l < level) {
            // Shallower: its children may hold the level; going up, they lie below it, so the
            // walk goes on from its last one.
            const size_t added = open(at);
            if (direction < 0 && added)
                at += added + 1;
        }
    }
}

size_t CabinetTree::refresh(int level, int64_t position)
{
    load(false);
    for (size_t r = 1; r <= rows.records(); ++r)
        if (std::abs(rows.entry(r).LEVEL) == level && rows.entry(r).POSITION == position)
            return r;
    return 0;
}

size_t CabinetTree::rowShowing(int level, int64_t position)
{
    TreeFiles files;
    while (level >= 1) {
        for (size_t r = 1; r <= rows.records(); ++r)
            if (std::abs(rows.entry(r).LEVEL) == level && rows.entry(r).POSITION == position)
                return r;
        if (level == 1)
            return 0;
        // Up one level: the parent by its id, then its position.
        int32_t parent = 0;
        if (atLevel(level, [&](auto& f, auto& r) { return f.reget(position) == 0 ? (parent = r.ParentID, 0) : 1; }) != 0)
            return 0;
        --level;
        const int found = level == 1 ? (RTREE1.clear(), RT1.RecordID = parent, RTREE1.fetch(RTREE1.KeyRecordID))
                                     : atLevel(level, [&](auto& f, auto& r) {
                                           f.clear();
                                           r.RecordID = parent;
                                           return f.fetch(f.KeyRecordID);
                                       });
        if (found != 0)
            return 0;
        position = level == 1 ? RTREE1.position() : atLevel(level, [](auto& f, auto&) { return f.position(); });
    }
    return 0;
}

bool CabinetTree::node(size_t row, CabinetNode& out)
{
    if (rows.get(row) != 0)
        return false;
    out = {};
    out.level = std::abs(rows.LEVEL);
    out.position = rows.POSITION;
    out.text = clipped(rows.DISPLAY.view());
    if (out.level < 2)
        return true;
    TreeFiles files;
    return atLevel(out.level, [&](auto& f, auto& r) {
        if (f.reget(out.position) != 0)
            return false;
        out.kind = clipped(r.Kind.view());
        out.textKey = clipped(r.TextKey.view());
        out.numericKey = r.NumericKey;
        out.hasAttachments = r.HasAttachments != 0;
        return true;
    });
}

void CabinetTree::markAttachments(size_t row, bool has)
{
    if (rows.get(row) != 0 || std::abs(rows.LEVEL) < 2)
        return;
    const int level = std::abs(rows.LEVEL);
    {
        TreeFiles files;
        atLevel(level, [&](auto& f, auto& r) {
            if (f.reget(rows.POSITION) == 0 && (r.HasAttachments != 0) != has) {
                r.HasAttachments = has ? 1 : 0;
                (void)f.put();
            }
            return 0;
        });
    }
    rows.get(row);
    rows.ICON = has ? IconAttached : IconEmpty;
    rows.put();
}

} // namespace crvm2
