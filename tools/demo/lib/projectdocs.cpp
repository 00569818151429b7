// Project documents on a few of the jobs at work: submittal packages with their items, punch
// lists, the call log and requests for information, dated within each job's months.
#include <algorithm>

#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

constexpr const char* kCompany = "Harbor Ridge Builders, Inc.";

// A day of the job's work, not after today.
crv::Date jobDay(Books& b, Rng& r, const Job& j)
{
    const int last = std::min(j.lastMonth, b.monthOf(b.today));
    return b.dayIn(int(r.range(j.firstMonth, std::max(j.firstMonth, last))));
}

crv::Date later(const Books& b, crv::Date d, int days)
{
    return std::min(b.today, crv::Date(d + days));
}

} // namespace

void writeProjectDocs(Books& b)
{
    Rng r = b.rng.fork();
    // The jobs at work now come first; older books fall back on any job.
    std::vector<Job*> jobs;
    for (auto& j : b.jobs)
        if (j->active && !j->closed && !j->codes.empty())
            jobs.push_back(j.get());
    for (auto& j : b.jobs)
        if (jobs.size() < 3 && !j->codes.empty() && std::find(jobs.begin(), jobs.end(), j.get()) == jobs.end())
            jobs.push_back(j.get());
    if (jobs.size() > 3)
        jobs.resize(3);
    std::vector<const Vendor*> subs, suppliers;
    for (const Vendor& v : b.vendors)
        (v.kind == 'S' ? subs : suppliers).push_back(&v);
    if (subs.empty() || suppliers.empty() || jobs.empty())
        return;
    const char* consultants[] = {"Marsh & Tull Architects", "Kessler Structural Engineers", "Bayview Design Group"};
    const char* people[] = {"Dana Whitfield", "Luis Ortega", "Priya Raman", "Tom Becker", "Alice Moreau"};
    const char* users[] = {"ADM", "BKP", "PM1"};

    Table captions(crvdata::USERDEF);
    captions.clear()
        .set("File", "PDPunch")
        .set("U1", "Floor")
        .set("U2", "Room")
        .set("U3", "Trade")
        .set("U4", "Priority")
        .set("U5", "Area 5")
        .set("RecordID", 1)
        .add();

    Table sub(crvdata::PDSUB), item(crvdata::PDSUBDET), punch(crvdata::PDPUNCH), call(crvdata::PDCALLS), rfi(crvdata::PDRFI);
    uint32_t subId = 0, itemId = 0, punchId = 0, callId = 0, rfiId = 0;
    for (Job* j : jobs) {
        // Submittals: a package per trade, its items, the consultant's round trip.
        const struct {
            const char* trade;
            const char* description;
            std::vector<const char*> items;
        } packages[] = {
            {"Doors and hardware", "Door hardware schedule and cut sheets", {"Hinges", "Locksets", "Closers"}},
            {"Concrete", "Mix designs for footings and slabs", {"Footing mix 4000 psi", "Slab mix 3500 psi"}},
        };
        int n = 0;
        for (const auto& p : packages) {
            const CostCode& code = j->codes[size_t(r.range(0, int64_t(j->codes.size()) - 1))];
            const crv::Date received = jobDay(b, r, *j);
            const crv::Date toConsultant = later(b, received, 2), back = later(b, received, int(r.range(8, 20)));
            const bool returned = back < b.today;
            const Vendor& vendor = *r.pick(subs);
            sub.clear()
                .set("SubID", ++subId)
                .set("Number", cat({j->id, "-S", digits(++n, 2)}))
                .set("JobID", j->id)
                .set("CostCode", code.code + code.type)
                .set("Revision", int(r.range(0, 2)))
                .set("Description", p.description)
                .set("Trade", p.trade)
                .set("Vendor", vendor.name)
                .set("Supplier", r.pick(suppliers)->name)
                .set("Consultant", consultants[r.range(0, 2)])
                .set("ReceivedDate", received)
                .set("DueDate", crv::Date(received + 21))
                .set("ToConsultantDate", toConsultant)
                .set("DueFromConsultant", crv::Date(toConsultant + 14))
                .set("PackageAction", returned ? "Approved as noted" : "Under review")
                .set("ApprovedBy", returned ? people[r.range(0, 4)] : "")
                .set("Notes1", "Submitted with the manufacturer's data sheets.");
            if (returned)
                sub.set("ReceivedFromConsultant", back).set("DateReturned", later(b, back, 1));
            sub.add();
            for (const char* name : p.items)
                item.clear()
                    .set("RecordID", ++itemId)
                    .set("SubID", subId)
                    .set("Item", name)
                    .set("Description", cat({name, " - product data"}))
                    .set("Action", returned ? "Approved" : "Review")
                    .set("Note1", returned && r.chance(40) ? "Provide finish samples before ordering." : "")
                    .set("Closed", returned ? 1 : 0)
                    .add();
        }

        // Punch list: some items done and signed off, some still open.
        const char* issues[] = {"Touch up paint at door frame", "Replace cracked outlet cover", "Adjust door closer speed",
                                "Caulk gap at window sill", "Clean grout haze in restroom"};
        for (int k = 0; k < 5; ++k) {
            const crv::Date issued = jobDay(b, r, *j);
            const bool done = r.chance(50) && later(b, issued, 10) < b.today;
            punch.clear()
                .set("PunchID", ++punchId)
                .set("JobID", j->id)
                .set("ItemNumber", cat({"P-", digits(k + 1, 3)}))
                .set("Description", issues[k])
                .set("LoggedBy", people[r.range(0, 4)])
                .set("Consultant", consultants[r.range(0, 2)])
                .set("InspectedBy", people[r.range(0, 4)])
                .set("Contractor", r.pick(subs)->name)
                .set("ContractorContact", people[r.range(0, 4)])
                .set("Supplier", r.pick(suppliers)->name)
                .set("Closed", done ? 1 : 0)
                .set("InspectedDate", issued)
                .set("IssueDate", issued)
                .set("ScheduledCompletionDate", crv::Date(issued + 14))
                .set("UD1", cat({"Level ", std::to_string(r.range(1, 3))}))
                .set("UD2", cat({"Room ", std::to_string(r.range(101, 330))}))
                .set("UD3", k % 2 ? "Finishes" : "Electrical")
                .set("UD4", k == 0 ? "High" : "Normal");
            if (done)
                punch.set("CompletionDate", later(b, issued, 9))
                    .set("ReinspectionDate", later(b, issued, 10))
                    .set("SignOffDate", later(b, issued, 10));
            punch.add();
        }

        // Calls about the job.
        const char* subjects[] = {"Delivery schedule for the next pour", "Change order pricing", "Inspection moved to Friday"};
        for (const char* subject : subjects) {
            const int u = int(r.range(0, 2));
            const std::string name = people[r.range(0, 4)];
            const crv::Date day = jobDay(b, r, *j);
            const int quarter = int(r.range(0, 3)), hour = int(r.range(7, 16)); // in the order the books were first made in
            call.clear()
                .set("CallID", ++callId)
                .set("JobID", j->id)
                .set("Name", name)
                .set("UserID", users[u])
                .set("Date", day)
                .set("Time", crv::timeOf(hour, quarter * 15))
                .set("Subject", subject)
                .set("LoggedBy", u == 0 ? "Office Administrator" : u == 1 ? "Bookkeeper" : "Project Manager")
                .set("Details", "Called back and confirmed; noted in the job file.")
                .add();
        }

        // Requests for information to the subcontractors, copied to the office.
        const char* questions[] = {"Clarify the anchor bolt spacing at grid line C",
                                   "Confirm the finish for the lobby floor", "Verify the door swing at stair 2"};
        for (int k = 0; k < 3; ++k) {
            const Vendor& to = *r.pick(subs);
            const crv::Date asked = jobDay(b, r, *j);
            const bool answered = k < 2 && later(b, asked, 7) < b.today;
            rfi.clear()
                .set("RecordID", ++rfiId)
                .set("Number", cat({j->id, "-R", digits(k + 1, 2)}))
                .set("JobID", j->id)
                .set("RFIDate", asked)
                .set("SentTo", to.name)
                .set("SentToType", "V")
                .set("SentToID", int(to.id))
                .set("Attention", people[r.range(0, 4)])
                .set("From", kCompany)
                .set("FromType", "O")
                .set("Subject", questions[k])
                .set("CarbonCopy", cat({"O    0V", digits(r.pick(subs)->id, 5)}))
                .set("RequiredBy", crv::Date(asked + 7))
                .set("RequestedBy", people[r.range(0, 4)])
                .set("InfoRequested", cat({questions[k], ", as shown on the drawings, before work starts."}));
            if (answered)
                rfi.set("AnswerDate", later(b, asked, 5))
                    .set("ResponseBy", people[r.range(0, 4)])
                    .set("Response", "Per the attached sketch; no change to the contract sum.");
            rfi.add();
        }
    }
    if (b.progress)
        b.progress->step("project documents on " + std::to_string(jobs.size()) + " jobs");
}

} // namespace demo
