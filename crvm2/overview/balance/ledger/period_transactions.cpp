// Every ledger line of one fiscal period in memory, with debit and credit columns and a running
// balance: sorted by any column, searched by record number, checked for postings that do not
// balance; in the sales mode only the lines on sales accounts of the current period.
#include <algorithm>

#include "crvdata/GLFISCAL.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/overview/balance/balance_values.h"
#include "crvm2/overview/balance/ledger/drill.h"
#include "crvm2/overview/balance/ledger/ledger.h"
#include "crvm2/overview/balance/ledger/period_lines.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvgl/ledger_reports.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using balance::place;
using crv::ref;
using crv::Use;

const char* const kHeaders[] = {"Rec #", "FP", "Date", "ID", "#", "GL Account", "Subsidiary", "Debit", "Credit", "Balance"};

class PeriodTransactions : public balance::DrillWindow {
public:
    PeriodTransactions() : DrillWindow("OVGLTrans", "Transaction List", 560, 300), fit_(window()) { declare(); }

    void open() override
    {
        crv::Window& w = window();
        salesOnly_ = JOBFIELD.clip() == "SalesOnly";
        if (salesOnly_) {
            FPTo = uint16_t(CURRENTFISCALPERIOD);
            for (int f : {periodPrompt_, period_, periodLookup_, periodDesc_, outOfBalance_})
                w.ctl(f).hide = true;
            w.title = "Month to Date Transactions to Sales Accounts";
        }
        if (OPENMAX == 1 && MAXHEIGHT > 0)
            w.height = MAXHEIGHT;
        WindowManager::open();
        readDescription();
        build();
    }

    int kill() override
    {
        JOBFIELD = "";
        return WindowManager::kill();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        w.ctl(sendTo_).disable = rows_.rowCount() == 0;
        if (takePrintMenu(w, print_))
            return crv::level::Notify;
        if (field() == list_ && event() == crv::event::AlertKey &&
            (keyCode() == crv::key::MouseLeft || keyCode() == crv::key::CtrlMouseLeft)) {
            const crv::Control& c = w.ctl(list_);
            if (c.mouseRow == 0 && c.mouseZone != 1 && c.mouseCol >= 1 && c.mouseCol <= 10) {
                headerClick(c.mouseCol - 1, keyCode() == crv::key::CtrlMouseLeft);
                return crv::level::Notify;
            }
            if (c.mouseRow > 0)
                w.select(list_, size_t(c.mouseRow));
        }
        if (field() == list_ && event() == crv::event::Accepted && keyCode() == crv::key::MouseLeft2) {
            viewHighlighted();
            return crv::level::Notify;
        }
        return DrillWindow::takeEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == period_) {
            acceptPeriod();
        } else if (f == periodLookup_) {
            if (pickPeriod())
                acceptPeriod();
        } else if (f == view_) {
            viewHighlighted();
        } else if (f == search_ || (f == lookup_ && !acceptingAll())) {
            search();
        } else if (f == sendTo_) {
            balance::sendListTo(window(), list_, "Transaction List for Fiscal Period (" + std::to_string(FPTo) + ") " +
                                               std::string(TBFISCALDESC.view()));
        } else if (f == print_) {
            printListing();
        } else if (f == outOfBalance_) {
            reportOutOfBalance();
        }
        return DrillWindow::takeAccepted();
    }

