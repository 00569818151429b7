#include "crvm2/lensgrid/engine/view_definition.h"

#include <cctype>
#include <set>

#include "crvdata/CRDETAIL.h"
#include "crvdata/CRHEADER.h"
#include "crvdata/CRLIMITS.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/IMAGES.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/stock_warning.h"
#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/limits_compiler.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/date.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

// Opens the files for one operation and closes what it opened.
struct Opened {
    explicit Opened(std::initializer_list<const char*> names)
    {
        for (const char* n : names) {
            crv::FileManager* f = moduleFile(n);
            if (!f)
                continue;
            if (f->open() != 0) {
                if (failure.empty())
                    failure = lastErrorText() + " Opening " + n;
                continue;
            }
            opened.push_back(f);
        }
    }
    ~Opened()
    {
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            (*it)->close();
    }
    std::vector<crv::FileManager*> opened;
    std::string failure;
};

std::string step(const char* s) { return lastErrorText() + s; }

// The header's row version when this station loaded, inserted or last saved the view; a save
// finding another version would overwrite another station's change. 0: not known. Per thread,
// as each report view's buffers are, and for the company it was read from.
struct LoadedHeader {
    std::string company;
    uint32_t id = 0;
    int64_t version = 0;
};
thread_local LoadedHeader g_loaded;

void rememberHeader(uint32_t id, int64_t version) { g_loaded = {std::string(DATAPATH.clip()), id, version}; }

int64_t loadedVersion(uint32_t id)
{
    return g_loaded.id == id && g_loaded.company == DATAPATH.clip() ? g_loaded.version : 0;
}

bool textPicture(std::string_view picture)
{
    return picture.size() >= 2 && std::toupper(static_cast<unsigned char>(picture[1])) == 'S';
}

std::string writeColumns(uint32_t id)
{
    CRDETAIL.clear();
    CRD.ReportID = id;
    CRDETAIL.set(CRDETAIL.KeyReportID, CRDETAIL.KeyReportID);
    int e = 0;
    while ((e = CRDETAIL.next()) == 0 && CRD.ReportID == id)
        if (CRDETAIL.remove() != 0)
            return step(" Deleting CRDetail");
    if (e != 0 && e != crv::data::NoRecordErr)
        return step(" Deleting CRDetail");
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        const UsedRow& u = UsedQueue.entry(i);
        CRDETAIL.clear();
        CRD.ReportID = id;
        CRD.ColumnName = u.UQCOLUMNNAME;
        CRD.FieldName = u.UQFIELDNAME;
        CRD.Order = u.UQORDER;
        CRD.Formula = u.UQFORMULA.view().substr(0, 255);
        CRD.Picture = u.UQPICTURE;
        CRD.Justification = u.UQJUSTIFICATION;
        CRD.DecimalPlaces = u.UQDECIMALPLACES;
        CRD.TrueFalseType = u.UQTRUEFALSETYPE;
        CRD.Width = uint16_t(std::min<uint32_t>(u.UQWIDTH, 65535));
        CRD.UserPicture = u.UQUSERPICTURE;
        CRD.CharCase = u.UQCASE;
        // Only a numeric column totals; the totals row has no cell for a text column's total.
        CRD.Total = isNumericSlot(u.DATAQPOINTER) ? u.UQTOTAL : 0;
        CRD.DataQPointer = u.DATAQPOINTER;
        CRD.Running = u.UQRUNNING;
        CRD.UserDef = u.UQUSERDEF;
        for (size_t s = 1; s <= SortQueue.records(); ++s) {
            const SortRow& q = SortQueue.entry(s);
            if (q.SQFIELDNAME == u.UQCOLUMNNAME) {
                CRD.SortID = q.SQSIGN.str() + std::to_string(q.SQSORT);
                CRD.Heading = q.SQHEADING == "H" ? 1 : 0;
                CRD.Subtotal = q.SQSUBTOTAL == "S" ? 1 : 0;
                break;
            }
        }
        if (CRDETAIL.primeAutoInc() != 0)
            return step(" Autoincrementing CRDetail");
        if (CRDETAIL.add() != 0)
            return step(" Inserting CRDetail");
    }
    return {};
}

