// The signed-on user's favourite reports: opened, duplicated with what they point to, removed,
// and kept in step with the limits records and views they point to.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "crvdata/CRDETAIL.h"
#include "crvdata/CRHEADER.h"
#include "crvdata/MEMLIMIT.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/lensgrid/library/library.h"
#include "crvm2/reportforms/favourites.h"
#include "crvm2/reportforms/universal_report.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/formdesigner/form_store.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvap/crvap.h"
#include "platform/siblings/crvap/limits_lists.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvar/limits_lists.h"
#include "platform/siblings/crveq/limits_lists.h"
#include "platform/siblings/crvgl/browse_glfiscal.h"
#include "platform/siblings/crvgl/check_register.h"
#include "platform/siblings/crvgl/financial_limits.h"
#include "platform/siblings/crvgl/ledger_reports.h"
#include "platform/siblings/crvgl/limits_lists.h"
#include "platform/siblings/crvin/limits_lists.h"
#include "platform/siblings/crvjc/job_reports.h"
#include "platform/siblings/crvjc/limits_lists.h"
#include "platform/siblings/crvpo/limits_lists.h"
#include "platform/siblings/crvpr/limits_lists.h"

namespace crvm2 {

using namespace crvdata;
namespace fs = std::filesystem;

namespace {

// A limits file as the favourites reach it: by name, through its limit-id key and its id and
// title fields. A file whose layout lacks one of them cannot be checked.
struct LimitsFile {
    const char* kind;       // ML:LimitFile
    const char* file;
    const char* insertStep; // the message after a failed insert of a copy
};

const LimitsFile kLimits[] = {
    {"APLimits", "APLIMITS", " Inserting APLimits"}, {"JCLimits", "JCLIMITS", " Inserting JCCimits"},
    {"ARLimits", "ARLIMITS", " Inserting ARLimits"}, {"GLLimits", "GLLIMITS", " Inserting GLLimits"},
    {"PRLimits", "PRLIMITS", " Inserting PRLimits"}, {"EQLimits", "EQLIMITS", " Inserting EQLimits"},
    {"POLimits", "POLIMITS", " Inserting POLimits"},
};

const LimitsFile* limitsKind(std::string_view kind)
{
    for (const LimitsFile& l : kLimits)
        if (crv::clip(kind) == l.kind)
            return &l;
    return nullptr;
}

struct Limits {
    crv::FileManager* manager = nullptr;
    int id = -1, title = -1, modified = -1, locked = -1, key = -1;
    crv::data::File& file() const { return manager->file(); }
    const crv::data::FileDesc& desc() const { return file().desc(); }
    crv::VarRef field(int f) const { return crv::data::fieldRef(desc(), file().record(), uint16_t(f)); }
    bool usable() const { return findable() && title >= 0; }
    // Whether a record can be looked up by its id (a file without a title field too).
    bool findable() const { return manager && id >= 0 && key >= 0; }
    // 0 when the record with that id was read.
    int fetch(uint32_t limitId) const
    {
        file().clear();
        field(id).set(crv::Value((unsigned long)limitId));
        return file().fetch(crv::data::KeyRef{key});
    }
    std::string titleText() const { return crv::clip(field(title).get().text()); }
};

Limits limitsOf(const LimitsFile& l)
{
    Limits x;
    x.manager = moduleFile(l.file);
    if (!x.manager)
        return x;
    const crv::data::FileDesc& d = x.desc();
    x.id = crv::data::findField(d, "LimitID");
    x.title = crv::data::findField(d, "ReportTitle");
    x.modified = crv::data::findField(d, "ModifyDate");
    x.locked = crv::data::findField(d, "LOCKED");
    for (uint16_t k = 0; k < d.keyCount; ++k)
        if (crv::data::equalNoCase(d.keys[k].name, "KeyLimitID"))
            x.key = k;
    return x;
}

// The sibling windows a limits favourite reopens, by its file and report name.
const std::map<std::pair<std::string, std::string>, std::function<void()>>& dispatch()
{
    static const std::map<std::pair<std::string, std::string>, std::function<void()>> d = {
        {{"APLimits", "A/P Posted Invoice Analysis"}, crvap::BROWSEAPAGINGLIMITS},
        {{"APLimits", "A/P Subcontract Report"}, crvap::BROWSEAPSUBLIMITS},
        {{"APLimits", "A/P Vendor Listing"}, crvap::BROWSEAPVENDORLISTLIMITS},
        {{"APLimits", "A/P Open As Of Invoice Analysi"}, crvap::BROWSEAPASOFLIMITS},
        {{"APLimits", "Universal Job Report"}, BrowseUniversalReportLimits},
        {{"JCLimits", "J/C Analysis Report"}, crvjc::BROWSEJCANALYSISLIMITS},
        {{"JCLimits", "J/C Summary Report"}, crvjc::BROWSEJCSUMMARYLIMITS},
        {{"JCLimits", "J/C Detail Listing"}, crvjc::BROWSEJCDETAILLIMITS},
        {{"JCLimits", "J/C Change Order Listing"}, crvjc::BROWSECHANGEORDERLISTLIMITS},
        {{"JCLimits", "J/C Bonding Report"}, crvjc::BROWSEJCBONDINGLIMITS},
        {{"JCLimits", "J/C Unit Price Report"}, crvjc::BROWSEJCUNITLIMITS},
        {{"JCLimits", "J/C Job Listing"}, crvjc::BROWSEJOBLISTLIMITS},
        {{"JCLimits", "J/C Field Report"}, crvjc::BROWSEFIELDREPORTLIMITS},
        {{"JCLimits", "J/C Cost Code Listing"}, crvjc::BROWSEJCCODELISTLIMITS},
        {{"ARLimits", "A/R Statement"}, crvar::BROWSEARSTATEMENTLIMITS},
        {{"ARLimits", "A/R Aging/History Report"}, crvar::BROWSEARAGINGLIMITS},
        {{"ARLimits", "A/R Open AS-OF Report"}, crvar::BROWSEARASOFLIMITS},
        {{"ARLimits", "A/R Job Status Report"}, crvar::BROWSEARJOBSTATLIMITS},
        {{"ARLimits", "A/R Customer Listing"}, crvar::BROWSEARCUSTOMERLISTLIMITS},
        {{"ARLimits", "Backorder Listing"}, crvar::BROWSEBACKORDERLISTLIMITS},
        {{"ARLimits", "Sales Order Listing"}, crvar::BROWSEORDERLISTLIMITS},
        {{"ARLimits", "Price Quote Listing"}, crvar::BROWSEQUOTELISTLIMITS},
        {{"ARLimits", "Contact Listing"}, crvar::BROWSECONTACTLISTING},
        {{"GLLimits", "G/L Transaction Listing"}, crvgl::BROWSEGLTRANSLIMITS},
        {{"GLLimits", "G/L Detail Listing"}, crvgl::BROWSEGLDETAILLIMITS},
        {{"GLLimits", "G/L Check Register"}, crvgl::BROWSECHECKREGISTERLIMITS},
        {{"GLLimits", "G/L Chart of Accounts Listing"}, crvgl::BROWSEGLACCOUNTLISTLIMITS},
        {{"GLLimits", "G/L Cash Disbursement Report"}, crvgl::BROWSEGLCASHDISBURSEMENTLIMITS},
        {{"GLLimits", "G/L Trial Balance Listing"}, crvgl::BROWSEGLTRIALBALANCELIMITS},
        {{"GLLimits", "G/L Financial Statement"}, crvgl::BROWSEGLFINANCIALLIMITS},
        {{"GLLimits", "G/L Subsidiary Schedule Report"}, crvgl::BROWSEGLSUBSIDIARYLIMITS},
        {{"GLLimits", "G/L Budget Proof List"}, crvgl::BROWSEGLBUDGETPROOFLIMITS},
        {{"GLLimits", "A/P Check Register"}, crvap::BROWSEAPCHECKREGISTERLIMITS},
        {{"GLLimits", "P/R Check Register"}, crvpr::BROWSEPRCHECKREGISTERLIMITS},
        {{"PRLimits", "P/R Certification Report"}, crvpr::BROWSECERTIFIEDLIMITS},
        {{"PRLimits", "P/R Workers Comp Audit Report"}, crvpr::BROWSEWCAUDITLIMITS},
        {{"PRLimits", "P/R Gen Liability Audit Report"}, crvpr::BROWSELBAUDITLIMITS},
        {{"PRLimits", "P/R End of Quarter Report"}, crvpr::BROWSEQUARTERENDLIMITS},
        {{"PRLimits", "P/R Employee Listing"}, crvpr::BROWSEEMPLOYEELISTLIMITS},
        {{"PRLimits", "P/R Earnings Detail Report"}, crvpr::BROWSEEARNINGSDETAILLIMITS},
        {{"PRLimits", "P/R Utilization Report"}, crvpr::BROWSEEEOLIMITS},
        {{"PRLimits", "P/R Unemployment Report"}, crvpr::BROWSEUNEMPLIMITS},
        {{"PRLimits", "P/R W2 Report"}, crvpr::BROWSEW2LIMITS},
        {{"PRLimits", "P/R Month End Union Report"}, crvpr::BROWSEPRUNIONREPORTLIMITS},
        {{"PRLimits", "P/R Union Transaction Listing"}, crvpr::BROWSEPRUNTRANSLISTLIMITS},
        {{"EQLimits", "E/Q Analysis Report"}, crveq::BROWSEEQANALYSISLIMITS},
        {{"EQLimits", "E/Q Detail Report"}, crveq::BROWSEEQDETAILLIMITS},
        {{"EQLimits", "E/Q Equipment Listing"}, crveq::BROWSEEQLISTINGLIMITS},
        {{"EQLimits", "E/Q Cost Category Listing"}, crveq::BROWSEEQCATEGORYLISTLIMITS},
        {{"POLimits", "Purchase Order Listing"}, crvpo::BROWSEPOLISTLIMITS},
        {{"POLimits", "I/N Item Master Listing"}, crvin::BROWSEINMASTERLISTLIMITS},
        {{"POLimits", "I/N Complete Item Price List"}, crvin::BROWSEINPRICELISTLIMITS},
        {{"POLimits", "I/N Price List by Sales Level"}, crvin::BROWSEINSALESLISTLIMITS},
        {{"POLimits", "I/N Purchase Price Listing"}, crvin::BROWSEINPURCHASELISTLIMITS},
        {{"POLimits", "I/N Location Listing"}, crvin::BROWSEINLOCLISTLIMITS},
        {{"POLimits", "I/N Stock Status Report"}, crvin::BROWSEINSTOCKSTATLIMITS},
        {{"POLimits", "I/N Valuation Report"}, crvin::BROWSEINVALUATIONLIMITS},
        {{"POLimits", "I/N Physical Count Worksheet"}, crvin::BROWSEINCOUNTLIMITS},
        {{"POLimits", "I/N Reorder Report"}, crvin::BROWSEINREORDERLIMITS},
        {{"POLimits", "I/N History Report"}, crvin::BROWSEINHISTORYLIMITS},
    };
    return d;
}

void fail(const std::string& step) { crv::message(crv::data::error() + step); }

std::string copyTitle(const std::string& title) { return crv::left("Copy of " + crv::clip(title), 40).substr(0, 40); }

struct Favourite {
    uint32_t recordId = 0;
    std::string title, report;
};

class Favourites : public crv::WindowManager {
public:
    Favourites() : WindowManager("BrowseMemLimit", "Favorite Reports"), rows_({"title", "report"})
    {
        helpPage = "html/WX_Favorite_Reports.htm";
        for (const char* f : {"MEMLIMIT", "USERFILE", "CRHEADER", "CRDETAIL"})
            if (crv::FileManager* m = moduleFile(f))
                addFile(*m);
        declare();
    }

