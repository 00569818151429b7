#include "crvm2/overview/ledgers/ar_print.h"

#include "crvdata/ARLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvar/crvar.h"

namespace crvm2::ledgers {

using namespace crvdata;

namespace {

constexpr const char* kStatement = "Overview Statement";

void fileError(const std::string& operation) { crv::message(crv::data::error() + " " + operation, "", crv::Icon::None); }

void previewBackOn()
{
    if (GLO_PRINTPREVIEW == 0)
        GLO_PRINTPREVIEW = 1;
}

// The limits buffer back to the record it held (nothing when there was none).
void refetch(uint32_t kept)
{
    ARLIMITS.clear();
    ARL.LimitID = kept;
    if (kept && ARLIMITS.fetch(ARLIMITS.KeyLimitID) != 0)
        ARLIMITS.clear();
}

bool openLimits(bool withList)
{
    if (ARLIMITS.open() != 0) {
        fileError("Opening ARLimits");
        return false;
    }
    if (withList && LIMLIST.open() != 0) {
        fileError("Opening LimList");
        ARLIMITS.close();
        return false;
    }
    return true;
}

// The limits file numbers its records by hand: the next id after the highest. Another station
// may take the same number first, so the insert tries the next ones.
int insertNumbered()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        ARLIMITS_Record record = ARL;
        ARLIMITS.clear();
        ARLIMITS.set(ARLIMITS.KeyLimitID);
        const uint32_t last = ARLIMITS.previous() == 0 ? ARL.LimitID : 0;
        ARL = record;
        ARL.LimitID = last + 1;
        const int rc = ARLIMITS.add();
        if (rc != 40)
            return rc;
    }
    return 40;
}

} // namespace

void printAging(const std::string& question, const std::function<void()>& fill, const std::function<void()>& print)
{
    if (!openLimits(false))
        return;
    const uint32_t kept = ARL.LimitID;
    const int choice = crv::message(question, "Select a Printing Procedure", crv::Icon::Printer,
                                    "&Print Now|&View Limits|&Cancel");
    if (choice == 1) {
        ARLIMITS.clear();
        {
            ARL.Report = "Posted Invoice Analysis";
            ARL.ReportTitle = "Accounts Receivable Overview";
            ARL.UserID = USERID.view();
            // The aging report's settings every overview print shares; fill names what it covers.
            ARL.ReportFormat = "A";
            ARL.SelectBy = "I";
            ARL.AgingBy = "D";
            ARL.AgingDetail = "A";
            ARL.SortBy = "I";
            ARL.Option1 = ARL.Option2 = ARL.Option3 = ARL.Option4 = ARL.Option5 = ARL.Option6 = 1;
            ARL.AgingLabel = "User";
            fill();
            if (insertNumbered() != 0) {
                fileError("Inserting ARLimits");
            } else {
                REPORTFILTER = std::to_string(ARL.LimitID);
                if (print)
                    print();
                else
                    crvar::PRINTARAGING();
                ARLIMITS.clear();
                ARL.LimitID = uint32_t(std::strtoul(std::string(REPORTFILTER.clip()).c_str(), nullptr, 10));
                if (ARLIMITS.fetch(ARLIMITS.KeyLimitID) != 0 || ARLIMITS.remove() != 0)
                    fileError("Deleting ARLimits");
            }
        }
    } else if (choice == 2) {
        crvar::BROWSEARAGINGLIMITS();
    }
    if (choice == 1 || choice == 2)
        refetch(kept);
    previewBackOn();
    ARLIMITS.close();
}

void printCustomerAging(uint32_t customerId, const std::string& name)
{
    printAging("Please indicate whether you wish to print a |full current AR Aging Report for Customer |" +
                   std::to_string(customerId) + " (" + name + ") or choose from |a list of AR Aging Report limits.",
               [customerId] {
                   ARL.SELECTEDCUSTOMERS = 1;
                   ARL.CUSTOMERFROM = customerId;
                   ARL.CUSTOMERTO = customerId;
               });
}

bool userStatementLimits()
{
    // Each user keeps a record of their own, so two stations never rewrite one list.
    ARLIMITS.clear();
    ARL.Report = kStatement;
    ARLIMITS.set(ARLIMITS.KeyReport, ARLIMITS.KeyReport);
    while (ARLIMITS.next() == 0 && ARL.Report.clip() == kStatement)
        if (ARL.UserID.clip() == USERID.clip())
            return true;
    ARLIMITS.clear();
    ARL.Report = kStatement;
    ARL.UserID = USERID.view();
    ARL.SELECTEDCUSTOMERS = 2;
    if (insertNumbered() != 0) {
        fileError("Inserting ARLimits");
        return false;
    }
    return true;
}

void printCustomerStatement(uint32_t customerId)
{
    if (!openLimits(false))
        return;
    DECIMALVARIABLE = crv::Decimal<15, 2>(int64_t(customerId));
    // The user's own settings, not whichever record happens to come first in the file.
    if (userStatementLimits()) {
        REPORTFILTER = std::to_string(ARL.LimitID);
        crvar::PRINTARSTATEMENTSERVER();
    }
    DECIMALVARIABLE = 0;
    previewBackOn();
    ARLIMITS.close();
}

void printListedStatements(const std::function<std::vector<uint32_t>()>& customers)
{
    const int choice = crv::message("Please indicate whether you wish to print a Statement|for the above-listed "
                                    "Customers or select from a list of|Statement Report limits.",
                                    "Select a Printing Procedure", crv::Icon::Printer, "&Listed|&View Limits|&Cancel");
    if (choice == 2)
        crvar::BROWSEARSTATEMENTLIMITS();
    if (choice != 1) {
        previewBackOn();
        return;
    }
    if (!openLimits(true))
        return;
    DECIMALVARIABLE = 0;
    if (userStatementLimits()) {
        const int32_t id = int32_t(ARL.LimitID);
        bool listed = true;
        // The list is replaced: the earlier rows first.
        LIMLIST.clear();
        LL.LimitFile = "ARLimits";
        LL.LimitID = id;
        LL.LimitType = "CustomerID";
        LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
        std::vector<int64_t> old;
        while (LIMLIST.next() == 0 && LL.LimitFile.clip() == "ARLimits" && LL.LimitID == id &&
               LL.LimitType.clip() == "CustomerID")
            old.push_back(LIMLIST.position());
        for (int64_t at : old)
            if (LIMLIST.reget(at) != 0 || LIMLIST.remove() != 0) {
                fileError("Deleting LimList");
                listed = false;
            }
        for (uint32_t c : customers()) {
            LIMLIST.clear();
            if (LIMLIST.primeAutoInc() != 0) {
                fileError("Autoincrementing LimList");
                listed = false;
                continue;
            }
            LL.LimitFile = "ARLimits";
            LL.LimitID = id;
            LL.LimitType = "CustomerID";
            LL.NumericValue = c;
            if (LIMLIST.add() != 0) {
                fileError("Inserting LimList");
                listed = false;
            }
        }
        // A list left incomplete would print statements for the wrong customers.
        if (listed) {
            REPORTFILTER = std::to_string(id);
            crvar::PRINTARSTATEMENTSERVER();
        }
    }
    previewBackOn();
    LIMLIST.close();
    ARLIMITS.close();
}

} // namespace crvm2::ledgers
