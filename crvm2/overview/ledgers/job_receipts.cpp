#include <algorithm>

#include "crvdata/ARCUST.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/overview/ledgers/ar_invoice_files.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "platform/crvdata/send_to.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/queue/row_source.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct ReceiptRow {
    uint8_t voided = 0;
    int16_t icon = 0;
    uint32_t number = 0;
    crv::Date date;
    crv::Number amount;
    std::string check;
};

struct ReceiptRows : crv::RowSource {
    std::vector<ReceiptRow> rows;
    size_t rowCount() const override { return rows.size(); }
    // The list's fields: the icon column's value and icon, then number, date, amount, check.
    crv::Value cell(size_t row, size_t field) const override
    {
        const ReceiptRow& r = rows.at(row - 1);
        switch (field) {
        case 1: return crv::Value(std::string());
        case 2: return crv::Value(int(r.icon));
        case 3: return crv::Value(int64_t(r.number));
        case 4: return crv::Value(r.date);
        case 5: return crv::Value(r.amount);
        case 6: return crv::Value(r.check);
        default: return {};
        }
    }
    std::string fieldName(size_t) const override { return {}; }
};

const char* const kHeadings[] = {"Receipt #", "Date", "Amount", "Check Number"};

class JobReceipts : public crv::WindowManager {
public:
    JobReceipts() : WindowManager("OVBrowseARRcpt", "Receipts") {}

    ReceiptRows rows;
    int list = 0, closeAll = 0, closeButton = 0, sendTo = 0;
    crv::Str<35> jobName;
    uint32_t customerNumber = 0;
    crv::Str<30> customerName;

    void build()
    {
        JCHEADER.clear();
        JCH.JobID = JOBFIELD;
        if (JCHEADER.fetch(JCHEADER.KeyJobID) != 0)
            crv::message(crv::data::error() + " Getting JCHeader Record");
        jobName = JCH.JobName;
        customerNumber = JCH.CustomerID;
        ARC.CustomerID = JCH.CustomerID;
        if (ARCUST.fetch(ARCUST.KeyCustomerID) != 0)
            crv::message(crv::data::error() + " Getting ARCust Record");
        customerName = ARC.CustomerName;

        rows.rows.clear();
        ARINVREC.clear();
        ARIR.JobID = JCH.JobID;
        ARINVREC.set(ARINVREC.KeyJobID, ARINVREC.KeyJobID);
        while (ARINVREC.next() == 0 && ARIR.JobID == JCH.JobID) {
            auto same = std::find_if(rows.rows.begin(), rows.rows.end(),
                                     [](const ReceiptRow& r) { return r.number == ARIR.ReceiptNumber; });
            if (same != rows.rows.end()) {
                same->amount = same->amount + ARIR.AmountReceived;
                continue;
            }
            ARRCPT.clear();
            ARR.ReceiptNumber = ARIR.ReceiptNumber;
            const bool found = ARRCPT.fetch(ARRCPT.KeyReceiptNumber) == 0;
            ReceiptRow r;
            r.number = ARIR.ReceiptNumber;
            r.voided = found && ARR.VoidID != 0;
            r.icon = r.voided ? 2 : 0;
            r.date = found ? ARR.ReceiptDate : crv::Date();
            r.amount = ARIR.AmountReceived;
            r.check = found ? ARR.CheckNumber.str() : std::string();
            rows.rows.push_back(r);
        }
    }

    void send()
    {
        crvdata::SendToRecord r;
        r.ListControl = list;
        r.Header = "Receipts for Job (" + std::string(JOBFIELD.clip()) + ") " + std::string(jobName.clip()) + ", Customer (" +
                   std::to_string(customerNumber) + ") " + customerName.str();
        crvdata::SendTo_Window(window(), r);
    }

    void sortOn(int column, bool descending)
    {
        auto key = [column](const ReceiptRow& a, const ReceiptRow& b) {
            switch (column) {
            case 3: return a.date < b.date;
            case 4: return a.amount < b.amount;
            case 5: return a.check < b.check;
            default: return a.number < b.number;
            }
        };
        std::stable_sort(rows.rows.begin(), rows.rows.end(),
                         [&](const ReceiptRow& a, const ReceiptRow& b) { return descending ? key(b, a) : key(a, b); });
    }

