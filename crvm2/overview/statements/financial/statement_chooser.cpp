// The financial statement as lists: balance sheet, income statement and subsidiary schedules of
// the current period, the year's profit adjusted by the open jobs' over and under billings, and
// the ledger's printed statement and schedule.
#include <memory>
#include <string>

#include "crvdata/GLDEP.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/statements/financial/financial.h"
#include "crvm2/overview/statements/financial/layout_reads.h"
#include "crvm2/overview/statements/financial/statement_lists.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/crvdata/send_to.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvgl/financial_limits.h"

namespace crvm2 {
namespace {

using namespace crvdata;
namespace ev = crv::event;
constexpr const char* kTitle = "Financial Statement";

struct DepartmentRow {
    crv::Str<40> DESCRIPTION;
    crv::Str<5> DEPARTMENTID;
};
crv::QueueFields queueFields(DepartmentRow& r)
{
    return {{"GLD:DESCRIPTION", crv::ref(r.DESCRIPTION)}, {"GLD:DEPARTMENTID", crv::ref(r.DEPARTMENTID)}};
}

class ChooserWindow : public crv::WindowManager {
public:
    ChooserWindow() : WindowManager("OVFinancialStatement", kTitle), nav_(window())
    {
        helpPage = "html/OV_Profitability.htm";
        declare();
        addService(nav_);
    }

    int init() override
    {
        const int r = WindowManager::init();
        files_ = std::make_unique<OpenedFiles>(
            std::initializer_list<crv::data::File*>{&SYSTEMS, &GLSTMT, &GLGROUP, &GLDEP, &GLLIMITS, &JCHEADER});
        return r;
    }

    void open() override
    {
        crv::Window& w = window();
        SYSTEMS.clear();
        SYSTEMS.set();
        if (SYSTEMS.next() != 0)
            SYSTEMS.clear();
        multiple_ = SYS.MULTIPLESTATEMENTS == 1;
        departments_ = SYS.IncomeStatementDepartments == 1;
        chooseFormat();
        if (OPENMAX == 1 && MAXHEIGHT > 0)
            w.height = int(MAXHEIGHT);
        w.ctl(formatList_).hide = !multiple_;
        w.ctl(formatPrompt_).hide = !multiple_;
        w.ctl(departmentList_).hide = !departments_;
        w.ctl(departmentPrompt_).hide = !departments_;
        if (departments_)
            fillDepartments();
        w.ctl(tree_).disable = findProcedure("OVFINANCIALSTATEMENTTREE") == nullptr;
        w.ctl(closeAll_).disable = findProcedure("CLOSEALL") == nullptr;
        WindowManager::open();
        // The layout is the general ledger's: lines it lost are reported, never repaired here.
        if (const int orphans = financial::orphanLineMembers())
            crv::message(std::to_string(orphans) + (orphans == 1 ? " member of a statement line belongs" : " members of statement lines belong") +
                             " to a line that no longer exists in the layout.||They were left as they are; the "
                             "layout can be corrected in the General Ledger.",
                         kTitle, crv::Icon::Exclamation);
        build();
        overUnder();
        w.ctl(sheet_).selected = 4; // the over/under tab
        w.display();
    }

    int kill() override
    {
        const int r = WindowManager::kill();
        files_.reset();
        return r;
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        for (const auto& [list, button] : {std::pair{balanceList_, sendBalance_}, {incomeList_, sendIncome_},
                                           {scheduleList_, sendSchedules_}}) {
            crvdata::followList(w, button, list);
            if (crvdata::takeSendToMenu(w, list, button))
                return crv::level::Notify;
        }
        return WindowManager::takeEvent();
    }

    int takeNewSelection() override
    {
        if (field() == formatList_) {
            const size_t row = window().choice(formatList_);
            if (row && formats_.get(row) == 0 && formats_.STATEMENTID != format_) {
                format_ = formats_.STATEMENTID;
                build();
            }
        } else if (field() == departmentList_) {
            takeDepartment();
        }
        return WindowManager::takeNewSelection();
    }

