#include "crvm2/overview/balance/trouble/scans.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "crvdata/GLTRANS.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/balance/trouble/trouble_list.h"
#include "crvm2/overview/balance/trouble/trouble_queue.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::Number;

namespace {

std::string upperClip(std::string_view s)
{
    std::string u = crv::upper(crv::clip(s));
    return u;
}

// The line's text once the scan's own first part is written: record, period, journal, date and side.
std::string tail(bool withRecordLabel)
{
    std::string t = withRecordLabel ? "|   Rec #: " : "";
    t += std::to_string(GLT.RecordID) + "|   FP: " + std::to_string(Number(GLT.FiscalPeriod).toInt()) + "-" +
         std::string(GLT.FiscalPeriodLabel.view()) + "|   Journal: " + std::string(GLT.JournalID.view()) + " " +
         std::to_string(Number(GLT.JournalNo).toInt()) + " " + std::to_string(Number(GLT.LineNo).toInt()) +
         "|   Date: " + crv::clip(crv::left(crv::format(crv::Value(GLT.TransDate), "D1"))) + "|   Amount: " +
         std::string(GLT.CreditDebit.view()) + " " + crv::clip(crv::left(crv::format(crv::Value(GLT.Amount), "n-19_.2")));
    return t;
}

// Shows the line while the user asked to pause; "Skip to End" stops the pausing, not the scan.
void pauseAt(const std::string& text, const char* title)
{
    if (PauseFlag != 1)
        return;
    if (crv::message(text, title, crv::Icon::None, "&Next|&Skip to End") == 2)
        PauseFlag = 0;
}

// Reads GLTRANS in account order from the first account at or after `from` for as long as
// `within` holds, offering each line to `take`.
void readAccounts(std::string_view from, const std::function<bool(std::string_view)>& within,
                  const std::function<void()>& take)
{
    GLTRANS.clear();
    GLT.AccountNumber = from;
    if (GLTRANS.set(GLTRANS.KeyAccountNumber, GLTRANS.KeyAccountNumber) != 0)
        return;
    while (GLTRANS.next() == 0) {
        if (!within(GLT.AccountNumber.clip()))
            break;
        take();
    }
}

// One pass over the lines of one account whose journal is none of `own`.
void scanControlAccount(std::string_view account, std::initializer_list<const char*> own, uint8_t type,
                        const std::string& firstPart)
{
    const std::string want = upperClip(account);
    readAccounts(want, [&](std::string_view a) { return upperClip(a) == want; },
                 [&] {
                     const std::string journal = crv::clip(GLT.JournalID);
                     for (const char* j : own)
                         if (journal == j)
                             return;
                     pauseAt(firstPart + crv::clip(account) + "):|" + tail(true), "Transaction Posted to Control Account");
                     AddTroubleEntry(type);
                 });
}

bool readSettings()
{
    if (SYSTEMS.open() != 0)
        return false;
    SYSTEMS.set();
    const bool read = SYSTEMS.next() == 0;
    if (!read)
        SYSTEMS.clear();
    SYSTEMS.close();
    return read;
}

bool finish()
{
    if (TroubleQueue().records() == 0) {
        crv::message("No Suspect Transactions Found.", "Not Found");
        return false;
    }
    BrowseTroubleQueue();
    return false;
}

// The common frame: asks about pausing, opens GLTRANS for the passes, ends with the list.
bool scan(const std::function<void()>& passes)
{
    readSettings();
    PauseFlag = crv::message("Pause at each suspect transaction?", "Pause?", crv::Icon::Question, "&Yes|&No") == 1;
    if (GLTRANS.open() == 0) {
        passes();
        GLTRANS.close();
    }
    return finish();
}

struct CostControl {
    char type;
    const char* name;
    std::string_view control;
};

std::vector<CostControl> costControls()
{
    return {{'L', "Labor", SYS.LaborOpen.clip()},          {'M', "Material", SYS.MaterialOpen.clip()},
            {'S', "Subcontract", SYS.SubcontractOpen.clip()}, {'E', "Equipment", SYS.EquipmentOpen.clip()},
            {'G', "General", SYS.GeneralOpen.clip()},      {'B', "Burden", SYS.BurdenOpen.clip()}};
}

} // namespace

AccountSegments companySegments()
{
    AccountSegments s;
    s.s1 = SYS.Segment1Digits;
    s.s2 = SYS.Segment2Digits;
    s.s3 = SYS.Segment3Digits;
    s.departmentSegment = SYS.DepartmentSegment;
    s.departmentalIncome = SYS.IncomeStatementDepartments != 0;
    return s;
}

bool onCostControl(std::string_view account, std::string_view control, const AccountSegments& seg)
{
    const std::string a = upperClip(account), c = upperClip(control);
    switch (seg.departmentSegment) {
    case 2:
        return crv::clip(crv::sub(a, 1, seg.s1) + std::string(size_t(std::max(0, seg.s2)), '0') +
                         crv::sub(a, seg.s1 + seg.s2 + 1, seg.s3)) == c;
    case 3:
        return crv::clip(crv::sub(a, 1, seg.s1 + seg.s2) + std::string(size_t(std::max(0, seg.s3)), '0')) == c;
    default:
        return a == c;
    }
}

