// Captions in, translated text, marks and bound names out, one row per case.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "crvdata/catalog.h"
#include "tests/crvm2/lensgrid/binding/binding_test_support.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using namespace crvm2::lensgrid;

struct Deduction {
    const char* label;
    uint8_t number;
};

struct Case {
    uint8_t source;
    const char* in;
    const char* out;
    std::set<int> marks;
    const char* bound = "";       // names bound, blank separated
    bool hidden = false;          // payroll amounts hidden
    bool restricted = false;      // PayrollInfoRestricted afterwards
    const char* pm = "Project Manager";
    const char* sup = "Superintendent";
    const char* udc = "Burden";
    std::vector<Deduction> deductions = {};
};

std::ostream& operator<<(std::ostream& o, const Case& c) { return o << int(c.source) << ": " << c.in; }

const Case kCases[] = {
    // job header and the job views that follow it
    {0, "{Job Number} = 'J1' AND {Address} <> ''", "JCH:JobID = 'J1' AND {Address} <> ''", {1}, "JCH:JobID"},
    {4, "{Job Number} = 'J1' AND {Address} <> ''", "JCH:JobID = 'J1' AND JCH:Address <> ''", {1, 31},
     "JCH:JobID JCH:Address"},
    {1, "{User Defined 1} & {User Defined 10} & {User Defined 15}", "JCH:UD1 & JCH:UD10 & JCH:UD15", {3, 12, 17},
     "JCH:UD1 JCH:UD10 JCH:UD15"},
    {2, "{Contract Date} > {Completion Date}", "JCH:ContractDate > JCH:CompletionDate", {21, 23}},
    {1, "{Open Retainage} + {Retained to Date} + {Open Retainage}",
     "MOD:OpenRetainage + JCH:Retained + MOD:OpenRetainage", {70, 71}, "MOD:OpenRetainage JCH:Retained"},
    {4, "{job number} = 'x' OR Job Number = 1", "{job number} = 'x' OR Job Number = 1", {}},
    // ledger lines carry the sign of their side; the signed amount goes in whole
    {3, "{Amount} > 0", "(CDsign*GLT:Amount) > 0", {43, 55}, "GLT:Amount CDsign"},
    {11, "100/{Amount}", "100/(CDsign*GLT:Amount)", {10, 24}, "GLT:Amount CDsign"},
    {12, "{Amount}^2 + {Quantity}", "(CDsign*GLT:Amount)^2 + (CDsign*GLT:SubsidiaryQuantity)", {11, 17, 22},
     "GLT:Amount GLT:SubsidiaryQuantity CDsign"},
    {13, "{Name} <> '' AND {Check Date} > 0", "GenName <> '' AND GLT:TransDate > 0", {4, 20, 21}},
    {11, "{Subsidiary Code} = 'x'", "{Subsidiary Code} = 'x'", {24}, "CDsign"},
    {14, "{Active} = 1", "GLM:Active = 1", {6}},
    {16, "{Debits} - {Credits} > {Fiscal Period}", "DebitAmount - CreditAmount > LastFP", {4, 5, 7}},
    // Cash Disbursements (15) has a builder but no table: its captions reach the evaluator as written
    {15, "{Detailed Description} <> '' AND {Check Amount} > 0", "{Detailed Description} <> '' AND {Check Amount} > 0", {}},
    {9, "{Job Number}", "{Job Number}", {}},
    {71, "{Customer ID}", "{Customer ID}", {}},
    // equipment: shared rows, then the source's own
    {21, "{Equipment ID} & {Unit Name}", "EQH:EquipmentID & EQC:UnitName", {1, 6}},
    {22, "{Detailed Description} & {Amount}", "GLDescDetail & (CDsign*GLT:Amount)", {15, 17, 18}},
    {22, "{License Plate} = 'ABC 123'", "EQH:VehicleLicense = 'ABC 123'", {18, 19}, "EQH:VehicleLicense CDsign"},
    {23, "{License Plate} & {User Defined 11}", "EQH:VehicleLicense & EQH:UD11", {38, 39}},
    {24, "{Cost Category} & {Equipment ID}", "EQD:CategoryID & {Equipment ID}", {1}},
    {25, "{Equipment Desc.} & {Date}", "EQH:Description & EQL:Date", {2, 4}},
    // a caption inside quoted text is replaced like any other, in either quotes
    {4, "{Job Name} = '{Job Name}' OR {Job Name} = \"{Job Name}\"",
     "JCH:JobName = 'JCH:JobName' OR JCH:JobName = \"JCH:JobName\"", {2}},
    {4, "'It''s {Job Name}' & {Job Name}", "'It''s JCH:JobName' & JCH:JobName", {2}},
    // titles and the fifth cost type from the company settings
    {1, "{Project Manager} = 'Ann'", "MOD:ProjectManager = 'Ann'", {55}},
    {4, "{Boss}", "MOD:ProjectManager", {38}, "MOD:ProjectManager", false, false, "Boss", "Boss"},
    // a title equal to a later caption takes it: the entry that comes first wins
    {62, "{Salesman} & {Foreman}", "MOD:ProjectManager & MOD:Superintendent", {24, 25}, "", false, false, "Salesman",
     "Foreman"},
    {8, "{Job Name}", "JCH:JobName", {2}, "JCH:JobName", false, false, "Job Name"},
    // a blank title gives the label "{}", matched like any other: the project manager's comes first
    {58, "{} & {Customer ID}", "MOD:ProjectManager & ARR:CustomerID", {1, 12}, "", false, false, "", ""},
    {2, "{Total Burden Costs} + {Total Burden Budget}", "TBur + BBur", {43, 66}},
    {2, "{Total Labor Costs}", "TLab", {38}, "TLab", false, false, "Project Manager", "Superintendent", "Labor"},
    {5, "{Burden Control Account}", "JCD:BurdenControl", {12}},
    {5, "{Labor Control Account}", "JCD:LaborControl", {7}, "", false, false, "Project Manager", "Superintendent",
     "Labor"},
    {6, "{Job Category} = 'C'", "JCH:Category = 'C'", {19}},
    {8, "{Job Category} & {Billing Type}", "JCH:Category & JCH:BillingType", {34, 35}},
    // contacts, orders, purchasing, payables, receivables
    {67, "{Activity Date} & {Company Name}", "{Activity Date} & CMM:Name", {3}},
    {68, "{Activity Date} & {Company Name}", "CMA:Date & CMM:Name", {3, 37}},
    {69, "{User ID} & {Company Name}", "PLG:UserID & {Company Name}", {2}},
    {63, "{Item ID}", "{Item ID}", {}},
    {64, "{Item ID} & {Quote No.}", "ORQD:ItemID & ORQH:QuoteNumber", {3, 19}},
    {66, "{Detail Text Flag} & {Detail Text}", "ORD:TextFlag & ORD:Text", {31, 32}},
    {50, "{Amount} + {Amount} + {Quantity}", "POM:POAmount + POM:POAmount + POQuantity", {11, 29}},
    {51, "{Item ID}", "{Item ID}", {}},
    {52, "{Vendor Name} & {In Stock}", "{Vendor Name} & InStock", {19}},
    {54, "{Cost Category}", "APD:CostCategory", {44}},
    {55, "{Payment Amount} & {Payment Co-Payee Name}", "APIP:AmountPaid & TempVendorName", {44, 48}},
    {56, "{Excess Liab On File} & {Name}", "APV:ExLiabFile & APV:VendorName", {2, 52}},
    {57, "{Name} & {Local Tax 1}", "{Name} & ARI:Tax2", {17}},
    {59, "{Customer ID} & {Tax}", "ARI:CustomerID & SalesTax", {11, 25}},
    {60, "{ZIP} & {User Defined 1}", "ARC:Zip & ARC:UD1", {8, 29}},
    {61, "{Note} & {Job ID}", "NOTE:Note & NOTE:JobID", {4, 7}},
    {62, "{Rec #} & {Amount}", "ARD:InvoiceID & ARI:Amount", {13, 81}},
    {70, "{User Defined 15} & {Name}", "ARC:UD15 & ARC:CustomerName", {2, 25}},
    // payroll: amounts become "0" and stay unbound while hidden
    {31, "{Employee ID} = 5 OR {Employee ID} = 7", "PRE:EmployeeID = 5 OR PRE:EmployeeID = 7", {1}},
    {31, "{Email} & {Email 2} & {Phone 2}", "PRE:Email & PRE:Email2 & PRE:Phone2", {11, 12, 13}},
    {31, "{Regular Rate} > 20", "0 > 20", {}, "", true, true},
    {31, "{Regular Rate} > 20", "PRE:RegularRate > 20", {38}, "PRE:RegularRate"},
    {31, "{Annual Salary}/{Pay Periods per Year}", "0/PRE:PayPeriods", {36}, "PRE:PayPeriods", true, true},
    {31, "{Foreman} & {User Defined 11}", "PRE:Superintendent & PRE:UD11", {34, 82}, "", false, false, "Boss",
     "Foreman"},
    {31, "{Pay Type}", "PRE:ProjectManager", {35}, "PRE:ProjectManager", false, false, "Pay Type"},
    {32, "{Gross Pay}/{Regular Hours}", "0/PRTR:RegHours", {17}, "PRTR:RegHours", true, true},
    {32, "{Union Dues} + {Net Pay} + {Dues}", "DedAmt1 + PRTR:NetPay + DedAmt3", {26, 70, 72},
     "DedAmt1 PRTR:NetPay DedAmt3", false, false, "Project Manager", "Superintendent", "Burden",
     {{"Union Dues", 1}, {"Net Pay", 2}, {"Dues", 3}}},
    {32, "{Union Dues} + {401K Match}", "0 + 0", {}, "", true, true, "Project Manager", "Superintendent", "Burden",
     {{"Union Dues", 1}}},
    {33, "{YTD Federal Gross} > {Q1 Regular Hours}", "0 > PRP:Q1RegHoursUser", {5}, "", true, true},
    {34, "{Social Security No.} & {State ID}", "0 & PRES:StateID", {3}, "", true, true},
    {35, "{Q1 Local Tax} & {Locality ID}", "0 & PREL:LocalityID", {3}, "PREL:LocalityID", true, true},
    {36, "{Unemp Wage Limit} & {Employee ID}", "PRS:UnempWageLimit & {Employee ID}", {17}, "", true, false},
    {37, "{Match Amount} & {Limit Base}", "PRD:MatchAmount & PRD:LimitBase", {7, 21}, "", true, false},
    {38, "{External ID} & {Regular Rate}", "PRE:ExternalID & 0", {25}, "", true, true},
    {39, "{External ID} & {Paid to Employee}", "PRE:ExternalID & PRF:PaidToEmployee", {5, 9}},
    // the employee's shares of compensation and liability are no pay amounts: bound while hidden
    {40, "{Locality ID Number} & {Employee Paid WC}", "PRLO:TaxID & PRDET:WCEmple", {52, 87}, "", true, false},
    {41, "{Union ID} & {External ID}", "PRUH:UnionID & PRE:ExternalID", {1, 11}},
    {42, "{Reg Rate} & {Union Desc}", "0 & PRUH:Description", {4}, "", true, true},
    {43, "{Total Amount} & {User Defined 15}", "0 & PRE:UD15", {57}, "", true, true},
    {44, "{Year to Date} + {Match Amount}", "PRPD:YearUser + PRED:MatchAmount", {13, 19}},
    // Standard Deductions has no pay amounts; Deduction Detail only its line's two
    {44, "{Year to Date} + {Match Amount} + {Deduction Limit}", "PRPD:YearUser + PRED:MatchAmount + PRED:Limit",
     {13, 15, 19}, "", true, false},
    {45, "{Amount} + {Match Amount} + {Regular Rate} + {Social Security}", "0 + 0 + PRE:RegularRate + PRE:SSN",
     {6, 16}, "", true, true},
    {47, "{Amount}", "PRTRD:Amount", {13}},
};