// Removes the first catalog row of a loaded column: by caption and internal name where the
// column has one (deduction captions may repeat), by caption otherwise.
void takeFromCatalog(const UsedRow& u)
{
    if (u.UQFIELDNAME == "Calculated Field" || u.UQFIELDNAME == "Running Total")
        return;
    for (size_t i = 1; i <= AvailableQueue.records(); ++i) {
        const AvailableRow& a = AvailableQueue.entry(i);
        if (a.AVFIELDNAME == u.UQFIELDNAME && (u.UQUSERDEF.blank() || a.AVUSERDEF == u.UQUSERDEF)) {
            AvailableQueue.get(i);
            AvailableQueue.remove();
            return;
        }
    }
}

} // namespace

void assignSlots()
{
    int nextText = 1, nextNumber = kFirstNumericSlot;
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        UsedQueue.get(i);
        if (UsedQueue.UQPICTURE == "@s300")
            UsedQueue.DATAQPOINTER = kMemoSlot;
        else if (textPicture(UsedQueue.UQUSERPICTURE.clip()))
            UsedQueue.DATAQPOINTER = uint8_t(nextText <= 20 ? nextText++ : 0);
        else
            UsedQueue.DATAQPOINTER = uint8_t(nextNumber <= kLastNumericSlot ? nextNumber++ : 0);
        UsedQueue.put();
    }
}

bool slotsTrusted()
{
    std::set<int> seen;
    int texts = 0, numbers = 0;
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        const UsedRow& u = UsedQueue.entry(i);
        const int slot = u.DATAQPOINTER;
        if (u.UQPICTURE == "@s300") {
            if (slot != kMemoSlot)
                return false;
            ++texts;
            continue;
        }
        const bool text = textPicture(u.UQUSERPICTURE.clip());
        if (text ? !(slot >= 1 && slot <= 20) : !isNumericSlot(slot))
            return false;
        if (!seen.insert(slot).second)
            return false;
        (text ? texts : numbers)++;
    }
    return texts <= 20 && numbers <= 20;
}

