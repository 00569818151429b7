#include "crvm2/overview/activity/cash/cash_parts.h"

#include "crvdata/EQLOG.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/frame/procedure_registry.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/crvdata/send_to.h"
#include "platform/framework/window/levels.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/gl_trans_description.h"

namespace crvm2::cash {

using namespace crvdata;

crv::FileManager& glmasterFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return GLMASTER; }, "GLMaster");
    return m;
}
crv::FileManager& gltransFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return GLTRANS; }, "GLTrans");
    return m;
}
crv::FileManager& glbalFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return GLBAL; }, "GLBal");
    return m;
}

crv::FileManager& eqlogFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return EQLOG; }, "EQLog");
    return m;
}

uint16_t lastFiscalPeriod()
{
    GLFISCAL.clear();
    GLFISCAL.set(GLFISCAL.KeyFiscalPeriodUp);
    return GLFISCAL.previous() == 0 ? GLF.FiscalPeriod : 0;
}

crv::Decimal<15, 2> runningBalance(const crv::Str<12>& account, uint16_t period)
{
    GLBAL.clear();
    GLBAL_.AccountNumber = account;
    GLBAL_.FiscalPeriod = period;
    if (GLBAL.fetch(GLBAL.KeyAccountFP) != 0)
        GLBAL.clear(); // a leftover buffer would show another account's balance
    return GLBAL_.RunningBalance;
}

void LineRows::setQueueRecord()
{
    // A line with neither letter shows neither amount.
    DebitAmount = GLT.CreditDebit == "D" ? GLT.Amount : crv::Decimal<15, 2>();
    CreditAmount = GLT.CreditDebit == "C" ? GLT.Amount : crv::Decimal<15, 2>();
    crvmisc::GLTRANSDESCRIPTION();
}

void openTall(crv::Window& w, crv::WindowResizeClass& resizer)
{
    resizer.design(w);
    if (OPENMAX == 1 && MAXHEIGHT > 0) {
        w.height = MAXHEIGHT;
        resizer.resize(w);
    }
}

void ListServices::add(crv::BrowseClass& b)
{
    sorts_.push_back(std::make_unique<HeaderSortClass>(w_.window()));
    sorts_.back()->init(b);
    w_.addService(*sorts_.back());
    fit_.addListBox(b.listFeq(), b.rows());
}

void ListServices::add(crv::BrowseClass& b, crv::RowSource& shown)
{
    sorts_.push_back(std::make_unique<HeaderSortClass>(w_.window()));
    const std::vector<std::string> fields = b.viewFields();
    sorts_.back()->init(shown, b.listFeq(), &fields);
    sorts_.back()->onSort = [&b](const std::string& e) { b.sortByExpression(e); };
    w_.addService(*sorts_.back());
    fit_.addListBox(b.listFeq(), shown);
}

void drillDown(crv::WindowManager& w, crv::BrowseClass& b, int button, int number, const char* view,
               std::function<void()> before)
{
    drillDown(w, b, button, number, findProcedure(view), std::move(before));
}

void drillDown(crv::WindowManager& w, crv::BrowseClass& b, int button, int number, void (*open)(),
               std::function<void()> before)
{
    b.changeButton = button;
    if (!open) {
        w.window().ctl(button).disable = true;
        return;
    }
    w.procedure(number, [open, before = std::move(before)] {
        if (before)
            before();
        open();
    });
    b.updateForm(number);
}

} // namespace crvm2::cash
