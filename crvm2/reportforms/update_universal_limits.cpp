// The form of one universal job report definition: its jobs, dates, periods and options, and
// the reports it includes in their print order (kept as the code string).
#include <algorithm>
#include <cctype>

#include "crvdata/APLIMITS.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/reportforms/universal_report.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvmisc/get_case.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"
#include "platform/siblings/crvmisc/limit_lists.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
namespace rf = reportforms;

namespace {

struct ReportRow {
    std::string name, code;
    int position = 0;
};

class ReportList : public crv::RowSource {
public:
    explicit ReportList(const std::vector<ReportRow>& r) : rows_(r) {}
    size_t rowCount() const override { return rows_.size(); }
    crv::Value cell(size_t row, size_t) const override { return crv::Value(rows_.at(row - 1).name); }

private:
    const std::vector<ReportRow>& rows_;
};

class UniversalForm : public crv::FormManager {
public:
    UniversalForm()
        : FormManager("UpdateUniversalReportLimits", "Universal Report", *moduleFile("APLIMITS")),
          includedRows_(included_), availableRows_(available_)
    {
        insertTitle = "Adding a Universal Report";
        changeTitle = "Changing a Universal Report";
        helpPage = "html/JC_Universal_Report.htm#insert_change";
        for (const char* f : {"GLFISCAL", "JCHEADER", "USERFILE"})
            if (crv::FileManager* m = moduleFile(f))
                addFile(*m);
        procedure(1, crvjc::BROWSEJCHEADER);
        procedure(2, crvjc::BROWSEJCHEADER);
        procedure(3, crvmisc::LOOKUPGLFISCAL);
        procedure(4, crvmisc::LOOKUPGLFISCAL);
        declare();
    }

    void primeFields() override
    {
        APL.Report = "Universal Job Report";
        APL.LabelFormat = "Preview";
        APL.ORIENTATION = "P";
    }