std::string loadViewDefinition()
{
    Opened files({"CRHEADER", "CRDETAIL"});
    if (!files.failure.empty())
        return files.failure;
    {
        const CRHEADER_Record given = CRH;
        rememberHeader(given.ReportID, CRHEADER.fetch(CRHEADER.KeyReportID) == 0 ? CRHEADER.version() : 0);
        CRH = given;
    }
    LocalReportTitle = CRH.ReportTitle;
    LOCALFILTER = CRH.Filter;
    UsedQueue.free();
    SortQueue.free();
    const uint32_t id = CRH.ReportID;
    CRDETAIL.clear();
    CRD.ReportID = id;
    CRDETAIL.set(CRDETAIL.KeyReportID, CRDETAIL.KeyReportID);
    while (CRDETAIL.next() == 0 && CRD.ReportID == id) {
        UsedRow& u = UsedQueue;
        u = UsedRow{};
        u.UQCOLUMNNAME = CRD.ColumnName;
        u.UQFIELDNAME = CRD.FieldName;
        u.UQORDER = CRD.Order;
        u.UQFORMULA = CRD.Formula;
        u.UQPICTURE = CRD.Picture;
        u.UQJUSTIFICATION = CRD.Justification;
        u.UQDECIMALPLACES = CRD.DecimalPlaces;
        u.UQTRUEFALSETYPE = CRD.TrueFalseType;
        u.UQWIDTH = CRD.Width;
        u.UQUSERPICTURE = CRD.UserPicture;
        u.UQCASE = CRD.CharCase;
        u.UQTOTAL = CRD.Total;
        u.DATAQPOINTER = CRD.DataQPointer;
        u.UQRUNNING = CRD.Running;
        u.UQUSERDEF = CRD.UserDef;
        UsedQueue.add(crv::asc(UsedQueue.UQORDER));
        const std::string sort(CRD.SortID.clip());
        if (sort.size() >= 2 && (sort[0] == '+' || sort[0] == '-')) {
            SortRow& s = SortQueue;
            s = SortRow{};
            s.SQSIGN = sort.substr(0, 1);
            s.SQSORT = uint8_t(std::atoi(sort.c_str() + 1));
            s.SQFIELDNAME = CRD.ColumnName;
            s.SQHEADING = CRD.Heading == 1 ? "H" : "";
            s.SQSUBTOTAL = CRD.Subtotal == 1 ? "S" : "";
            SortQueue.add(crv::asc(SortQueue.SQSORT));
        }
    }
    for (size_t i = 1; i <= UsedQueue.records(); ++i)
        takeFromCatalog(UsedQueue.entry(i));
    if (!slotsTrusted()) {
        assignSlots();
        DesignerStartsChanged = 1;
    }
    for (size_t i = 1; i <= UsedQueue.records(); ++i)
        if (UsedQueue.entry(i).UQTOTAL != 0 && !isNumericSlot(UsedQueue.entry(i).DATAQPOINTER)) {
            UsedQueue.get(i);
            UsedQueue.UQTOTAL = 0;
            UsedQueue.put();
        }
    if (CRH.FILTERTYPE == 1)
        LOCALFILTER = LimitsToFilter(id).text;
    return {};
}

std::string formulasCutAtSave()
{
    std::string cut;
    for (size_t i = 1; i <= UsedQueue.records(); ++i)
        if (UsedQueue.entry(i).UQFORMULA.clip().size() > 255)
            cut += (cut.empty() ? "" : "|") + std::string(UsedQueue.entry(i).UQCOLUMNNAME.clip());
    return cut;
}

std::string saveViewDefinition()
{
    Opened files({"CRHEADER", "CRDETAIL"});
    if (!files.failure.empty())
        return files.failure;
    CRHEADER_Record edited = CRH;
    edited.ReportTitle = LocalReportTitle;
    edited.Filter = LOCALFILTER;
    edited.ModifyDate = crv::today();
    if (crv::data::logout(5, CRHEADER, CRDETAIL) != 0)
        return "The view is in use at another station (" + lastErrorText() + ").|It was not saved; please try again.";
    std::string failure;
    CRHEADER.clear();
    CRH.ReportID = edited.ReportID;
    if (CRHEADER.fetch(CRHEADER.KeyReportID) != 0) {
        failure = step(" Saving CRHeader");
    } else if (const int64_t loaded = loadedVersion(edited.ReportID); loaded != 0 && CRHEADER.version() != loaded) {
        failure = "This view was changed at another station since you opened it.|Your changes were not saved, "
                  "so that the other station's are kept; close the view and open it again to see them.";
    } else {
        CRH = edited;
        if (CRHEADER.put() != 0)
            failure = step(" Saving CRHeader");
        else
            failure = writeColumns(edited.ReportID);
    }
    const int64_t saved = CRHEADER.version();
    // A failed commit ends the transaction itself; a failed step leaves it to be rolled back.
    if (!failure.empty()) {
        if (crv::data::rollback() != 0)
            failure += "|" + crv::data::errorWithCode() + " Rolling back";
    } else if (crv::data::commit() != 0) {
        failure = step(" Saving CRHeader");
    } else {
        rememberHeader(edited.ReportID, saved);
    }
    CRH = edited;
    return failure;
}

