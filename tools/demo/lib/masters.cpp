// Customers, vendors, employees, users, equipment and the jobs with their cost codes.
#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {
const std::vector<std::string> kFirst = {"James", "Maria", "Robert", "Linda", "Michael", "Susan", "David", "Karen",
                                         "Daniel", "Nancy", "Paul", "Lisa", "Mark", "Sandra", "Steven", "Donna",
                                         "Kevin", "Carol", "Brian", "Ruth", "Jose", "Sharon", "Luis", "Michelle"};
const std::vector<std::string> kLast = {"Anderson", "Baker", "Carter", "Dalton", "Evans", "Fischer", "Garcia",
                                        "Hughes", "Iverson", "Jensen", "Kowalski", "Lopez", "Morgan", "Nguyen",
                                        "Olsen", "Park", "Quinn", "Reyes", "Sullivan", "Torres", "Underwood",
                                        "Vasquez", "Walsh", "Young"};
const std::vector<std::string> kPlace = {"Cedar", "Harbor", "Summit", "Pine", "Lakeview", "Granite", "Riverside",
                                         "Maple", "Northgate", "Westfield", "Bayside", "Ironwood", "Sunset",
                                         "Valley", "Highland", "Meadow", "Eastlake", "Stone Creek"};
const std::vector<std::string> kCustomerKind = {"Properties LLC", "School District", "Medical Center",
                                                "Holdings", "Church", "Development Co.", "Retail Partners",
                                                "City Parks Dept.", "Housing Authority", "Industries"};
const std::vector<std::string> kJobKind = {"Office Remodel", "Clinic Addition", "Warehouse", "Classroom Wing",
                                           "Retail Buildout", "Fire Station", "Parking Structure", "Apartments",
                                           "Library Renovation", "Tenant Improvements", "Gymnasium", "Roof Replacement"};
const std::vector<std::string> kStreet = {"Main St", "Oak Ave", "Industrial Way", "Harbor Blvd", "2nd Ave",
                                          "Commerce Dr", "Elm St", "Airport Rd"};

struct VendorKind {
    char kind;
    std::vector<std::string> trades;
};
const std::vector<VendorKind> kVendorKinds = {
    {'M', {"Lumber", "Building Supply", "Concrete Supply", "Steel Supply", "Electrical Supply", "Plumbing Supply"}},
    {'S', {"Electric", "Plumbing", "Drywall", "Roofing", "Masonry", "Painting", "Excavation", "HVAC"}},
    {'E', {"Equipment Rental", "Crane Service", "Scaffold Rental"}},
    {'G', {"Office Supply", "Insurance Agency", "Property Management", "Power & Light", "Fuel Service",
           "Equipment Repair", "Waste Hauling", "Telephone"}},
};

// Cost codes every job carries, then a choice of the others.
struct CodeDef {
    const char* code;
    char type;
    const char* description;
};
const std::vector<CodeDef> kBaseCodes = {{"010100", 'G', "General Conditions"}, {"010200", 'L', "Supervision"},
                                         {"030100", 'L', "Concrete Labor"},     {"030200", 'M', "Concrete Material"},
                                         {"015000", 'E', "Equipment"},          {"019000", 'B', "Labor Burden"},
                                         {"020100", 'S', "Site Work"}};
const std::vector<CodeDef> kMoreCodes = {{"040100", 'S', "Masonry"},          {"050100", 'M', "Structural Steel"},
                                         {"060100", 'L', "Rough Carpentry"},  {"060200", 'M', "Lumber"},
                                         {"070100", 'S', "Roofing"},          {"080100", 'M', "Doors and Windows"},
                                         {"090100", 'S', "Drywall"},          {"099100", 'S', "Painting"},
                                         {"150100", 'S', "Plumbing"},         {"157000", 'S', "HVAC"},
                                         {"160100", 'S', "Electrical"},       {"017000", 'G', "Permits and Fees"},
                                         {"018000", 'G', "Cleanup"},          {"061000", 'L', "Finish Carpentry"}};

std::string phone(Rng& r) { return "(206) 555-" + digits(r.range(0, 9999), 4); }

// A house number and street; the street is drawn first (see Rng::pickPair).
std::string streetAddress(Rng& r)
{
    const std::string& street = r.pick(kStreet);
    return std::to_string(r.range(100, 9999)) + " " + street;
}

// A contact person, street address in the city and a phone number.
void setContact(Table& t, Rng& r, const char* city, const std::string& zip)
{
    t.set("Contact", r.pickPair(kFirst, kLast))
        .set("Address", streetAddress(r))
        .set("City", city)
        .set("State", "WA")
        .set("Zip", zip)
        .set("Phone", phone(r));
}
} // namespace

