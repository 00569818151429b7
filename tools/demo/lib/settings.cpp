// Company settings, fiscal calendar, chart of accounts and the period balances.
#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {
const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};

// Income-statement accounts start each fiscal year from zero; the others carry on.
bool incomeStatement(char type) { return type == 'S' || type == 'J' || type == 'X'; }
} // namespace

void writeChart(Books& b)
{
    auto add = [&](const char* number, const char* description, char type, char normal) {
        b.accounts.push_back({number, description, type, normal});
        return int(b.accounts.size() - 1);
    };
    Chart& c = b.chart;
    c.cash = add("100000", "Operating Cash", 'C', 'D');
    c.payrollCash = add("101000", "Payroll Cash", 'C', 'D');
    c.arTrade = add("110000", "Accounts Receivable", 'R', 'D');
    c.arRetention = add("111000", "Retention Receivable", 'R', 'D');
    c.equipmentAsset = add("150000", "Construction Equipment", 'A', 'D');
    c.apTrade = add("200000", "Accounts Payable", 'P', 'C');
    c.apSub = add("201000", "Subcontracts Payable", 'B', 'C');
    c.apRetention = add("202000", "Retention Payable", 'P', 'C');
    c.card = add("205000", "Company Credit Card", 'V', 'C');
    c.fedWithheld = add("210000", "Federal Withholding Payable", 'L', 'C');
    c.stateWithheld = add("211000", "State Withholding Payable", 'L', 'C');
    c.fica = add("212000", "FICA Payable", 'L', 'C');
    c.unemployment = add("213000", "Unemployment Tax Payable", 'L', 'C');
    c.workersComp = add("214000", "Workers Compensation Payable", 'L', 'C');
    // Jobs in progress carry their billings and costs on the balance sheet until they close.
    c.jobIncome = add("230000", "Billings on Jobs in Progress", 'L', 'C');
    c.equity = add("300000", "Owner's Equity", 'Q', 'C');
    c.retainedEarnings = add("310000", "Retained Earnings", 'Q', 'C');
    c.jobIncomeClosed = add("400000", "Contract Income", 'S', 'C');
    c.serviceIncome = add("410000", "Service Income", 'S', 'C');
    c.equipmentIncome = add("420000", "Equipment Internal Income", 'S', 'C');
    c.discountsEarned = add("430000", "Discounts Earned", 'S', 'C');
    c.otherIncome = add("440000", "Other Income", 'S', 'C');
    const char* const typeNames[] = {"Labor", "Material", "Subcontract", "Equipment", "General", "Burden"};
    for (int i = 0; i < 6; ++i) {
        b.accounts.push_back({cat({"13", digits(i, 1), "000"}), std::string(typeNames[i]) + " - Jobs in Progress", 'A', 'D'});
        c.costOpen[size_t(i)] = int(b.accounts.size() - 1);
    }
    for (int i = 0; i < 6; ++i) {
        b.accounts.push_back({cat({"5", digits(i, 2), "000"}), std::string(typeNames[i]) + " - Job Costs", 'J', 'D'});
        c.costClosed[size_t(i)] = int(b.accounts.size() - 1);
    }
    c.officeWages = add("600000", "Office Salaries", 'X', 'D');
    c.payrollTaxes = add("601000", "Payroll Taxes - Office", 'X', 'D');
    c.rent = add("610000", "Rent", 'X', 'D');
    c.utilities = add("611000", "Utilities", 'X', 'D');
    c.officeSupplies = add("612000", "Office Supplies", 'X', 'D');
    c.insurance = add("613000", "Insurance", 'X', 'D');
    c.equipmentRepairs = add("620000", "Equipment Fuel and Repairs", 'X', 'D');
    c.bankCharges = add("630000", "Bank Charges", 'X', 'D');
    // No line posts to it: the statements show the year's earnings in its place, while the
    // earnings of closed years are carried into retained earnings.
    c.currentEarnings = add("320000", "Current Year Earnings", 'Q', 'C');
    b.net.assign(b.accounts.size(), std::vector<int64_t>(size_t(b.periods), 0));
    b.firstFP.assign(b.accounts.size(), 0);
    b.bank.resize(2);

    Table t(crvdata::GLMASTER);
    int record = 0;
    for (const Account& a : b.accounts) {
        t.clear()
            .set("RecordID", ++record)
            .set("AccountNumber", a.number)
            .set("Description", a.description)
            .set("AccountType", std::string(1, a.type))
            .set("DebitCredit", std::string(1, a.normal))
            .set("Active", 1);
        if (a.type == 'C') {
            t.set("NextCheck", a.number == "100000" ? "10001" : "50001")
                .set("BankChargeAccount", b.accounts[size_t(c.bankCharges)].number)
                .set("AutoReconcile", a.number == "100000" ? 1 : 0);
        }
        if (a.type == 'V')
            t.set("CreditLimit", money(2'500'000)).set("BankChargeAccount", b.accounts[size_t(c.bankCharges)].number);
        t.add();
    }
}

