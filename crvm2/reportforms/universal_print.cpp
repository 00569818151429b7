// Printing a universal job report: each included report runs once per pass from a temporary
// limits record of its module, and in PDF mode the pass's PDFs become one file.
#include <algorithm>
#include <filesystem>

#include "crvdata/APLIMITS.h"
#include "crvdata/ARLIMITS.h"
#include "crvm2/overview/jobs/job_report_source.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/open_document.h"
#include "crvm2/reportforms/universal_report.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/pdf/pdf_document.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvap/aging_server.h"
#include "platform/siblings/crvap/crvap.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvjc/print_servers.h"

namespace crvm2::reportforms {

using namespace crvdata;
namespace fs = std::filesystem;

namespace {

struct ListRow {
    std::string type, value;
    int32_t number = 0;
};

// The definition's list rows of one type ("JobID", "JCHeaderUD"), in key order.
std::vector<ListRow> listRows(int32_t limitId, const std::string& type)
{
    std::vector<ListRow> rows;
    LIMLIST.clear();
    LL.LimitFile = "APLimits";
    LL.LimitID = limitId;
    LL.LimitType = type;
    LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
    while (LIMLIST.next() == 0 && LL.LimitFile == "APLimits" && LL.LimitID == limitId && LL.LimitType == type)
        rows.push_back({type, LL.LimitValue.str(), LL.Number});
    return rows;
}

bool copyRows(const std::vector<ListRow>& rows, const char* file, int32_t newId)
{
    crv::FileManager* list = moduleFile("LIMLIST");
    for (const ListRow& r : rows) {
        LIMLIST.clear();
        if (list->primeAutoInc() != 0)
            return false;
        LL.LimitFile = file;
        LL.LimitID = newId;
        LL.LimitType = r.type;
        LL.LimitValue = r.value;
        LL.Number = r.type == "JobID" ? 0 : r.number;
        if (list->tryInsert() != 0)
            return false;
    }
    return true;
}

// Inserts the ARLIMITS buffer under the next id after the highest; another station may take
// that number first, so a few after it are tried. 0 when it could not be written.
uint32_t insertNumbered(crv::FileManager& f)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ARLIMITS_Record record = ARL;
        ARLIMITS.clear();
        ARLIMITS.set(ARLIMITS.KeyLimitID);
        const uint32_t last = ARLIMITS.previous() == 0 ? ARL.LimitID : 0;
        ARL = record;
        ARL.LimitID = last + 1 + uint32_t(attempt);
        const int rc = f.tryInsert();
        if (rc == 0)
            return ARL.LimitID;
        if (rc != 40)
            return 0;
    }
    return 0;
}

void removeRows(const char* file, int32_t id)
{
    std::vector<int32_t> ids;
    LIMLIST.clear();
    LL.LimitFile = file;
    LL.LimitID = id;
    LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
    while (LIMLIST.next() == 0 && LL.LimitFile == file && LL.LimitID == id)
        ids.push_back(LL.RecordID);
    for (int32_t r : ids) {
        LIMLIST.clear();
        LL.RecordID = r;
        if (moduleFile("LIMLIST")->tryFetch(LIMLIST.KeyRecordID) == 0)
            moduleFile("LIMLIST")->tryRemove();
    }
}

// The user-defined conditions: job field UDn must hold the value, letters in any case.
bool conditionsHold(const std::vector<ListRow>& conditions)
{
    const crv::data::FileDesc& d = JCHEADER.desc();
    for (const ListRow& c : conditions) {
        if (c.number < 1 || c.number > 15)
            continue;
        const int f = crv::data::findField(d, "UD" + std::to_string(c.number));
        const std::string held =
            f < 0 ? std::string() : crv::clip(crv::data::fieldRef(d, JCHEADER.record(), uint16_t(f)).get().text());
        if (crv::upper(held) != crv::upper(crv::clip(c.value)))
            return false;
    }
    return true;
}

std::string familyOf(const std::string& name) { return name.substr(0, 5); }