    int takeAccepted() override
    {
        const int f = field();
        crv::Window& w = window();
        if (f == close_) {
            w.post(ev::CloseWindow);
        } else if (f == help_) {
            w.pressKey(crv::key::F1);
        } else if (f == closeAll_) {
            if (Procedure p = findProcedure("CLOSEALL"))
                crv::start(p, 25000);
        } else if (f == tree_) {
            w.update();
            if (Procedure p = findProcedure("OVFINANCIALSTATEMENTTREE"))
                p();
            w.display();
        } else if (f == departmentList_) {
            takeDepartment();
        } else if (f == enteredUnder_ || f == enteredOver_) {
            w.update();
            enteredDifference_ = minus(enteredUnderValue_, enteredOverValue_);
            newNetProfit_ = plus(ytdProfit_, enteredDifference_);
            w.display();
        } else if (f == sendBalance_) {
            sendTo("Balance Sheet", balanceList_);
        } else if (f == sendIncome_) {
            sendTo("Income Statement", incomeList_);
        } else if (f == sendSchedules_) {
            sendTo("Subsidiary Schedules", scheduleList_);
        } else if (f == printStatement_) {
            printing(true);
        } else if (f == printSchedule_) {
            printing(false);
        }
        return WindowManager::takeAccepted();
    }

private:
    int at(int feq, const std::string& label, int x, int y, int wd, int ht)
    {
        if (!label.empty())
            window().ctl(feq).label = label;
        window().place(feq, x, y, wd, ht);
        return feq;
    }
    int list(crv::RowSource& rows, const char* format, const std::string& label, int x, int y, int wd, int ht)
    {
        crv::Window& w = window();
        const int l = at(w.list({crv::ref(listChoice_), label}, format, &rows), label, x, y, wd, ht);
        return l;
    }
    int sendButton(const std::string& label, int x, int y)
    {
        const int b = at(window().button(""), label, x, y, 16, 14);
        window().ctl(b).icon = "sendto.ico";
        window().ctl(b).tip = "Send List Contents To...";
        return b;
    }
    void figure(const std::string& caption, const std::string& name, crv::VarRef v, int x, int y, int feqWidth = 70)
    {
        at(window().prompt(caption), "?" + name + ":PROMPT", x, y, 170, 10);
        at(window().string({v, name}, "@n-19.2"), "?" + name, x + 172, y, feqWidth, 10);
    }