    void open() override
    {
        WindowManager::open();
        USERFILE.clear();
        USR.UserID = USERID;
        if (moduleFile("USERFILE")->tryFetch(USERFILE.KeyUserID) == 0)
            name_ = crv::clip(crv::clip(USR.FirstName.str()) + " " + crv::clip(USR.LastName.str()));
        while (!name_.empty() && name_.front() == ' ')
            name_.erase(0, 1);
        // A user with no names on file is named by the id.
        if (name_.empty())
            name_ = crv::clip(USERID.str());
        refresh(0);
    }

    int kill() override
    {
        GLOBALREPORTLIMIT = 0;
        return WindowManager::kill();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == select_ || (f == list_ && keyCode() == crv::key::MouseLeft2)) {
            selectFavourite();
        } else if (f == remove_) {
            removeFavourite();
        } else if (f == duplicate_) {
            duplicateFavourite();
        } else if (f == close_) {
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        (void)w;
        return crv::level::Notify;
    }

private:
    bool readHighlighted()
    {
        const size_t n = window().choice(list_);
        if (n < 1 || n > shown_.size())
            return false;
        MEMLIMIT.clear();
        ML.RecordID = shown_[n - 1].recordId;
        return moduleFile("MEMLIMIT")->tryFetch(MEMLIMIT.KeyRecordID) == 0;
    }

