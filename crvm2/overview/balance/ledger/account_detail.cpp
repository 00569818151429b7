// The posted ledger lines of one account in one fiscal period, with the account's beginning
// and ending balances for the period and the net of the lines listed.
#include <tuple>

#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/balance/balance_values.h"
#include "crvm2/overview/balance/ledger/drill.h"
#include "crvm2/overview/balance/ledger/ledger.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvgl/ledger_reports.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using balance::place;
using crv::ref;
using crv::Use;
using Money = crv::Decimal<15, 2>;

class AccountDetail : public balance::DrillWindow {
public:
    AccountDetail() : DrillWindow("OVGLDetail", "General Ledger Detail", 470, 290), fit_(window()), list_(*this, *moduleFile("GLTRANS"))
    {
        declare();
    }

    int init() override
    {
        const int level = WindowManager::init();
        if (REPORTFILTER.clip() == "From Lensgrid") {
            FPTo = uint16_t(DECIMALVARIABLE.toDouble());
            DETAILACCOUNT = GLM.AccountNumber;
        }
        // The view request only keeps the pickers shut: the lines still open in the transaction view.
        pickersShut_ = request == Request::View;
        request = 0;
        return level;
    }

    void open() override
    {
        WindowManager::open();
        readFigures();
        list_.reset();
    }

    int takeEvent() override
    {
        if (takePrintMenu(window(), print_))
            return crv::level::Notify;
        return DrillWindow::takeEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == period_ || f == account_) {
            if (!accept(f == period_))
                return crv::level::Notify;
        } else if (f == periodLookup_ || f == accountLookup_) {
            if (!pickersShut_ && pick(f == periodLookup_))
                accept(f == periodLookup_);
        } else if (f == print_) {
            printDetail();
        }
        return DrillWindow::takeAccepted();
    }