    void open() override
    {
        FormManager::open();
        crv::Window& w = window();
        // The lists come from the code string: codes at odd positions only.
        const std::string codes = crv::clip(APL.LienCPFilename.str());
        for (const rf::UniversalCode& c : rf::universalCodes()) {
            int at = 0;
            for (size_t i = 0; i + 1 < codes.size() && !at; i += 2)
                if (codes.compare(i, 2, c.code) == 0)
                    at = int(i) + 1;
            (at ? included_ : available_).push_back({c.name, c.code, at});
        }
        std::sort(included_.begin(), included_.end(), [](const ReportRow& a, const ReportRow& b) { return a.position < b.position; });
        if (APL.UserID.blank())
            APL.UserID = USERID;
        if (APL.SELECTEDJOBS == 0 && !APL.JobFrom.blank() && APL.JobTo.blank()) {
            APL.SELECTEDJOBS = 1;
            APL.JobTo = APL.JobFrom;
        }
        if (viewOnly())
            for (int c : {users_, loadDefaults_, add_, remove_, removeAll_, up_, down_, jobList_, userDefined_, fromLookup_,
                          toLookup_, dateFromButton_, dateToButton_, fpFromLookup_, fpToLookup_})
                w.ctl(c).disable = true;
        titleCase();
        lockedByOther_ = lockedByOther();
        if (lockedByOther_)
            for (crv::Control& c : w.controls())
                if (c.feq != okButton && c.feq != cancelButton && c.feq != helpButton && c.type != crv::CtlType::Prompt &&
                    c.type != crv::CtlType::String)
                    c.disable = true;
        jobControls();
        names();
        w.select(included_c, included_.empty() ? 0 : 1);
        w.select(available_c, available_.empty() ? 0 : 1);
        takeSnapshot();
        w.display();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == selection_) {
            jobControls();
        } else if ((f == from_ || f == to_) && !viewOnly()) {
            crv::Str<10>& job = f == from_ ? APL.JobFrom : APL.JobTo;
            if ((!acceptingAll() && !jobByName(job, f)) || !checkJob(job))
                return refuse(f);
            names();
        } else if (f == fromLookup_ || f == toLookup_) {
            lookupJob(f == fromLookup_ ? APL.JobFrom : APL.JobTo);
            names();
        } else if (f == title_ && titleCase_ == "CAP" && !acceptingAll()) {
            APL.ReportTitle = capitalized(APL.ReportTitle.str());
        } else if ((f == fpFrom_ || f == fpTo_) && !viewOnly()) {
            if (!checkPeriod(f == fpFrom_ ? APL.FPFROM : APL.FPTO, f == fpFrom_ ? 3 : 4))
                return refuse(f);
            names();
        } else if (f == fpFromLookup_ || f == fpToLookup_) {
            lookupPeriod(f == fpFromLookup_ ? APL.FPFROM : APL.FPTO, f == fpFromLookup_ ? 3 : 4);
            names();
        } else if (f == dateFromButton_ || f == dateToButton_) {
            w.update();
            crv::Date& d = f == dateFromButton_ ? APL.DATEFROM : APL.DATETO;
            if (const crv::Date chosen = crv::calendar(d, "Select a Date"); chosen.days)
                d = chosen;
        } else if (f == add_ || (f == available_c && keyCode() == crv::key::MouseLeft2)) {
            move(available_, available_c, included_, included_c, true);
        } else if (f == remove_ || (f == included_c && keyCode() == crv::key::MouseLeft2)) {
            move(included_, included_c, available_, available_c, false);
        } else if (f == removeAll_) {
            while (!included_.empty()) {
                w.select(included_c, included_.size());
                move(included_, included_c, available_, available_c, false);
            }
            w.select(available_c, available_.empty() ? 0 : 1);
        } else if (f == up_ || f == down_) {
            const size_t n = w.choice(included_c);
            const size_t other = f == up_ ? n - 1 : n + 1;
            if (n >= 1 && other >= 1 && other <= included_.size()) {
                std::swap(included_[n - 1].position, included_[other - 1].position);
                std::swap(included_[n - 1], included_[other - 1]);
                w.select(included_c, other);
            }
        } else if (f == loadDefaults_) {
            APL.JobFrom = "";
            APL.DatesSelected = 0;
            APL.DATEFROM = crv::Date();
            APL.DATETO = crv::Date();
            APL.SELECTEDFP = 0;
            APL.FPFROM = 0;
            APL.FPTO = 0;
            APL.ORIENTATION = "P";
            APL.OVERPAYMENTS = APL.DUPLICATENUMBER = APL.SELECTEDINVOICES = APL.SEPARATEBYJOB = 0;
            APL.DUPLICATEAMOUNT = APL.PAYSTATUSUNPOSTED = APL.SELECTEDREF = 0;
            APL.Report = "Universal Job Report";
            APL.LabelFormat = "Preview";
            names();
        } else if (f == jobList_ || f == userDefined_) {
            // The list editors keep their rows under the definition's id.
            const int32_t saved = GLOBALREPORTLIMIT;
            JOBFIELD = "APLimits";
            GLOBALREPORTLIMIT = APL.LimitID;
            DECIMALVARIABLE = int(APL.LimitID);
            REPORTFILTER = f == jobList_ ? "JobID" : "JCHeaderUD";
            crvmisc::UPDATELIMLIST();
            GLOBALREPORTLIMIT = saved;
        } else {
            return FormManager::takeAccepted();
        }
        w.display();
        return crv::level::Notify;
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        if (w.event() == crv::event::Drop && w.field() == included_c && w.dropId() == "AddToList") {
            move(available_, available_c, included_, included_c, true);
            w.display();
            return crv::level::Notify;
        }
        if (w.event() == crv::event::Drop && w.field() == available_c && w.dropId() == "RemoveFromList") {
            move(included_, included_c, available_, available_c, false);
            w.display();
            return crv::level::Notify;
        }
        return FormManager::takeEvent();
    }

    // Only the owner of a locked definition changes or deletes it, whichever road opened it.
    int primeUpdate() override
    {
        if (request == Request::Delete && lockedByOther()) {
            response = Response::Cancelled;
            crv::message("This report is locked and can only be modified or deleted by user " +
                             crv::clip(APL.UserID.str()) + ".",
                         "Report Cannot Be Deleted", crv::Icon::Information);
            return crv::level::Fatal;
        }
        return FormManager::primeUpdate();
    }
    int writeRecord() override
    {
        if (!lockedByOther_)
            return FormManager::writeRecord();
        // Nothing is written under another user's lock; an edit that got through is said, not lost unseen.
        if (changed())
            crv::message("This report is locked and can only be modified by user " + crv::clip(APL.UserID.str()) +
                             ". Your changes were not saved.",
                         "Report Locked", crv::Icon::Exclamation);
        return 0;
    }