std::string insertNewView()
{
    Opened files({"CRHEADER"});
    if (!files.failure.empty())
        return files.failure;
    CRHEADER.clear();
    CRH.ReportType = REPORTFILTER.view().substr(0, 30);
    CRH.Typeface = "MS Sans Serif";
    CRH.FontSize = 8;
    CRH.FontColor = 0;
    CRH.FontStyle = 400;
    if (CRHEADER.primeAutoInc() != 0)
        return step(" Autoincrementing CRHeader");
    if (CRHEADER.add() != 0)
        return step(" Inserting CRHeader");
    rememberHeader(CRH.ReportID, CRHEADER.version());
    return {};
}

std::string deleteNewView()
{
    Opened files({"CRHEADER", "CRDETAIL", "CRLIMITS", "LIMLIST", "IMAGES", "GLLIMITS", "JCLIMITS"});
    if (!files.failure.empty())
        return files.failure;
    const CRHEADER_Record view = CRH;
    const uint32_t id = view.ReportID;
    if (crv::data::logout(5, CRHEADER, CRDETAIL, CRLIMITS, LIMLIST, IMAGES, GLLIMITS, JCLIMITS) != 0)
        return step(" Deleting CRHeader");
    std::string failure;
    auto fail = [&](const char* s) {
        if (failure.empty())
            failure = step(s);
    };
    CRLIMITS.clear();
    CRL.ReportID = id;
    CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID);
    while (failure.empty() && CRLIMITS.next() == 0 && CRL.ReportID == id) {
        const int32_t element = int32_t(CRL.LimitID);
        LIMLIST.clear();
        LL.LimitFile = "CRLimits";
        LL.LimitID = element;
        LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
        while (LIMLIST.next() == 0 && LL.LimitFile == "CRLimits" && LL.LimitID == element)
            if (LIMLIST.remove() != 0)
                fail(" Deleting LimList");
        if (CRLIMITS.remove() != 0)
            fail(" Deleting CRLimits");
    }
    CRDETAIL.clear();
    CRD.ReportID = id;
    CRDETAIL.set(CRDETAIL.KeyReportID, CRDETAIL.KeyReportID);
    while (failure.empty() && CRDETAIL.next() == 0 && CRD.ReportID == id)
        if (CRDETAIL.remove() != 0)
            fail(" Deleting CRDetail");
    IMAGES.clear();
    IMG.Type = "Lensgrid";
    IMG.NumericID = int32_t(id);
    IMAGES.set(IMAGES.KeyTypeNumericID, IMAGES.KeyTypeNumericID);
    while (failure.empty() && IMAGES.next() == 0 && IMG.Type == "Lensgrid" && IMG.NumericID == int32_t(id))
        if (IMAGES.remove() != 0)
            fail(" Deleting Images");
    if (failure.empty() && view.FILTERTYPE == 2 && view.LimitID != 0) {
        const bool job = view.ReportType == "Job Cost Detail Listing";
        if (job) {
            JCLIMITS.clear();
            JCL.LimitID = view.LimitID;
            if (JCLIMITS.fetch(JCLIMITS.KeyLimitID) == 0 && JCLIMITS.remove() != 0)
                fail(" Deleting JCLimits");
        } else {
            GLLIMITS.clear();
            GLL.LimitID = view.LimitID;
            if (GLLIMITS.fetch(GLLIMITS.KeyLimitID) == 0 && GLLIMITS.remove() != 0)
                fail(" Deleting GLLimits");
        }
    }
    if (failure.empty()) {
        CRHEADER.clear();
        CRH.ReportID = id;
        if (CRHEADER.fetch(CRHEADER.KeyReportID) == 0 && CRHEADER.remove() != 0)
            fail(" Deleting CRHeader");
    }
    if (!failure.empty()) {
        if (crv::data::rollback() != 0)
            failure += "|" + crv::data::errorWithCode() + " Rolling back";
    } else if (crv::data::commit() != 0) {
        fail(" Deleting CRHeader");
    }
    CRH = view;
    return failure;
}

} // namespace crvm2::lensgrid