    void declare()
    {
        crv::Window& w = window();
        w.icon = "mtools.ico";
        w.width = 480;
        w.height = 262;
        const int sheet = sheet_ = at(w.sheet(), "?SHEET1", 4, 4, 370, 254);
        auto tab = [&](const char* caption) {
            w.inside(sheet);
            const int t = w.tab(caption);
            w.inside(t);
            return t;
        };
        tab("Balance Sheet");
        balanceList_ = list(lists_.balance, "44L(2)~Account~@s12@147L(2)~Description~@s60@68R(2)~Balance~L@n-19.2b@", "?BALANCELIST", 10, 22,
             356, 212);
        sendBalance_ = sendButton("?SENDBALANCE", 10, 238);

        tab("Income Statement");
        incomeList_ = list(lists_.income,
             "44L(2)~Account~@s12@108L(2)~Description~@s60@64R(2)~Month to Date~L@n-19.2b@71R(2)~Year to Date~L@n-19.2b@",
             "?INCOMELIST", 10, 22, 356, 212);
        sendIncome_ = sendButton("?SENDINCOME", 10, 238);
        departmentPrompt_ = at(w.prompt("Display for Department:"), "?DEPARTMENTPROMPT", 150, 240, 84, 10);
        departmentList_ = at(w.dropList({crv::ref(departmentChoice_), "?DEPARTMENTLIST"}, ""), "?DEPARTMENTLIST", 236, 238, 130, 12);
        crv::Control& dl = w.ctl(departmentList_);
        dl.hasFromItems = false;
        dl.from = &departmentRows_;
        dl.setFormat("160L(2)@s40@");

        tab("Subsidiary Schedules");
        scheduleList_ = list(lists_.schedules,
             "45L(2)|~Account~@s12@111L(2)|~Description~@s40@62R(2)|~Month to Date~L@n-19.2b@60R(2)|~Year to Date~L@n-19.2b@",
             "?SCHEDULELIST", 10, 22, 356, 212);
        for (int l : {balanceList_, incomeList_, scheduleList_})
            crvdata::alertSendToMenu(w, l);
        sendSchedules_ = sendButton("?SENDSCHEDULES", 10, 238);

        overUnderTab_ = tab("Over/Under Billing Adj.");
        const int x = 12;
        at(w.prompt("Net Profit from Income Statement:"), "?YTDPROFIT:PROMPT", x, 30, 170, 10);
        at(w.string({crv::ref(ytdProfit_), "YTDPROFIT"}, "@n-19.2"), "?YTDPROFIT", x + 172, 30, 70, 10);
        at(w.prompt("Computed"), "?COMPUTEDHEADING", x + 200, 50, 42, 10);
        at(w.prompt("User-Supplied"), "?ENTEREDHEADING", x + 268, 50, 60, 10);
        auto pair = [&](const char* caption, const char* name, crv::VarRef computed, const char* entered, crv::VarRef value,
                        int y, bool entry) {
            at(w.prompt(caption), std::string("?") + name + ":PROMPT", x, y, 170, 10);
            at(w.string({computed, name}, "@n-19.2"), std::string("?") + name, x + 172, y, 70, 10);
            const int f = entry ? w.entry({value, entered}, "@n-19.2b") : w.string({value, entered}, "@n-19.2b");
            at(f, std::string("?") + entered, x + 250, y - (entry ? 1 : 0), 78, entry ? 12 : 10);
            return f;
        };
        enteredUnder_ = pair("Under Billings (Asset) for Current Jobs:", "CURRENTUNDERBILLINGS", crv::ref(currentUnder_),
                             "ENTEREDUNDERBILLINGS", crv::ref(enteredUnderValue_), 64, true);
        enteredOver_ = pair("Over Billings (Liability) for Current Jobs:", "CURRENTOVERBILLINGS", crv::ref(currentOver_),
                            "ENTEREDOVERBILLINGS", crv::ref(enteredOverValue_), 80, true);
        pair("Difference (Under Billings Less Over Billings):", "CURRENTDIFFERENCE", crv::ref(currentDifference_),
             "ENTEREDDIFFERENCE", crv::ref(enteredDifference_), 96, false);
        at(w.prompt("Net Profit Including Over/Under Billings:"), "?NEWNETPROFIT:PROMPT", x, 120, 170, 10);
        at(w.string({crv::ref(newNetProfit_), "NEWNETPROFIT"}, "@n-19.2"), "?NEWNETPROFIT", x + 250, 120, 78, 10);
        progress_ = at(w.progress(), "?PROGRESS", x, 150, 316, 10);
        w.ctl(progress_).hide = true;

        w.inside(0);
        const int bx = 380, bw = 96;
        tree_ = at(w.button("Button 9"), "?TREE", bx, 22, bw, 15);
        w.ctl(tree_).tip = "Open the statement as a tree";
        printStatement_ = at(w.button("Print &Financial Statement"), "?PRINTSTATEMENT", bx, 42, bw, 15);
        printSchedule_ = at(w.button("Print &Subsidiary Schedule"), "?PRINTSCHEDULE", bx, 62, bw, 15);
        formatPrompt_ = at(w.prompt("Financial Statement Format:"), "?FORMATPROMPT", bx, 86, bw, 10);
        formatList_ = at(w.dropList({crv::ref(formatChoice_), "?FORMATLIST"}, ""), "?FORMATLIST", bx, 98, bw, 12);
        crv::Control& fl = w.ctl(formatList_);
        fl.hasFromItems = false;
        fl.from = &formats_;
        fl.setFormat("200L(2)@s50@");
        closeAll_ = at(w.button("Close &All"), "?CLOSEALL", bx, 204, bw, 15);
        close_ = at(w.button("&Close"), "?CLOSE", bx, 222, bw, 15);
        w.ctl(close_).isCancel = true;
        help_ = at(w.button("Help"), "?HELP", bx, 240, bw, 15);
    }