std::string comparedCostAccount(std::string_view account, const AccountSegments& seg)
{
    if (!seg.departmentalIncome || (seg.departmentSegment != 2 && seg.departmentSegment != 3))
        return crv::clip(account);
    if (seg.departmentSegment == 2)
        return crv::clip(crv::clip(crv::sub(account, 1, seg.s1)) + std::string(size_t(std::max(0, seg.s2)), '0') +
                         crv::sub(account, seg.s1 + seg.s2 + 1, seg.s3));
    return crv::clip(crv::clip(crv::sub(account, 1, seg.s1 + seg.s2)) + std::string(size_t(std::max(0, seg.s3)), '0'));
}

bool costControlOf(char costType, std::string& control, std::string& typeName)
{
    for (const CostControl& c : costControls())
        if (c.type == costType) {
            control = std::string(c.control);
            typeName = c.name;
            return true;
        }
    return false;
}

void AddTroubleEntry(uint8_t type)
{
    TroubleQueueType& q = TroubleQueue();
    q.QOK = GLT.TroubleStatus;
    q.SCANNEDOK = GLT.TroubleStatus;
    q.QOK_ICON = 0;
    q.TROUBLETYPE = type;
    q.TRANSRECORDID = GLT.RecordID;
    q.TRANSDATE = GLT.TransDate;
    q.TRANSFP = uint16_t(Number(GLT.FiscalPeriod).toInt());
    q.TRANSFPLABEL = GLT.FiscalPeriodLabel.view();
    q.TRANSJOURNALID = GLT.JournalID.view();
    q.TRANSJOURNALNO = uint32_t(Number(GLT.JournalNo).toInt());
    q.TRANSLINENO = uint32_t(Number(GLT.LineNo).toInt());
    const std::string side = crv::clip(GLT.CreditDebit);
    if (side == "C")
        q.TRANSAMOUNT = -Number(GLT.Amount);
    else
        q.TRANSAMOUNT = GLT.Amount;
    q.TRANSACCOUNT = GLT.AccountNumber.view();
    q.TRANSSUBSIDIARY = GLT.SubsidiaryCode.view();
    q.add();
}

bool runTroubleScan(char kind)
{
    TroubleScanKind = std::string(1, kind);
    TroubleQueue().free();
    return kind == 'J' ? ScanJobCostTrouble() : kind == 'P' ? ScanAPTrouble() : ScanARTrouble();
}

bool ScanJobCostTrouble()
{
    return scan([] {
        const AccountSegments seg = companySegments();
        for (const CostControl& c : costControls()) {
            // The department digits lie after the first segment (2) or the first two (3): every
            // department variant of the control shares the digits before them.
            const int prefix = seg.departmentSegment == 2 ? seg.s1 : seg.departmentSegment == 3 ? seg.s1 + seg.s2 : -1;
            const std::string control = upperClip(c.control);
            const std::string from = prefix < 0 ? control : crv::sub(control, 1, prefix);
            auto within = [&](std::string_view a) {
                const std::string u = upperClip(a);
                return prefix < 0 ? u == control : u.compare(0, from.size(), from) == 0;
            };
            readAccounts(from, within, [&] {
                if (!onCostControl(GLT.AccountNumber.view(), c.control, seg))
                    return;
                if (!GLT.JobID.blank() && crv::clip(GLT.SubsidiaryID) == "J")
                    return;
                pauseAt(std::string("Transaction posted to ") + c.name + " Control Account (" + crv::clip(GLT.AccountNumber) +
                            ") with no Job and Cost Code:|" + tail(true),
                        "Transaction with No Subsidiary");
                AddTroubleEntry(1);
            });
        }
        // Every job line against the control account of its cost type.
        GLTRANS.clear();
        if (GLTRANS.set(GLTRANS.KeyJobID) != 0)
            return;
        while (GLTRANS.next() == 0) {
            if (GLT.JobID.blank() || crv::clip(GLT.SubsidiaryID) != "J")
                continue;
            const std::string type = crv::clip(GLT.CostType);
            std::string control, name;
            if (type.size() != 1 || !costControlOf(type[0], control, name))
                continue;
            if (comparedCostAccount(GLT.AccountNumber.view(), seg) == crv::clip(control))
                continue;
            pauseAt(name + " Transaction posted to Incorrect G/L Account:||   Rec #: " + tail(false),
                    "Transaction to Incorrect Account");
            AddTroubleEntry(2);
        }
    });
}

bool ScanAPTrouble()
{
    return scan([] {
        const std::string trade(SYS.AccountsPayable.clip()), sub(SYS.SubcontractsPayable.clip()),
            retention(SYS.RetentionPayable.clip());
        scanControlAccount(trade, {"A/P"}, 4, "Non A/P transaction posted to Accounts Payable Control Account (");
        scanControlAccount(sub, {"A/P"}, 4, "Non A/P transaction posted to Subcontracts Payable Control Account (");
        scanControlAccount(retention, {"A/P"}, 4, "Non A/P transaction posted to Retention Payable Control Account (");
    });
}

bool ScanARTrouble()
{
    return scan([] {
        const std::string trade(SYS.AccountsReceivableTrade.clip()), retention(SYS.RetentionReceivable.clip());
        scanControlAccount(trade, {"S/J", "C/R"}, 3, "Non A/R transaction posted to A/R Sales Income Account (");
        scanControlAccount(retention, {"S/J", "C/R"}, 3, "Non A/R transaction posted to A/R Retention Account (");
    });
}

} // namespace crvm2