private:
    void declare()
    {
        crv::Window& w = window();
        helpPage = "html/OV_Accounting_Overview.htm#ov_view_transactions_button";
        periodPrompt_ = at(w.prompt("Fiscal Period"), "", 6, 8, 50);
        period_ = at(w.entry(Use{ref(FPTo), "FPTo"}, "n_6b"), "?FPTo", 58, 7, 30, 10);
        periodLookup_ = at(w.button("..."), "?PERIODLOOKUP", 90, 6, 12, 12);
        lookupButton(period_, periodLookup_);
        periodDesc_ = at(w.string(Use{ref(TBFISCALDESC), "TBFISCALDESC"}, "s20"), "?TBFISCALDESC", 106, 8, 90);
        view_ = at(w.button("&View Highlighted Transaction"), "?VIEW", 210, 5, 110, 14);
        at(w.prompt("Search for Rec#:"), "", 340, 8, 60);
        lookup_ = at(w.entry(Use{ref(lookupId_), "LOC:Lookup"}, "n_10b"), "?LOC:Lookup", 402, 7, 50, 10);
        search_ = at(w.button("Search"), "?SEARCH", 456, 5, 40, 14);
        // Amounts hold the ledger's own 15 digits.
        list_ = at(w.list(Use{}, format(), &rows_), "?List", 6, 24, 548, 248);
        w.ctl(list_).alert(crv::key::MouseLeft);
        w.ctl(list_).alert(crv::key::CtrlMouseLeft);
        fit_.addListBox(list_, rows_);
        addService(fit_);
        const int by = 278;
        sendTo_ = SendToButtons::button(w, "?SENDTO", 6, by);
        print_ = at(w.button("&Print GL Transaction Report"), "?PRINT", 26, by, 104, 14);
        alertPrintMenu(w, print_);
        outOfBalance_ = at(w.button("&Out of Balance Transactions"), "?OUTOFBALANCE", 134, by, 104, 14);
        closeAll_ = at(w.button("Close &All"), "?CLOSEALL", 412, by, 46, 14);
        help_ = at(w.button("&Help"), "?HELP", 462, by, 44, 14);
        close_ = at(w.button("&Close"), "?CLOSE", 510, by, 44, 14);
        w.ctl(close_).isCancel = true;
        helpButton = help_;
    }

    std::string format() const
    {
        static const int widths[] = {28, 26, 37, 19, 23, 47, 88, 60, 60, 64};
        static const char* const pictures[] = {"n_10b", "s5", "d1", "s3", "n13_", "s12", "s30", "n-19.2b", "n-19.2b", "n-19.2"};
        static const bool right[] = {true, false, true, false, true, false, false, true, true, true};
        std::string f;
        for (int i = 0; i < 10; ++i)
            f += std::to_string(widths[i]) + (right[i] ? "R" : "L") + "(2)|M~" + headers_[size_t(i)] + "~@" + pictures[i] +
                 "@";
        return f;
    }

    void showHeaders()
    {
        crv::Control& c = window().ctl(list_);
        for (size_t i = 0; i < c.columns.size() && i < 10; ++i)
            c.columns[i].header = headers_[i];
    }

    void build()
    {
        crv::Window& w = window();
        w.cursor = "wait";
        lines_ = balance::readPeriodLines(FPTo, salesOnly_);
        balance::sortPeriodLines(lines_, sortColumn_, descending_);
        balance::runningBalances(lines_);
        fill();
        w.cursor = "";
    }

    void fill()
    {
        rows_.clear();
        for (const balance::PeriodLine& l : lines_)
            rows_.add({crv::Value(l.recordId), crv::Value(l.fpLabel), crv::Value(l.date), crv::Value(l.journalId),
                       crv::Value(l.journalNo), crv::Value(l.account), crv::Value(l.subsidiary), crv::Value(l.debit),
                       crv::Value(l.credit), crv::Value(l.balance)});
        crv::Window& w = window();
        w.ctl(list_).selected = rows_.rowCount() ? 1 : 0;
        w.display();
    }

    void headerClick(int column, bool ctrl)
    {
        if (ctrl) {
            sortColumn_ = 0;
            descending_ = false;
            marked_ = false;
            for (int i = 0; i < 10; ++i)
                headers_[size_t(i)] = kHeaders[i];
        } else {
            const bool wasAscending = marked_ && sortColumn_ == column && !descending_;
            sortColumn_ = column;
            descending_ = wasAscending;
            marked_ = true;
            for (int i = 0; i < 10; ++i)
                headers_[size_t(i)] = kHeaders[i];
            headers_[size_t(column)] = std::string(kHeaders[column]) + (descending_ ? "[-]" : "[+]");
        }
        showHeaders();
        // A header sort reorders the rows only; the balances keep the order of the last build.
        balance::sortPeriodLines(lines_, marked_ || ctrl ? sortColumn_ : -1, descending_);
        fill();
    }

    // The description of FPTo; false when GLFISCAL has no such period.
    bool readDescription()
    {
        TBFISCALDESC = "";
        bool found = false;
        if (GLFISCAL.open() == 0) {
            GLF.FiscalPeriod = FPTo;
            found = GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0;
            if (found)
                TBFISCALDESC = GLF.Description.view();
            GLFISCAL.close();
        }
        return found;
    }

    void acceptPeriod()
    {
        const bool found = readDescription();
        if (!marked_)
            sortColumn_ = -1;
        build();
        if (FPTo != 0 && !found) {
            if (pickPeriod())
                acceptPeriod();
            else
                window().select(period_);
        }
    }

    bool pickPeriod()
    {
        GLF.FiscalPeriod = FPTo;
        GLOBALREQUEST = Request::Select;
        crvgl::BROWSEGLFISCAL();
        if (GLOBALRESPONSE != Response::Completed)
            return false;
        FPTo = GLF.FiscalPeriod;
        window().display();
        return true;
    }

    void viewHighlighted()
    {
        const size_t row = window().ctl(list_).selected;
        if (row == 0 || row > lines_.size())
            return;
        if (GLTRANS.open() != 0)
            return;
        GLTRANS.clear();
        GLT.RecordID = lines_[row - 1].recordId;
        const bool found = GLTRANS.fetch(GLTRANS.KeyRecordID) == 0;
        GLTRANS.close();
        if (!found)
            return;
        GLOBALREQUEST = Request::View;
        if (Procedure p = findProcedure("OVVIEWTRANSACTION"))
            p();
        window().display();
    }

    void search()
    {
        crv::Window& w = window();
        w.update(lookup_);
        if (lookupId_ == 0)
            return;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].recordId == lookupId_) {
                w.select(list_, i + 1);
                return;
            }
        crv::message("Record number " + std::string(crv::clip(crv::left(crv::format(crv::Value(lookupId_), "n_10")))) +
                         " does not exist in this fiscal period.",
                     "Record Not Found", crv::Icon::Information);
    }

    void reportOutOfBalance()
    {
        window().cursor = "wait";
        const balance::OutOfBalance r = balance::findOutOfBalancePostings(lines_);
        window().cursor = "";
        const std::string head = "||Fiscal Period\tJournal\t\tRunning Balance";
        if (r.count == 0)
            crv::message("No Out of Balance Postings were found.", "Not Found");
        else if (r.count == 1)
            crv::message("The following posting is out of balance:" + head + r.text, "Out of Balance Posting Found!",
                         crv::Icon::Exclamation);
        else if (r.count <= 20)
            crv::message("The following " + std::to_string(r.count) + " postings are out of balance:" + head + r.text,
                         "Out of Balance Postings Found!", crv::Icon::Exclamation);
        else
            crv::message("More than 20 postings were found which are out of balance.", "Out of Balance Postings Found!",
                         crv::Icon::Exclamation);
    }

    void printListing()
    {
        const int answer = crv::message("Please indicate whether you wish to print |a GL Transaction Report for fiscal period |" +
                                            std::to_string(FPTo) + ", or choose from a list of GL Transaction |" +
                                            "Report limits.",
                                        "Select a Printing Procedure", crv::Icon::Printer, "&Print Now|&View Limits|&Cancel");
        if (answer == 1) {
            balance::printThroughLimits(
                [] {
                    balance::primeOverviewLimits("Transaction File Listing", FPTo);
                    GLL.SubsidiarySelect = 'A';
                },
                crvgl::PRINTGLTRANS);
        } else if (answer == 2) {
            crvgl::BROWSEGLTRANSLIMITS();
        }
        balance::restorePreview();
    }

    ColumnFitClass fit_;
    crv::TableRows rows_;
    std::vector<balance::PeriodLine> lines_;
    std::vector<std::string> headers_{std::begin(kHeaders), std::end(kHeaders)};
    int sortColumn_ = -1; // -1: journal id and number
    bool descending_ = false, marked_ = false, salesOnly_ = false;
    uint32_t lookupId_ = 0;
    int periodPrompt_ = 0, period_ = 0, periodLookup_ = 0, periodDesc_ = 0, view_ = 0, lookup_ = 0, search_ = 0,
        list_ = 0, sendTo_ = 0, print_ = 0, outOfBalance_ = 0;
};

} // namespace

void OVGLTrans()
{
    PeriodTransactions w;
    w.run();
}

} // namespace crvm2
