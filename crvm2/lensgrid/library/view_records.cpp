#include "crvm2/lensgrid/library/view_records.h"

#include "crvdata/CRLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/MEMLIMIT.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/stock_warning.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {

using namespace crvdata;
using crv::data::File;

namespace {

const char* const kViewFiles[] = {"CRHEADER", "CRDETAIL", "CRLIMITS", "LIMLIST", "MEMLIMIT", "GLLIMITS", "JCLIMITS"};

// A new id from the file's auto-number, then the insert; "" or the failure's text.
std::string insertNew(File& f, const char* autoStep, const char* insertStep)
{
    if (f.primeAutoInc() != 0)
        return failureText(autoStep);
    if (f.add() != 0)
        return failureText(insertStep);
    return {};
}

} // namespace

ViewFiles::ViewFiles()
{
    for (const char* name : kViewFiles)
        if (moduleFile(name)->open() != 0 && failure.empty())
            failure = failureText((std::string(" Opening ") + name).c_str());
}

ViewFiles::~ViewFiles()
{
    for (const char* name : kViewFiles)
        if (moduleFile(name)->file().isOpen())
            moduleFile(name)->close();
}

std::string failureText(const char* step) { return lastErrorText() + step; }

int readColumns(uint32_t reportId, std::vector<CRDETAIL_Record>& columns)
{
    columns.clear();
    CRDETAIL.clear();
    CRD.ReportID = reportId;
    if (int e = CRDETAIL.set(CRDETAIL.KeyReportID, CRDETAIL.KeyReportID))
        return e;
    int e = 0;
    while ((e = CRDETAIL.next()) == 0 && CRD.ReportID == reportId)
        columns.push_back(CRD);
    return e == 0 || e == crv::data::NoRecordErr ? 0 : e;
}

int readElements(uint32_t reportId, std::vector<FilterElement>& elements)
{
    elements.clear();
    CRLIMITS.clear();
    CRL.ReportID = reportId;
    if (int e = CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID))
        return e;
    int e = 0;
    while ((e = CRLIMITS.next()) == 0 && CRL.ReportID == reportId)
        elements.push_back({CRL, {}});
    if (e != 0 && e != crv::data::NoRecordErr)
        return e;
    for (FilterElement& el : elements) {
        LIMLIST.clear();
        LL.LimitFile = "CRLimits";
        LL.LimitID = int32_t(el.element.LimitID);
        if ((e = LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit)) != 0)
            return e;
        while ((e = LIMLIST.next()) == 0 && LL.LimitFile == "CRLimits" && LL.LimitID == int32_t(el.element.LimitID))
            el.values.push_back(LL);
        if (e != 0 && e != crv::data::NoRecordErr)
            return e;
    }
    return 0;
}

bool jobStandardLimits(std::string_view reportType) { return crv::clipView(reportType) == "Job Cost Detail Listing"; }

const char* standardLimitsFile(bool job) { return job ? "JCLimits" : "GLLimits"; }

int readStandardLimits(const CRHEADER_Record& header, std::optional<StandardLimits>& limits)
{
    limits.reset();
    if (header.FILTERTYPE != 2 || header.LimitID == 0)
        return 0;
    StandardLimits l;
    l.job = jobStandardLimits(header.ReportType.view());
    int e = 0;
    if (l.job) {
        JCLIMITS.clear();
        JCL.LimitID = header.LimitID;
        if ((e = JCLIMITS.fetch(JCLIMITS.KeyLimitID)) == 0)
            l.jc = JCL;
    } else {
        GLLIMITS.clear();
        GLL.LimitID = header.LimitID;
        if ((e = GLLIMITS.fetch(GLLIMITS.KeyLimitID)) == 0)
            l.gl = GLL;
    }
    if (e == 0)
        limits = l;
    return e == crv::data::NoRecordErr ? 0 : e;
}

bool readHeader(uint32_t reportId)
{
    CRHEADER.clear();
    CRH.ReportID = reportId;
    return CRHEADER.fetch(CRHEADER.KeyReportID) == 0;
}

std::string inViewTransaction(const std::function<std::string()>& work)
{
    ViewFiles files;
    if (!files.ok())
        return files.failure;
    // Without the locks nothing is written: a half-done change must never reach the files.
    if (crv::data::logout(5, CRHEADER, CRDETAIL, CRLIMITS, LIMLIST, MEMLIMIT, GLLIMITS, JCLIMITS) != 0)
        return "The views are in use at another station (" + lastErrorText() + ").|Nothing was changed; please try again.";
    std::string failure = work();
    // A failed commit ends the transaction itself; a failed step leaves it to be rolled back.
    if (failure.empty()) {
        if (crv::data::commit() != 0)
            failure = failureText(" Committing the views");
    } else if (crv::data::rollback() != 0) {
        failure += "|" + failureText(" Rolling back");
    }
    return failure;
}

