// The suspect GL transactions of the last trouble scan: the user tags lines, sets the tagged
// ones to cleared, views a line and prints the list; the statuses go to the ledger on closing.
#include <string>

#include "crvdata/GLTRANS.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/overview/balance/trouble/trouble_list.h"
#include "crvm2/overview/balance/trouble/trouble_queue.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/crvdata/send_to.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"

namespace crvm2 {

using namespace crvdata;
namespace ev = crv::event;

namespace {

// The list's own copy of the entries it shows.
struct DisplayRow {
    uint8_t DQOK = 0;
    int32_t DQOK_ICON = 1;
    uint8_t DQTROUBLETYPE = 0;
    uint32_t DQTRANSRECORDID = 0;
    crv::Date DQTRANSDATE;
    crv::Str<8> DQTRANSFPLABEL;
    crv::Str<3> DQTRANSJOURNALID;
    uint32_t DQTRANSJOURNALNO = 0;
    uint32_t DQTRANSLINENO = 0;
    crv::Decimal<15, 2> DQTRANSAMOUNT;
    crv::Str<12> DQTRANSACCOUNT;
    crv::Str<24> DQTRANSSUBSIDIARY;
    uint16_t DQTRANSFP = 0;
};

crv::QueueFields queueFields(DisplayRow& r)
{
    using crv::ref;
    return {{"DQOK", ref(r.DQOK)},
            {"DQOK_ICON", ref(r.DQOK_ICON)},
            {"DQTROUBLETYPE", ref(r.DQTROUBLETYPE)},
            {"DQTRANSRECORDID", ref(r.DQTRANSRECORDID)},
            {"DQTRANSDATE", ref(r.DQTRANSDATE)},
            {"DQTRANSFPLABEL", ref(r.DQTRANSFPLABEL)},
            {"DQTRANSJOURNALID", ref(r.DQTRANSJOURNALID)},
            {"DQTRANSJOURNALNO", ref(r.DQTRANSJOURNALNO)},
            {"DQTRANSLINENO", ref(r.DQTRANSLINENO)},
            {"DQTRANSAMOUNT", ref(r.DQTRANSAMOUNT)},
            {"DQTRANSACCOUNT", ref(r.DQTRANSACCOUNT)},
            {"DQTRANSSUBSIDIARY", ref(r.DQTRANSSUBSIDIARY)},
            {"DQTRANSFP", ref(r.DQTRANSFP)}};
}

constexpr const char* kFormat =
    "14L(2)I@n1b@"
    "25R(2)|M~Type~C(0)@n3@"
    "36R(2)|M~Rec #~C(0)@n13_@"
    "40R(2)|M~Date~C(0)@d1@"
    "30L(2)|M~FP~L(2)@s8@"
    "[19L(2)|M~ID~L(2)@s3@34R(2)|M~Number~C(0)@n7_@26R(2)|M~Line~C(0)@n5_@]|M~Journal~"
    "72R(2)|M~Amount~C(0)@n-21.2@"
    "50L(2)|M~GL Account~L(2)@s12@"
    "96L(2)|M~Subsidiary~L(2)@s24@";

class SuspectList : public crv::WindowManager {
public:
    SuspectList() : WindowManager("BrowseTroubleQueue", "Suspect GL Transactions")
    {
        helpPage = "html/OV_Accounting_Overview.htm#ov_suspect_gl_transactions_screen";
        crv::Window& w = window();
        w.width = 470;
        w.height = 318;
        w.icon = "mtools.ico";
        list_ = w.list(crv::Use{}, kFormat, &rows_);
        placeAt(w, list_, "?LIST", 4, 4, 462, 190);
        w.ctl(list_).iconList = {"~Checkoff.ico", "~Checkon.ico", "~OKBox.ico"}; // outstanding, tagged, cleared
        sendTo_ = placeButton(w, "", "?SENDTO", 4, 198, 16, 14);
        w.ctl(sendTo_).icon = "sendto.ico";
        w.ctl(sendTo_).tip = "Send List Contents To...";
        showCleared_ = w.check("Show Cleared Transactions", {crv::ref(showCleared), "?SHOWCLEARED"});
        placeAt(w, showCleared_, nullptr, 26, 200, 110, 10);
        print_ = placeButton(w, "Print List", "?PRINTLIST", 148, 198, 56, 14);
        w.ctl(print_).alert(crv::key::MouseRight);
        clear_ = placeButton(w, "Set Tagged Transactions to CLEARED", "?CLEARTAGGED", 208, 198, 130, 14);
        tag_ = placeButton(w, "Tag/Untag", "?TAG", 342, 198, 46, 14);
        view_ = placeButton(w, "&View Transaction", "?VIEWTRANSACTION", 392, 198, 74, 14);
        w.ctl(view_).disable = !findProcedure("OVVIEWTRANSACTION");

        placeAt(w, w.group("  Legend of Problem Types"), nullptr, 4, 226, 462, 66);
        placeAt(w, w.string("Type"), nullptr, 10, 238, 20, 9);
        placeAt(w, w.string("Description"), nullptr, 36, 238, 200, 9);
        for (int t = 1; t <= 4; ++t) {
            placeAt(w, w.string(std::to_string(t)), nullptr, 14, 238 + 10 * t, 16, 9);
            placeAt(w, w.string(troubleLegend(t)), nullptr, 36, 238 + 10 * t, 300, 9);
        }
        closeAll_ = placeButton(w, "Close &All", "?CLOSEALL", 310, 298, 50, 15);
        helpButton = placeButton(w, "&Help", "?HELP", 364, 298, 48, 15);
        close_ = placeButton(w, "&Close", "?CLOSE", 416, 298, 50, 15);
        w.ctl(close_).isCancel = true;
    }

