#include "crvm2/overview/balance/window/trial_balance.h"

#include <cstdlib>
#include <string>

#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/balance/balance_values.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/crvdata/send_to.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvgl/browse_glfiscal.h"
#include "platform/siblings/crvgl/crvgl.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

constexpr int32_t kRed = 0x0000FF, kBlack = 0;
constexpr const char* kAmount = "n-21.2";

crv::FileManager& glbalFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return GLBAL; }, "GLBal");
    return m;
}

crv::FileManager& glmasterFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return GLMASTER; }, "GLMaster");
    return m;
}

// The period's debits and credits of one account, from its ledger lines.
void periodSides(const crv::Str<12>& account, uint16_t period, Money& debits, Money& credits)
{
    debits = 0;
    credits = 0;
    if (GLTRANS.open() != 0)
        return;
    GLTRANS.clear();
    GLT.AccountNumber = account;
    GLT.FiscalPeriod = int(period);
    if (GLTRANS.set(GLTRANS.KeyAccountFP, GLTRANS.KeyAccountFP) == 0)
        while (GLTRANS.next() == 0) {
            if (crv::upper(GLT.AccountNumber) != crv::upper(account) || crv::Number(GLT.FiscalPeriod).toInt() != period)
                break;
            if (crv::clip(GLT.CreditDebit) == "C")
                add(credits, GLT.Amount);
            else
                add(debits, GLT.Amount);
        }
    GLTRANS.close();
}

} // namespace

std::string periodDescription(uint16_t period)
{
    std::string d;
    if (GLFISCAL.open() != 0)
        return d;
    GLFISCAL.clear();
    GLF.FiscalPeriod = period;
    if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0)
        d = crv::clip(GLF.Description);
    GLFISCAL.close();
    return d;
}

struct TrialBalanceTab::List : crv::BrowseClass {
    List(crv::WindowManager& w, TrialBalanceTab& tab) : BrowseClass(w, glbalFiles()), tab(tab) {}
    TrialBalanceTab& tab;
    Money BeginningBalance, Debits, Credits;
    void setQueueRecord() override
    {
        BeginningBalance = minus(GLBAL_.RunningBalance, GLBAL_.Balance);
        periodSides(GLBAL_.AccountNumber, GLBAL_.FiscalPeriod, Debits, Credits);
    }
    void resetFromView() override { tab.totals(); }
};

TrialBalanceTab::TrialBalanceTab(crv::WindowManager& window, Host host) : w_(window), host_(std::move(host)) {}
TrialBalanceTab::~TrialBalanceTab() = default;

void TrialBalanceTab::declare()
{
    crv::Window& w = w_.window();
    placeAt(w, w.prompt("Fiscal Period"), nullptr, 10, 24, 46, 10);
    fpTo_ = w.entry({ref(FPTo), "FPTo"}, "@n6b");
    placeAt(w, fpTo_, "?FPTO:2", 58, 22, 30, 12);
    lookup_ = placeButton(w, "...", "?CALLLOOKUP", 90, 22, 12, 12);
    w_.lookupButton(fpTo_, lookup_);
    desc_ = w.string({ref(TBFISCALDESC), "TBFISCALDESC"}, "@s20");
    placeAt(w, desc_, "?TBFISCALDESC", 106, 24, 90, 10);
    trans_ = placeButton(w, "View &Transactions", "?TRANSBUTTON", 252, 21, 100, 14);
    detail_ = placeButton(w, "View &Detail by Account", "?DETAILBUTTON", 356, 21, 102, 14);
    w.ctl(trans_).disable = !findProcedure("OVGLTRANS");
    w.ctl(detail_).disable = !findProcedure("OVGLDETAIL");

    list_ = std::make_unique<List>(w_, *this);
    List& b = *list_;
    const int list = b.list({{"Account", ref(GLBAL_.AccountNumber), "s12", 46},
                             {"Description", ref(GLM.Description), "S30", 126},
                             {"Prior Balance", ref(b.BeginningBalance), kAmount, 64, 'R'},
                             {"Debits", ref(b.Debits), kAmount, 64, 'R'},
                             {"Credits", ref(b.Credits), kAmount, 64, 'R'},
                             {"Ending Balance", ref(GLBAL_.RunningBalance), kAmount, 66, 'R'}});
    placeAt(w, list, "?LIST", 10, 40, 452, 190);
    b.join(GLMASTER, GLMASTER.KeyAccount, {"GLBAL:AccountNumber"});
    b.sortOrders({{"", GLBAL.KeyAccountFP, ref(GLBAL_.AccountNumber)}});
    b.bindFilter("FPTo", ref(FPTo));
    b.setFilter("(GLBAL:FiscalPeriod=FPTo)");
    w_.addFile(glmasterFiles()); // the list's joined file

    sendTo_ = placeButton(w, "", "?SENDTO", 10, 234, 16, 14);
    w.ctl(sendTo_).icon = "sendto.ico";
    w.ctl(sendTo_).tip = "Send List Contents To...";
    crvdata::alertSendToMenu(w, list);
    placeAt(w, w.prompt("Totals"), nullptr, 140, 236, 40, 10);
    int x = 10 + 46 + 126;
    auto total = [&](Money& v, const char* name, int width) {
        const int f = w.string({ref(v), name}, std::string("@") + kAmount);
        placeAt(w, f, (std::string("?") + name).c_str(), x, 236, width, 10);
        x += width;
        return f;
    };
    totalBegin_ = total(TOTALBEGINNINGBALANCE, "TOTALBEGINNINGBALANCE", 64);
    totalDebit_ = total(DEBITTOTAL, "DEBITTOTAL", 64);
    totalCredit_ = total(CREDITTOTAL, "CREDITTOTAL", 64);
    x = 10 + 452 - 2 - 66; // the last column runs to the list's edge
    totalEnd_ = total(TOTALENDINGBALANCE, "TOTALENDINGBALANCE", 66);
}

