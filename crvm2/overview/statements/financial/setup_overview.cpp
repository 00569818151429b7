// The financial overview's category assignments: which statement line gives each figure, for
// the company and for the statement format being set up, and the list the lines are picked from.
#include "crvm2/overview/statements/financial/financial.h"

#include <array>
#include <string>

#include "crvdata/GLGROUP.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/statements/financial/assignment.h"
#include "crvm2/overview/statements/financial/financial_values.h"
#include "crvm2/overview/statements/financial/layout_reads.h"
#include "platform/crvdata/globals/company_globals.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using financial::Block;

namespace {

constexpr int kChangedByAnotherStation = 89;

std::string failure() { return crv::data::error(); }

bool readFormat(uint16_t id)
{
    GLSTMT.clear();
    GLS.StatementID = id;
    return GLSTMT.fetch(GLSTMT.KeyStatementID) == 0;
}

class SetupWindow : public crv::WindowManager {
public:
    SetupWindow() : WindowManager("SetupOverview", "Financial Overview Setup"), nav_(window())
    {
        declare();
        addService(nav_);
    }

    int init() override
    {
        const int r = WindowManager::init();
        projections_ = REPORTFILTER.clip() == "Projections";
        files_ = std::make_unique<OpenedFiles>(std::initializer_list<crv::data::File*>{&SYSTEMS, &GLSTMT, &GLGROUP});
        return r;
    }

    void open() override
    {
        crv::Window& w = window();
        SYSTEMS.clear();
        SYSTEMS.set();
        haveSystems_ = SYSTEMS.next() == 0;
        if (!haveSystems_)
            SYSTEMS.clear();
        multiple_ = SYS.MULTIPLESTATEMENTS == 1;
        if (multiple_) {
            if (MOD_CurrentFormat != 0) {
                haveFormat_ = readFormat(MOD_CurrentFormat);
            } else {
                GLSTMT.clear();
                GLSTMT.set();
                while (GLSTMT.next() == 0)
                    if (GLS.MultiCompany == 0) {
                        MOD_CurrentFormat = GLS.StatementID;
                        haveFormat_ = true;
                        break;
                    }
            }
            const GLSTMT_Record format = GLS;
            financial::fillFormats(formats_, true);
            GLS = format;
            w.ctl(formatList_).selected = financial::rowOfFormat(formats_, MOD_CurrentFormat);
        } else {
            // One format: the assignments live in SYSTEMS alone, whatever a GLSTMT buffer holds.
            MOD_CurrentFormat = 1;
        }
        w.ctl(formatList_).hide = !multiple_;
        w.ctl(formatPrompt_).hide = !multiple_;
        block_ = financial::blockOf(SYS);
        if (multiple_ && haveFormat_) {
            const Block format = financial::blockOf(GLS);
            if (financial::assigned(format))
                block_ = format;
        }
        opened_ = financial::blockOf(SYS);
        financial::setBlock(SYS, block_);
        if (projections_) {
            w.title = "Pro Forma Balance Sheet Setup";
            w.ctl(instruction_).text = "Specify which Balance Sheet Line Items should be used for each of the following "
                                       "categories on the Pro Forma Balance Sheets.";
            w.ctl(incomeTab_).hide = true;
            w.ctl(jobTab_).hide = true;
            REPORTFILTER = "";
        }
        WindowManager::open();
        describeAll();
    }

    int kill() override
    {
        const int r = WindowManager::kill();
        files_.reset();
        return r;
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == ok_) {
            if (save())
                close();
        } else {
            for (size_t i = 0; i < financial::categories().size(); ++i)
                if (f == lookups_[i])
                    lookUp(financial::categories()[i].word);
        }
        return WindowManager::takeAccepted();
    }