    uint8_t showCleared = 0;

    int init() override
    {
        if (const int r = WindowManager::init())
            return r;
        fill();
        return 0;
    }

    int kill() override
    {
        saveTroubleStatuses();
        return WindowManager::kill();
    }

    int takeEvent() override
    {
        if (CLOSEALL == 1)
            close();
        crvdata::followList(window(), sendTo_, list_);
        return WindowManager::takeEvent();
    }

    int takeFieldEvent() override
    {
        if (event() == ev::AlertKey && keyCode() == crv::key::MouseRight && field() == print_) {
            offerPrintMenu(window(), print_);
            return crv::level::Benign;
        }
        return WindowManager::takeFieldEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == tag_ || (f == list_ && keyCode() == crv::key::MouseLeft2)) {
            tag();
        } else if (f == sendTo_) {
            send();
        } else if (f == clear_) {
            clearTagged();
        } else if (f == showCleared_) {
            fill();
        } else if (f == print_) {
            PrintTroubleQueue();
            if (GLO_PRINTPREVIEW == 0)
                GLO_PRINTPREVIEW = 1;
        } else if (f == view_) {
            viewTransaction();
        } else if (f == closeAll_) {
            crv::start(CloseAll, 25000);
        } else if (f == close_) {
            response = 1;
            close();
        }
        return WindowManager::takeAccepted();
    }

private:
    // The list already holds every line it shows; its format is the same after as before.
    void send()
    {
        crv::Window& w = window();
        const std::vector<crv::ListColumn> saved = w.ctl(list_).columns;
        crvdata::SendToRecord r;
        r.ListControl = list_;
        r.Header = w.title;
        crvdata::SendTo_Window(w, r);
        w.ctl(list_).columns = saved;
    }