void makeMasters(Books& b)
{
    Rng r = b.rng.fork();
    const Scale& s = b.scale;

    Table cust(crvdata::ARCUST);
    for (int i = 0; i < s.customers; ++i) {
        Customer c{uint32_t(1001 + i), "", r.chance(70) ? 30 : 15};
        c.name = r.pickPair(kPlace, kCustomerKind);
        if (s.customers > int(kPlace.size() * kCustomerKind.size()) / 2)
            c.name += cat({" ", std::to_string(i + 1)});
        b.customers.push_back(c);
        cust.clear()
            .set("CustomerID", c.id)
            .set("CustomerName", c.name);
        setContact(cust, r, "Seattle", cat({"98", digits(r.range(100, 199), 3)}));
        cust.set("DueTerms", "Net " + std::to_string(c.termsDays))
            .set("DUETYPE", "Days")
            .set("DUEDAYS", c.termsDays)
            .set("CreditLimit", money(r.range(5, 100) * 1'000'000))
            .set("Account1", b.accounts[size_t(b.chart.arTrade)].number)
            .set("Active", 1)
            .add();
    }

    Table vend(crvdata::APVENDOR);
    for (int i = 0; i < s.vendors; ++i) {
        const VendorKind& k = kVendorKinds[size_t(i % 3 == 1 ? 1 : r.pick(std::vector<int>{0, 0, 2, 3, 3}))];
        Vendor v{uint32_t(2001 + i), "", k.kind, 0, 0};
        v.name = r.pickPair(kLast, k.trades);
        if (s.vendors > 60)
            v.name += cat({" ", std::to_string(i + 1)});
        if (v.kind == 'S')
            v.retentionPct = r.chance(75) ? 10 : 0;
        if ((v.kind == 'M' && r.chance(60)) || (v.kind == 'G' && r.chance(30)))
            v.discountPct = 2;
        b.vendors.push_back(v);
        const bool sub = v.kind == 'S';
        vend.clear()
            .set("VendorID", v.id)
            .set("VendorName", v.name);
        setContact(vend, r, "Tacoma", cat({"984", digits(r.range(0, 99), 2)}));
        vend.set("Type", sub ? "S" : "T")
            .set("DueTerms", "Net 30")
            .set("DUETYPE", "Days")
            .set("DUEDAYS", 30)
            .set("DISCOUNTTERMS", v.discountPct ? "2% 10" : "")
            .set("DISCTYPE", v.discountPct ? "Days" : "")
            .set("DISCDAYS", v.discountPct ? 10 : 0)
            .set("DISCPERCENT", v.discountPct)
            .set("APAccount", b.accounts[size_t(b.chart.apTrade)].number)
            .set("SubcontractAccount", b.accounts[size_t(b.chart.apSub)].number)
            .set("RetentionRate", v.retentionPct)
            .set("Print1099", sub ? 1 : 0)
            .set("PrintLienWaiver", sub ? 1 : 0)
            .set("FederalID", "91-" + digits(r.range(0, 9999999), 7))
            .set("Active", 1)
            .add();
    }

    Table emp(crvdata::PREMP);
    for (int i = 0; i < s.employees; ++i) {
        Employee e{uint32_t(101 + i), "", i % 7 == 0, i == 0, r.range(2800, 5200)};
        const std::string first = r.pick(kFirst), last = r.pick(kLast);
        e.name = last + ", " + first;
        if (e.office)
            e.rateCents = r.range(3500, 6500);
        b.employees.push_back(e);
        emp.clear()
            .set("EmployeeID", e.id)
            .set("FullName", e.name)
            .set("FirstName", first)
            .set("LastName", last)
            .set("Status", 1)
            .set("Address1", streetAddress(r))
            .set("City", "Renton")
            .set("State", "WA")
            .set("Zip", "980" + digits(r.range(50, 59), 2))
            .set("Phone", phone(r))
            .set("TaxState", "WA")
            .set("UnempState", "WA")
            .set("WCompState", "WA")
            .set("HireDate", crv::Date(b.start - int32_t(r.range(30, 3000))))
            .set("BirthDate", crv::Date(b.start - int32_t(r.range(8000, 20000))))
            .set("Classification", e.office ? "Office" : r.pick(std::vector<std::string>{"Carpenter", "Laborer", "Foreman", "Operator"}))
            .set("PayPeriods", 52)
            .set("PayType", e.office ? "Salary" : "Hourly")
            .set("RegularRate", double(e.rateCents) / 100.0)
            .set("OvertimeRate", double(e.rateCents) * 1.5 / 100.0)
            .set("Executive", e.executive ? 1 : 0)
            .set("Superintendent", !e.office && i % 5 == 1 ? 1 : 0)
            .set("ProjectManager", e.office && i > 0 ? 1 : 0)
            .set("Account1", b.accounts[size_t(e.office ? b.chart.officeWages : b.chart.costOpen[0])].number)
            .add();
    }

    // Users: the owner sees everything, the bookkeeper all pay but the executives', the project
    // manager no pay at all.
    Table users(crvdata::USERFILE);
    struct User {
        const char* id;
        int pay, executive, setup;
    };
    int record = 0;
    for (const User& u : {User{"ADM", 1, 1, 1}, User{"BKP", 1, 0, 0}, User{"PM1", 0, 0, 0}}) {
        users.clear()
            .set("RecordID", ++record)
            .set("UserID", u.id)
            .set("PRAmounts", u.pay)
            .set("PRExecutive", u.executive)
            .set("PRSetup", u.setup)
            .set("PAYROLLSETUPACCESS", u.setup)
            .set("SETUPACCESS", u.setup)
            .set("CostCodeAccess", u.setup); // the cost-code dictionary is the administrator's
        for (const char* right : {"GLTransactionReport", "GLDetailByAccount", "GLCheckRegisters", "GLChartOfAccounts",
                                  "GLTrialBalance", "APInvoiceAnalysis", "APVendorListing", "ARRegisters",
                                  "ARJobStatus", "ARCustomerListing", "JCAnalysis", "JCSummary", "JCDetail", "JCBonding",
                                  "JCJobListing", "JCCostCodeListing", "JCChangeOrders", "EQAnalysis", "EQDetail",
                                  "EQListing", "EQCostCategories", "EQUsageLog", "POListing", "INItemListing"})
            users.set(right, 1);
        for (const char* right : {"PREmployeeListing", "PREarnings", "PRTimesheetProof", "PRTaxEarnings",
                                  "PRDeductions", "PRUnionReports"})
            users.set(right, u.pay);
        users.add();
    }

    Table eq(crvdata::EQHEADER);
    const std::vector<std::string> kinds = {"Excavator", "Skid Steer", "Pickup Truck", "Forklift", "Dump Truck",
                                            "Backhoe", "Generator", "Compressor", "Boom Lift", "Loader"};
    for (int i = 0; i < s.equipment; ++i) {
        Equipment e{"EQ-" + digits(i + 1, 3), kinds[size_t(i) % kinds.size()] + " #" + std::to_string(i / int(kinds.size()) + 1),
                    r.range(25, 120) * 100};
        b.equipment.push_back(e);
        eq.clear()
            .set("EquipmentID", e.id)
            .set("Description", e.description)
            .set("RecordID", i + 1)
            .set("UsageUnit", "HRS")
            .set("PurchaseDate", crv::Date(b.start - int32_t(r.range(100, 2500))))
            .set("PurchaseValue", money(r.range(15, 250) * 100'000))
            .set("InternalBillingRate", money(e.rateCents))
            .set("RentalBillingRate", money(e.rateCents * 3 / 2))
            .set("Account1", b.accounts[size_t(b.chart.equipmentAsset)].number)
            .set("Active", 1)
            .add();
    }
    Table cat(crvdata::EQCODE);
    for (const auto& [id, description] : std::vector<std::pair<const char*, const char*>>{
             {"FUEL", "Fuel"}, {"REPAIR", "Repairs and Maintenance"}, {"INSUR", "Insurance"}, {"TIRES", "Tires"}})
        cat.clear()
            .set("CategoryID", id)
            .set("Description", description)
            .set("DefaultExpenseControl", b.accounts[size_t(b.chart.equipmentRepairs)].number)
            .set("DefaultUnit", "HRS")
            .add();

    // Jobs spread over the history: some finished and closed, most still running.
    b.active.assign(size_t(s.months), {});
    for (int i = 0; i < s.jobs; ++i) {
        auto j = std::make_unique<Job>();
        const int last = s.months - 1;
        const int duration = int(r.range(3, std::min(18, s.months)));
        // Most jobs are running now; the rest ended earlier. The first two are finished, one of
        // them closed, so that every size has both.
        const bool finished = i < 2 && last >= 5;
        const int end = finished ? last - 3 - i : r.chance(65) ? int(r.range(last, last + 10)) : int(r.range(duration - 1, last));
        j->firstMonth = std::max(0, std::min(last, end - duration + 1));
        j->lastMonth = end;
        j->id = digits(crv::year(b.monthStart[size_t(j->firstMonth)]) % 100, 2) + "-" + digits(i + 1, 4);
        j->name = r.pickPair(kPlace, kJobKind);
        j->customer = r.pick(b.customers).id;
        j->retentionPct = finished || r.chance(70) ? 10 : (r.chance(50) ? 5 : 0);
        j->incomeByFP.assign(size_t(b.periods), 0);
        for (const CodeDef& c : kBaseCodes)
            j->codes.push_back({c.code, c.type, c.description});
        for (const CodeDef& c : kMoreCodes)
            if (r.chance(45))
                j->codes.push_back({c.code, c.type, c.description});
        if (finished ? i == 0 : end < last - 1 && r.chance(80)) {
            j->closed = true;
            j->active = false;
            j->fpClosed = end + 3; // two months after the last billing, once retention is billed
            j->dateClosed = crv::Date(b.monthStart[size_t(end + 2)] + 9);
        } else if (end < last) {
            j->active = false; // finished, waiting to be closed
        }
        for (int m = j->firstMonth; m <= std::min(j->lastMonth, last); ++m)
            b.active[size_t(m)].push_back(j.get());
        b.jobs.push_back(std::move(j));
    }
}

} // namespace demo
