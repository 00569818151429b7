// The frame of the balance back-up computation and its general-ledger side.
#include "crvm2/overview/balance/backup/backup_figures.h"

#include <string>

#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/balance/backup/stages.h"
#include "crvm2/overview/balance/balance_values.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/text.h"

namespace crvm2 {

crv::QueueFields queueFields(BalanceDetailRow& r)
{
    return {{"Account", crv::ref(r.Account)},
            {"GLAmount", crv::ref(r.GLAmount)},
            {"SubsidiaryDescription", crv::ref(r.SubsidiaryDescription)},
            {"SubsidiaryAmount", crv::ref(r.SubsidiaryAmount)},
            {"Difference", crv::ref(r.Difference)},
            {"AccountNumber", crv::ref(r.AccountNumber)}};
}

crv::QueueFields queueFields(BalanceDiagnosticRow& r)
{
    return {{"MQINVOICEID", crv::ref(r.MQINVOICEID)},   {"MQRECEIPTID", crv::ref(r.MQRECEIPTID)},
            {"MQCUSTID", crv::ref(r.MQCUSTID)},         {"MQOPENAMOUNT", crv::ref(r.MQOPENAMOUNT)},
            {"MQOPENRET", crv::ref(r.MQOPENRET)},       {"MQVENDORNAME", crv::ref(r.MQVENDORNAME)}};
}

namespace balback {
namespace {

int64_t runningBalance(const crv::Str<12>& account, int period)
{
    using namespace crvdata;
    if (period < 0)
        return 0;
    GLBAL_.AccountNumber = account;
    GLBAL_.FiscalPeriod = uint16_t(period);
    return GLBAL.fetch(GLBAL.KeyAccountFP) == 0 ? int64_t(GLBAL_.RunningBalance.raw()) : 0;
}

} // namespace

crv::Str<60> accountText(const crv::Str<12>& account, bool clipDescription)
{
    using namespace crvdata;
    GLM.AccountNumber = account;
    if (GLMASTER.fetch(GLMASTER.KeyAccount) != 0)
        return "(" + account.str() + ") **Account Does Not Exist";
    return "(" + account.str() + ") " + (clipDescription ? GLM.Description.str() : std::string(GLM.Description.view()));
}

BalanceDetailRow& detailRow(crv::Queue<BalanceDetailRow>& q, const crv::Str<12>& account,
                            const char* subsidiaryDescription)
{
    for (size_t i = 1; i <= q.records(); ++i)
        if (q.entry(i).AccountNumber == account) {
            q.get(i);
            return q.buffer();
        }
    q.buffer() = BalanceDetailRow();
    q.Account = accountText(account, true);
    q.SubsidiaryDescription = subsidiaryDescription;
    q.AccountNumber = account;
    q.add();
    return q.buffer();
}

} // namespace balback

AccountBalance GLBalanceAsOf(const crv::Str<14>& account, bool deptFlag, crv::Date asOfDate)
{
    using namespace crvdata;
    AccountBalance r;
    const crv::Str<12> acct = account;
    int p = 0, d = 0;
    if (SYS.DepartmentSegment == 2) {
        p = SYS.Segment1Digits;
        d = SYS.Segment2Digits;
    } else if (SYS.DepartmentSegment == 3) {
        p = SYS.Segment1Digits + SYS.Segment2Digits;
        d = SYS.Segment3Digits;
    }
    // Without a department segment every account would share the empty prefix: the account
    // stands alone then.
    if (SYS.IncomeStatementDepartments != 0 && deptFlag && p > 0) {
        const std::string prefix = crv::upper(acct.view().substr(0, size_t(p)));
        int64_t sum = 0;
        bool first = true;
        GLM.AccountNumber = acct;
        GLMASTER.set(GLMASTER.KeyAccount, GLMASTER.KeyAccount);
        // Key order is without case, so the accounts that share the prefix follow each other.
        while (GLMASTER.next() == 0) {
            if (crv::upper(GLM.AccountNumber.view().substr(0, size_t(p))) != prefix)
                break;
            if (first) {
                r.description = "(" + std::string(GLM.AccountNumber.view().substr(0, size_t(p))) +
                                std::string(size_t(d), 'X') + ") " + GLM.Description.str();
                first = false;
            }
            const crv::Str<12> taken = GLM.AccountNumber;
            sum += balback::runningBalance(taken, FPTo);
        }
        r.amount.setRaw(sum);
        return r;
    }
    GLM.AccountNumber = acct;
    r.description = "(" + acct.str() + ") " + (GLMASTER.fetch(GLMASTER.KeyAccount) == 0 ? GLM.Description.str() : "");
    if (asOfDate.days == 0) {
        r.amount.setRaw(balback::runningBalance(acct, FPTo));
        return r;
    }
    int64_t sum = balback::runningBalance(acct, int(FPTo) - 1);
    GLT.AccountNumber = acct;
    GLT.FiscalPeriod = int(FPTo);
    GLTRANS.set(GLTRANS.KeyAccountFP, GLTRANS.KeyAccountFP,
                {&GLT.AccountNumber, &GLT.FiscalPeriod, &GLT.TransDate, &GLT.CreditDebit, &GLT.Amount});
    const std::string wanted = crv::upper(acct.clip());
    while (GLTRANS.next() == 0) {
        if (crv::upper(GLT.AccountNumber.clip()) != wanted)
            break;
        if (GLT.TransDate.days > asOfDate.days)
            continue;
        const int64_t v = int64_t(GLT.Amount.raw());
        sum += (GLT.CreditDebit.view()[0] == 'C') ? -v : v;
    }
    r.amount.setRaw(sum);
    return r;
}

namespace {

using namespace crvdata;

struct Account {
    crv::Str<12> number;
    crv::Str<40> description;
};

// The ledger accounts of a detail list: every account of the type but the retention account
// (when that one is separate), into the detail rows and the ledger figure.
void ledgerAccounts(const std::vector<Account>& accounts, const crv::Str<12>& skip, const crv::Str<12>& main,
                    crv::Date asOf, bool negate, crv::Queue<BalanceDetailRow>& q, const char* subsidiary,
                    crv::Str<40>& desc, Money& figure, const char* multiple)
{
    int counted = 0;
    int64_t total = 0;
    for (const Account& a : accounts) {
        if (!skip.blank() && a.number == skip)
            continue;
        ++counted;
        const AccountBalance b = GLBalanceAsOf(a.number, false, asOf);
        if (a.number == main)
            desc = b.description;
        const int64_t v = negate ? -int64_t(b.amount.raw()) : int64_t(b.amount.raw());
        total += v;
        q.buffer() = BalanceDetailRow();
        q.Account = "(" + a.number.str() + ") " + std::string(a.description.view());
        q.GLAmount.setRaw(v);
        q.SubsidiaryDescription = subsidiary;
        q.AccountNumber = a.number;
        q.add();
    }
    figure.setRaw(figure.raw() + total);
    if (counted > 1)
        desc = multiple;
}

} // namespace

bool CalcBalanceBack(crv::Date asOfDate, const std::function<void(double)>& progress)
{
    BalanceBackFigures& f = BalBack;
    BalanceBackRows& rows = BalBackRows;
    BalanceBackWarning.clear();
    MQ.free();
    ARQ.free();
    APQ.free();
    SPQ.free();
    MKTOTALNET = 0;
    MKTOTALRET = 0;
    for (crv::Str<40>* s : {&f.ARTRADEDESC, &f.ARRETDESC, &f.APTRADEDESC, &f.APSUBDESC, &f.APRETDESC})
        s->clear();
    for (Money* m : {&f.GLARTRADE, &f.GLARRET, &f.GLARTOTAL, &f.ARTRADE, &f.ARRET, &f.ARTOTAL, &f.ARTRADEDIFF,
                     &f.ARRETDIFF, &f.GLAPTRADE, &f.GLAPSUB, &f.GLAPRET, &f.APTRADE, &f.APSUB, &f.APRET, &f.APTOTAL,
                     &f.APTRADEDIFF, &f.APSUBDIFF, &f.APRETDIFF})
        *m = Money();
    double done = 0;
    const balback::Step step = [&] {
        done += 100.0 / 21;
        if (progress)
            progress(done > 100 ? 100 : done);
    };
    if (progress)
        progress(0);

    OpenedFiles files{&SYSTEMS, &GLMASTER, &GLBAL, &GLFISCAL, &GLTRANS};
    SYSTEMS.clear();
    SYSTEMS.set();
    SYSTEMS.next();
    GLF.FiscalPeriod = FPTo;
    if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodUp) == 0) {
        FPDESC = GLF.Description.str();
        TBFISCALDESC = GLF.Description.str();
    } else {
        FPDESC.clear();
        TBFISCALDESC.clear();
    }
    step(); // [1]
    const uint32_t current = crvdata::CURRENTFISCALPERIOD;
    // The longest reading, the jobs' ledger lines, goes on beside the stages up to the job side.
    const std::shared_ptr<balback::JobLinesRead> jobLines = balback::startJobLines(FPTo, current);

    // The control accounts by type, in record-number order.
    std::vector<Account> receivable, payable, subcontract;
    GLMASTER.set(GLMASTER.KeyRecordID, {&GLM.AccountNumber, &GLM.Description, &GLM.AccountType});
    while (GLMASTER.next() == 0) {
        const char t = GLM.AccountType.view()[0];
        if (t == 'R')
            receivable.push_back({GLM.AccountNumber, GLM.Description});
        else if (t == 'P')
            payable.push_back({GLM.AccountNumber, GLM.Description});
        else if (t == 'B')
            subcontract.push_back({GLM.AccountNumber, GLM.Description});
    }

    const crv::Str<12> arTrade = SYS.AccountsReceivableTrade, arRet = SYS.RetentionReceivable;
    const crv::Str<12> ap = SYS.AccountsPayable, apSub = SYS.SubcontractsPayable, apRet = SYS.RetentionPayable;
    const bool separateArRet = !arRet.blank() && arRet != arTrade;
    ledgerAccounts(receivable, arRet != arTrade ? arRet : crv::Str<12>(), arTrade, asOfDate, false, ARQ,
                   "Accounts Receivable", f.ARTRADEDESC, f.GLARTRADE, "Multiple AR Accounts");
    rows.ARRet = separateArRet;
    if (separateArRet) {
        const AccountBalance b = GLBalanceAsOf(arRet, false, asOfDate);
        f.ARRETDESC = b.description;
        f.GLARRET = b.amount;
    }
    f.GLARTOTAL = plus(f.GLARTRADE, f.GLARRET);
    step(); // [2]

    ledgerAccounts(payable, apRet != ap ? apRet : crv::Str<12>(), ap, asOfDate, true, APQ, "Accounts Payable",
                   f.APTRADEDESC, f.GLAPTRADE, "Multiple Payable Accounts");
    step(); // [3]
    rows.APSub = !apSub.blank() && apSub != ap;
    if (rows.APSub)
        ledgerAccounts(subcontract, apRet != apSub ? apRet : crv::Str<12>(), apSub, asOfDate, true, SPQ,
                       "Accounts Payable", f.APSUBDESC, f.GLAPSUB, "Multiple Subcontract Accounts");
    step(); // [4]
    rows.APRet = !apRet.blank() && apRet != apSub && apRet != ap;
    if (rows.APRet) {
        const AccountBalance b = GLBalanceAsOf(apRet, false, asOfDate);
        f.APRETDESC = b.description;
        f.GLAPRET.setRaw(-b.amount.raw());
    }
    step(); // [5]
    f.GLAPTOTAL.setRaw(f.GLAPTRADE.raw() + f.GLAPSUB.raw() + f.GLAPRET.raw());

    // Job income and the six cost accounts; from here department variants are summed.
    rows.JobIncome = !SYS.JobIncome.blank();
    if (rows.JobIncome) {
        const AccountBalance b = GLBalanceAsOf(SYS.JobIncome, true, asOfDate);
        f.JOBINCOMEDESC = b.description;
        f.GLJOBINCOME.setRaw(-b.amount.raw());
    } else {
        f.JOBINCOMEDESC.clear();
        f.GLJOBINCOME = Money();
    }
    const bool deptFlag = rows.JobIncome;
    step(); // [6]
    struct Cost {
        const crv::Str<12>& account;
        crv::Str<40>& desc;
        Money& figure;
        bool& shown;
    };
    const Cost costs[] = {{SYS.LaborOpen, f.JCLABORDESC, f.GLLABOR, rows.Labor},
                          {SYS.MaterialOpen, f.JCMATERIALDESC, f.GLMATERIAL, rows.Material},
                          {SYS.SubcontractOpen, f.JCSUBDESC, f.GLSUB, rows.Sub},
                          {SYS.EquipmentOpen, f.JCEQUIPDESC, f.GLEQUIP, rows.Equip},
                          {SYS.GeneralOpen, f.JCGENERALDESC, f.GLGENERAL, rows.General},
                          {SYS.BurdenOpen, f.JCBURDENDESC, f.GLBURDEN, rows.Burden}};
    for (const Cost& c : costs) {
        c.shown = !c.account.blank();
        if (c.shown) {
            const AccountBalance b = GLBalanceAsOf(c.account, deptFlag, asOfDate);
            c.desc = b.description;
            c.figure = b.amount;
        } else {
            // Blank and zero, as the report prints a row the window hides.
            c.desc.clear();
            c.figure = Money();
        }
        step(); // [7] to [12]
    }
    f.GLJCTOTAL.setRaw(f.GLLABOR.raw() + f.GLMATERIAL.raw() + f.GLSUB.raw() + f.GLEQUIP.raw() + f.GLGENERAL.raw() +
                       f.GLBURDEN.raw());

    balback::receivablesSide(FPTo, current, step);
    balback::payablesSide(FPTo, current, step);
    balback::jobsSide(FPTo, current, step, jobLines.get());
    return false;
}

} // namespace crvm2