// A job id as part of a file name: nothing in it can lead out of the folder.
std::string fileNamePart(const std::string& id)
{
    std::string s;
    for (char c : id)
        s += c == '/' || c == '\\' || c == ':' || c == '\0' ? '_' : c;
    return s == "." || s == ".." ? "_" : s;
}

fs::path tempFolder()
{
    if (!GLO_TEMPPATH.blank())
        return fs::path(GLO_TEMPPATH.str());
    fs::path folder;
    if (!crv::privateWorkFolder(folder))
        return {};
    return folder;
}

void combine(const std::vector<std::string>& pdfs, const std::string& job)
{
    const fs::path folder = tempFolder();
    const fs::path target =
        folder / (job == "DUMMY" ? std::string("Universal Report for Multiple Jobs.pdf")
                                 : "Universal Report for Job " + fileNamePart(crv::clip(job)) + ".pdf");
    std::error_code ec;
    fs::copy_file(pdfs.front(), target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        crv::message("The combined report could not be made in " + folder.string() + ": " + ec.message(),
                     "Combine Files Error", crv::Icon::Information);
        return;
    }
    crv::pdf::PdfDocument first;
    bool failed = false;
    if (int e = first.init(); e) {
        crv::message("PDF1.Init() error = " + std::to_string(e), "Combine Files Error", crv::Icon::Information);
        failed = true;
    } else if (int e2 = first.read(target); e2) {
        crv::message("PDF1.ReadDocument(" + target.string() + ") error = " + std::to_string(e2), "Combine Files Error",
                     crv::Icon::Information);
        failed = true;
    }
    for (size_t i = 1; i < pdfs.size() && !failed; ++i) {
        crv::pdf::PdfDocument next;
        int e = next.init();
        std::string step = "PDF2.Init() error = ";
        if (!e) {
            e = next.read(pdfs[i]);
            step = "PDF2.ReadDocument(" + pdfs[i] + ") error = ";
        }
        if (!e) {
            e = first.insertPages(next);
            step = "PDF2.Merge(...) error = ";
        }
        if (e) {
            crv::message(step + std::to_string(e), "Combine Files Error", crv::Icon::Information);
            failed = true;
        }
        next.close();
    }
    if (!failed) {
        if (int e = first.write(target); e)
            crv::message("PDF1.WriteDocument(" + target.string() + ") error = " + std::to_string(e) + "||" +
                             first.errorText(),
                         "Combine Files Error", crv::Icon::Information);
    }
    first.close();
    PDFFILENAME = target.string();
    OpenDocumentName = target.string();
    OpenDocument(0, target.string());
}

class Run {
public:
    explicit Run(const APLIMITS_Record& definition) : def_(definition) {}