void TrialBalanceTab::opened() { list_->reset(); }

bool TrialBalanceTab::everyEvent()
{
    crvdata::followList(w_.window(), sendTo_, list_->listFeq());
    return crvdata::takeSendToMenu(w_.window(), list_->listFeq(), sendTo_);
}

void TrialBalanceTab::send()
{
    if (list_->rows().rowCount() == 0)
        return;
    // Every account of the period, not only the page on screen; the list keeps holding them all.
    list_->loadAll();
    crv::Window& w = w_.window();
    const int list = list_->listFeq();
    const std::vector<crv::ListColumn> saved = w.ctl(list).columns;
    crvdata::SendToRecord r;
    r.ListControl = list;
    r.Header = "Trial Balance for Fiscal Period (" + std::to_string(FPTo) + ") " + std::string(TBFISCALDESC.view());
    crvdata::SendTo_Window(w, r);
    w.ctl(list).columns = saved;
}

void TrialBalanceTab::newSelection(int feq) { (void)feq; }

void TrialBalanceTab::periodChanged()
{
    TBFISCALDESC = periodDescription(FPTo);
    list_->reset();
    w_.window().display();
}

// Every row of the period, read apart from the list so that the totals do not wait for the
// list to page through them.
void TrialBalanceTab::totals()
{
    const GLBAL_Record keep = GLBAL_;
    Money ending, debits, credits;
    GLBAL.clear();
    GLBAL_.FiscalPeriod = FPTo;
    if (GLBAL.set(GLBAL.KeyFiscalPeriod, GLBAL.KeyFiscalPeriod) == 0)
        while (GLBAL.next() == 0 && GLBAL_.FiscalPeriod == FPTo) {
            add(ending, GLBAL_.RunningBalance);
            if (GLBAL_.Balance > 0)
                add(debits, GLBAL_.Balance);
            else
                add(credits, GLBAL_.Balance);
        }
    GLBAL_ = keep;
    TOTALENDINGBALANCE = ending;
    DEBITTOTAL = debits;
    CREDITTOTAL = credits;
    TOTALBEGINNINGBALANCE = minus(minus(ending, credits), debits);
    crv::Window& w = w_.window();
    const bool sidesDiffer = crv::Number(debits) != -crv::Number(credits);
    w.ctl(totalDebit_).font.colour = w.ctl(totalCredit_).font.colour = sidesDiffer ? kRed : kBlack;
    w.ctl(totalBegin_).font.colour = TOTALBEGINNINGBALANCE == 0 ? kBlack : kRed;
    w.ctl(totalEnd_).font.colour = TOTALENDINGBALANCE == 0 ? kBlack : kRed;
    w.display();
}

bool TrialBalanceTab::accepted(int feq)
{
    crv::Window& w = w_.window();
    if (feq == fpTo_) {
        if (host_.validatePeriod(fpTo_))
            periodChanged();
    } else if (feq == lookup_) {
        host_.lookUpPeriod();
        w.post(crv::event::Accepted, fpTo_);
    } else if (feq == trans_) {
        if (const Procedure p = findProcedure("OVGLTRANS")) {
            w.update();
            p();
            list_->reset();
        }
    } else if (feq == sendTo_) {
        send();
    } else if (feq == detail_) {
        const Procedure p = findProcedure("OVGLDETAIL");
        if (p && list_->fetchSelected()) {
            DETAILACCOUNT = GLBAL_.AccountNumber;
            w.update();
            p();
            list_->reset();
        }
    } else {
        return false;
    }
    return true;
}

void TrialBalanceTab::print()
{
    const uint32_t remembered = GLL.LimitID;
    const int choice = crv::message("Please indicate whether you wish to print a Trial Balance for fiscal period " +
                                        crv::clip(FPDESC) +
                                        ", or choose from a list of GL Trial Balance Report limits.",
                                    "Select a Printing Procedure", crv::Icon::Question, "&Print Now|&View Limits");
    if (GLLIMITS.open() != 0) {
        crv::message(crv::data::errorWithCode() + " Opening GLLimits", "", crv::Icon::None);
        return;
    }
    if (choice == 1) {
        GLLIMITS.clear();
        GLL.LimitID = crvgl::nextLimitID();
        GLL.Description = "Trial Balance";
        GLL.Title = "Accounting Overview";
        GLL.FiscalPeriodTo = FPTo;
        GLL.FiscalPeriodSelect = 0;
        GLL.OptionFlag = 1;
        if (GLLIMITS.add() != 0)
            crv::message(crv::data::errorWithCode() + " Inserting GLLimits", "", crv::Icon::None);
        REPORTFILTER = std::to_string(GLL.LimitID);
        crvgl::PRINTGLTRIALBALANCE();
        GLLIMITS.clear();
        GLL.LimitID = uint32_t(std::strtoul(crv::clip(REPORTFILTER).c_str(), nullptr, 10));
        if (GLLIMITS.fetch(GLLIMITS.KeyLimitID) != 0 || GLLIMITS.remove() != 0)
            crv::message(crv::data::errorWithCode() + " Deleting GLLimits", "", crv::Icon::None);
    } else {
        crvgl::BROWSEGLTRIALBALANCELIMITS();
    }
    GLLIMITS.clear();
    GLL.LimitID = remembered;
    if (GLLIMITS.fetch(GLLIMITS.KeyLimitID) != 0) {
        GLLIMITS.clear();
        GLL.LimitID = remembered;
    }
    GLLIMITS.close();
    if (GLO_PRINTPREVIEW == 0)
        GLO_PRINTPREVIEW = 1;
}

} // namespace crvm2