    int takeCompleted() override
    {
        std::string codes;
        for (const ReportRow& r : included_)
            codes += r.code;
        APL.LienCPFilename = codes;
        return FormManager::takeCompleted();
    }

private:
    // A lock whose owner is no longer a user holds no one out.
    bool lockedByOther() const
    {
        if (APL.LOCKED != 1 || APL.UserID.blank() || crv::clip(APL.UserID.str()) == crv::clip(USERID.str()))
            return false;
        const USERFILE_Record saved = USR;
        USERFILE.clear();
        USR.UserID = crv::clip(APL.UserID.str()).substr(0, 3);
        const bool owner = moduleFile("USERFILE")->tryFetch(USERFILE.KeyUserID) == 0;
        USR = saved;
        return owner;
    }

    void move(std::vector<ReportRow>& from, int fromList, std::vector<ReportRow>& to, int toList, bool adding)
    {
        crv::Window& w = window();
        const size_t n = w.choice(fromList);
        if (n < 1 || n > from.size())
            return;
        ReportRow r = from[n - 1];
        from.erase(from.begin() + long(n - 1));
        if (adding) {
            r.position = to.empty() ? 1 : to.back().position + 1;
            to.push_back(r);
            w.select(toList, to.size());
        } else {
            to.push_back(r);
            std::sort(to.begin(), to.end(), [](const ReportRow& a, const ReportRow& b) { return a.code < b.code; });
            for (size_t i = 0; i < to.size(); ++i)
                if (to[i].code == r.code)
                    w.select(toList, i + 1);
        }
        w.select(fromList, std::min(n, from.size()));
    }

    void jobControls()
    {
        crv::Window& w = window();
        const bool range = APL.SELECTEDJOBS == 1;
        // A definition locked by another user keeps its job entries and look-ups disabled too.
        const bool frozen = viewOnly() || lockedByOther_;
        for (int c : {from_, to_, fromLookup_, toLookup_})
            w.ctl(c).disable = !range || frozen;
        w.ctl(fromName_).hide = w.ctl(toName_).hide = !range;
        w.ctl(jobList_).disable = APL.SELECTEDJOBS != 2 || frozen;
    }

    bool jobExists(const crv::Str<10>& id)
    {
        JCHEADER.clear();
        JCH.JobID = id;
        return moduleFile("JCHEADER")->tryFetch(JCHEADER.KeyJobID) == 0;
    }

    bool lookupJob(crv::Str<10>& into)
    {
        JCHEADER.clear();
        JCH.JobID = into;
        if (run(1, 4) != 1)
            return false;
        into = JCH.JobID;
        return true;
    }

    // A job typed by the start of its name: one active, open match is taken, several are
    // offered to choose from. False when the user chose none of several.
    bool jobByName(crv::Str<10>& value, int feq)
    {
        const std::string typed = value.str();
        if (typed.empty() || jobExists(value))
            return true;
        RXQUEUE.clear();
        JCHEADER.clear();
        JCH.JobName = typed.substr(0, 1);
        JCHEADER.set(JCHEADER.KeyJobName, JCHEADER.KeyJobName);
        const int first = std::toupper(static_cast<unsigned char>(typed[0]));
        while (JCHEADER.next() == 0) {
            const std::string name = JCH.JobName.str();
            if (!name.empty() && std::toupper(static_cast<unsigned char>(name[0])) > first)
                break;
            if (name.size() >= typed.size() && crv::upper(name.substr(0, typed.size())) == crv::upper(typed) &&
                JCH.Active != 0 && JCH.Closed != 1)
                RXQUEUE.add(JCH.JobID.str() + " - " + name);
        }
        if (RXQUEUE.empty())
            return true; // the look-up follows
        if (RXQUEUE.size() == 1) {
            RXQUEUE.get(0);
        } else {
            GLO_INCREMENT = feq;
            crvmisc::SELECTJOBBYNAME();
        }
        // The lines are the id, " - " and the name: the id is what stands before the dash, whatever
        // the company's id length says (ids of other lengths are kept whole).
        const std::string_view line = RXQUEUE.line.clip();
        value = std::string(line.substr(0, line.find(" - ")));
        return !value.blank();
    }