// One company for the table; each case opens it with its own titles in the settings record.
class Translation : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite()
    {
        crvdata::registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
    }
    static void TearDownTestSuite() { company_.reset(); }
    static inline std::unique_ptr<crv::test::TempCompany> company_;
};

TEST_P(Translation, GivesTextMarksAndBoundNames)
{
    const Case& c = GetParam();
    crv::test::writeSettings([&](crvdata::SYSTEMS_Record& r) {
        r.ProjectManagerTitle = c.pm;
        r.SuperintendentTitle = c.sup;
        r.UDCostType = c.udc;
    });
    lgbind::prepare(c.source, c.hidden);
    for (const Deduction& d : c.deductions) {
        DeductionQueue.DQLABEL = d.label;
        DeductionQueue.DQNUMBER = d.number;
        DeductionQueue.add();
    }
    EXPECT_EQ(lgbind::translate(c.in), c.out);
    EXPECT_EQ(lgbind::marks(), c.marks);
    EXPECT_EQ(PayrollInfoRestricted != 0, c.restricted);
    std::istringstream names(c.bound);
    for (std::string n; names >> n;) {
        EXPECT_NE(crv::expr::findBinding(n), nullptr) << n;
        EXPECT_TRUE(BoundForView(n)) << n;
    }
    EXPECT_EQ(crv::expr::boundCount(), c.marks.size()) << "one name per mark";
}

INSTANTIATE_TEST_SUITE_P(Cases, Translation, ::testing::ValuesIn(kCases));

} // namespace
