#include "platform/siblings/crvar/invoice_forms.h"

#include <cstdlib>

#include "crvdata/ARCUST.h"
#include "crvdata/ARDETAIL.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVC.h"
#include "crvdata/PREMP.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/framework/data/file_manager.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvar/listing.h"

namespace crvar {

using namespace crvdata;
using Money = crv::Decimal<15, 2>;

namespace {

class CommissionForm : public crv::FormManager {
public:
    CommissionForm(crv::FileManager& files) : FormManager("UpdateARInvC", "Commission", files) {}
    void primeFields() override
    {
        ARIC.InvoiceID = ARI.InvoiceID;
        ARIC.JobID = ARI.JobID;
    }
    int writeRecord() override
    {
        const std::string id(crv::trimView(ARIC.COMMISSIONID.view()));
        bool found = false;
        {
            crv::KeepBuffers kept(PRE);
            if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos && id.size() < 6 &&
                PREMP.open() == 0) {
                PREMP.clear();
                PRE.EmployeeID = uint16_t(std::atoi(id.c_str()));
                found = PREMP.fetch(PREMP.KeyEmployeeID) == 0;
                PREMP.close();
            }
        }
        if (!found) {
            crv::message("Employee " + (id.empty() ? std::string("(blank)") : id) +
                             " is not on file. Enter the id of the employee who earns the commission.",
                         "Commission", crv::Icon::Exclamation);
            return 1;
        }
        if (ARIC.COMMISSIONAMOUNT.isZero()) {
            crv::message("Enter the commission's amount.", "Commission", crv::Icon::Exclamation);
            return 1;
        }
        if (ARIC.InvoiceID == 0)
            ARIC.InvoiceID = ARI.InvoiceID;
        return FormManager::writeRecord();
    }
};

std::string money(const Money& m) { return crv::format(crv::Value(m), "n-15.2"); }

} // namespace

void UPDATEARINVC()
{
    static crv::FileManager files([]() -> crv::data::File& { return ARINVC; }, "Commissions");
    CommissionForm f(files);
    f.entry("Employee ID:", {crv::ref(ARIC.COMMISSIONID), "ARIC:COMMISSIONID"}, "@s20");
    f.entry("Commission Amount:", {crv::ref(ARIC.COMMISSIONAMOUNT), "ARIC:COMMISSIONAMOUNT"}, "@n-15.2");
    f.standardButtons();
    f.run();
}

void ARINVOICESERVER()
{
    crv::KeepBuffers kept(ARI, ARD, ARC);
    Opened files({&ARINV, &ARDETAIL, &ARCUST});
    ARINV.clear();
    ARI.InvoiceID = uint32_t(DECIMALVARIABLE.number().toDouble());
    if (ARI.InvoiceID == 0 || ARINV.fetch(ARINV.KeyInvoiceID) != 0) {
        crv::message("The invoice could not be found.", "Reprint Invoice", crv::Icon::Exclamation);
        return;
    }
    const uint32_t invoice = ARI.InvoiceID;
    ARCUST.clear();
    ARC.CustomerID = ARI.CustomerID;
    const bool customer = ARCUST.fetch(ARCUST.KeyCustomerID) == 0;
    Listing out("Invoice " + std::string(ARI.InvoiceNo.clip()),
                {{"Item", 1000}, {"Description", 3300}, {"Quantity", 1000, true}, {"Unit Price", 1000, true},
                 {"Amount", 1200, true}});
    out.heading("Bill To: " + (customer ? std::string(ARC.CustomerName.clip()) : std::string()) + " (" +
                std::to_string(ARI.CustomerID) + ")");
    if (customer)
        out.address({ARC.Address.view(), ARC.Address2.view()}, ARC.City.view(), ARC.State.view(), ARC.Zip.view());
    out.note("Invoice Date: " + crv::format(crv::Value(ARI.InvoiceDate), "@D02") +
             "    Due: " + crv::format(crv::Value(ARI.DueDate), "@D02") +
             (ARI.JobID.blank() ? "" : "    Job: " + std::string(ARI.JobID.clip())) +
             (ARI.Terms.blank() ? "" : "    Terms: " + std::string(ARI.Terms.clip())));
    out.note("");
    Money lines;
    ARDETAIL.clear();
    ARD.InvoiceID = invoice;
    ARDETAIL.set(ARDETAIL.KeyInvoiceID, ARDETAIL.KeyInvoiceID);
    while (ARDETAIL.next() == 0 && ARD.InvoiceID == invoice) {
        std::string description(ARD.Description.clip());
        if (description.empty())
            description = std::string(ARD.Text.clip()).substr(0, 60);
        out.line({std::string(ARD.ItemID.clip()), description,
                  ARD.Quantity.isZero() ? std::string() : crv::format(crv::Value(ARD.Quantity), "n-15.4"),
                  ARD.Quantity.isZero() ? std::string() : crv::format(crv::Value(ARD.UnitPrice), "n-15.4"),
                  money(ARD.Amount)});
        lines = lines + ARD.Amount;
    }
    const Money tax = ARI.Tax1 + ARI.Tax2 + ARI.Tax3 + ARI.Tax4 + ARI.Tax5;
    out.total({"", "Subtotal", "", "", money(lines)});
    if (!tax.isZero())
        out.line({"", "Sales Tax", "", "", money(tax)});
    out.bold({"", "Invoice Total", "", "", money(ARI.Amount)});
    if (!ARI.Retention.isZero())
        out.line({"", "Less Retention", "", "", money(ARI.Retention)});
    out.finish();
}

} // namespace crvar

#include "crvdata/NOTES.h"

namespace crvar {

void LIMITPRINTNOTES()
{
    // The master records' notes are filed under their file's name.
    std::string kind(JOBFIELD.clip());
    if (kind == "Customer")
        kind = "ARCust";
    else if (kind == "Vendor")
        kind = "APVendor";
    const std::string key(crv::trimView(REPORTFILTER.view()));
    crv::KeepBuffers kept(NOTE);
    Opened files({&NOTES});
    Listing out("Notes", {{"Date", 1100}, {"Heading", 1800}, {"Note", 4600}});
    NOTES.clear();
    NOTE.FileName = kind;
    NOTE.EntityID = key;
    NOTES.set(NOTES.KeyEntityID, NOTES.KeyEntityID);
    while (NOTES.next() == 0 && crv::upper(NOTE.FileName.clip()) == crv::upper(kind) &&
           crv::upper(NOTE.EntityID.clip()) == crv::upper(key)) {
        // A long note goes on over as many lines as it needs, cut at the column's width.
        std::string text(NOTE.Note.clip());
        for (char& c : text)
            if (c == '\r' || c == '\n' || c == '\t')
                c = ' ';
        constexpr size_t kWidth = 90;
        std::vector<std::string> parts;
        while (text.size() > kWidth) {
            size_t cut = text.rfind(' ', kWidth);
            if (cut == std::string::npos || cut == 0)
                cut = kWidth;
            parts.push_back(text.substr(0, cut));
            text.erase(0, cut + (text[cut] == ' ' ? 1 : 0));
        }
        parts.push_back(text);
        out.line({NOTE.Date ? crv::format(crv::Value(NOTE.Date), "@D02") : std::string(), std::string(NOTE.Heading.clip()),
                  parts[0]});
        for (size_t i = 1; i < parts.size(); ++i)
            out.line({"", "", parts[i]});
    }
    out.finish();
}

} // namespace crvar