    int takeNewSelection() override
    {
        if (field() == formatList_) {
            const size_t row = window().choice(formatList_);
            if (row && formats_.get(row) == 0 && readFormat(formats_.STATEMENTID)) {
                // The chosen format is the one set up from now on: its lines are listed and
                // OK saves into it.
                MOD_CurrentFormat = GLS.StatementID;
                block_ = financial::blockOf(GLS);
                financial::setBlock(SYS, block_);
                describeAll();
            }
        }
        return WindowManager::takeNewSelection();
    }

private:
    void declare()
    {
        crv::Window& w = window();
        w.icon = "gl.ico";
        w.width = 404;
        w.height = 232;
        instruction_ = w.prompt("Specify which Financial Statement Line Items should be used for each of the categories "
                                "on the Financial Overview...");
        w.place(instruction_, 8, 8, 390, 10);
        const int sheet = w.sheet();
        w.place(sheet, 6, 28, 392, 160);
        w.ctl(sheet).label = "?SHEET1";
        const char* tabs[3] = {"Balance Sheet Line Items", "Income Statement Line Items", "Job Costing"};
        int tabFeq[3];
        for (int t = 0; t < 3; ++t) {
            w.inside(sheet);
            tabFeq[t] = w.tab(tabs[t]);
            w.inside(tabFeq[t]);
            w.place(w.prompt("Category"), 14, 46, 110, 10);
            w.place(w.prompt("Financial Statement Line Item"), 148, 46, 240, 10);
            int row = 0;
            for (size_t i = 0; i < financial::categories().size(); ++i) {
                const financial::Category& c = financial::categories()[i];
                if (c.tab != t)
                    continue;
                const int y = 60 + row++ * 15;
                const std::string n = std::to_string(c.word);
                const int caption = w.prompt(c.caption);
                w.place(caption, 14, y + 2, 116, 10);
                const int entry = w.entry({crv::ref(block_[size_t(c.word)]), c.name}, "@n5");
                w.place(entry, 14, y, 10, 12);
                w.ctl(entry).hide = true;
                lookups_[i] = w.button("...");
                w.place(lookups_[i], 132, y, 12, 12);
                w.ctl(lookups_[i]).label = "?LOOKUP" + n;
                w.ctl(lookups_[i]).serves = entry;
                const int desc = w.string({crv::ref(desc_[size_t(c.word)]), "DESCRIPTION" + n}, "@s50");
                w.place(desc, 148, y + 2, 240, 10);
                w.ctl(desc).label = "?DESCRIPTION" + n;
            }
        }
        incomeTab_ = tabFeq[1];
        jobTab_ = tabFeq[2];
        w.inside(0);
        formatPrompt_ = w.prompt("Financial Statement Format");
        w.place(formatPrompt_, 8, 196, 96, 10);
        formatList_ = w.dropList({crv::ref(formatChoice_), "?FORMATLIST"}, "");
        crv::Control& list = w.ctl(formatList_);
        list.hasFromItems = false;
        list.from = &formats_;
        list.setFormat("200L(2)|M@s50@");
        w.place(formatList_, 106, 194, 200, 12);
        ok_ = w.button("&OK");
        w.place(ok_, 350, 212, 48, 14);
        w.ctl(ok_).label = "?OK";
        w.ctl(ok_).isDefault = true;
        nav_.addExcluded(ok_);
    }

    // The caption of every assigned line; blank for a word whose line cannot be read.
    void describe(int word)
    {
        crv::Str<50>& d = desc_[size_t(word)];
        d = "";
        if (block_[size_t(word)] == 0)
            return;
        GLGROUP.clear();
        GLG.GroupID = block_[size_t(word)];
        if (GLGROUP.fetch(GLGROUP.KeyGroupID) == 0)
            d = GLG.Description;
    }
    void describeAll()
    {
        for (int i = 0; i < 25; ++i)
            describe(i);
        window().display();
    }

    void lookUp(int word)
    {
        window().update();
        if (!viewOnly()) {
            GLGROUP.clear();
            GLG.GroupID = block_[size_t(word)];
            if (GLGROUP.fetch(GLGROUP.KeyGroupID) != 0)
                GLGROUP.clear();
            GLOBALREQUEST = 4;
            SetupOverviewPickGroup();
            if (GLOBALRESPONSE == 1) {
                block_[size_t(word)] = GLG.GroupID;
                financial::setBlock(SYS, block_);
            }
        }
        describe(word);
        window().display();
    }