    // Newest line first, cleared lines only when asked for.
    void fill()
    {
        TroubleQueueType& q = TroubleQueue();
        q.sort(crv::desc(q.TRANSRECORDID));
        rows_.free();
        for (size_t i = 1; i <= q.records(); ++i) {
            const TroubleEntry& e = q.entry(i);
            if (e.QOK >= TroubleCleared && !showCleared)
                continue;
            rows_.DQOK = e.QOK;
            rows_.DQOK_ICON = e.QOK + 1;
            rows_.DQTROUBLETYPE = e.TROUBLETYPE;
            rows_.DQTRANSRECORDID = e.TRANSRECORDID;
            rows_.DQTRANSDATE = e.TRANSDATE;
            rows_.DQTRANSFPLABEL = e.TRANSFPLABEL;
            rows_.DQTRANSJOURNALID = e.TRANSJOURNALID;
            rows_.DQTRANSJOURNALNO = e.TRANSJOURNALNO;
            rows_.DQTRANSLINENO = e.TRANSLINENO;
            rows_.DQTRANSAMOUNT = e.TRANSAMOUNT;
            rows_.DQTRANSACCOUNT = e.TRANSACCOUNT;
            rows_.DQTRANSSUBSIDIARY = e.TRANSSUBSIDIARY;
            rows_.DQTRANSFP = e.TRANSFP;
            rows_.add();
        }
        crv::Control& c = window().ctl(list_);
        if (c.selected > rows_.records())
            c.selected = rows_.records();
        if (c.selected == 0 && rows_.records() > 0)
            c.selected = 1;
        window().display();
    }

    // The queue entry of the display row in the buffer takes its status.
    void storeRow()
    {
        rows_.put();
        TroubleQueueType& q = TroubleQueue();
        q.TRANSRECORDID = rows_.DQTRANSRECORDID;
        if (q.get(crv::asc(q.TRANSRECORDID)) == 0) {
            q.QOK = rows_.DQOK;
            q.QOK_ICON = rows_.DQOK_ICON;
            q.put();
        }
    }

    size_t highlighted()
    {
        const size_t row = window().ctl(list_).selected;
        return row >= 1 && row <= rows_.records() ? row : 0;
    }

    void tag()
    {
        const size_t row = highlighted();
        if (!row) {
            crv::message("Please highlight a transaction for tagging.", "No Transaction Highlighted", crv::Icon::Information);
            return;
        }
        rows_.get(row);
        if (rows_.DQOK == TroubleOutstanding) {
            rows_.DQOK = TroubleMarked;
        } else if (rows_.DQOK == TroubleMarked) {
            rows_.DQOK = TroubleOutstanding;
        } else if (crv::message("This transaction has been cleared.  Do you wish to unmark the transaction as cleared?",
                                "Confirm Un-Marking", crv::Icon::Question, "&No|&Yes") == 2) {
            rows_.DQOK = TroubleOutstanding;
        } else {
            return;
        }
        rows_.DQOK_ICON = rows_.DQOK + 1;
        storeRow();
        window().display(list_);
    }

    void clearTagged()
    {
        bool any = false;
        for (size_t row = rows_.records(); row >= 1; --row) {
            rows_.get(row);
            if (rows_.DQOK != TroubleMarked)
                continue;
            any = true;
            rows_.DQOK = TroubleCleared;
            rows_.DQOK_ICON = TroubleCleared + 1;
            storeRow();
            if (!showCleared) {
                rows_.get(row);
                rows_.remove();
            }
        }
        crv::Control& c = window().ctl(list_);
        if (c.selected > rows_.records())
            c.selected = rows_.records();
        window().display(list_);
        if (!any)
            crv::message("No transactions have been tagged for clearing.", "No Tagged Transactions", crv::Icon::Exclamation);
    }

    void viewTransaction()
    {
        const Procedure view = findProcedure("OVVIEWTRANSACTION");
        const size_t row = highlighted();
        if (!view)
            return;
        if (!row) {
            crv::message("Please highlight a transaction to view.", "No Transaction Highlighted", crv::Icon::Information);
            return;
        }
        if (GLTRANS.open() != 0)
            return;
        GLTRANS.clear();
        GLT.RecordID = rows_.entry(row).DQTRANSRECORDID;
        if (GLTRANS.fetch(GLTRANS.KeyRecordID) == 0) {
            GLOBALREQUEST = 6;
            view();
        } else {
            crv::message("This transaction is no longer in the ledger.", "Transaction Not Found", crv::Icon::Information);
        }
        GLTRANS.close();
        window().display();
    }

    crv::Queue<DisplayRow> rows_;
    int list_ = 0, sendTo_ = 0, showCleared_ = 0, print_ = 0, clear_ = 0, tag_ = 0, view_ = 0, closeAll_ = 0, close_ = 0;
};

} // namespace

void BrowseTroubleQueue()
{
    SuspectList w;
    w.run();
}

} // namespace crvm2