    void headerClick(int column, bool twice)
    {
        crv::Control& c = window().ctl(list);
        if (twice) {
            for (int i = 0; i < 4; ++i)
                c.columns[size_t(i + 1)].header = kHeadings[i];
            sortOn(2, false);
        } else if (column >= 2 && column <= 5) {
            std::string& h = c.columns[size_t(column - 1)].header;
            const bool ascending = h.size() < 3 || h.substr(h.size() - 3) != "[+]";
            for (int i = 0; i < 4; ++i)
                c.columns[size_t(i + 1)].header = kHeadings[i];
            h = std::string(kHeadings[column - 2]) + (ascending ? "[+]" : "[-]");
            sortOn(column, !ascending);
        }
        window().display(list);
    }

    int takeEvent() override
    {
        const crv::Control& c = window().ctl(list);
        if (event() == crv::event::AlertKey && field() == list && c.mouseRow == 0 &&
            (keyCode() == crv::key::MouseLeft || keyCode() == crv::key::MouseLeft2)) {
            headerClick(c.mouseCol, keyCode() == crv::key::MouseLeft2);
            return crv::level::Notify;
        }
        if (event() == crv::event::Accepted && field() == closeAll) {
            startCloseAll();
            return crv::level::Notify;
        }
        if (crvdata::takeSendToMenu(window(), list, sendTo))
            return crv::level::Notify;
        if (event() == crv::event::Accepted && field() == sendTo) {
            send();
            return crv::level::Notify;
        }
        crvdata::followList(window(), sendTo, list);
        if (event() == crv::event::Accepted && field() == closeButton) {
            response = request == Request::Select ? Response::Cancelled : Response::Completed;
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeEvent();
    }
};

} // namespace

void OVBrowseARRcpt()
{
    JobReceipts w;
    w.addFile(ledgers::drill::ARCUSTFiles());
    w.addFile(ledgers::drill::ARINVRECFiles());
    w.addFile(ledgers::drill::ARRCPTFiles());
    w.addFile(ledgers::drill::JCHEADERFiles());
    crv::Window& win = w.window();
    win.prompt("Job");
    win.string({ref(JOBFIELD), "JOBFIELD"}, "@s10");
    win.string({ref(w.jobName), "?JOBNAME"}, "@s35");
    win.prompt("Customer");
    win.string({ref(w.customerNumber), "?CUSTOMERNUMBER"}, "@n6_");
    win.string({ref(w.customerName), "?CUSTOMERNAME"}, "@s30");
    w.list = win.list({}, "12L(2)|MI~~@s1@56R(2)|M~Receipt #~@n_13b@44R(2)|M~Date~@d1b@"
                          "64D(2)|M~Amount~@n-19.2@60L(2)|M~Check Number~@s15@",
                      &w.rows);
    win.ctl(w.list).label = "?LIST2";
    win.ctl(w.list).alert(crv::key::MouseLeft);
    win.ctl(w.list).alert(crv::key::MouseLeft2);
    win.image("void.ico");
    win.prompt("Receipt has been Voided");
    w.sendTo = win.button("");
    win.ctl(w.sendTo).label = "?SENDTO";
    win.ctl(w.sendTo).icon = "sendto.ico";
    win.ctl(w.sendTo).tip = "Send List Contents To...";
    crvdata::alertSendToMenu(win, w.list);
    w.closeAll = win.button("Close &All");
    win.ctl(w.closeAll).label = "?CLOSEALL";
    w.closeButton = win.button("&Close");
    win.ctl(w.closeButton).isCancel = true;
    w.helpButton = win.button("Help");
    w.helpTopic = "BrowseARRcpt";
    w.helpPage = "html/OV_Active_Job_Cost.htm#ov_view_receipt";
    if (OvHideCloseAll == 1)
        win.ctl(w.closeAll).hide = true;
    if (OPENMAX == 1 && MAXHEIGHT > 0)
        win.height = MAXHEIGHT;
    ColumnFitClass fit(win);
    fit.addListBox(w.list, w.rows);
    w.addService(fit);
    struct Build : crv::WindowService {
        JobReceipts& w;
        explicit Build(JobReceipts& w) : w(w) {}
        void opened(crv::WindowManager&) override
        {
            w.response = w.request == Request::Select ? Response::Cancelled : Response::Completed;
            w.build();
            if (!w.rows.rows.empty())
                w.window().select(w.list, 1);
            w.window().display();
        }
    } build(w);
    w.addService(build);
    w.run();
}

} // namespace crvm2