    void refresh(uint32_t selectRecord)
    {
        shown_.clear();
        rows_.clear();
        MEMLIMIT.clear();
        ML.UserID = USERID;
        MEMLIMIT.set(MEMLIMIT.KeyUserID, MEMLIMIT.KeyUserID);
        while (MEMLIMIT.next() == 0 && ML.UserID == USERID.view())
            shown_.push_back({ML.RecordID, ML.ReportTitle.str(), ML.Report.str()});
        std::stable_sort(shown_.begin(), shown_.end(),
                         [](const Favourite& a, const Favourite& b) { return crv::upper(a.title) < crv::upper(b.title); });
        size_t pick = shown_.empty() ? 0 : 1;
        for (size_t i = 0; i < shown_.size(); ++i) {
            rows_.add({crv::Value(shown_[i].title), crv::Value(shown_[i].report)});
            if (selectRecord && shown_[i].recordId == selectRecord)
                pick = i + 1;
        }
        crv::Window& w = window();
        nameText_ = "Favorite Reports for: " + name_;
        w.select(list_, pick);
        w.display();
    }

    void selectFavourite()
    {
        window().update();
        if (!readHighlighted())
            return;
        // Ids keep all their 32 bits on the way to the window they open.
        GLOBALREPORTLIMIT = int32_t(ML.LimitID);
        const std::string kind = ML.LimitFile.str();
        if (const LimitsFile* l = limitsKind(kind)) {
            const Limits x = limitsOf(*l);
            if (x.findable()) {
                x.manager->open();
                const bool there = x.fetch(ML.LimitID) == 0;
                x.manager->close();
                if (!there) {
                    crv::message("This report definition has been deleted.", "Report Deleted", crv::Icon::Information);
                    return;
                }
            }
            const auto d = dispatch().find({kind, ML.Report.str()});
            if (d != dispatch().end())
                d->second();
        } else if (kind == "Custom") {
            CRHEADER.clear();
            CRH.ReportID = ML.LimitID;
            if (moduleFile("CRHEADER")->tryFetch(CRHEADER.KeyReportID) != 0) {
                crv::message("This report definition has been deleted.", "Report Deleted", crv::Icon::Information);
                return;
            }
            REPORTFILTER = CRH.ReportType;
            lensgrid::BrowseReportType();
        } else if (kind == "Quillmark") {
            std::error_code ec;
            if (!fs::exists(fs::path(ML.FileName.str()), ec)) {
                crv::message("This report has been deleted.", "Report Deleted", crv::Icon::Information);
                return;
            }
            MemorizedQuillmark();
        }
        reportforms::CheckFavourites();
        refresh(0);
    }