    bool checkJob(crv::Str<10>& id) { return id.blank() || jobExists(id) || lookupJob(id); }

    void names()
    {
        fromName_v = !APL.JobFrom.blank() && jobExists(APL.JobFrom) ? JCH.JobName.str() : std::string();
        toName_v = !APL.JobTo.blank() && jobExists(APL.JobTo) ? JCH.JobName.str() : std::string();
        fpFromDesc_v = periodExists(APL.FPFROM) ? GLF.Description.str() : std::string();
        fpToDesc_v = periodExists(APL.FPTO) ? GLF.Description.str() : std::string();
    }

    bool periodExists(const crv::Decimal<5, 0>& period)
    {
        const int64_t n = crv::Number(period).toInt();
        if (n <= 0 || n > 65535)
            return false;
        GLFISCAL.clear();
        GLF.FiscalPeriod = uint16_t(n);
        return moduleFile("GLFISCAL")->tryFetch(GLFISCAL.KeyFiscalPeriodDown) == 0;
    }

    bool lookupPeriod(crv::Decimal<5, 0>& into, int number)
    {
        GLFISCAL.clear();
        if (run(number, 4) != 1)
            return false;
        into = int(GLF.FiscalPeriod);
        return true;
    }

    // A period typed must be one of the ledger's; else the look-up offers them.
    bool checkPeriod(crv::Decimal<5, 0>& period, int number)
    {
        return crv::Number(period).toInt() == 0 || periodExists(period) || lookupPeriod(period, number);
    }

    // The user's letter case for the title, else the entry's own.
    void titleCase()
    {
        crv::Control& t = window().ctl(title_);
        titleCase_ = crvmisc::GETCASE("000ReportTitle");
        if (titleCase_.empty())
            titleCase_ = t.upper ? "UPR" : "DEF";
        t.upper = titleCase_ == "UPR";
    }

