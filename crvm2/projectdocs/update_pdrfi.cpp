#include <limits>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PDRFI.h"
#include "crvm2/projectdocs/carbon_copy.h"
#include "crvm2/projectdocs/form_controls.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvap/crvap.h"
#include "platform/siblings/crvar/crvar.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

// A party chosen for "To", "From" or a carbon copy.
struct Party {
    char kind = 0; // 0: none chosen
    uint32_t id = 0;
    std::string name;
};

struct RfiForm : crv::FormManager {
    RfiForm() : FormManager("UpdatePDRFI", "Update the PTRFI File", projectdocs::pdrfiFiles())
    {
        insertTitle = "Adding a Request for Information";
        changeTitle = "Changing a Request for Information";
        addFile(crvap::apvendorFiles());
        addFile(crvar::arcustFiles());
        procedure(1, crvap::BROWSEAPVENDOR);
        procedure(2, crvar::BROWSEARCUST);
    }

    crv::TableRows copies; // name, kind letter, id, the entry's characters as read
    int copyList = 0, removeCopy = 0, addCopy = 0, toLookup = 0, fromLookup = 0;
    projectdocs::CalendarButtons calendars;

    void primeFields() override
    {
        PDR.JobID = JCH.JobID;
        PDR.From = COMPANYNAME;
        PDR.FromType = "O";
    }

    void open() override
    {
        projectdocs::readSystems();
        copies.clear();
        for (const projectdocs::CarbonCopy& c : projectdocs::readCarbonCopies(PDR.CarbonCopy.view()))
            copies.add({crv::Value(projectdocs::carbonCopyName(c)), crv::Value(std::string(1, c.kind)), crv::Value(c.id),
                        crv::Value(c.stored)});
        FormManager::open();
    }

    int takeCompleted() override
    {
        if (!viewOnly()) {
            std::vector<projectdocs::CarbonCopy> entries;
            for (size_t r = 1; r <= copies.rowCount(); ++r)
                entries.push_back({copies.cell(r, 2).text()[0], uint32_t(copies.cell(r, 3).real()), copies.cell(r, 4).text()});
            PDR.CarbonCopy = projectdocs::writeCarbonCopies(entries);
        }
        return FormManager::takeCompleted();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (calendars.take(*this, f))
            return crv::level::Notify;
        if (f == removeCopy) {
            removeHighlighted();
        } else if (f == addCopy) {
            window().update();
            if (Party p = choose(true); p.kind)
                copies.add({crv::Value(p.name), crv::Value(std::string(1, p.kind)), crv::Value(p.id), crv::Value(std::string())});
        } else if (f == toLookup) {
            window().update();
            if (Party p = choose(true); p.kind) {
                PDR.SentTo = p.name;
                PDR.SentToType = std::string(1, p.kind);
                PDR.SentToID = uint16_t(p.id);
            }
        } else if (f == fromLookup) {
            window().update();
            if (Party p = choose(false); p.kind) {
                PDR.From = p.name;
                PDR.FromType = std::string(1, p.kind);
            }
        } else {
            return FormManager::takeAccepted();
        }
        window().display();
        return crv::level::Notify;
    }

    void removeHighlighted()
    {
        const size_t row = window().choice(copyList);
        if (!row || row > copies.rowCount())
            return;
        crv::TableRows kept;
        for (size_t r = 1; r <= copies.rowCount(); ++r)
            if (r != row)
                kept.add(copies.row(r));
        copies = kept;
        window().ctl(copyList).selected = std::min(row, copies.rowCount());
    }

    // A vendor, a customer or the own company; the sender is only ever the own company,
    // since the printed form addresses a sender of no other kind.
    Party choose(bool anyParty)
    {
        if (viewOnly())
            return {};
        const int choice = anyParty ? crv::popup("&Vendor|&Customer|&Own Company") : 3;
        Party p;
        if (choice == 3) {
            p = {'O', 0, COMPANYNAME.str()};
        } else if (choice == 1 && run(1, Request::Select) == Response::Completed) {
            p = {'V', APV.VendorID, APV.VendorName.str()};
        } else if (choice == 2 && run(2, Request::Select) == Response::Completed) {
            p = {'C', ARC.CustomerID, ARC.CustomerName.str()};
        }
        // The addressee's id has five digits on the record.
        if (p.kind && p.kind != 'O' && p.id > 65535) {
            crv::message("This party's id is too large to address an RFI to.", "Request for Information",
                         crv::Icon::Exclamation);
            return {};
        }
        return p;
    }
};

} // namespace

void UpdatePDRFI()
{
    RfiForm f;
    crv::Window& w = f.window();
    w.group("Miscellaneous");
    std::vector<int>& kept = f.remembered;
    kept.push_back(f.entry("RFI &Number:", {ref(PDR.Number), "PDR:Number"}, "@s15"));
    const int date = f.entry("&Date:", {ref(PDR.RFIDate), "PDR:RFIDate"}, "@d1b");
    f.calendars.add(f, date, PDR.RFIDate, false, "?CalendarRFIDate");
    const int to = f.entry("&To:", {ref(PDR.SentTo), "PDR:SentTo"}, "@s50");
    f.toLookup = projectdocs::lookupButton(f, to, "?LookupTo");
    kept.push_back(to);
    w.prompt("Carbon Copy:");
    f.copyList = w.list({}, "200L(2)|~Carbon Copy~@s50@", &f.copies);
    w.ctl(f.copyList).label = "?CarbonCopy";
    f.removeCopy = w.button("&Remove");
    f.addCopy = w.button("&Add");
    w.ctl(f.removeCopy).serves = w.ctl(f.addCopy).serves = f.copyList;
    kept.push_back(f.entry("&Attention:", {ref(PDR.Attention), "PDR:Attention"}, "@s30"));
    const int from = f.entry("&From:", {ref(PDR.From), "PDR:From"}, "@s50");
    f.fromLookup = projectdocs::lookupButton(f, from, "?LookupFrom");
    kept.push_back(from);
    kept.push_back(f.entry("&Subject:", {ref(PDR.Subject), "PDR:Subject"}, "@s100"));
    w.group("Information Requested");
    projectdocs::notes(f, "", PDR.InfoRequested, "PDR:InfoRequested");
    kept.push_back(f.entry("Requested &By:", {ref(PDR.RequestedBy), "PDR:RequestedBy"}, "@s30"));
    const int required = f.entry("Date &Required:", {ref(PDR.RequiredBy), "PDR:RequiredBy"}, "@d1b");
    f.calendars.add(f, required, PDR.RequiredBy, true, "?CalendarRequiredBy");
    w.group("Response Information");
    projectdocs::notes(f, "", PDR.Response, "PDR:Response");
    const int answered = f.entry("Date A&nswered:", {ref(PDR.AnswerDate), "PDR:AnswerDate"}, "@d1b");
    f.calendars.add(f, answered, PDR.AnswerDate, true, "?CalendarAnswerDate");
    kept.push_back(f.entry("Res&ponse by:", {ref(PDR.ResponseBy), "PDR:ResponseBy"}, "@s30"));
    w.inside(0);
    projectdocs::runForm(f);
}

} // namespace crvm2