std::string insertView(ViewDefinition& v)
{
    if (v.limits) {
        // A record of the view's own: two views never share one, since deleting a view deletes it.
        if (v.limits->job) {
            JCLIMITS.clear();
            JCL = v.limits->jc;
            if (std::string f = insertNew(JCLIMITS, " Autoincrementing JCLimits", " Inserting JCLimits"); !f.empty())
                return f;
            v.limits->jc = JCL;
            v.header.LimitID = JCL.LimitID;
        } else {
            // The ledger's limits are numbered by hand: the next id after the highest.
            GLLIMITS.clear();
            GLLIMITS.set(GLLIMITS.KeyLimitID);
            const uint32_t last = GLLIMITS.previous() == 0 ? GLL.LimitID : 0;
            GLL = v.limits->gl;
            GLL.LimitID = last + 1;
            if (GLLIMITS.add() != 0)
                return failureText(" Inserting GLLimits");
            v.limits->gl = GLL;
            v.header.LimitID = GLL.LimitID;
        }
    }
    CRHEADER.clear();
    CRH = v.header;
    if (std::string f = insertNew(CRHEADER, " Autoincrementing CRHeader", " Inserting CRHeader"); !f.empty())
        return f;
    v.header.ReportID = CRH.ReportID;
    for (CRDETAIL_Record& c : v.columns) {
        CRDETAIL.clear();
        CRD = c;
        CRD.ReportID = v.header.ReportID;
        if (std::string f = insertNew(CRDETAIL, " Autoincrementing CRDetail", " Inserting CRDetail"); !f.empty())
            return f;
        c = CRD;
    }
    for (FilterElement& el : v.elements) {
        CRLIMITS.clear();
        CRL = el.element;
        CRL.ReportID = v.header.ReportID;
        if (std::string f = insertNew(CRLIMITS, " Autoincrementing CRLimits", " Inserting CRLimits"); !f.empty())
            return f;
        el.element = CRL;
        for (LIMLIST_Record& m : el.values) {
            LIMLIST.clear();
            LL = m;
            LL.LimitFile = "CRLimits";
            LL.LimitID = int32_t(el.element.LimitID);
            if (std::string f = insertNew(LIMLIST, " Autoincrementing LimList", " Inserting LimList"); !f.empty())
                return f;
            m = LL;
        }
    }
    CRH = v.header;
    return {};
}

std::string removeView(uint32_t reportId)
{
    // Columns, then the filter elements with their value lists.
    auto removeWhile = [](File& f, auto same, const char* step) -> std::string {
        int e = 0;
        while ((e = f.next()) == 0 && same())
            if (f.remove() != 0)
                return failureText(step);
        return e == 0 || e == crv::data::NoRecordErr ? std::string() : failureText(step);
    };
    CRDETAIL.clear();
    CRD.ReportID = reportId;
    CRDETAIL.set(CRDETAIL.KeyReportID, CRDETAIL.KeyReportID);
    if (std::string f = removeWhile(CRDETAIL, [&] { return CRD.ReportID == reportId; }, " Deleting CRDetail"); !f.empty())
        return f;
    CRLIMITS.clear();
    CRL.ReportID = reportId;
    CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID);
    int e = 0;
    while ((e = CRLIMITS.next()) == 0 && CRL.ReportID == reportId) {
        const uint32_t element = CRL.LimitID;
        LIMLIST.clear();
        LL.LimitFile = "CRLimits";
        LL.LimitID = int32_t(element);
        LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
        if (std::string f = removeWhile(LIMLIST, [&] { return LL.LimitFile == "CRLimits" && LL.LimitID == int32_t(element); },
                                        " Deleting LimList");
            !f.empty())
            return f;
        if (CRLIMITS.remove() != 0)
            return failureText(" Deleting CRLimits");
    }
    if (e != 0 && e != crv::data::NoRecordErr)
        return failureText(" Deleting CRLimits");
    // Every user's favourites of the view.
    MEMLIMIT.set();
    while ((e = MEMLIMIT.next()) == 0)
        if (ML.LimitFile == "Custom" && ML.LimitID == reportId && MEMLIMIT.remove() != 0)
            return failureText(" Deleting MemLimit");
    if (e != crv::data::NoRecordErr)
        return failureText(" Deleting MemLimit");
    if (!readHeader(reportId))
        return {};
    std::optional<StandardLimits> limits;
    const CRHEADER_Record header = CRH;
    if (readStandardLimits(header, limits) != 0)
        return failureText(jobStandardLimits(header.ReportType.view()) ? " Reading JCLimits" : " Reading GLLimits");
    if (limits && (limits->job ? JCLIMITS.remove() : GLLIMITS.remove()) != 0)
        return failureText(limits->job ? " Deleting JCLimits" : " Deleting GLLimits");
    if (!readHeader(reportId))
        return {};
    return CRHEADER.remove() == 0 ? std::string() : failureText(" Deleting CRHeader");
}

std::string duplicateView()
{
    ViewDefinition copy;
    copy.header = CRH;
    const uint32_t original = CRH.ReportID;
    return inViewTransaction([&]() -> std::string {
        if (readColumns(original, copy.columns) != 0)
            return failureText(" Reading CRDetail");
        if (readElements(original, copy.elements) != 0)
            return failureText(" Reading CRLimits");
        if (readStandardLimits(copy.header, copy.limits) != 0)
            return failureText(jobStandardLimits(copy.header.ReportType.view()) ? " Reading JCLimits" : " Reading GLLimits");
        copy.header.ReportTitle = "Copy of " + copy.header.ReportTitle.str();
        copy.header.UserID = USERID;
        return insertView(copy);
    });
}

bool isFavourite(uint32_t reportId)
{
    MEMLIMIT.clear();
    ML.UserID = USERID;
    MEMLIMIT.set(MEMLIMIT.KeyUserID, MEMLIMIT.KeyUserID);
    while (MEMLIMIT.next() == 0 && ML.UserID == USERID)
        if (ML.LimitFile == "Custom" && ML.LimitID == reportId)
            return true;
    return false;
}

std::string addFavourite(const CRHEADER_Record& header)
{
    return inViewTransaction([&]() -> std::string {
        MEMLIMIT.clear();
        ML.LimitID = header.ReportID; // the whole id: views beyond 65535 are favourites too
        ML.UserID = USERID;
        ML.LimitFile = "Custom";
        ML.Report = header.ReportType;
        ML.ReportTitle = header.ReportTitle;
        return insertNew(MEMLIMIT, " Autoincrementing MemLimit", " Inserting MemLimit");
    });
}

} // namespace crvm2::lensgrid