    static std::string capitalized(std::string text)
    {
        bool start = true;
        for (char& c : text) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (start && std::isalpha(u))
                c = char(std::toupper(u));
            start = std::isspace(u) != 0;
        }
        return text;
    }

    void declare()
    {
        crv::Window& w = window();
        w.width = 470, w.height = 330;
        auto at = [&](int feq, int x, int y, int width, int height = 12) {
            w.place(feq, x, y, width, height);
            return feq;
        };
        at(w.prompt("Report Title"), 6, 8, 50, 10);
        title_ = at(w.entry({ref(APL.ReportTitle), "APL:ReportTitle"}, "@s40"), 60, 6, 170);
        at(w.prompt("User"), 240, 8, 20, 10);
        std::string ids;
        USERFILE.open();
        USERFILE.set(USERFILE.KeyUserID);
        while (USERFILE.next() == 0)
            ids += (ids.empty() ? "" : "|") + USR.UserID.str();
        USERFILE.close();
        users_ = at(w.dropList({ref(APL.UserID), "APL:UserID"}, ids), 262, 6, 40);
        at(w.check("Lock", {ref(APL.LOCKED), "APL:LOCKED"}), 310, 7, 40, 10);

        selection_ = at(w.option("Jobs", {ref(APL.SELECTEDJOBS), "APL:SELECTEDJOBS"}), 6, 22, 224, 66);
        w.inside(selection_);
        at(w.radio("All", crv::Value(0)), 10, 32, 30, 10);
        at(w.radio("Range", crv::Value(1)), 44, 32, 34, 10);
        at(w.radio("List", crv::Value(2)), 82, 32, 30, 10);
        w.inside(0);
        at(w.prompt("From"), 10, 48, 20, 10);
        from_ = at(w.entry({ref(APL.JobFrom), "APL:JobFrom"}, "@s10"), 34, 46, 50);
        fromLookup_ = at(w.button("..."), 86, 46, 12);
        lookupButton(from_, fromLookup_);
        fromName_ = at(w.string({ref(fromName_v), "LOC:JOBFROMNAME"}, "@s50"), 100, 48, 126, 10);
        at(w.prompt("To"), 10, 62, 20, 10);
        to_ = at(w.entry({ref(APL.JobTo), "APL:JobTo"}, "@s10"), 34, 60, 50);
        toLookup_ = at(w.button("..."), 86, 60, 12);
        lookupButton(to_, toLookup_);
        toName_ = at(w.string({ref(toName_v), "LOC:JOBTONAME"}, "@s50"), 100, 62, 126, 10);
        jobList_ = at(w.button("Edit Job List"), 118, 30, 54, 14);
        userDefined_ = at(w.button("User Defined"), 174, 30, 52, 14);
        at(w.check("Separate Reports by Job", {ref(APL.NONJOB), "APL:NONJOB"}), 10, 76, 120, 10);

        at(w.check("Selected Dates:", {ref(APL.DatesSelected), "APL:DatesSelected"}), 240, 24, 70, 10);
        const int dateFrom = at(w.entry({ref(APL.DATEFROM), "APL:DATEFROM"}, "@d01b"), 312, 22, 50);
        dateFromButton_ = sideButton(dateFrom, "?CalendarFrom", 363, 22, "Select a Date");
        const int dateTo = at(w.entry({ref(APL.DATETO), "APL:DATETO"}, "@d01b"), 392, 22, 50);
        dateToButton_ = sideButton(dateTo, "?CalendarTo", 443, 22, "Select a Date");
        at(w.check("Selected Fiscal Periods:", {ref(APL.SELECTEDFP), "APL:SELECTEDFP"}), 240, 40, 96, 10);
        fpFrom_ = at(w.entry({ref(APL.FPFROM), "APL:FPFROM"}, "@n4b"), 340, 38, 30);
        fpFromLookup_ = sideButton(fpFrom_, "?LookupFPFrom", 371, 38, "Select a Fiscal Period");
        fpTo_ = at(w.entry({ref(APL.FPTO), "APL:FPTO"}, "@n4b"), 392, 38, 30);
        fpToLookup_ = sideButton(fpTo_, "?LookupFPTo", 423, 38, "Select a Fiscal Period");
        at(w.string({ref(fpFromDesc_v), "LOC:FPFROMDESC"}, "@s30"), 300, 52, 82, 10);
        at(w.string({ref(fpToDesc_v), "LOC:FPTODESC"}, "@s30"), 384, 52, 80, 10);

        int y = 94;
        auto option = [&](const char* text, uint8_t& v, const char* name, int x) {
            at(w.check(text, {ref(v), name}), x, y, 220, 10);
        };
        option("Detail Level: Summary (Analysis Report)", APL.SEPARATEBYJOB, "APL:SEPARATEBYJOB", 6);
        option("Include Unposted P/R", APL.SELECTEDREF, "APL:SELECTEDREF", 240);
        y += 12;
        option("Print Extended Headers/Footers (Analysis Report)", APL.SELECTEDINVOICES, "APL:SELECTEDINVOICES", 6);
        option("Include Unposted A/P", APL.DUPLICATEAMOUNT, "APL:DUPLICATEAMOUNT", 240);
        y += 12;
        option("Include Change Order Detail (Analysis Report)", APL.DUPLICATENUMBER, "APL:DUPLICATENUMBER", 6);
        option("Include Unposted A/R", APL.PAYSTATUSUNPOSTED, "APL:PAYSTATUSUNPOSTED", 240);
        y += 12;
        option("Field Reports are Current", APL.OVERPAYMENTS, "APL:OVERPAYMENTS", 6);

        const int orient = at(w.option("Orientation", {ref(APL.ORIENTATION), "APL:ORIENTATION"}), 240, 64, 110, 24);
        w.inside(orient);
        at(w.radio("Portrait", crv::Value("P")), 244, 74, 48, 10);
        at(w.radio("Landscape", crv::Value("L")), 294, 74, 52, 10);
        w.inside(0);
        const int output = at(w.option("Output", {ref(APL.LabelFormat), "APL:LabelFormat"}), 6, 144, 300, 24);
        w.inside(output);
        at(w.radio("Report Previews", crv::Value("Preview")), 10, 154, 80, 10);
        at(w.radio("Universal PDF (no previews)", crv::Value("PDF")), 94, 154, 120, 10);
        w.inside(0);

        at(w.prompt("Available Reports"), 6, 174, 120, 10);
        available_c = at(w.list({ref(availableChoice_), "?AvailableReports"}, "180L(2)@s50@", &availableRows_), 6, 186, 190, 112);
        w.ctl(available_c).showHeaders = false;
        w.ctl(available_c).label = "?AvailableReports";
        w.ctl(available_c).dragIds = {"AddToList"};
        w.ctl(available_c).dropIds = {"RemoveFromList"};
        at(w.prompt("Included Reports"), 250, 174, 120, 10);
        included_c = at(w.list({ref(includedChoice_), "?IncludedReports"}, "180L(2)@s50@", &includedRows_), 250, 186, 190, 112);
        w.ctl(included_c).showHeaders = false;
        w.ctl(included_c).label = "?IncludedReports";
        w.ctl(included_c).dragIds = {"RemoveFromList"};
        w.ctl(included_c).dropIds = {"AddToList"};
        auto arrow = [&](const char* icon, const char* tip, int yy) {
            const int b = at(w.button(""), 204, yy, 40, 14);
            w.ctl(b).icon = icon;
            w.ctl(b).tip = tip;
            w.ctl(b).label = std::string("?") + tip;
            return b;
        };
        add_ = arrow("", "Add Report", 196);
        w.ctl(add_).text = "&Add"; // no right-arrow picture is bundled
        remove_ = arrow("LARROW.ICO", "Remove Report", 214);
        removeAll_ = arrow("LDARROW.ICO", "Remove All Reports", 232);
        up_ = at(w.button(""), 444, 200, 20, 14);
        w.ctl(up_).icon = "VSMOVEUP.ICO";
        w.ctl(up_).tip = "Move Up";
        w.ctl(up_).label = "?MoveUp";
        down_ = at(w.button(""), 444, 218, 20, 14);
        w.ctl(down_).icon = "vsmovedn.ico";
        w.ctl(down_).tip = "Move Down";
        w.ctl(down_).label = "?MoveDown";
        loadDefaults_ = at(w.button("Load Defaults"), 6, 306, 60, 14);
        okButton = at(w.button("&OK"), 320, 306, 44, 14);
        w.ctl(okButton).isDefault = true;
        cancelButton = at(w.button("&Cancel"), 368, 306, 44, 14);
        w.ctl(cancelButton).isCancel = true;
        helpButton = at(w.button("&Help"), 416, 306, 44, 14);
    }

    // A look-up or calendar button right of its entry; F2 in the entry presses it.
    int sideButton(int entry, const char* label, int x, int y, const char* tip)
    {
        crv::Window& w = window();
        const int b = w.button("...");
        w.place(b, x, y, 12, 12);
        w.ctl(b).label = label;
        w.ctl(b).tip = tip;
        w.ctl(b).skip = true;
        w.ctl(b).serves = entry;
        lookupButton(entry, b);
        return b;
    }

    std::vector<ReportRow> included_, available_;
    ReportList includedRows_, availableRows_;
    crv::Str<50> fromName_v, toName_v;
    crv::Str<30> fpFromDesc_v, fpToDesc_v;
    std::string titleCase_;
    int title_ = 0, dateFromButton_ = 0, dateToButton_ = 0, fpFrom_ = 0, fpTo_ = 0, fpFromLookup_ = 0, fpToLookup_ = 0;
    int32_t includedChoice_ = 0, availableChoice_ = 0;
    int users_ = 0, selection_ = 0, from_ = 0, to_ = 0, fromLookup_ = 0, toLookup_ = 0, fromName_ = 0, toName_ = 0;
    int jobList_ = 0, userDefined_ = 0, available_c = 0, included_c = 0, add_ = 0, remove_ = 0, removeAll_ = 0;
    int up_ = 0, down_ = 0, loadDefaults_ = 0;
    bool lockedByOther_ = false;
};

} // namespace

void UpdateUniversalReportLimits()
{
    UniversalForm f;
    f.run();
}

} // namespace crvm2