void writeSettings(Books& b)
{
    const Chart& c = b.chart;
    auto acct = [&](int i) { return b.accounts[size_t(i)].number; };
    Table sys(crvdata::SYSTEMS);
    sys.clear()
        .set("CompanyName", "Harbor Ridge Builders, Inc.")
        .set("Address1", "1450 Marine View Drive")
        .set("Address2", "Suite 200")
        .set("City", "Tacoma")
        .set("Zip", "98422")
        .set("Phone", "(253) 555-0140")
        .set("Fax", "(253) 555-0141")
        .set("AgingPeriod1", 30)
        .set("AgingPeriod2", 60)
        .set("AgingPeriod3", 90)
        .set("AgingPeriod4", 120)
        .set("AgingPeriod5", 150)
        .set("CURRENTFISCALPERIOD", b.currentFP)
        .set("AccountsReceivableTrade", acct(c.arTrade))
        .set("RetentionReceivable", acct(c.arRetention))
        .set("AccountsPayable", acct(c.apTrade))
        .set("SubcontractsPayable", acct(c.apSub))
        .set("RetentionPayable", acct(c.apRetention))
        .set("JobIncome", acct(c.jobIncome))
        .set("LaborOpen", acct(c.costOpen[0]))
        .set("MaterialOpen", acct(c.costOpen[1]))
        .set("SubcontractOpen", acct(c.costOpen[2]))
        .set("EquipmentOpen", acct(c.costOpen[3]))
        .set("GeneralOpen", acct(c.costOpen[4]))
        .set("BurdenOpen", acct(c.costOpen[5]))
        .set("RetainedEarnings", acct(c.retainedEarnings))
        .set("CurrentEarnings", acct(c.currentEarnings))
        .set("EquipmentExpense", acct(c.equipmentRepairs))
        .set("EquipmentInternalIncome", acct(c.equipmentIncome))
        .set("MULTIPLESTATEMENTS", 1)
        .set("Segment1Digits", 4)
        .set("Segment2Digits", 2)
        .set("Segment3Digits", 0)
        .set("DepartmentSegment", 0)
        .set("IncomeStatementDepartments", 0)
        .set("CostCodeDigits", 6)
        .set("JobNumberDigits", 7) // "25-0002": the year, a dash and four digits
        .set("UDCostType", "Burden")
        .set("INCLUDESUBCONTRACTSINCOMMITTED", 1)
        .set("ARDueTerms", "Net 30")
        .set("ARDUETYPE", "D")
        .set("ARDUEDAYS", 30)
        .set("State", "WA")
        .set("DEFAULTSTATE", "WA")
        .set("COUNTRY", "USA")
        .set("CURRENCY", "USD")
        .set("ProjectManagerTitle", "Project Manager")
        .set("SuperintendentTitle", "Superintendent")
        .set("VacationTitle", "Vacation")
        .set("SickTitle", "Sick")
        .set("PensionTitle", "Pension")
        .set("EstimatedCompletionMethod", 1) // computed by percent complete
        .set("APPOSTINGORDER", "E")
        .set("PRCHECKFORMAT", "9039");
    // The company's financial-overview block: that of the first statement format.
    static const char* const blockWords[25] = {
        "OVCURRENTASSETS", nullptr,      nullptr,       "OVTOTALASSETS", "OVCURRENTLIABILITIES",
        nullptr,           nullptr,      nullptr,       "OVEQUITY",      "OVTOTALEQUITY",
        "OVSALES",         "OVCOSTS",    "OVINDIRECTCOSTS", "OVGENADMIN", "OVOTHERINCOME",
        "OVOTHEREXPENSE",  "OVPRETAXPROFIT", nullptr,   "OVNETPROFIT",   "OVLABOR",
        "OVMATERIAL",      "OVSUBCONTRACT", "OVEQUIPMENT", "OVGENERAL",  "OVBURDEN"};
    for (const auto& [word, group] : kStandardOverviewLines)
        sys.set(blockWords[word], group);
    sys.add();
    Table sys2(crvdata::SYSTEMS2);
    sys2.clear().set("LOGCUSTOMERCHANGES", 1).set("LOGVENDORCHANGES", 1).set("LOGEMPLOYEECHANGES", 1).add();

    Table fiscal(crvdata::GLFISCAL);
    for (int fp = 1; fp <= b.periods; ++fp) {
        const crv::Date first = b.monthStart[size_t(fp - 1)];
        fiscal.clear()
            .set("FiscalPeriod", fp)
            .set("Description", std::string(kMonths[crv::month(first) - 1]) + " " + std::to_string(crv::year(first)))
            .set("PeriodDate", b.monthEnd(fp - 1)) // a statement is "as of" the period's end
            .set("EndDate", b.monthEnd(fp - 1))
            .set("FPLabel", b.fpLabel(fp))
            .set("Quarter", (crv::month(first) - 1) / 3 + 1)
            .add();
    }
}