    void report(const std::string& name, const std::string& job, std::vector<std::string>& pdfs)
    {
        const UniversalCode* code = nullptr;
        for (const UniversalCode& c : universalCodes())
            if (name == c.name)
                code = &c;
        if (!code)
            return;
        const std::string family = familyOf(name);
        const bool separate = def_.NONJOB == 1;
        const std::vector<ListRow> jobs = listRows(def_.LimitID, "JobID");
        const std::vector<ListRow> conditions = listRows(def_.LimitID, "JCHeaderUD");
        std::vector<ListRow> members = conditions;
        if (!separate && def_.SELECTEDJOBS == 2)
            members.insert(members.begin(), jobs.begin(), jobs.end());
        const uint8_t selection = separate ? 1 : def_.SELECTEDJOBS;
        const std::string from = separate ? job : def_.JobFrom.str(), to = separate ? job : def_.JobTo.str();
        PDFFILENAME = "";
        if (family == "Summa" || family == "Analy" || family == "Bondi" || family == "Detai") {
            jobs::useJobReportSource();
            crv::FileManager* f = moduleFile("JCLIMITS");
            JCLIMITS.clear();
            if (f->primeAutoInc() != 0) {
                refuse(name);
                return;
            }
            const uint32_t id = JCL.LimitID;
            JCL.Report = family == "Summa"   ? "Summary Report"
                         : family == "Analy" ? "Analysis Report"
                         : family == "Bondi" ? "Bonding Report"
                                             : "Job Detail Listing";
            JCL.ReportTitle = def_.ReportTitle;
            JCL.ReportFormat = std::string(1, code->letter);
            JCL.SELECTEDJOBS = selection;
            if (selection == 1) {
                JCL.JobFrom = from;
                JCL.JobTo = to;
            }
            JCL.SELECTEDFP = def_.SELECTEDFP;
            JCL.FPFROM = def_.FPFROM;
            JCL.FPTO = def_.FPTO;
            JCL.DatesSelected = def_.DatesSelected;
            JCL.DATEFROM = def_.DATEFROM;
            JCL.DATETO = def_.DATETO;
            if (family != "Bondi")
                JCL.ORIENTATION = def_.ORIENTATION;
            if (family != "Detai")
                JCL.FieldReportsCurrent = def_.OVERPAYMENTS;
            if (family == "Summa" || family == "Analy") {
                JCL.ChangeOrderDetail = def_.DUPLICATENUMBER;
                JCL.UnpostedAP = def_.DUPLICATEAMOUNT;
            }
            if (family == "Summa")
                JCL.UnpostedAR = def_.PAYSTATUSUNPOSTED;
            if (family == "Analy" || family == "Detai") {
                JCL.TYPEL = JCL.TYPEM = JCL.TYPES = JCL.TYPEE = JCL.TYPEG = JCL.TYPEB = 1;
            }
            if (family == "Analy") {
                JCL.PrintOrder = "N";
                JCL.ExtendedHeaders = def_.SELECTEDINVOICES;
                JCL.UnpostedPR = def_.SELECTEDREF;
            }
            if (family == "Bondi")
                JCL.AsOfDate = def_.DatesSelected == 1 ? def_.DATETO : crv::Date(crv::today());
            if (family == "Detai") {
                JCL.SELECTMANAGER = def_.SELECTEDREF;
                JCL.SELECTSUPERVISOR = def_.DUPLICATEAMOUNT;
                JCL.IncludeClosed = 1;
            }
            if (f->tryInsert() != 0 || !copyRows(members, "JCLimits", int32_t(id))) {
                refuse(name);
                removeRows("JCLimits", int32_t(id));
                JCLIMITS.clear();
                JCL.LimitID = id;
                if (f->tryFetch(JCLIMITS.KeyLimitID) == 0)
                    f->tryRemove();
                return;
            }
            REPORTFILTER = std::to_string(id);
            if (family == "Summa") {
                crvjc::PRINTJOBSUMMARYSERVER();
            } else if (family == "Bondi") {
                crvjc::PRINTJCBONDSERVER();
            } else if (family == "Detai") {
                crvjc::PRINTJCDETAILBUILD();
            } else {
                JCLIMITID = int32_t(id);
                DECIMALVARIABLE = int(id);
                if (std::string("ABCDEQ").find(code->letter) != std::string::npos) {
                    std::vector<std::string> list;
                    for (const ListRow& r : jobs)
                        list.push_back(crv::clip(r.value));
                    REPORTFILTER = BuildJobFilter(selection, crv::clip(from), crv::clip(to), list);
                    FIELDRPTPASSER = def_.OVERPAYMENTS == 1 ? 1 : 0;
                    crvjc::JCANALYSISSERVER();
                } else {
                    crvjc::JCANALYSISSERVER2();
                }
            }
            collect(pdfs);
            removeRows("JCLimits", int32_t(id));
            JCLIMITS.clear();
            JCL.LimitID = id;
            if (f->tryFetch(JCLIMITS.KeyLimitID) == 0)
                f->tryRemove();
        } else if (family == "A/P H" || family == "A/P S") {
            crv::FileManager* f = moduleFile("APLIMITS");
            const APLIMITS_Record definition = APL;
            APLIMITS.clear();
            if (f->primeAutoInc() != 0) {
                APL = definition;
                refuse(name);
                return;
            }
            const int32_t id = APL.LimitID;
            APL.Report = family == "A/P H" ? "Posted Invoice Analysis" : "Subcontract Report";
            APL.ReportTitle = def_.ReportTitle;
            APL.ModifyDate = def_.ModifyDate;
            APL.SELECTEDJOBS = selection;
            if (selection == 1) {
                APL.JobFrom = from;
                APL.JobTo = to;
            }
            APL.ORIENTATION = def_.ORIENTATION;
            APL.ReportFormat = "B";
            if (family == "A/P H") {
                APL.SELECTEDFP = def_.SELECTEDFP;
                APL.FPFROM = def_.FPFROM;
                APL.FPTO = def_.FPTO;
                APL.DatesSelected = def_.DatesSelected;
                APL.DATEFROM = def_.DATEFROM;
                APL.DATETO = def_.DATETO;
                APL.LabelFormat = "User";
                APL.PayStatusOpen = APL.PayStatusReady = APL.PAYSTATUSPAID = 1;
            } else {
                APL.SELECTEDREF = 1;
                APL.PayStatusOpen = APL.PayStatusReady = 1;
            }
            const bool made = f->tryInsert() == 0 && copyRows(members, "APLimits", id);
            if (made) {
                REPORTFILTER = std::to_string(id);
                if (family == "A/P H")
                    crvap::PRINTAPAGINGSERVER();
                else
                    crvap::PRINTAPSUBSTATSERVER();
                collect(pdfs);
            } else {
                refuse(name);
            }
            removeRows("APLimits", id);
            APLIMITS.clear();
            APL.LimitID = id;
            if (f->tryFetch(APLIMITS.KeyLimitID) == 0)
                f->tryRemove();
            APL = definition;
        } else {
            crv::FileManager* f = moduleFile("ARLIMITS");
            ARLIMITS.clear();
            ARL.Report = family == "A/R H" ? "Posted Invoice Analysis" : "Job Status Report";
            ARL.ReportTitle = def_.ReportTitle;
            ARL.SELECTEDJOBS = selection;
            if (selection == 1) {
                ARL.JobFrom = from;
                ARL.JobTo = to;
            }
            ARL.ORIENTATION = def_.ORIENTATION;
            if (family == "A/R H") {
                ARL.SELECTEDFP = def_.SELECTEDFP;
                ARL.FPFROM = def_.FPFROM;
                ARL.FPTO = def_.FPTO;
                ARL.SELECTEDDATES = def_.DatesSelected;
                ARL.DATEFROM = def_.DATEFROM;
                ARL.DATETO = def_.DATETO;
                ARL.ReportFormat = "A";
                ARL.SelectBy = "I";
                ARL.AgingBy = "D";
                ARL.AgingDetail = "H";
                ARL.AgingLabel = "User";
            } else {
                ARL.DATETO = def_.DatesSelected == 1 ? def_.DATETO : crv::Date(crv::today());
            }
            // The receivables limits are numbered by hand (their key counts nothing), so this run
            // takes a number of its own, never the 0 of a saved record.
            const uint32_t id = insertNumbered(*f);
            const bool made = id != 0 && copyRows(members, "ARLimits", int32_t(id));
            if (made) {
                REPORTFILTER = std::to_string(id);
                if (family == "A/R H")
                    crvar::PRINTARHISTORY();
                else
                    crvar::PRINTARJOBSTATUS();
                collect(pdfs);
            } else {
                refuse(name);
            }
            if (id == 0)
                return;
            removeRows("ARLimits", int32_t(id));
            ARLIMITS.clear();
            ARL.LimitID = id;
            if (f->tryFetch(ARLIMITS.KeyLimitID) == 0)
                f->tryRemove();
        }
    }

private:
    static void collect(std::vector<std::string>& pdfs)
    {
        if (!PDFFILENAME.blank() && UNIVERSALREPORT == 1)
            pdfs.push_back(PDFFILENAME.str());
    }
    // A temporary record that could not be written prints nothing: a report under a wrong id
    // would print, and then delete, another user's limits.
    static void refuse(const std::string& name)
    {
        crv::message("The report \"" + name + "\" was not printed: its limits could not be saved (" +
                         crv::data::error() + ").",
                     "Universal Job Report", crv::Icon::Exclamation);
    }

