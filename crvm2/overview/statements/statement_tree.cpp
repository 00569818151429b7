// The financial statement tree: one format for one period, its lines with their members, an
// account's transactions of the period, prints, the spreadsheet export and the over/under
// billing adjustment.
#include <filesystem>

#include "crvdata/GLBAL.h"
#include "crvdata/GLDEP.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/frame/open_document.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/statements/statement_export.h"
#include "crvm2/overview/statements/statement_layout.h"
#include "crvm2/overview/statements/statement_values.h"
#include "crvm2/overview/statements/statement_windows.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/rows.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvgl/statement_reports.h"

namespace crvm2 {

using namespace crvdata;
using namespace crvm2::statements;
namespace ev = crv::event;

namespace {

using Money = crv::Decimal<15, 2>;

const char* const kSection = "Wexmoor Corvana";

void fileError(const char* what) { crv::message(crv::data::error() + what, "", crv::Icon::None); }

crv::FileManager& gltransFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return GLTRANS; }, "GLTrans");
    return m;
}

std::filesystem::path setupIni() { return std::filesystem::path(INIPATH.str()) / "CNSetup.ini"; }

// Tree rows: LQEXPAND text (blank), its icon, LQDESCRIPTION, LQMONTHTODATE, LQYEARTODATE, LQMQID.
enum TreeField { TreeExpand = 1, TreeIcon, TreeText, TreeMonth, TreeYear, TreeId };

class StatementTreeWindow : public crv::WindowManager {
public:
    StatementTreeWindow()
        : WindowManager("OVFinancialStatementTree", "Financial Statement Overview"), fit_(window()),
          transactions_(*this, gltransFiles())
    {
        helpPage = "html/OV_Profitability.htm";
        declare();
        addService(fit_);
    }

    int init() override
    {
        if (const int r = WindowManager::init())
            return r;
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&SYSTEMS, &GLSTMT, &GLGROUP, &GLDEP, &GLFISCAL,
                                                                           &GLLIMITS})
            if (f->open() == 0)
                opened_.push_back(f);
        openStatement();
        return 0;
    }

    void open() override
    {
        crv::Window& w = window();
        w.ctl(closeAll_).hide = CloseAllHidden == 1;
        w.ctl(viewTransaction_).disable = findProcedure("OVVIEWTRANSACTION") == nullptr;
        for (int f : {printFinancials_, printSubsidiary_})
            w.ctl(f).alert(crv::key::MouseRight);
        for (int k : {crv::key::MouseLeft, crv::key::MouseLeft2, crv::key::Space})
            w.ctl(tree_).alert(k);
        w.ctl(detail_).alert(crv::key::MouseLeft2);
        w.ctl(transactions_.listFeq()).alert(crv::key::MouseLeft2);
        fit_.addListBox(tree_, treeRows_);
        fit_.addListBox(detail_, detailRows_);
        build();
        w.ctl(overUnder_).hide = false;
        WindowManager::open();
        if (treeRows_.rowCount())
            w.select(tree_, 1);
        showLineDetail();
        reportMissing();
    }

    int kill() override
    {
        DECIMALVARIABLE = int(SELECTEDFISCALPERIOD);
        crv::IniFile ini(setupIni());
        const crv::IoResult r = ini.put(kSection, "OverviewStatementFormat", std::to_string(format_));
        if (!r)
            crv::message(r.message + " Writing " + setupIni().string(), "", crv::Icon::None);
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it)
            (*it)->close();
        opened_.clear();
        return WindowManager::kill();
    }

    int takeFieldEvent() override
    {
        crv::Window& w = window();
        const int f = field();
        if (event() == ev::NewSelection && f == tree_) {
            showLineDetail();
        } else if (event() == ev::AlertKey && f == tree_) {
            const int k = keyCode();
            const crv::Control& t = w.ctl(tree_);
            if (k == crv::key::MouseLeft && t.mouseRow > 0 && size_t(t.mouseRow) <= treeRows_.rowCount()) {
                // The click still selects its row; in the icon column it also opens or closes the line.
                w.select(tree_, size_t(t.mouseRow));
                if (t.mouseCol == 1)
                    toggle();
                else
                    showLineDetail();
            } else if (k == crv::key::MouseLeft2 || k == crv::key::Space) {
                toggle();
            }
        } else if (event() == ev::AlertKey && f == detail_ && keyCode() == crv::key::MouseLeft2) {
            openMember();
        } else if (event() == ev::AlertKey && f == transactions_.listFeq() && keyCode() == crv::key::MouseLeft2) {
            viewTransaction();
        } else if (event() == ev::AlertKey && keyCode() == crv::key::MouseRight &&
                   (f == printFinancials_ || f == printSubsidiary_)) {
            printMenu(f);
        }
        return WindowManager::takeFieldEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == periodDrop_) {
            SELECTEDFISCALPERIOD = uint32_t(std::atoi(std::string(periodChoice.clip()).c_str()));
            rebuild();
        } else if (f == formatDrop_) {
            format_ = uint16_t(std::atoi(std::string(formatChoice.clip()).c_str()));
            rebuild();
        } else if (f == departmentDrop_) {
            department_ = std::string(departmentChoice.clip());
            fillTree(1);
        } else if (f == expandAll_ || f == contractAll_) {
            for (StatementEntry& e : statement_.entries)
                if (e.isLine())
                    e.expand = f == expandAll_ ? 1 : 0;
            fillTree(window().ctl(tree_).selected);
        } else if (f == viewTransaction_) {
            viewTransaction();
        } else if (f == printFinancials_ || f == printSubsidiary_) {
            print(f == printFinancials_);
        } else if (f == overUnder_) {
            MOD_YTDPROFIT = statement_.earnings;
            OVOverUnder();
        } else if (f == export_) {
            exportStatement();
        } else if (f == closeAll_) {
            crv::start(CloseAll, 25000);
        } else if (f == close_) {
            close();
        }
        return WindowManager::takeAccepted();
    }

    crv::Str<10> periodChoice, formatChoice;
    crv::Str<5> departmentChoice;
    crv::Str<12> account;

