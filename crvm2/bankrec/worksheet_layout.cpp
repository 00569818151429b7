// The worksheet's controls: the account's figures above a sheet of seven steps, and the step
// buttons below it.
#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/bankrec/worksheet.h"
#include "crvm2/bankrec/worksheet_figures.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/picture.h"

namespace crvm2::bankrec {

using namespace crvdata;
using crv::ref;

namespace {
constexpr const char* kLedgerFormat = "20L(2)I@s1@#1#40L(2)|M~Check #~@s10@#3#40R(2)|M~Date~@d1b@#4#"
                                      "[56R(2)|M~Unmarked~@s17@#5#56R(2)|M~Marked~@s17@#6#]|M~Amount~"
                                      "110L(2)|M~Description~@s40@#7#22L(2)|M~FP~@s5@#8#36R(2)|M~Record #~@n_13@#9#";
constexpr const char* kStatementFormat = "44R(2)|M~Date~@d1b@#1#64R(2)|M~Amount~@n-15.2@#2#50L(2)|M~Check #~@s15@#3#"
                                         "200L(2)|M~Description~@s50@#4#";
constexpr const char* kOutstandingFormat = "40L(2)|M~Check~@s8@#1#44R(2)|M~Date~@d1@#2#220L(2)|M~Description~@s50@#3#"
                                           "64R(2)|M~Amount~@s15@#4#40R(2)|M~Record ID~@n_8@#5#";

class LedgerRows : public crv::RowSource {
public:
    size_t rowCount() const override { return LedgerQueue().records(); }
    crv::Value cell(size_t row, size_t field) const override
    {
        const LedgerEntry& e = LedgerQueue().entry(row);
        auto money = [&](const Amount& a) -> crv::Value {
            return crv::Value(e.QMASKED ? std::string("Masked") : crv::format(crv::Value(a), "@n-17.2b"));
        };
        switch (field) {
        case 1: return crv::Value(std::string()); // the mark shows as its icon alone
        case 2: return crv::Value(int64_t(e.QCLEARED_ICON));
        case 3: return crv::Value(e.QCHECKNO.str());
        case 4: return crv::Value(e.QTRANSDATE);
        case 5: return money(e.QAMOUNTUNTAGGED);
        case 6: return money(e.QAMOUNTTAGGED);
        case 7: return crv::Value(e.QDESCRIPTION.str());
        case 8: return crv::Value(e.QFP.str());
        case 9: return crv::Value(int64_t(e.QRECORDID));
        default: return crv::Value(std::string());
        }
    }
};

LedgerRows& ledgerRows()
{
    static LedgerRows rows;
    return rows;
}

// A prompt and a figure on one line.
int figure(crv::Window& w, int& promptFeq, const char* prompt, crv::Use use, const char* picture, int x, int y, int pw,
           int vw = 70)
{
    promptFeq = w.prompt(prompt);
    placeAt(w, promptFeq, nullptr, x, y, pw, 9);
    const int f = w.string(std::move(use), picture);
    placeAt(w, f, nullptr, x + pw + 2, y, vw, 9);
    return f;
}
int figure(crv::Window& w, const char* prompt, crv::Use use, const char* picture, int x, int y, int pw, int vw = 70)
{
    int ignored = 0;
    return figure(w, ignored, prompt, std::move(use), picture, x, y, pw, vw);
}
int entryAt(crv::Window& w, crv::Use use, const char* picture, int x, int y, int width)
{
    const int f = w.entry(std::move(use), picture);
    placeAt(w, f, nullptr, x, y, width, 10);
    return f;
}
} // namespace

// A figure that sums payroll amounts the user may not see shows "Masked" in its place.
void Worksheet::maskable(int figureFeq, int group)
{
    crv::Window& w = window();
    const int m = w.string("Masked");
    w.ctl(m).label = "?MASKED" + std::to_string(masks.size() + 1);
    w.ctl(m).hide = true;
    const crv::Control& f = w.ctl(figureFeq);
    w.place(m, f.x, f.y, f.width, f.height);
    masks.push_back({figureFeq, m, group});
}

void Worksheet::build()
{
    crv::Window& w = window();
    w.title = viewOnly() ? "View Record" : "Bank Statement Reconciliation";
    w.icon = "Gl.ico";
    w.width = 500;
    w.height = 300;

    placeAt(w, w.string({ref(ACCOUNTNUMBERNAME), "ACCOUNTNUMBERNAME"}, "@s60"), nullptr, 8, 4, 240, 10);
    figure(w, "Current Balance:", {ref(CURRENTBALANCE), "CURRENTBALANCE"}, "@n-21.2", 8, 16, 70);
    nextCheck = figure(w, nextCheckPrompt, "Next Check #:", {ref(GLM.NextCheck), "GLM:NextCheck"}, "@n_15", 8, 26, 70);
    figure(w, lastDepositPrompt, "Last Deposit Amount:", {ref(LASTDEPOSITAMOUNT), "LASTDEPOSITAMOUNT"}, "@n-21.2", 260, 16, 80);
    figure(w, lastDepositDatePrompt, "Last Deposit Date:", {ref(LASTDEPOSITDATE), "LASTDEPOSITDATE"}, "@d1", 260, 26, 80);

    sheet = w.sheet();
    placeAt(w, sheet, "?SHEET", 4, 38, 492, 238);
    w.ctl(sheet).wizard = true; // the steps turn by Back and Next only
    w.inside(sheet);
    int tabs[7];
    const char* names[7] = {"Cutoff", "Electronic Statement", "Marking", "Statement Figures", "Marked Analysis", "Outstanding",
                            "Outstanding Analysis"};
    for (int i = 0; i < 7; ++i)
        tabs[i] = w.tab(names[i]);

    // 1: the cutoff.
    w.inside(tabs[0]);
    placeAt(w, w.string("Enter a Cutoff Date - All transactions after this date will be ignored..."), nullptr, 14, 60, 300, 9);
    cutoffDate = entryAt(w, {ref(GLR.CutoffDate), "GLR:CutoffDate"}, "@d1b", 24, 72, 60);
    cutoffCalendar = placeButton(w, "...", "?CALENDAR", 86, 72, 12, 10);
    calendars.emplace_back(cutoffCalendar, cutoffDate);
    placeAt(w, w.string("Enter a Cutoff Fiscal Period - All transactions after this fiscal period will be ignored..."), nullptr, 14,
            94, 340, 9);
    cutoffFP = entryAt(w, {ref(GLR.CutoffFP), "GLR:CutoffFP"}, "@n_6b", 24, 106, 40);
    cutoffLookup = placeButton(w, "...", "?LOOKUPFP", 66, 106, 12, 10);
    lookupButton(cutoffFP, cutoffLookup);
    placeAt(w, w.string({ref(FPDESCRIPTION), "FPDESCRIPTION"}, "@s15"), nullptr, 82, 107, 80, 9);
    checkRegister = placeButton(w, "Print a Check Register", "?PRINTCHECKREGISTER", 24, 132, 110, 14);
    autoReconcile = w.check("Automatically Reconcile with Electronic Bank Statement", {ref(GLM.AutoReconcile), "GLM:AutoReconcile"});
    placeAt(w, autoReconcile, nullptr, 24, 160, 240, 10);

    // 2: the electronic statement.
    w.inside(tabs[1]);
    placeAt(w, w.string("Automatic Reconciliation with Electronic Bank Statement"), nullptr, 14, 56, 300, 9);
    placeAt(w, w.prompt("Statement File Name"), nullptr, 14, 70, 70, 9);
    bankFile = entryAt(w, {ref(GLM.BankFilename), "GLM:BankFilename"}, "@s250", 86, 69, 300);
    remembered.push_back(bankFile);
    browseFile = placeButton(w, "...", "?LOOKUPFILE", 388, 69, 14, 10);
    retrieve = placeButton(w, "Retrieve Statement Information", "?RETRIEVE", 86, 82, 120, 13);
    figure(w, "Account Number:", {ref(ACCOUNTID), "ACCOUNTID"}, "@s20", 14, 100, 60, 80);
    figure(w, "Account Type:", {ref(ACCOUNTTYPE), "ACCOUNTTYPE"}, "@s20", 14, 110, 60, 80);
    figure(w, "Start Date:", {ref(DTSTART), "DTSTART"}, "@d1b", 170, 100, 50, 50);
    figure(w, "End Date:", {ref(DTEND), "DTEND"}, "@d1b", 170, 110, 50, 50);
    figure(w, "Beginning Balance:", {ref(BEGBAL), "BEGBAL"}, "@n-19.2", 290, 100, 70, 70);
    figure(w, "Ending Balance:", {ref(BALAMT), "BALAMT"}, "@n-19.2", 290, 110, 70, 70);
    placeAt(w, w.prompt("Statement Period from"), nullptr, 14, 126, 80, 9);
    autoStart = entryAt(w, {ref(GLR.AutoStartDate), "GLR:AutoStartDate"}, "@d1b", 96, 125, 50);
    calendars.emplace_back(placeButton(w, "...", "?CALENDARSTART", 148, 125, 12, 10), autoStart);
    placeAt(w, w.prompt("to"), nullptr, 164, 126, 10, 9);
    autoEnd = entryAt(w, {ref(GLR.AutoEndDate), "GLR:AutoEndDate"}, "@d1b", 176, 125, 50);
    calendars.emplace_back(placeButton(w, "...", "?CALENDAREND", 228, 125, 12, 10), autoEnd);
    figure(w, totalChecksPrompt, "Total Checks/Other:", {ref(TOTALCHECKS), "TOTALCHECKS"}, "@n-19.2", 250, 126, 70, 70);
    figure(w, totalDepositsPrompt, "Total Deposits:", {ref(TOTALDEPOSITS), "TOTALDEPOSITS"}, "@n-19.2", 250, 136, 70, 70);
    statementList = w.list({}, kStatementFormat, &statementRows);
    placeAt(w, statementList, "?STATEMENTLIST", 14, 150, 472, 118);

    // 3: marking.
    w.inside(tabs[2]);
    placeAt(w, w.string("Transaction Marking"), nullptr, 14, 54, 100, 9);
    placeAt(w, w.string("(Mark any transactions which have cleared the bank)"), nullptr, 120, 54, 200, 9);
    ledgerList = w.list({}, kLedgerFormat, &ledgerRows());
    placeAt(w, ledgerList, "?LEDGERLIST", 10, 66, 390, 160);
    w.ctl(ledgerList).iconList = {"~Checkoff.ico", "~Checkon.ico"};
    w.ctl(ledgerList).alert(crv::key::Space);
    w.ctl(ledgerList).alert(crv::key::MouseLeft2);
    w.ctl(ledgerList).alert(crv::key::ShiftMouseLeft);
    int y = 66;
    auto side = [&](const char* text, const char* label) {
        const int b = placeButton(w, text, label, 404, y, 86, 13);
        y += 15;
        return b;
    };
    markButton = side("&Mark / Unmark", "?MARK");
    markAll = side("Mark All", "?MARKALL");
    unmarkAllButton = side("Unmark All", "?UNMARKALL");
    markRange = side("Mark &Range", "?MARKRANGE");
    firstCheck = side("Jump to First Check", "?FIRSTCHECK");
    firstDeposit = side("Jump to First Deposit", "?FIRSTDEPOSIT");
    viewInfo = side("&View Information", "?VIEWINFO");
    createTransactions = side("Create Transactions", "?CREATETRANSACTIONS");
    missing = side("Missing", "?MISSING");
    w.ctl(missing).tip = "View Missing Transactions";
    sendTo = SendToButtons::button(w, "?SENDTO", 404, y);
    maskable(figure(w, clearedChecksPrompt, "Marked Checks/Other:", {ref(GLR.ClearedChecks), "GLR:ClearedChecks"}, "@n-21.2", 10,
                    230, 80, 80),
             MaskedChecks);
    maskable(figure(w, clearedDepositsPrompt, "Marked Deposits:", {ref(GLR.ClearedDeposits), "GLR:ClearedDeposits"}, "@n-21.2",
                    10, 240, 80, 80),
             MaskedDeposits);
    placeAt(w, w.prompt("Search for"), nullptr, 200, 232, 40, 9);
    searchType = w.dropList({ref(SEARCHTYPE), "SEARCHTYPE"}, "Check #|Date|Amount|Description|Fiscal Period|Record #");
    placeAt(w, searchType, nullptr, 242, 231, 70, 10);
    stringLocator = entryAt(w, {ref(STRINGLOCATOR), "STRINGLOCATOR"}, "@s30", 316, 231, 80);
    remembered.push_back(stringLocator);
    recordLocator = entryAt(w, {ref(RECORDLOCATOR), "RECORDLOCATOR"}, "@n13b", 316, 231, 60);
    amountLocator = entryAt(w, {ref(AMOUNTLOCATOR), "AMOUNTLOCATOR"}, "@n-17.2b", 316, 231, 70);
    dateLocator = entryAt(w, {ref(DATELOCATOR), "DATELOCATOR"}, "@d1b", 316, 231, 56);
    dateLocatorCalendar = placeButton(w, "...", "?CALENDARLOCATOR", 374, 231, 12, 10);
    calendars.emplace_back(dateLocatorCalendar, dateLocator);

    // 4: the statement's figures.
    w.inside(tabs[3]);
    placeAt(w, w.string("Bank Statement Information"), nullptr, 14, 56, 200, 9);
    prompt15 = w.string("Enter the following information from your Bank Statement...");
    placeAt(w, prompt15, "?PROMPT15", 14, 68, 300, 9);
    placeAt(w, w.prompt("Statement Ending Date"), nullptr, 40, 86, 90, 9);
    stmtEndDate = entryAt(w, {ref(GLR.StatementEndDate), "GLR:StatementEndDate"}, "@d1b", 134, 85, 60);
    calendars.emplace_back(placeButton(w, "...", "?CALENDARENDDATE", 196, 85, 12, 10), stmtEndDate);
    int sy = 100;
    auto stmt = [&](int& promptFeq, const char* prompt, Amount& v, const char* name) {
        promptFeq = w.prompt(prompt);
        placeAt(w, promptFeq, nullptr, 40, sy, 90, 9);
        const int f = entryAt(w, {ref(v), name}, "@n-15.2b", 134, sy - 1, 70);
        sy += 14;
        return f;
    };
    int ignored = 0;
    stmtBegin = stmt(ignored, "Beginning Balance", GLR.StatementBeginningBalance, "GLR:StatementBeginningBalance");
    stmtEnd = stmt(ignored, "Ending Balance", GLR.StatementEndingBalance, "GLR:StatementEndingBalance");
    stmtChecks = stmt(stmtChecksPrompt, "Total Checks", GLR.StatementTotalChecks, "GLR:StatementTotalChecks");
    stmtDeposits = stmt(stmtDepositsPrompt, "Total Deposits", GLR.StatementTotalDeposits, "GLR:StatementTotalDeposits");
    stmtOther = stmt(stmtOtherPrompt, "Other Charges", GLR.StatementTotalOther, "GLR:StatementTotalOther");
    placeAt(w, w.string({ref(STATEMENTCHANGE), "STATEMENTCHANGE"}, "@n-15.2"), nullptr, 212, 114, 70, 9);
    placeAt(w, w.string({ref(STATEMENTTOTAL), "STATEMENTTOTAL"}, "@n-15.2"), nullptr, 212, 170, 70, 9);

    // 5: the marked-transaction analysis.
    w.inside(tabs[4]);
    placeAt(w, w.string("Marked Transaction Analysis"), nullptr, 14, 56, 200, 9);
    const int cx = 140, sx = 230, dx = 320;
    placeAt(w, w.string("Computer"), nullptr, cx, 72, 80, 9);
    placeAt(w, w.string("Statement"), nullptr, sx, 72, 80, 9);
    placeAt(w, w.string("Difference"), nullptr, dx, 72, 80, 9);
    struct Row {
        int* prompt;
        const char* text;
        crv::Use a, b, c;
    };
    int ay = 86;
    // The computer's figure and the difference of a row are masked as its marked total is.
    auto row = [&](int* promptFeq, const char* text, crv::Use a, crv::Use b, crv::Use c, int mask) {
        const int p = w.prompt(text);
        if (promptFeq)
            *promptFeq = p;
        placeAt(w, p, nullptr, 20, ay, 110, 9);
        for (auto [use, x] : {std::pair{a, cx}, std::pair{b, sx}, std::pair{c, dx}}) {
            const int f = w.string(use, "@n-15.2");
            placeAt(w, f, nullptr, x, ay, 80, 9);
            if (mask && x != sx)
                maskable(f, mask);
        }
        ay += 14;
    };
    row(nullptr, "Beginning Balance", {ref(COMPUTERBEGINNINGBALANCE), "COMPUTERBEGINNINGBALANCE"},
        {ref(GLR.StatementBeginningBalance), "?BEGIN2"}, {ref(BEGINBALDIFF), "BEGINBALDIFF"}, 0);
    row(&prompt10, "Cleared Checks/Other", {ref(GLR.MarkedChecks), "GLR:MarkedChecks"},
        {ref(STATEMENTCHECKSOTHER), "LOC:STATEMENTCHECKSOTHER"}, {ref(TOTALCHECKDIFF), "TOTALCHECKDIFF"}, MaskedChecks);
    row(&prompt11, "Cleared Deposits", {ref(GLR.MarkedDeposits), "GLR:MarkedDeposits"},
        {ref(GLR.StatementTotalDeposits), "?DEPOSITS2"}, {ref(TOTALDEPDIFF), "TOTALDEPDIFF"}, MaskedDeposits);
    row(nullptr, "Ending Balance", {ref(GLR.EndingBalance), "GLR:EndingBalance"}, {ref(GLR.StatementEndingBalance), "?ENDING2"},
        {ref(TOTALDIFF), "TOTALDIFF"}, MaskedChecks | MaskedDeposits);
    placeAt(w, w.string("Once the Ending Balance in the Difference column is 0.00, you may proceed with the reconciliation..."),
            nullptr, 20, 150, 400, 9);
    copyFigures = placeButton(w, "< Copy Figures to Previous Step", "?COPYFIGURES", 20, 166, 120, 14);

    // 6: the outstanding entries.
    w.inside(tabs[5]);
    placeAt(w, w.string("Outstanding Transactions"), nullptr, 14, 56, 200, 9);
    printOutstanding = placeButton(w, "Print Outstanding Listing", "?PRINTOUTSTANDING", 380, 55, 106, 13);
    w.ctl(printOutstanding).alert(crv::key::MouseRight);
    outstandingList = w.list({}, kOutstandingFormat, &outstandingRows);
    placeAt(w, outstandingList, "?OUTSTANDINGLIST", 10, 72, 478, 196);

    // 7: the outstanding analysis.
    w.inside(tabs[6]);
    placeAt(w, w.string("Outstanding Transaction Analysis"), nullptr, 14, 56, 200, 9);
    figure(w, "Current Statement Ending Balance:", {ref(GLR.StatementEndingBalance), "?ENDING3"}, "@n-15.2", 40, 80, 170);
    maskable(figure(w, prompt35, "(less) Outstanding Checks:", {ref(GLR.OpenChecks), "GLR:OpenChecks"}, "@n-15.2", 40, 94, 170),
             MaskedOutstanding);
    maskable(figure(w, prompt36, "(add) Outstanding Deposits:", {ref(GLR.OpenDeposits), "GLR:OpenDeposits"}, "@n-15.2", 40, 108, 170),
             MaskedOutstanding);
    maskable(figure(w, "Computer Balance Should Be:", {ref(COMPUTERBALANCESB), "COMPUTERBALANCESB"}, "@n-15.2", 40, 126, 170),
             MaskedOutstanding);
    figure(w, "Actual Computer Balance (as of Cutoff Date/FP):", {ref(COMPUTERBALANCEIS), "COMPUTERBALANCEIS"}, "@n-15.2", 40, 140,
           170);
    printAnalysis = placeButton(w, "Print Reconciliation Analysis", "?PRINTANALYSIS", 40, 166, 120, 14);
    w.ctl(printAnalysis).alert(crv::key::MouseRight);
    w.inside(0);

    cancelButton = placeButton(w, "Cancel", "?CANCEL", 8, 282, 52, 14);
    w.ctl(cancelButton).isCancel = true;
    help = placeButton(w, "Help", "?HELP", 64, 282, 52, 14);
    helpButton = help;
    back = placeButton(w, "<&Back", "?BACK", 320, 282, 52, 14);
    next = placeButton(w, "&Next>>", "?NEXT", 376, 282, 52, 14);
    w.ctl(next).isDefault = true;
    finish = placeButton(w, "&Finish", "?FINISH", 432, 282, 60, 14);
    for (auto [button, entry] : calendars)
        lookupButton(entry, button); // F2 on the date opens its calendar
    if (viewOnly())
        for (crv::Control& c : w.controls())
            if (c.type == crv::CtlType::Entry || c.type == crv::CtlType::Check)
                c.readOnly = true;
}

} // namespace crvm2::bankrec