    APLIMITS_Record def_;
};

} // namespace

void PrintUniversalReport()
{
    crv::FileManager* ap = moduleFile("APLIMITS");
    for (const char* f : {"APLIMITS", "ARLIMITS", "JCHEADER", "JCLIMITS", "LIMLIST"})
        moduleFile(f)->open();
    if (APL.SELECTEDJOBS == 0 && !APL.JobFrom.blank() && APL.JobTo.blank()) {
        APL.SELECTEDJOBS = 1;
        APL.JobTo = APL.JobFrom;
        const APLIMITS_Record wanted = APL;
        APLIMITS.clear();
        APL.LimitID = wanted.LimitID;
        if (ap->tryFetch(APLIMITS.KeyLimitID) == 0) {
            APL.SELECTEDJOBS = 1;
            APL.JobTo = APL.JobFrom;
            if (ap->tryUpdate() != 0)
                crv::message(crv::data::error() + " Saving APLimits");
        } else {
            APL = wanted;
        }
    }
    const APLIMITS_Record def = APL;
    std::vector<std::string> jobs;
    if (def.NONJOB == 1) {
        const std::vector<ListRow> listed = listRows(def.LimitID, "JobID");
        const std::vector<ListRow> conditions = listRows(def.LimitID, "JCHeaderUD");
        JCHEADER.set();
        while (JCHEADER.next() == 0) {
            const std::string id = JCH.JobID.str();
            bool in = true;
            if (def.SELECTEDJOBS == 1)
                in = crv::clip(def.JobFrom.str()) <= id && id <= crv::clip(def.JobTo.str());
            else if (def.SELECTEDJOBS == 2)
                in = std::any_of(listed.begin(), listed.end(), [&](const ListRow& r) { return crv::clip(r.value) == id; });
            if (in && conditionsHold(conditions))
                jobs.push_back(id);
        }
    }
    if (jobs.empty())
        jobs.push_back(def.SELECTEDJOBS == 1 && def.JobFrom == def.JobTo.view() ? def.JobFrom.str() : "DUMMY");
    std::sort(jobs.begin(), jobs.end());
    if (def.LabelFormat == "PDF")
        UNIVERSALREPORT = 1;
    const std::vector<std::string> reports = includedReports(crv::clip(def.LienCPFilename.str()));
    Run run(def);
    bool anyPdf = false;
    for (const std::string& job : jobs) {
        std::vector<std::string> pdfs;
        for (const std::string& r : reports)
            run.report(r, job, pdfs);
        if (!pdfs.empty() && UNIVERSALREPORT == 1)
            combine(pdfs, job);
        anyPdf = anyPdf || !pdfs.empty();
    }
    // A run that gave nothing says why, never passes for a print.
    if (reports.empty())
        crv::message("The universal job report \"" + crv::clip(def.ReportTitle.str()) +
                         "\" includes no reports yet: choose its reports with Change, then print it.",
                     "Universal Job Report", crv::Icon::Information);
    else if (UNIVERSALREPORT == 1 && !anyPdf)
        crv::message("None of the reports of \"" + crv::clip(def.ReportTitle.str()) +
                         "\" had anything to print for these jobs and limits.",
                     "Universal Job Report", crv::Icon::Information);
    UNIVERSALREPORT = 0;
    if (GLO_PRINTPREVIEW == 0)
        GLO_PRINTPREVIEW = 1;
    APL = def;
    for (const char* f : {"LIMLIST", "JCLIMITS", "JCHEADER", "ARLIMITS", "APLIMITS"})
        moduleFile(f)->close();
}

} // namespace crvm2::reportforms