private:
    void declare()
    {
        crv::Window& w = window();
        w.width = 620;
        w.height = 320;
        placeAt(w, w.prompt("Fiscal Period"), "?GLF:DESCRIPTION:PROMPT", 8, 7, 46, 10);
        periodDrop_ = w.dropList({crv::ref(periodChoice), "?GLF:DESCRIPTION"}, "");
        placeAt(w, periodDrop_, "?GLF:DESCRIPTION", 56, 5, 110, 12);
        w.ctl(periodDrop_).valueField = 2;
        formatPrompt_ = w.prompt("Statement Format");
        placeAt(w, formatPrompt_, "?GLS:DESCRIPTION:PROMPT", 178, 7, 60, 10);
        formatDrop_ = w.dropList({crv::ref(formatChoice), "?GLS:DESCRIPTION"}, "");
        placeAt(w, formatDrop_, "?GLS:DESCRIPTION", 240, 5, 170, 12);
        w.ctl(formatDrop_).valueField = 2;
        departmentPrompt_ = w.prompt("Department");
        placeAt(w, departmentPrompt_, "?GLD:DESCRIPTION:PROMPT", 422, 7, 44, 10);
        departmentDrop_ = w.dropList({crv::ref(departmentChoice), "?GLD:DESCRIPTION"}, "");
        placeAt(w, departmentDrop_, "?GLD:DESCRIPTION", 468, 5, 144, 12);
        w.ctl(departmentDrop_).valueField = 2;
        for (int f : {formatPrompt_, formatDrop_, departmentPrompt_, departmentDrop_})
            w.ctl(f).hide = true;

        tree_ = w.list({}, "14C(2)I@s1@" "170L(2)|M~Line Item~@s100@" "62R(2)|M~Month to Date~C(0)@n-19.2b@"
                           "62R(2)|M~Year to Date~C(0)@n-19.2b@",
                       &treeRows_);
        placeAt(w, tree_, "?LINEITEMBROWSE", 8, 22, 316, 250);
        detail_ = w.list({}, "200L(2)|M~Members~@s100@", &detailRows_);
        placeAt(w, detail_, "?DETAILBROWSE", 330, 22, 282, 250);

        transactionGroup_ = w.group("Transaction Detail");
        placeAt(w, transactionGroup_, "?GLTRANSBROWSE", 330, 18, 282, 254);
        transactions_.list({{"Rec", crv::ref(GLT.RecordID), "n_13", 30, 'R'},
                            {"Date", crv::ref(GLT.TransDate), "d1b", 38, 'R'},
                            {"Description", crv::ref(GLT.Description), "s60", 100},
                            {"Debit", crv::ref(transactions_.debit), "n-19.2b", 48, 'R'},
                            {"Credit", crv::ref(transactions_.credit), "n-19.2b", 48, 'R'}});
        transactions_.bindFilter("LOC:Debit", crv::ref(transactions_.debit));
        transactions_.bindFilter("LOC:Credit", crv::ref(transactions_.credit));
        placeAt(w, transactions_.listFeq(), "?LIST:3", 334, 28, 274, 222);
        transactions_.sortOrders({{"", GLTRANS.KeyAccountFP, crv::ref(GLT.FiscalPeriod), crv::Locator::Step}});
        transactions_.range(crv::ref(GLT.AccountNumber), crv::ref(account));
        transactions_.bindFilter("SelectedFiscalPeriod", crv::ref(SELECTEDFISCALPERIOD));
        transactions_.setFilter("(GLT:FiscalPeriod=SelectedFiscalPeriod)");
        viewTransaction_ = placeButton(w, "&View Transaction Details", "?CHANGE", 334, 254, 96, 14);
        showTransactions(false);

        const int y1 = 278, y2 = 298;
        expandAll_ = placeButton(w, "Expand All", "?EXPANDALL", 8, y1, 56, 15);
        w.ctl(expandAll_).icon = "browseplus.ico";
        contractAll_ = placeButton(w, "ContractAll", "?CONTRACTALL", 68, y1, 56, 15);
        w.ctl(contractAll_).icon = "browseminus.ico";
        printFinancials_ = placeButton(w, "Print &Financial Statement", "?PRINTFINANCIALS", 140, y1, 96, 15);
        printSubsidiary_ = placeButton(w, "Print &Subsidiary Schedule", "?PRINTSUBSIDIARY", 240, y1, 96, 15);
        overUnder_ = placeButton(w, "Over/Under Billings", "?OVERUNDER", 352, y1, 76, 15);
        w.ctl(overUnder_).hide = true;
        export_ = placeButton(w, "Export to Spreadsheet", "?EXPORT", 432, y1, 90, 15);
        w.ctl(export_).icon = "excel.ico";
        progress_ = w.progress();
        placeAt(w, progress_, "?PERCENTCOMPLETE", 8, y2 + 3, 200, 9);
        w.ctl(progress_).hide = true;
        closeAll_ = placeButton(w, "Close &All", "?CLOSEALL", 432, y2, 56, 15);
        helpButton = placeButton(w, "&Help", "?HELP", 492, y2, 56, 15);
        close_ = placeButton(w, "&Close", "?OKBUTTON", 556, y2, 56, 15);
        w.ctl(close_).isCancel = true;
    }

    struct Transactions : crv::BrowseClass {
        using BrowseClass::BrowseClass;
        Money debit, credit; // LOC:Debit, LOC:Credit
        void setQueueRecord() override
        {
            const bool isCredit = GLT.CreditDebit == "C";
            credit = isCredit ? Money(GLT.Amount) : Money(0);
            debit = isCredit ? Money(0) : Money(GLT.Amount);
        }
    };

    // Opening: the company's settings, the format, the department and the period.
    void openStatement()
    {
        SYSTEMS.clear();
        SYSTEMS.set();
        if (SYSTEMS.next() != 0)
            SYSTEMS.clear();
        multiple_ = SYS.MULTIPLESTATEMENTS == 1;
        departments_ = SYS.IncomeStatementDepartments == 1;
        GLSTMT.clear();
        if (multiple_) {
            addStandardFormat();
            GLS.StatementID = uint16_t(OvStatementID);
            if (GLSTMT.fetch(GLSTMT.KeyStatementID) != 0)
                GLSTMT.clear();
        } else {
            GLSTMT.set();
            if (GLSTMT.next() != 0)
                GLSTMT.clear();
        }
        format_ = GLS.StatementID;
        if (departments_) {
            GLDEP.clear();
            GLD.DepartmentID = "CON";
            if (GLDEP.fetch(GLDEP.KeyDepartmentID) != 0) {
                GLDEP.clear();
                GLDEP.set();
                if (GLDEP.next() != 0)
                    GLDEP.clear();
            }
            department_ = std::string(GLD.DepartmentID.clip());
            for (int f : {departmentPrompt_, departmentDrop_})
                window().ctl(f).hide = false;
        }
        if (DECIMALVARIABLE != Money(0)) {
            SELECTEDFISCALPERIOD = uint32_t(DECIMALVARIABLE.toDouble());
            DECIMALVARIABLE = 0;
        } else {
            SELECTEDFISCALPERIOD = CURRENTFISCALPERIOD;
        }
        GLSTMT.set();
        while (GLSTMT.next() == 0)
            if (GLS.MultiCompany == 0) {
                format_ = GLS.StatementID;
                break;
            }
        if (multiple_) {
            crv::IniFile ini(setupIni());
            const std::string stored = ini.get(kSection, "OverviewStatementFormat", "None");
            if (stored != "None" && !stored.empty())
                format_ = uint16_t(std::atoi(stored.c_str()));
            for (int f : {formatPrompt_, formatDrop_})
                window().ctl(f).hide = false;
        } else {
            format_ = 1;
        }
        fillDrops();
    }

    // A company with lines but no format record gets the standard one, once.
    void addStandardFormat()
    {
        GLSTMT.set();
        if (GLSTMT.next() == 0)
            return;
        GLGROUP.set();
        if (GLGROUP.next() != 0)
            return;
        GLSTMT.clear();
        GLS.StatementID = 1;
        GLS.Description = "Standard Financial Statement";
        if (GLSTMT.add() != 0)
            fileError(" Adding GLStmt");
    }

    void fillDrops()
    {
        crv::Window& w = window();
        std::string periods;
        GLFISCAL.set(GLFISCAL.KeyFiscalPeriodDown);
        while (GLFISCAL.next() == 0)
            periods += (periods.empty() ? "" : "|") + std::string(GLF.Description.clip()) + "|#" +
                       std::to_string(GLF.FiscalPeriod);
        w.ctl(periodDrop_).setFrom(periods);
        periodChoice = std::to_string(SELECTEDFISCALPERIOD);
        std::string formats;
        GLSTMT.set(GLSTMT.KeyStatementID);
        while (GLSTMT.next() == 0)
            if (GLS.MultiCompany == 0)
                formats += (formats.empty() ? "" : "|") + std::string(GLS.Description.clip()) + "|#" +
                           std::to_string(GLS.StatementID);
        w.ctl(formatDrop_).setFrom(formats);
        formatChoice = std::to_string(format_);
        std::string departments;
        GLDEP.set();
        while (GLDEP.next() == 0)
            departments += (departments.empty() ? "" : "|") + std::string(GLD.Description.clip()) + "|#" +
                           std::string(GLD.DepartmentID.clip());
        w.ctl(departmentDrop_).setFrom(departments);
        departmentChoice = department_;
    }

    void build()
    {
        buildStatement(statement_, {format_, SELECTEDFISCALPERIOD, department_});
        window().title = statement_.title;
        fillTree(1);
    }

    // Said once the window shows, so that the user sees which statement it is about.
    void reportMissing()
    {
        if (!statement_.missing.empty()) {
            std::string text = "The statement layout names records that are not on file:";
            for (size_t i = 0; i < statement_.missing.size() && i < 10; ++i)
                text += "|" + statement_.missing[i];
            if (statement_.missing.size() > 10)
                text += "|and " + std::to_string(statement_.missing.size() - 10) + " more";
            crv::message(text, "Statement Layout", crv::Icon::Exclamation);
        }
    }

    void rebuild()
    {
        build();
        reportMissing();
        showLineDetail();
    }

    bool shownDepartment(const StatementEntry& e) const
    {
        return !departments_ || e.department.clip() == "BAL" || e.department.clip() == department_;
    }

    void fillTree(size_t select)
    {
        crv::Window& w = window();
        treeRows_.clear();
        uint16_t collapsed = 0;
        bool hiding = false;
        for (const StatementEntry& e : statement_.entries) {
            if (hiding && e.groupId == collapsed && !e.isLine())
                continue;
            hiding = false;
            if (!shownDepartment(e))
                continue;
            int icon = 1;
            std::string text(e.description.clip());
            if (e.isLine()) {
                icon = e.expand ? 3 : 2;
                if (!e.expand) {
                    hiding = true;
                    collapsed = e.groupId;
                }
            } else if (!e.isHeading()) {
                text = "    " + text;
            }
            treeRows_.add({crv::Value(std::string()), crv::Value(icon), crv::Value(text),
                           crv::Value(natural(e, e.monthToDate)), crv::Value(natural(e, e.yearToDate)),
                           crv::Value(e.id)});
        }
        if (!w.isOpen())
            return;
        if (treeRows_.rowCount())
            w.select(tree_, std::min(std::max<size_t>(select, 1), treeRows_.rowCount()));
        w.display(tree_);
        w.post(ev::NewSelection, tree_);
    }

    const StatementEntry* selectedEntry() const
    {
        const size_t row = const_cast<StatementTreeWindow*>(this)->window().ctl(tree_).selected;
        if (row < 1 || row > treeRows_.rowCount())
            return nullptr;
        return statement_.find(uint32_t(treeRows_.cell(row, TreeId).real()));
    }

    void showTransactions(bool on)
    {
        crv::Window& w = window();
        w.ctl(detail_).hide = on;
        w.ctl(transactionGroup_).hide = !on;
        w.ctl(transactions_.listFeq()).hide = !on;
        w.ctl(viewTransaction_).hide = !on;
    }

    void showLineDetail()
    {
        crv::Window& w = window();
        detailRows_.clear();
        const StatementEntry* e = selectedEntry();
        if (!e) {
            w.ctl(detail_).columns[0].header = "";
            showTransactions(false);
            w.display(detail_);
            return;
        }
        const std::string t(e->type.view());
        if (e->isAccountMember()) {
            account = e->account;
            w.ctl(transactionGroup_).text = "Transaction Detail For Account " + std::string(e->description.clip());
            transactions_.reset();
            showTransactions(true);
            return;
        }
        static const std::pair<const char*, const char*> headers[] = {
            {"SA", "Single Account Line: "}, {"MA", "Master Account Line: "}, {"TO", "Totaling Line: "},
            {"CA", "Consolidation Line: "}, {"CT", "Consolidation Totaling Line: "},
            {"CH", "Centered Heading"}, {"PH", "Page Heading"}, {"LH", "Left Justified Heading"},
            {"TI", "Member of a Totaling Line"}, {"TA", "Member of a Totaling Line"},
            {"CD", "Member of a Consolidation Line"}, {"CI", "Member of a Consolidation Totaling Line"}};
        std::string header;
        for (const auto& [type, text] : headers)
            if (t == type)
                header = text;
        if (e->isLine()) {
            header += std::string(e->description.clip());
            for (const StatementEntry& m : statement_.entries)
                if (m.groupId == e->groupId && !m.isLine() && !m.isHeading())
                    detailRows_.add({crv::Value(std::string(m.description.clip())), crv::Value(m.id)});
        }
        w.ctl(detail_).columns[0].header = header;
        showTransactions(false);
        if (detailRows_.rowCount())
            w.select(detail_, 1);
        w.display(detail_);
    }

    void toggle()
    {
        const StatementEntry* e = selectedEntry();
        if (!e || !e->isLine())
            return;
        statement_.find(e->id)->expand = e->expand ? 0 : 1;
        fillTree(window().ctl(tree_).selected);
    }

    // A member's line opens and the member is selected, so that an account shows its transactions.
    void openMember()
    {
        const size_t row = window().ctl(detail_).selected;
        if (row < 1 || row > detailRows_.rowCount())
            return;
        const uint32_t id = uint32_t(detailRows_.cell(row, 2).real());
        const StatementEntry* m = statement_.find(id);
        if (!m || !(m->isAccountMember() || m->type == "TI" || m->type == "TA"))
            return;
        for (StatementEntry& e : statement_.entries)
            if (e.groupId == m->groupId && e.isLine()) {
                e.expand = 1;
                break;
            }
        fillTree(1);
        for (size_t r = 1; r <= treeRows_.rowCount(); ++r)
            if (uint32_t(treeRows_.cell(r, TreeId).real()) == id) {
                window().select(tree_, r);
                window().post(ev::NewSelection, tree_);
                break;
            }
    }

    void viewTransaction()
    {
        const Procedure view = findProcedure("OVVIEWTRANSACTION");
        if (!view || window().ctl(transactions_.listFeq()).hide || !transactions_.fetchSelected())
            return;
        if (viewOnly())
            return;
        GLOBALREQUEST = 2;
        view();
        transactions_.reset();
    }

    void printMenu(int button) { offerPrintMenu(window(), button); }

    void print(bool financials)
    {
        const uint32_t kept = GLL.LimitID;
        const std::string what = financials ? "Financial Statement" : "Subsidiary Schedule";
        const int choice = crv::message("Please indicate whether you wish to print a |" + what +
                                            " for the current fiscal |period, or choose from a list of Financial "
                                            "|Statement limits.",
                                        "Select a Printing Procedure", crv::Icon::Printer, "&Print Now|&View Limits|&Cancel", 1);
        if (choice == 1)
            printNow(financials);
        else if (choice == 2)
            financials ? crvgl::BROWSEGLFINANCIALLIMITS() : crvgl::BROWSEGLSUBSIDIARYLIMITS();
        if (choice == 1 || choice == 2) {
            GLLIMITS.clear();
            GLL.LimitID = kept;
            if (kept && GLLIMITS.fetch(GLLIMITS.KeyLimitID) != 0)
                GLLIMITS.clear();
        }
        if (GLO_PRINTPREVIEW == 0)
            GLO_PRINTPREVIEW = 1;
    }

    // A limits record of its own for this print, removed afterwards.
    void printNow(bool financials)
    {
        GLLIMITS.clear();
        GLL.LimitID = crvgl::nextLimitID();
        crvgl::setStatementLimits(financials, "Company Overview", uint16_t(SELECTEDFISCALPERIOD), format_);
        if (GLLIMITS.add() != 0) {
            fileError(" Inserting GLLimits");
            return;
        }
        REPORTFILTER = std::to_string(GLL.LimitID);
        financials ? crvgl::PRINTGLFINDEPTBUDGET() : crvgl::PRINTGLSUBSIDIARY();
        GLLIMITS.clear();
        GLL.LimitID = uint32_t(std::atoll(std::string(REPORTFILTER.clip()).c_str()));
        if (GLLIMITS.fetch(GLLIMITS.KeyLimitID) != 0 || GLLIMITS.remove() != 0)
            fileError(" Deleting GLLimits");
    }

    void exportStatement()
    {
        ExportConfirmed = 0;
        ExportExpandMasters = 1;
        ExportFormulas = 1;
        ConfirmFinancialExport();
        if (ExportConfirmed != 1)
            return;
        crv::Window& w = window();
        std::filesystem::path folder;
        const crv::IoResult r = crv::privateWorkFolder(folder);
        if (!r) {
            crv::message(r.message + " " + r.detail, "Export to Spreadsheet", crv::Icon::Exclamation);
            return;
        }
        ExportOptions o;
        o.expandMasters = ExportExpandMasters == 1;
        o.formulas = ExportFormulas == 1;
        o.departments = departments_;
        GLFISCAL.clear();
        GLF.FiscalPeriod = uint16_t(SELECTEDFISCALPERIOD);
        if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0)
            o.periodDescription = std::string(GLF.Description.clip());
        SYSTEMS.set();
        if (SYSTEMS.next() == 0)
            o.accountDigits = size_t(SYS.Segment1Digits) + SYS.Segment2Digits + SYS.Segment3Digits;
        w.cursor = "wait";
        w.ctl(progress_).hide = false;
        w.ctl(progress_).progress = 0;
        w.display(progress_);
        crv::Workbook book;
        writeStatementWorkbook(statement_, o, book, [&](int percent) {
            w.ctl(progress_).progress = percent;
        });
        std::filesystem::path file = folder / (std::string(USERID.clip()) + "Financial.xlsx");
        // An earlier export of this user, of either kind, makes way.
        std::error_code ec;
        std::filesystem::remove(file, ec);
        std::filesystem::remove(folder / (std::string(USERID.clip()) + "Financial.xls"), ec);
        // A workbook that cannot be written is reported with its reason, not replaced by a file
        // of another kind under another name.
        if (!book.save(file)) {
            w.ctl(progress_).hide = true;
            w.cursor = "";
            crv::message("The statement could not be exported:|" + book.error() + ".", "Export to Spreadsheet",
                         crv::Icon::Exclamation);
            return;
        }
        w.ctl(progress_).hide = true;
        w.cursor = "";
        PDFFILENAME = file.string();
        OpenDocument(0, file.string());
    }

    ColumnFitClass fit_;
    Transactions transactions_;
    crv::TableRows treeRows_, detailRows_;
    std::vector<crv::data::File*> opened_;
    Statement statement_;
    uint16_t format_ = 1;
    std::string department_;
    bool multiple_ = false, departments_ = false;
    int periodDrop_ = 0, formatPrompt_ = 0, formatDrop_ = 0, departmentPrompt_ = 0, departmentDrop_ = 0;
    int tree_ = 0, detail_ = 0, transactionGroup_ = 0, viewTransaction_ = 0;
    int expandAll_ = 0, contractAll_ = 0, printFinancials_ = 0, printSubsidiary_ = 0, overUnder_ = 0, export_ = 0;
    int progress_ = 0, closeAll_ = 0, close_ = 0;
};

} // namespace

// Opened by name only (the statement chooser's over/under figures open it too).
const bool overUnderRegistered = (registerProcedure("OVOVERUNDER", OVOverUnder), true);

void OVFinancialStatementTree()
{
    StatementTreeWindow w;
    w.run();
}

} // namespace crvm2