    // Writes the company's block and, with several formats, the format's. A record another
    // station changed since this window read it is never overwritten: the window takes that
    // station's settings with this window's own changes on top, and says so.
    bool save()
    {
        window().update();
        if (viewOnly())
            return true;
        financial::setBlock(SYS, block_);
        if (crv::data::logout(2, SYSTEMS, GLSTMT) != 0) {
            crv::message(failure() + " Saving Systems", "Financial Overview Setup", crv::Icon::Exclamation);
            return false;
        }
        const int written = haveSystems_ ? SYSTEMS.put() : SYSTEMS.add();
        if (written != 0) {
            const int code = crv::data::errorCode();
            const std::string why = failure();
            (void)crv::data::rollback();
            if (written == kChangedByAnotherStation || code == kChangedByAnotherStation)
                takeOtherStation();
            else
                crv::message(why + " Saving Systems", "Financial Overview Setup", crv::Icon::Exclamation);
            return false;
        }
        if (multiple_ && MOD_CurrentFormat == 0) {
            // No format of the company's own to keep them with: the company's settings hold them.
            if (!commitSettings())
                return false;
            crv::message("The company has no financial statement format of its own, so the assignments were saved "
                         "for the company only.",
                         "Financial Overview Setup", crv::Icon::Exclamation);
            return true;
        }
        if (multiple_) {
            if (!readFormat(MOD_CurrentFormat)) {
                const std::string why = failure();
                (void)crv::data::rollback();
                crv::message(why + " Saving GLStatement", "Financial Overview Setup", crv::Icon::Exclamation);
                return false;
            }
            financial::setBlock(GLS, block_);
            if (GLSTMT.put() != 0) {
                const std::string why = failure();
                (void)crv::data::rollback();
                crv::message(why + " Saving GLStatement", "Financial Overview Setup", crv::Icon::Exclamation);
                return false;
            }
        }
        return commitSettings();
    }

    // Ends the save; the company's settings mirrors then follow the record just written.
    bool commitSettings()
    {
        if (crv::data::commit() != 0) {
            crv::message(failure() + " Saving Systems", "Financial Overview Setup", crv::Icon::Exclamation);
            return false;
        }
        haveSystems_ = true;
        if (crvdata::loadCompanyGlobals() != 0)
            crv::message("The settings were saved, but could not be read back: " + crv::data::errorWithCode(),
                         "Financial Overview Setup", crv::Icon::Exclamation);
        return true;
    }

    void takeOtherStation()
    {
        SYSTEMS.clear();
        SYSTEMS.set();
        if (SYSTEMS.next() != 0) {
            crv::message(failure() + " Saving Systems", "Financial Overview Setup", crv::Icon::Exclamation);
            return;
        }
        Block now = financial::blockOf(SYS);
        for (size_t i = 0; i < now.size(); ++i)
            if (block_[i] != opened_[i])
                now[i] = block_[i];
        opened_ = financial::blockOf(SYS);
        block_ = now;
        financial::setBlock(SYS, block_);
        describeAll();
        crv::message("The company settings were changed by another station while this window was open, so "
                     "nothing was saved.||The window now shows the settings as that station saved them, with your "
                     "changes on top. Press OK to save them.",
                     "Financial Overview Setup", crv::Icon::Exclamation);
    }

    FieldNavigatorClass nav_;
    std::unique_ptr<OpenedFiles> files_;
    bool projections_ = false, multiple_ = false, haveFormat_ = false, haveSystems_ = false;
    Block block_{}, opened_{};
    std::array<crv::Str<50>, 25> desc_{};
    std::array<int, 19> lookups_{};
    crv::Queue<financial::FormatRow> formats_;
    crv::Str<50> formatChoice_;
    int instruction_ = 0, incomeTab_ = 0, jobTab_ = 0, formatPrompt_ = 0, formatList_ = 0, ok_ = 0;
};

} // namespace

void SetupOverview()
{
    SetupWindow w;
    w.run();
}

void SetupOverviewPickGroup()
{
    crv::WindowManager w("SetupOverviewPickGroup", "Select a Financial Statement Line Item");
    w.window().icon = "gl.ico";
    w.helpPage = "SetupOverviewPickGroup";
    static crv::FileManager lines([]() -> crv::data::File& { return GLGROUP; }, "GLGroup");
    crv::BrowseClass b(w, lines);
    b.list({{"Financial Statement Line Item", crv::ref(GLG.Description), "s40", 160}});
    b.sortOrders({{"", GLGROUP.KeySortID, crv::ref(GLG.SortID)}});
    b.bindFilter("MOD:CurrentFormat", crv::ref(MOD_CurrentFormat));
    b.bindFilter("SYS:IncomeStatementDepartments", crv::ref(SYS.IncomeStatementDepartments));
    b.setFilter("(GLG:StatementID=MOD:CurrentFormat AND (SYS:IncomeStatementDepartments=0 OR "
                "(GLG:DepartmentID='CON' OR GLG:DepartmentID='')))");
    b.selectButton = w.window().button("&Select");
    b.closeButton = w.window().button("Close");
    w.run();
}

} // namespace crvm2