    void removeFavourite()
    {
        window().update();
        if (shown_.empty())
            return;
        if (crv::message("Are you sure you want to delete the highlighted record?", "Confirm Delete",
                         crv::Icon::Exclamation, "&Yes|&No", 2) != 1)
            return;
        if (readHighlighted() && moduleFile("MEMLIMIT")->tryRemove() != 0)
            fail(" Deleting MemLimit");
        refresh(0);
    }

    // A new favourite like the one in the buffer, pointing at limitId or file.
    uint32_t addCopy(uint32_t limitId, const std::string& title, const std::string& file)
    {
        const MEMLIMIT_Record source = ML;
        crv::FileManager* mem = moduleFile("MEMLIMIT");
        MEMLIMIT.clear();
        if (mem->primeAutoInc() != 0)
            fail(" Autoincrementing MemLimit");
        const uint32_t id = ML.RecordID;
        ML = source;
        ML.RecordID = id;
        ML.LimitID = limitId;
        ML.ReportTitle = title;
        if (!file.empty())
            ML.FileName = file;
        if (mem->tryInsert() != 0) {
            fail(" Inserting MemLimit");
            return 0;
        }
        return id;
    }

    void duplicateFavourite()
    {
        if (!readHighlighted())
            return;
        const MEMLIMIT_Record fav = ML;
        const std::string kind = fav.LimitFile.str();
        uint32_t made = 0;
        if (const LimitsFile* l = limitsKind(kind)) {
            const Limits x = limitsOf(*l);
            if (!x.usable() || x.manager->open() != 0)
                return;
            // A favourite whose record is gone has nothing to copy: the check removes it.
            if (x.fetch(fav.LimitID) == 0) {
                const size_t size = x.desc().recordSize;
                std::vector<char> copy(size);
                std::memcpy(copy.data(), x.file().record(), size);
                const std::string title = copyTitle(x.titleText());
                if (x.manager->primeAutoInc() != 0)
                    fail(" Autoincrementing " + std::string(l->kind));
                const crv::Value newId = x.field(x.id).get();
                std::memcpy(x.file().record(), copy.data(), size);
                x.field(x.id).set(newId);
                x.field(x.title).set(crv::Value(title));
                if (x.modified >= 0)
                    x.field(x.modified).set(crv::Value(crv::today()));
                if (x.locked >= 0)
                    x.field(x.locked).set(crv::Value(0));
                if (x.manager->tryInsert() != 0)
                    fail(l->insertStep);
                ML = fav;
                made = addCopy(uint32_t(newId.number().toInt()), title, "");
            }
            x.manager->close();
        } else if (kind == "Custom") {
            made = duplicateView(fav);
        } else if (kind == "Quillmark") {
            const std::string path = crv::clip(fav.FileName.str());
            std::error_code ec;
            if (fs::exists(path, ec)) {
                const fs::path from(path);
                const fs::path to = crv::forms::freeCopyPath(from.parent_path(), from.filename().string());
                fs::copy_file(from, to, ec);
                if (ec) {
                    crv::message("The form could not be copied.||" + ec.message(), "Duplicate Highlighted Report",
                                 crv::Icon::Exclamation);
                } else {
                    // The title names the form the favourite opens: a second copy is "Copy (2) of ...".
                    ML = fav;
                    made = addCopy(fav.LimitID, to.filename().string().substr(0, 40), to.string());
                }
            }
        }
        refresh(made);
    }