    // The format shown first: the company overview's when several are kept, else the only one.
    void chooseFormat()
    {
        formats_.free();
        format_ = 1;
        if (!multiple_)
            return;
        GLSTMT.clear();
        GLSTMT.set();
        const bool any = GLSTMT.next() == 0;
        if (!any) {
            GLGROUP.clear();
            GLGROUP.set();
            if (GLGROUP.next() == 0) {
                GLSTMT.clear();
                GLS.StatementID = 1;
                GLS.Description = "Standard Financial Statement";
                if (GLSTMT.add() != 0)
                    crv::message(crv::data::error() + " Adding GLStmt", kTitle, crv::Icon::Exclamation);
            }
        }
        financial::fillFormats(formats_, false);
        format_ = OvStatementID != 0 ? uint16_t(OvStatementID) : formats_.records() && formats_.get(1) == 0 ? formats_.STATEMENTID : 1;
        // A format the company overview chose that is gone, or not the company's own: the first.
        if (!financial::rowOfFormat(formats_, format_) && formats_.records() && formats_.get(1) == 0)
            format_ = formats_.STATEMENTID;
        const size_t row = financial::rowOfFormat(formats_, format_);
        window().ctl(formatList_).selected = row;
        // The closed drop list shows its use variable: the chosen format's description.
        formatChoice_ = row && formats_.get(row) == 0 ? formats_.DESCRIPTION : crv::Str<50>();
    }

    void takeDepartment()
    {
        const size_t row = window().choice(departmentList_);
        if (row && departmentRows_.get(row) == 0 && departmentRows_.DEPARTMENTID.clip() != department_) {
            department_ = departmentRows_.DEPARTMENTID.clip();
            build();
        }
    }

    void fillDepartments()
    {
        departmentRows_.free();
        GLDEP.clear();
        GLDEP.set();
        while (GLDEP.next() == 0) {
            departmentRows_.DESCRIPTION = GLD.Description;
            departmentRows_.DEPARTMENTID = GLD.DepartmentID;
            departmentRows_.add();
        }
        if (departmentRows_.records() && departmentRows_.get(1) == 0) {
            department_ = departmentRows_.DEPARTMENTID.clip();
            departmentChoice_ = departmentRows_.DESCRIPTION;
            window().ctl(departmentList_).selected = 1;
        }
    }

    void build()
    {
        financial::ListInputs in;
        in.format = format_;
        in.department = department_;
        in.period = uint16_t(CURRENTFISCALPERIOD);
        in.company = COMPANYNAME.clip();
        financial::buildStatementLists(in, lists_);
        // The net profit the billings adjust is the shown format's own, as the balance sheet's
        // current earnings are: another window's last figure may be of another format, or none.
        ytdProfit_ = lists_.earnings;
        window().display();
    }

    void overUnder()
    {
        crv::Window& w = window();
        const bool many = JCHEADER.records() > 1000;
        w.ctl(progress_).hide = !many;
        const auto r = financial::overUnderBillings([&](size_t done, size_t total) {
            if (many && total && done % 50 == 0) {
                w.ctl(progress_).progress = crv::Number(int(done * 100 / total));
                w.display(progress_);
            }
        });
        currentUnder_ = r.under;
        currentOver_ = r.over;
        currentDifference_ = minus(currentUnder_, currentOver_);
        enteredUnderValue_ = currentUnder_;
        enteredOverValue_ = currentOver_;
        enteredDifference_ = currentDifference_;
        newNetProfit_ = plus(ytdProfit_, currentDifference_);
        w.ctl(progress_).hide = true;
    }

    void sendTo(const std::string& header, int list)
    {
        crvdata::SendToRecord r;
        r.ListControl = list;
        r.Header = header;
        crvdata::SendTo_Window(window(), r);
    }

