#include "platform/siblings/crvap/print_rows.h"

#include <algorithm>
#include <map>
#include <vector>

#include "crvdata/APCPRINT.h"
#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/GLMASTER.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvmisc/print_rows.h"

namespace crvap {

using namespace crvdata;

namespace {

struct Paid {
    uint32_t invoice = 0;
    crv::Number paid, discount;
};

struct Check {
    std::string number, account;
    crv::Date date = 0;
    std::vector<Paid> lines;
};

// The checks to print: one by number, or the latest few by date.
std::vector<Check> pickChecks()
{
    std::map<std::pair<std::string, std::string>, Check> checks; // by account and number
    const bool latest = crvmisc::asksForLatest(DECIMALVARIABLE.number());
    const std::string wanted = latest ? std::string() : std::to_string(DECIMALVARIABLE.number().toInt());
    if (latest)
        APINVPMT.set(crv::data::Fields{&APIP.CheckNumber, &APIP.CheckNo, &APIP.PaidDate, &APIP.CheckingAccount,
                                       &APIP.InvoiceID, &APIP.AmountPaid, &APIP.DiscountTaken});
    else {
        APINVPMT.clear();
        APIP.CheckNumber = wanted;
        APINVPMT.set(APINVPMT.KeyCheckNumber, APINVPMT.KeyCheckNumber);
    }
    while (APINVPMT.next() == 0) {
        std::string number = crv::clip(APIP.CheckNumber.str());
        if (number.empty())
            number = crv::clip(APIP.CheckNo.str());
        if (!latest && !crv::data::equalNoCase(number, wanted))
            break;
        if (number.empty())
            continue;
        Check& c = checks[{crv::clip(APIP.CheckingAccount.str()), number}];
        c.number = number;
        c.account = crv::clip(APIP.CheckingAccount.str());
        c.date = std::max(c.date, APIP.PaidDate);
        c.lines.push_back({APIP.InvoiceID, APIP.AmountPaid.number(), APIP.DiscountTaken.number()});
    }
    std::vector<Check> out;
    for (auto& [key, c] : checks)
        out.push_back(std::move(c));
    std::stable_sort(out.begin(), out.end(), [](const Check& a, const Check& b) { return a.date > b.date; });
    if (out.size() > size_t(crvmisc::LatestDocuments))
        out.resize(size_t(crvmisc::LatestDocuments));
    return out;
}

void setAmounts(const crv::Number& paid, const crv::Number& discount)
{
    APCP.Amount = paid;
    APCP.DiscountTotal = discount;
    APCP.GrossTotal = paid + discount;
    APCP.AmountWords = crvmisc::amountInWords(paid);
}

int addCheck(const Check& c, const crvmisc::CompanyLines& co)
{
    APCPRINT.clear();
    APCP.UserID = USERID;
    APCP.CheckNumber = c.number;
    APCP.CheckDate = c.date;
    APCP.CheckingAccount = c.account;
    GLMASTER.clear();
    GLM.AccountNumber = c.account;
    if (GLMASTER.fetch(GLMASTER.KeyAccount) == 0)
        APCP.BankName = crv::clip(GLM.Description.str());
    crvmisc::companyOnRow(APCP, co);
    size_t n = 0;
    crv::Number paidAll, discountAll;
    // A check paying more invoices than the stub has lines lists the first eleven and sums the
    // rest on its last line, naming them, so the stub's lines still add up to the check.
    const bool more = c.lines.size() > 12;
    crv::Number moreGross, moreDiscount, morePaid;
    std::string moreNames;
    size_t moreCount = 0;
    for (const Paid& p : c.lines) {
        paidAll += p.paid;
        discountAll += p.discount;
        APINV.clear();
        API.InvoiceID = p.invoice;
        const bool found = APINV.fetch(APINV.KeyInvoiceID) == 0;
        if (found && APCP.VendorID == 0) {
            APCP.VendorID = API.VendorID;
            APCP.JobID = API.JobID;
            APCP.Memo = crv::clip(API.Description.str());
        }
        if (more && n >= 11) {
            APCP.StubMore = 1;
            ++moreCount;
            moreGross += p.paid + p.discount;
            moreDiscount += p.discount;
            morePaid += p.paid;
            const std::string name = found ? crv::clip(API.InvoiceNo.str()) : std::to_string(p.invoice);
            moreNames += (moreNames.empty() ? "" : ", ") + name;
            continue;
        }
        APCP.StubInvoice[n] = found ? crv::clip(API.InvoiceNo.str()) : std::to_string(p.invoice);
        APCP.StubDate[n] = found ? API.InvoiceDate : crv::Date(0);
        APCP.StubDescription[n] = found ? crv::clip(API.Description.str()) : std::string();
        APCP.StubGross[n] = p.paid + p.discount;
        APCP.StubDiscount[n] = p.discount;
        APCP.StubPaid[n] = p.paid;
        ++n;
    }
    if (more) {
        APCP.StubInvoice[n] = "+ " + std::to_string(moreCount) + " more invoices";
        APCP.StubDate[n] = crv::Date(0);
        APCP.StubDescription[n] = moreNames;
        APCP.StubGross[n] = moreGross;
        APCP.StubDiscount[n] = moreDiscount;
        APCP.StubPaid[n] = morePaid;
        ++n;
    }
    APCP.StubLines = uint8_t(n);
    APVENDOR.clear();
    APV.VendorID = APCP.VendorID;
    if (APCP.VendorID && APVENDOR.fetch(APVENDOR.KeyVendorID) == 0) {
        APCP.PayeeName = crv::clip(APV.VendorName.str());
        APCP.PayeeAddress1 = crv::clip(APV.Address.str());
        APCP.PayeeAddress2 = crv::clip(APV.Address2.str());
        APCP.PayeeCity = crv::clip(APV.City.str());
        APCP.PayeeState = crv::clip(APV.State.str());
        APCP.PayeeZip = crv::clip(APV.Zip.str());
        APCP.PayeeCityLine = crvmisc::cityLine(APV.City.str(), APV.State.str(), APV.Zip.str());
        crvmisc::closeUp(APCP.PayeeAddress1, APCP.PayeeAddress2, APCP.PayeeCityLine);
    }
    // The check's amount is every invoice it pays, stub lines or not.
    setAmounts(paidAll, discountAll);
    return crvmisc::addRow(APCPRINT);
}

int addSample(const crvmisc::CompanyLines& co)
{
    APCPRINT.clear();
    APCP.UserID = USERID;
    APCP.Sample = 1;
    APCP.CheckNumber = "SAMPLE";
    APCP.CheckDate = crv::today();
    crvmisc::companyOnRow(APCP, co);
    APCP.PayeeName = "Sample Supply Company";
    APCP.PayeeAddress1 = "100 Main Street";
    APCP.PayeeCity = "Springfield";
    APCP.PayeeState = "WA";
    APCP.PayeeZip = "98000";
    APCP.PayeeCityLine = crvmisc::cityLine("Springfield", "WA", "98000");
    crvmisc::closeUp(APCP.PayeeAddress1, APCP.PayeeAddress2, APCP.PayeeCityLine);
    APCP.Memo = "Sample check - not negotiable";
    const char* invoices[] = {"INV-1001", "INV-1002"};
    const int cents[] = {123456, 50000};
    for (int i = 0; i < 2; ++i) {
        APCP.StubInvoice[i] = invoices[i];
        APCP.StubDate[i] = crv::Date(crv::today() - 30 + i * 7);
        APCP.StubDescription[i] = i == 0 ? "Materials" : "Freight";
        APCP.StubGross[i] = crv::Number::fromScaled(cents[i], 2);
        APCP.StubPaid[i] = crv::Number::fromScaled(cents[i], 2);
    }
    APCP.StubLines = 2;
    setAmounts(crv::Number::fromScaled(cents[0] + cents[1], 2), crv::Number());
    return crvmisc::addRow(APCPRINT);
}

} // namespace

void CREATEAPCPRINT()
{
    crv::KeepBuffers keep(APCP, APIP, API, APV, GLM);
    const crvmisc::CompanyLines co = crvmisc::companyLines();
    crvmisc::OpenedFiles files{&APINVPMT, &APINV, &APVENDOR, &GLMASTER};
    if (files.error()) {
        crvmisc::printRowsFailed("checks", files.error());
        return;
    }
    const std::vector<Check> checks = pickChecks();
    const int e = crvmisc::replacePrintRows(APCPRINT, "APCP:UserID", [&] {
        for (const Check& c : checks)
            if (int e = addCheck(c, co))
                return e;
        if (checks.empty() && crvmisc::asksForLatest(DECIMALVARIABLE.number()))
            return addSample(co);
        return 0;
    });
    if (e)
        crvmisc::printRowsFailed("checks", e);
}

} // namespace crvap