    uint32_t duplicateView(const MEMLIMIT_Record& fav)
    {
        crv::FileManager* headers = moduleFile("CRHEADER");
        crv::FileManager* details = moduleFile("CRDETAIL");
        CRHEADER.clear();
        CRH.ReportID = fav.LimitID;
        if (headers->tryFetch(CRHEADER.KeyReportID) != 0)
            return 0;
        const CRHEADER_Record source = CRH;
        if (headers->primeAutoInc() != 0)
            fail(" Autoincrementing CRHeader");
        const uint32_t newView = CRH.ReportID;
        CRH = source;
        CRH.ReportID = newView;
        CRH.ReportTitle = copyTitle(source.ReportTitle.str());
        if (headers->tryInsert() != 0)
            fail(" Inserting CRHeader");
        std::vector<int32_t> columns;
        CRDETAIL.clear();
        CRD.ReportID = source.ReportID;
        CRDETAIL.set(CRDETAIL.KeyReportID, CRDETAIL.KeyReportID);
        while (CRDETAIL.next() == 0 && CRD.ReportID == source.ReportID)
            columns.push_back(CRD.RecordID);
        for (int32_t id : columns) {
            CRDETAIL.clear();
            CRD.RecordID = id;
            if (details->tryFetch(CRDETAIL.KeyRecordID) != 0)
                continue;
            const CRDETAIL_Record column = CRD;
            if (details->primeAutoInc() != 0)
                fail(" Autoincrementing CRDetail");
            const int32_t newId = CRD.RecordID;
            CRD = column;
            CRD.RecordID = newId;
            CRD.ReportID = newView;
            if (details->tryInsert() != 0)
                fail(" Inserting CRDetail");
        }
        ML = fav;
        return addCopy(newView, CRH.ReportTitle.str(), "");
    }