    // The ledger's statement or schedule, for this period and the format shown, or its limits.
    void printing(bool statement)
    {
        const uint32_t remembered = GLL.LimitID;
        const std::string what = statement ? "Financial Statement" : "Subsidiary Schedule";
        const int choice = crv::message("Please indicate whether you wish to print a |" + what +
                                            " for the current fiscal |period, or choose from a list of Financial |Statement limits.",
                                        "Select a Printing Procedure", crv::Icon::Printer, "&Print Now|&View Limits|&Cancel");
        if (choice == 1)
            printNow(statement, what);
        else if (choice == 2)
            statement ? crvgl::BROWSEGLFINANCIALLIMITS() : crvgl::BROWSEGLSUBSIDIARYLIMITS();
        if (choice == 1 || choice == 2) {
            GLLIMITS.clear();
            GLL.LimitID = remembered;
            if (remembered && GLLIMITS.fetch(GLLIMITS.KeyLimitID) != 0)
                GLLIMITS.clear();
        }
    }

    void printNow(bool statement, const std::string& what)
    {
        GLLIMITS.clear();
        GLL.LimitID = crvgl::nextLimitID();
        if (GLL.LimitID == 0) {
            crv::message(crv::data::error() + " Autoincrementing GLLimits", kTitle, crv::Icon::Exclamation);
            return;
        }
        GLL.Description = "Company Overview";
        GLL.Title = what;
        GLL.FiscalPeriodFrom = uint16_t(CURRENTFISCALPERIOD);
        if (statement) {
            GLL.FiscalPeriodTo = uint16_t(CURRENTFISCALPERIOD);
            GLL.FiscalPeriodSelect = 1;
            GLL.AccountSelect = 1;
            GLL.SubsidiarySelect = 1;
        }
        if (GLLIMITS.add() != 0) {
            crv::message(crv::data::error() + " Inserting GLLimits", kTitle, crv::Icon::Exclamation);
            return;
        }
        REPORTFILTER = std::to_string(GLL.LimitID);
        crvgl::StatementFormatToPrint = format_; // the format this window shows
        statement ? crvgl::PRINTGLFINDEPTBUDGET() : crvgl::PRINTGLSUBSIDIARY();
        GLLIMITS.clear();
        GLL.LimitID = uint32_t(std::strtoul(std::string(REPORTFILTER.clip()).c_str(), nullptr, 10));
        if (GLLIMITS.fetch(GLLIMITS.KeyLimitID) != 0 || GLLIMITS.remove() != 0)
            crv::message(crv::data::error() + " Deleting GLLimits", kTitle, crv::Icon::Exclamation);
    }

    FieldNavigatorClass nav_;
    std::unique_ptr<OpenedFiles> files_;
    financial::StatementLists lists_;
    crv::Queue<financial::FormatRow> formats_;
    crv::Queue<DepartmentRow> departmentRows_;
    crv::Str<50> formatChoice_;
    crv::Str<40> departmentChoice_;
    crv::Str<12> listChoice_;
    uint16_t format_ = 1;
    std::string department_;
    bool multiple_ = false, departments_ = false;
    Money ytdProfit_, currentUnder_, currentOver_, currentDifference_, enteredUnderValue_, enteredOverValue_,
        enteredDifference_, newNetProfit_;
    int sendBalance_ = 0, sendIncome_ = 0, sendSchedules_ = 0, departmentPrompt_ = 0, departmentList_ = 0;
    int balanceList_ = 0, incomeList_ = 0, scheduleList_ = 0;
    int sheet_ = 0, overUnderTab_ = 0, enteredUnder_ = 0, enteredOver_ = 0, progress_ = 0;
    int tree_ = 0, printStatement_ = 0, printSchedule_ = 0, formatPrompt_ = 0, formatList_ = 0, closeAll_ = 0, close_ = 0,
        help_ = 0;
};

} // namespace

void OVFinancialStatement()
{
    ChooserWindow w;
    w.run();
}

} // namespace crvm2