void writeBalances(Books& b)
{
    // The year-end close: each January retained earnings take over the closed year's earnings
    // (the income-statement accounts start the year from zero), so the ledger's balances add up
    // to zero in every period. The carried amount is in the running balance only: no line
    // posts it.
    std::vector<int64_t> closed(b.net.empty() ? 0 : b.net[0].size(), 0);
    for (size_t a = 0; a < b.accounts.size(); ++a) {
        if (!incomeStatement(b.accounts[a].type))
            continue;
        int64_t year = 0;
        for (size_t p = 0; p < closed.size(); ++p) {
            if (p > 0 && crv::month(b.monthStart[p]) == 1) {
                closed[p] += year;
                year = 0;
            }
            year += b.net[a][p];
        }
    }
    Table t(crvdata::GLBAL);
    uint32_t record = 0;
    for (size_t a = 0; a < b.accounts.size(); ++a) {
        const auto& net = b.net[a];
        if (!b.firstFP[a])
            continue;
        const size_t first = size_t(b.firstFP[a] - 1);
        const bool retained = int(a) == b.chart.retainedEarnings;
        int64_t running = 0;
        // Every period from the first with activity through the last on file, so that a
        // balance as of any period is one read.
        for (size_t p = first; p < net.size(); ++p) {
            if (incomeStatement(b.accounts[a].type) && crv::month(b.monthStart[p]) == 1)
                running = 0;
            running += net[p];
            if (retained)
                running += closed[p];
            t.clear()
                .set("RecordID", ++record)
                .set("AccountNumber", b.accounts[a].number)
                .set("FiscalPeriod", int(p + 1))
                .set("Balance", money(net[p]))
                .set("RunningBalance", money(running))
                .add();
        }
    }
}

} // namespace demo