    void declare()
    {
        crv::Window& w = window();
        w.width = 330, w.height = 200;
        // The line shows its variable: a text set on the control after it opened would not show.
        nameText_ = "Favorite Reports for:";
        nameLine_ = w.string({crv::ref(nameText_), "?NAMELINE"}, "@s80");
        w.ctl(nameLine_).label = "?NAMELINE";
        w.place(nameLine_, 6, 6, 318, 10);
        list_ = w.list({crv::ref(choice_), "?List"}, "189L(2)|M~User-Defined Report Title~@s40@120L(2)|M~Report Type~@s30@",
                       &rows_);
        w.ctl(list_).label = "?List";
        w.place(list_, 6, 20, 318, 150);
        int x = 6;
        auto button = [&](const char* text, int width) {
            const int b = w.button(text);
            w.place(b, x, 176, width, 14);
            x += width + 4;
            return b;
        };
        remove_ = button("&Remove Highlighted Report", 100);
        duplicate_ = button("", 18);
        w.ctl(duplicate_).icon = "copy.ico";
        w.ctl(duplicate_).tip = "Duplicate Highlighted Report";
        w.ctl(duplicate_).label = "?DUPLICATE";
        select_ = button("&Select", 44);
        w.ctl(select_).isDefault = true;
        close_ = button("Close", 44);
        w.ctl(close_).isCancel = true;
        helpButton = button("Help", 44);
    }

    crv::TableRows rows_;
    std::vector<Favourite> shown_;
    std::string name_;
    crv::Str<80> nameText_;
    int32_t choice_ = 0;
    int nameLine_ = 0, list_ = 0, remove_ = 0, duplicate_ = 0, select_ = 0, close_ = 0;
};

} // namespace

namespace reportforms {

void CheckFavourites()
{
    crv::FileManager* mem = moduleFile("MEMLIMIT");
    if (!mem || mem->open() != 0)
        return;
    std::vector<uint32_t> records;
    MEMLIMIT.set();
    while (MEMLIMIT.next() == 0)
        records.push_back(ML.RecordID);
    for (uint32_t r : records) {
        MEMLIMIT.clear();
        ML.RecordID = r;
        if (mem->tryFetch(MEMLIMIT.KeyRecordID) != 0)
            continue;
        std::string title;
        bool there = false, checked = false;
        if (const LimitsFile* l = limitsKind(ML.LimitFile.view())) {
            const Limits x = limitsOf(*l);
            if (x.usable() && x.manager->open() == 0) {
                checked = true;
                there = x.fetch(ML.LimitID) == 0;
                if (there)
                    title = x.titleText();
                x.manager->close();
            }
        } else if (ML.LimitFile == "Custom") {
            crv::FileManager* h = moduleFile("CRHEADER");
            if (h->open() == 0) {
                checked = true;
                CRHEADER.clear();
                CRH.ReportID = ML.LimitID;
                there = h->tryFetch(CRHEADER.KeyReportID) == 0;
                title = CRH.ReportTitle.str();
                h->close();
            }
        }
        if (!checked)
            continue;
        if (!there) {
            if (mem->tryRemove() != 0)
                fail(" Deleting MemLimit");
        } else if (title != ML.ReportTitle.str()) {
            ML.ReportTitle = title;
            if (mem->tryUpdate() != 0)
                fail(" Saving MemLimit");
        }
    }
    mem->close();
}

} // namespace reportforms

void BrowseMemLimit()
{
    reportforms::CheckFavourites();
    Favourites f;
    f.run();
}

} // namespace crvm2