private:
    void declare()
    {
        crv::Window& w = window();
        helpPage = "html/OV_Accounting_Overview.htm#ov_view_detail_by_account_button";
        at(w.prompt("Fiscal Period"), "", 6, 8, 80);
        period_ = at(w.entry(Use{ref(FPTo), "FPTo"}, "n6b"), "?FPTo", 96, 7, 30, 10);
        periodLookup_ = at(w.button("..."), "?PERIODLOOKUP", 128, 6, 12, 12);
        lookupButton(period_, periodLookup_);
        at(w.string(Use{ref(TBFISCALDESC), "TBFISCALDESC"}, "s20"), "?TBFISCALDESC", 146, 8, 100);
        at(w.prompt("General Ledger Account:"), "", 6, 22, 88);
        account_ = at(w.entry(Use{ref(DETAILACCOUNT), "DETAILACCOUNT"}, "s12"), "?DetailAccount", 96, 21, 56, 10);
        accountLookup_ = at(w.button("..."), "?ACCOUNTLOOKUP", 154, 20, 12, 12);
        lookupButton(account_, accountLookup_);
        remembered.push_back(account_);
        at(w.string(Use{ref(GLM.Description), "GLM:Description"}, "s40"), "?GLM:Description", 172, 22, 180);

        at(list_.list({{"FP", ref(GLT.FiscalPeriodLabel), "s5", 24},
                       {"Date", ref(GLT.TransDate), "d1", 42, 'R'},
                       {"Check", ref(GLT.CheckNo), "s8", 40},
                       {"ID", ref(GLT.JournalID), "s3", 18},
                       {"Subsidiary", ref(subsidiary_), "s30", 110},
                       {"Debits", ref(debits_), "n-19.2b", 70, 'R'},
                       {"Credits", ref(credits_), "n-19.2b", 70, 'R'},
                       {"Rec #", ref(GLT.RecordID), "n_13", 50, 'R'}}),
           "?List", 6, 36, 458, 168);
        list_.sortOrders({{"", GLTRANS.KeyAccountNumber, {}}});
        list_.range(ref(GLT.AccountNumber), ref(DETAILACCOUNT));
        list_.bindFilter("FPTo", ref(FPTo));
        list_.setFilter("(GLT:FiscalPeriod=FPTo AND GLT:Posted NOT= 0)");
        list_.row = [this] { entry(); };
        list_.refilled = [this] { totals(); };
        list_.updateForm([] {
            GLOBALREQUEST = Request::View;
            if (Procedure p = findProcedure("OVVIEWTRANSACTION"))
                p();
        });
        sort_.init(list_);
        addService(sort_);
        fit_.addListBox(list_.listFeq(), list_.rows());
        addService(fit_);
        // The totals and balances under the debit and credit columns.
        constexpr int kDebits = 6 + 24 + 42 + 40 + 18 + 110, kCredits = kDebits + 70;
        at(w.prompt("Totals"), "", kDebits - 36, 208, 30);
        at(w.string(Use{ref(totalDebits_), "TOTALDEBITS"}, "n-19.2"), "?TOTALDEBITS", kDebits, 208, 70);
        at(w.string(Use{ref(totalCredits_), "TOTALCREDITS"}, "n-19.2"), "?TOTALCREDITS", kCredits, 208, 70);
        sendTo(list_, "?SENDTO", 6, 206, [] {
            return "GL Detail for Account (" + std::string(DETAILACCOUNT.clip()) + ") " + std::string(GLM.Description.clip()) +
                   ", Fiscal Period (" + std::to_string(FPTo) + ") " + std::string(TBFISCALDESC.view());
        });
        int y = 222;
        for (auto [label, value, name] : {std::tuple{"Beginning Balance", &beginning_, "BEGINNINGBALANCE"},
                                          {"Balance of Listed Transactions", &listed_, "LISTEDBALANCE"},
                                          {"Ending Balance", &ending_, "ENDINGBALANCE"}}) {
            at(w.prompt(label), "", kCredits - 114, y, 110);
            at(w.string(Use{ref(*value), name}, "n-19.2"), std::string("?") + name, kCredits, y, 70);
            y += 11;
        }
        const int by = 266;
        list_.changeButton = at(w.button("&View Transaction"), "?VIEW", 6, by, 70, 14);
        print_ = at(w.button("&Print Detail by Account"), "?PRINT", 80, by, 92, 14);
        alertPrintMenu(w, print_);
        closeAll_ = at(w.button("Close &All"), "?CLOSEALL", 316, by, 50, 14);
        close_ = at(w.button("&Close"), "?CLOSE", 370, by, 46, 14);
        help_ = at(w.button("&Help"), "?HELP", 420, by, 44, 14);
        w.ctl(close_).isCancel = true;
        helpButton = help_;
    }

    void entry()
    {
        const char kind = GLT.SubsidiaryID.view().empty() ? ' ' : GLT.SubsidiaryID.view()[0];
        if (kind == 'J')
            subsidiary_ = "J " + std::string(GLT.JobID.clip()) + " " + std::string(GLT.CostCode.clip()) +
                          std::string(GLT.CostType.clip()) + std::string(GLT.GroupCode.view());
        else if (kind == 'E')
            subsidiary_ = "E " + std::string(GLT.EquipmentID.clip()) + " " + std::string(GLT.CostCategory.view());
        else
            subsidiary_ = "";
        const bool credit = GLT.CreditDebit == "C";
        debits_ = credit ? Money() : GLT.Amount;
        credits_ = credit ? GLT.Amount : Money();
    }

    // The period's description and the account's balances for it, as the ledger keeps them.
    void readFigures()
    {
        TBFISCALDESC = "";
        if (GLFISCAL.open() == 0) {
            GLF.FiscalPeriod = FPTo;
            if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0)
                TBFISCALDESC = GLF.Description.view();
            GLFISCAL.close();
        }
        beginning_ = Money();
        ending_ = Money();
        if (GLBAL.open() == 0) {
            GLBAL_.AccountNumber = DETAILACCOUNT;
            GLBAL_.FiscalPeriod = FPTo;
            if (GLBAL.fetch(GLBAL.KeyAccountFP) == 0) {
                ending_ = GLBAL_.RunningBalance;
                beginning_ = crv::Number(GLBAL_.RunningBalance) - crv::Number(GLBAL_.Balance);
            }
            GLBAL.close();
        }
        if (GLMASTER.open() == 0) {
            GLM.AccountNumber = DETAILACCOUNT;
            if (GLMASTER.fetch(GLMASTER.KeyAccount) != 0) {
                GLMASTER.clear();
                GLM.AccountNumber = DETAILACCOUNT;
            }
            GLMASTER.close();
        }
    }

    // Every listed line, not only those on screen.
    void totals()
    {
        Money debit, credit;
        if (GLTRANS.open() == 0) {
            const GLTRANS_Record saved = GLT;
            GLTRANS.clear();
            GLT.AccountNumber = DETAILACCOUNT;
            GLT.FiscalPeriod = FPTo;
            GLTRANS.set(GLTRANS.KeyAccountFP, GLTRANS.KeyAccountFP);
            while (GLTRANS.next() == 0 && crv::data::equalNoCase(GLT.AccountNumber.clip(), DETAILACCOUNT.clip()) &&
                   GLT.FiscalPeriod == crv::Number(FPTo)) {
                if (GLT.Posted == 0)
                    continue;
                if (GLT.CreditDebit == "C")
                    credit += GLT.Amount;
                else if (GLT.CreditDebit == "D")
                    debit += GLT.Amount;
            }
            GLT = saved;
            GLTRANS.close();
        }
        totalDebits_ = debit;
        totalCredits_ = credit;
        listed_ = crv::Number(debit) - crv::Number(credit);
        window().display();
    }

    // False when the value is refused: the focus stays in its entry.
    bool accept(bool period)
    {
        crv::Window& w = window();
        const int feq = period ? period_ : account_;
        const bool has = period ? FPTo != 0 : !DETAILACCOUNT.blank();
        if (has && !known(period)) {
            if (pickersShut_ || !pick(period)) {
                w.select(feq);
                return false;
            }
        }
        readFigures();
        list_.reset();
        w.display();
        return true;
    }

    bool known(bool period)
    {
        bool found = false;
        if (period && GLFISCAL.open() == 0) {
            GLF.FiscalPeriod = FPTo;
            found = GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0;
            GLFISCAL.close();
        } else if (!period && GLMASTER.open() == 0) {
            GLM.AccountNumber = DETAILACCOUNT;
            found = GLMASTER.fetch(GLMASTER.KeyAccount) == 0;
            GLMASTER.close();
        }
        return found;
    }

    // The picker on the entry's value; true when a record was picked into it.
    bool pick(bool period)
    {
        if (period)
            GLF.FiscalPeriod = FPTo;
        else
            GLM.AccountNumber = DETAILACCOUNT;
        GLOBALREQUEST = Request::Select;
        period ? crvgl::BROWSEGLFISCAL() : crvgl::BROWSEGLMASTER();
        if (GLOBALRESPONSE != Response::Completed)
            return false;
        if (period)
            FPTo = GLF.FiscalPeriod;
        else
            DETAILACCOUNT = GLM.AccountNumber;
        window().display();
        return true;
    }

    void printDetail()
    {
        const int answer = crv::message("Please indicate whether you wish to print |a GL Detail Listing for account " +
                                            std::string(DETAILACCOUNT.clip()) + "|" + "and fiscal period " +
                                            std::to_string(FPTo) + ", or choose from a |list of GL Trial Balance Report limits.",
                                        "Select a Printing Procedure", crv::Icon::Printer, "&Print Now|&View Limits|&Cancel");
        if (answer == 1) {
            balance::printThroughLimits(
                [] {
                    balance::primeOverviewLimits("General Ledger Detail", FPTo);
                    GLL.OptionFlag = 1;
                    GLL.AccountSelect = 1;
                    GLL.AccountFrom = DETAILACCOUNT;
                    GLL.AccountTo = DETAILACCOUNT;
                },
                crvgl::PRINTGLDETAIL);
        } else if (answer == 2) {
            crvgl::BROWSEGLDETAILLIMITS();
        }
        balance::restorePreview();
    }

    ColumnFitClass fit_;
    HeaderSortClass sort_{window()};
    balance::ComputedList list_;
    Money beginning_, listed_, ending_, totalDebits_, totalCredits_, debits_, credits_;
    crv::Str<30> subsidiary_;
    bool pickersShut_ = false;
    int period_ = 0, periodLookup_ = 0, account_ = 0, accountLookup_ = 0, print_ = 0;
};

} // namespace

void OVGLDetail()
{
    AccountDetail w;
    w.run();
}

} // namespace crvm2
