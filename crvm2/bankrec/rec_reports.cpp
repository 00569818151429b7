// The reconciliation's three reports: the analysis of one reconciliation, the outstanding
// listing and the missing-transaction listing. Each prints from the module's lists and the
// GLREC/GLMASTER buffers once, while the first account record is current, so a company without
// report limits still gets its pages; each gathers its export lines as it prints.
#include <algorithm>
#include <string>
#include <vector>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECTRN.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/prior.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/frame/report/report_road.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvmisc/gl_trans_description.h"

namespace crvm2 {

using namespace crvdata;
using namespace bankrec;
using namespace crv::report;
using crv::ref;

namespace {

constexpr int kLine = 170;

std::string fmt(const crv::Value& v, const char* picture) { return crv::clip(crv::left(crv::format(v, picture))); }
std::string money(const crv::Number& n) { return fmt(crv::Value(n), "n-15.2"); }

// What the three reports share: a once-only body and the band helpers.
class RecReport : public ReportRoad {
public:
    RecReport(const char* procedure, const char* pdf) : ReportRoad(procedure, report_, GLMASTER)
    {
        exports = true;
        ledgerTextFile = "~CRVGL.TXT";
        defaultPdfName = pdf;
        report_.jobName = procedure;
        report_.confidential = true; // the bank's lines, payroll checks among them
        report_.font = Font{"Arial Narrow", 8};
        report_.detailArea = {500, 1300, 7500, 8500};
        nothingTitle = "Nothing to Print...";
    }

protected:
    // Which sides of the reconciliation hold a payroll amount the signed-on user may not see:
    // totals that sum such a line show "Masked", as the worksheet shows them.
    enum : int { MaskedDebits = 1, MaskedCredits = 2, MaskedOutstanding = 4 };
    static int maskedSides(bool cleared)
    {
        const crv::KeepBuffers kept(GLT, GLRT);
        OpenFiles f({&GLTRANS, &GLRECTRN, &PREMP});
        const PayRights rights = readPayRights();
        int sides = 0;
        auto& q = OutstandingQueue();
        for (size_t i = 1; i <= q.records() && !(sides & MaskedOutstanding); ++i) {
            GLTRANS.clear();
            GLT.RecordID = q.entry(i).OQRECORDID;
            if (GLTRANS.fetch(GLTRANS.KeyRecordID) == 0 && !mayShowAmount(rights))
                sides |= MaskedOutstanding;
        }
        if (!cleared)
            return sides;
        if (PrintingPrior == 1) {
            GLRECTRN.clear();
            GLRT.GLRecID = GLR.RecordID;
            GLRECTRN.set(GLRECTRN.KeyGLRecID, GLRECTRN.KeyGLRecID);
            std::vector<uint32_t> trans;
            while (GLRECTRN.next() == 0 && GLRT.GLRecID == GLR.RecordID)
                trans.push_back(GLRT.GLTransID);
            for (uint32_t id : trans) {
                GLTRANS.clear();
                GLT.RecordID = id;
                if (GLTRANS.fetch(GLTRANS.KeyRecordID) == 0 && !mayShowAmount(rights))
                    sides |= GLT.CreditDebit == "C" ? MaskedCredits : MaskedDebits;
            }
        } else {
            auto& lq = LedgerQueue();
            for (size_t i = 1; i <= lq.records(); ++i) {
                const LedgerEntry& e = lq.entry(i);
                if (e.QMASKED)
                    sides |= e.QCLEARED == "M" ? (e.QCHECK ? MaskedCredits : MaskedDebits) : MaskedOutstanding;
            }
        }
        return sides;
    }
    static std::string shown(const crv::Number& n, bool masked) { return masked ? std::string("Masked") : money(n); }

    void body() override
    {
        if (printed_)
            return;
        printed_ = true;
        RXQUEUE.clear();
        content();
    }
    virtual void content() = 0;

    Control& text(Band& b, int x, int y, int w, const std::string& t, Align align = Align::Left)
    {
        return b.text({}, x, y, w, kLine, t, align);
    }
    Control& field(Band& b, int x, int y, int w, crv::VarRef v, const std::string& picture, Align align = Align::Left)
    {
        return b.field({}, x, y, w, kLine, v, picture, align);
    }
    void pageHeader(const std::string& title, int height)
    {
        Band& h = report_.header;
        h.x = 500, h.y = 400, h.w = 7500, h.h = height;
        field(h, 0, 0, 4500, ref(COMPANYNAME), "s40").font = Font{"Arial Narrow", 10, Black, 700};
        field(h, 6000, 0, 1500, ref(runDate), "d1", Align::Right);
        field(h, 6000, kLine, 1500, ref(runTime), "T3", Align::Right);
        text(h, 0, 230, 6000, title).font = Font{"Arial Narrow", 12, Black, 700};
    }
    void pageFooter(int y = 0)
    {
        Band& f = report_.footer;
        f.x = 500, f.y = 10000, f.w = 7500, f.h = 600;
        text(f, 6300, y, 500, "Page:", Align::Right);
        f.add(Control({}, ControlType::PageNo, 6850, y, 650, kLine)).picture = "N4";
    }
    void add(const std::string& line) { RXQUEUE.add(line); }

    crv::report::Report report_;
    bool printed_ = false;
};

// ---- The reconciliation analysis.

class AnalysisReport : public RecReport {
public:
    AnalysisReport() : RecReport("PrintRecAnalysis", "Bank Statement Reconciliation Analysis.pdf")
    {
        std::string name;
        const bool card = accountType(name) == "V";
        labels_ = {card ? "Total Charges" : "Total Checks",
                   card ? "Total Payments" : "Total Deposits",
                   "Other Charges",
                   card ? "Cleared Charges/Other" : "Cleared Checks/Other",
                   card ? "Cleared Payments" : "Cleared Deposits",
                   card ? "(less) Outstanding Charges:" : "(less) Total Outstanding Checks:",
                   card ? "(add) Outstanding Payments:" : "(add) Total Outstanding Deposits:"};
        accountString_ = std::string(std::string(GLM.AccountNumber.clip())) + " - " + std::string(std::string(GLM.Description.clip()));
        checksOther_ = GLR.StatementTotalChecks + GLR.StatementTotalOther;
        if (GLR.CompletionDate != 0)
            COMPUTERBALANCEIS = COMPUTERBALANCESB;
        pageHeader("Bank Statement Reconciliation Analysis", 700);
        text(report_.header, 0, 450, 600, "Account:");
        field(report_.header, 600, 450, 5000, ref(accountString_), "s80");
        analysisBand();
        listBands();
        parameters();
        Band& f = report_.footer;
        pageFooter(4 * kLine);
        for (int i = 0; i < 10; ++i)
            field(f, (i / 4) * 2100, (i % 4) * kLine, 2100, ref(limit_[i]), "s100");
    }

private:
    // The account's kind and name, read without disturbing the caller's GLMASTER buffer.
    static std::string accountType(std::string& name)
    {
        const auto held = GLM;
        OpenFiles f({&GLMASTER});
        GLMASTER.clear();
        GLM.AccountNumber = GLR.AccountNumber;
        GLMASTER.fetch(GLMASTER.KeyAccount);
        const std::string type = GLM.AccountType.str();
        name = std::string(GLM.AccountNumber.clip()) + " - " + std::string(GLM.Description.clip());
        GLM = held;
        return type;
    }
    void parameters()
    {
        limit_[0] = "General Ledger > Bank Statement Reconciliation";
        int n = 2;
        const std::string cut = "Cutoff Date for Outstanding Transactions: ";
        if (PrintingPrior == 1) {
            limit_[1] = "Reconciliation Analysis for a Prior Reconciliation";
            if (MOD_CUTOFFDATE != 0)
                limit_[n++] = cut + fmt(crv::Value(MOD_CUTOFFDATE), "d1b");
        } else {
            limit_[1] = "Reconciliation Analysis printed upon completion of reconciliation";
            if (GLR.CutoffDate != 0)
                limit_[n++] = cut + fmt(crv::Value(GLR.CutoffDate), "d1b");
            if (GLR.CutoffFP != 0) {
                OpenFiles f({&GLFISCAL});
                GLFISCAL.clear();
                GLF.FiscalPeriod = GLR.CutoffFP;
                const std::string label = GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodUp) == 0 ? GLF.FPLabel.str() : std::string();
                limit_[n++] = "Cutoff Fiscal Period for Outstanding Transactions: (" +
                              std::to_string(crv::Number(GLR.CutoffFP).toInt()) + ") " + label;
            }
        }
    }
    void analysisBand()
    {
        Band& a = report_.addDetail("?ANALYSIS", 19 * kLine + 100);
        const char* m = "n-21.2";
        text(a, 0, 0, 4000, "Bank Statement Information").font = Font{"Arial Narrow", 9, Black, 700};
        const char* left[3] = {"Statement Ending Date", "Beginning Balance", "Ending Balance"};
        crv::VarRef lv[3] = {ref(GLR.StatementEndDate), ref(GLR.StatementBeginningBalance), ref(GLR.StatementEndingBalance)};
        crv::VarRef rv[3] = {ref(GLR.StatementTotalChecks), ref(GLR.StatementTotalDeposits), ref(GLR.StatementTotalOther)};
        for (int i = 0; i < 3; ++i) {
            text(a, 200, (i + 1) * kLine, 1600, left[i]);
            field(a, 1800, (i + 1) * kLine, 1200, lv[i], i == 0 ? "d1b" : m, Align::Right);
            text(a, 3800, (i + 1) * kLine, 1600, labels_[i]);
            field(a, 5400, (i + 1) * kLine, 1200, rv[i], m, Align::Right);
        }
        a.add(Control({}, ControlType::Line, 1800, 4 * kLine + 20, 1200, 0));
        a.add(Control({}, ControlType::Line, 5400, 4 * kLine + 20, 1200, 0));
        field(a, 1800, 4 * kLine + 40, 1200, ref(STATEMENTCHANGE), m, Align::Right);
        field(a, 5400, 4 * kLine + 40, 1200, ref(STATEMENTTOTAL), m, Align::Right);

        const int y = 6 * kLine;
        text(a, 0, y, 4000, "Marked Transaction Analysis").font = Font{"Arial Narrow", 9, Black, 700};
        const char* heads[3] = {"Computer", "Statement", "Difference"};
        for (int i = 0; i < 3; ++i)
            text(a, 1800 + i * 1400, y + kLine, 1200, heads[i], Align::Right);
        struct Row {
            std::string label;
            crv::VarRef c, s, d;
        };
        // The computer's figures and the differences that sum payroll lines come as text, "Masked"
        // where the user may not see them.
        const Row rows[4] = {{"Beginning Balance", ref(COMPUTERBEGINNINGBALANCE), ref(GLR.StatementBeginningBalance), ref(BEGINBALDIFF)},
                             {labels_[3], ref(shown_[0]), ref(checksOther_), ref(shown_[1])},
                             {labels_[4], ref(shown_[2]), ref(GLR.StatementTotalDeposits), ref(shown_[3])},
                             {"Ending Balance", ref(shown_[4]), ref(GLR.StatementEndingBalance), ref(shown_[5])}};
        for (int i = 0; i < 4; ++i) {
            const int ry = y + (i + 2) * kLine + (i == 3 ? 40 : 0);
            text(a, 200, ry, 1600, rows[i].label);
            field(a, 1800, ry, 1200, rows[i].c, i == 0 ? m : "s24", Align::Right);
            field(a, 3200, ry, 1200, rows[i].s, m, Align::Right);
            field(a, 4600, ry, 1200, rows[i].d, i == 0 ? m : "s24", Align::Right);
        }
        a.add(Control({}, ControlType::Line, 1800, y + 5 * kLine + 20, 4000, 0));

        const int b = 13 * kLine - 100;
        // Six lines (the heading and five figures) inside the frame, the last clear of its edge.
        a.add(Control({}, ControlType::Box, 0, b, 4400, 6 * kLine + 80)).colour = Black;
        text(a, 100, b + 20, 3000, "Outstanding Transaction Analysis").font = Font{"Arial Narrow", 9, Black, 700};
        // The box holds five figure lines in two columns to keep the band short.
        text(a, 100, b + 20 + kLine, 2000, "Current Statement Ending Balance:");
        field(a, 2100, b + 20 + kLine, 1200, ref(GLR.StatementEndingBalance), m, Align::Right);
        text(a, 100, b + 20 + 2 * kLine, 2000, labels_[5]);
        field(a, 2100, b + 20 + 2 * kLine, 1200, ref(shown_[6]), "s24", Align::Right);
        text(a, 100, b + 20 + 3 * kLine, 2000, labels_[6]);
        field(a, 2100, b + 20 + 3 * kLine, 1200, ref(shown_[7]), "s24", Align::Right);
        text(a, 100, b + 20 + 4 * kLine, 2000, "Computer Balance Should Be:");
        field(a, 2100, b + 20 + 4 * kLine, 1200, ref(shown_[8]), "s24", Align::Right);
        text(a, 100, b + 20 + 5 * kLine, 2000, "Computer Balance Is:");
        field(a, 2100, b + 20 + 5 * kLine, 1200, ref(shown_[9]), "s24", Align::Right);
    }
    void listBands()
    {
        for (int k = 0; k < 2; ++k) {
            Band& h = report_.addDetail(k == 0 ? "?MARKEDHEADER" : "?OUTSTANDINGHEADER", 3 * kLine);
            text(h, 0, 100, 3000, k == 0 ? "Cleared Transactions" : "Outstanding Transactions").font = Font{"Arial Narrow", 9, Black, 700};
            const int y = 100 + kLine + 20;
            text(h, 0, y, 900, "Check #");
            text(h, 900, y, 600, "Date", Align::Right);
            text(h, 1600, y, 700, "Fiscal Period");
            text(h, 2300, y, 3000, "Description");
            text(h, 5300, y, 1200, "Amount", Align::Right);
            text(h, 6600, y, 900, "Record #", Align::Right);
            h.add(Control({}, ControlType::Line, 0, y + kLine + 10, 7500, 0));
        }
        Band& d = report_.addDetail("?MARKEDDETAIL", kLine);
        field(d, 0, 0, 900, ref(GLT.CheckNo), "s15");
        field(d, 900, 0, 600, ref(GLT.TransDate), "d1b", Align::Right);
        field(d, 1600, 0, 250, ref(GLT.FiscalPeriod), "n_4", Align::Right);
        field(d, 1900, 0, 400, ref(GLT.FiscalPeriodLabel), "s5");
        field(d, 2300, 0, 3000, ref(description_), "s100");
        field(d, 5300, 0, 1200, ref(amount_), "n-21.2b", Align::Right);
        field(d, 6600, 0, 900, ref(GLT.RecordID), "n_13", Align::Right);
        auto& q = OutstandingQueue();
        Band& o = report_.addDetail("?OUTSTANDINGDETAIL", kLine);
        field(o, 0, 0, 900, ref(q.OQCHECKNO), "s20");
        field(o, 900, 0, 600, ref(q.OQDATE), "d1b", Align::Right);
        field(o, 1600, 0, 250, ref(q.OQFISCALPERIOD), "n_4", Align::Right);
        field(o, 1900, 0, 400, ref(q.OQFPLABEL), "s5");
        field(o, 2300, 0, 3000, ref(q.OQDESCRIPTION), "s60");
        field(o, 5300, 0, 1200, ref(q.OQAMOUNT), "n-21.2b", Align::Right);
        field(o, 6600, 0, 900, ref(q.OQRECORDID), "n_13", Align::Right);
    }

    void content() override
    {
        add(crv::clip(COMPANYNAME));
        add("Bank Statement Reconciliation Analysis");
        add("");
        add("Account: " + crv::clip(accountString_.str()));
        add("");
        add("");
        const int sides = maskedSides(true);
        const bool checks = sides & MaskedCredits, deposits = sides & MaskedDebits, open = sides & MaskedOutstanding;
        const std::pair<crv::Number, bool> figures[10] = {
            {GLR.MarkedChecks, checks},    {TOTALCHECKDIFF, checks},      {GLR.MarkedDeposits, deposits},
            {TOTALDEPDIFF, deposits},      {GLR.EndingBalance, checks || deposits},
            {TOTALDIFF, checks || deposits}, {GLR.OpenChecks, open},       {GLR.OpenDeposits, open},
            {COMPUTERBALANCESB, open},     {COMPUTERBALANCEIS, open}};
        for (int i = 0; i < 10; ++i)
            shown_[i] = shown(figures[i].first, figures[i].second);
        report_.print("?ANALYSIS");
        auto d = [](crv::Date v) { return fmt(crv::Value(v), "d1b"); };
        add("Bank Statement Information");
        exportLine({"Statement Ending Date", d(GLR.StatementEndDate), labels_[0], money(GLR.StatementTotalChecks)});
        exportLine({"Beginning Balance", money(GLR.StatementBeginningBalance), labels_[1], money(GLR.StatementTotalDeposits)});
        exportLine({"Ending Balance", money(GLR.StatementEndingBalance), labels_[2], money(GLR.StatementTotalOther)});
        exportLine({"", money(STATEMENTCHANGE), "", money(STATEMENTTOTAL)});
        add("");
        add("");
        add("Marked Transaction Analysis");
        add("\tComputer\tStatement\tDifference");
        exportLine({"Beginning Balance", money(COMPUTERBEGINNINGBALANCE), money(GLR.StatementBeginningBalance), money(BEGINBALDIFF)});
        exportLine({labels_[3], shown_[0].str(), money(checksOther_), shown_[1].str()});
        exportLine({labels_[4], shown_[2].str(), money(GLR.StatementTotalDeposits), shown_[3].str()});
        exportLine({"Ending Balance", shown_[4].str(), money(GLR.StatementEndingBalance), shown_[5].str()});
        add("");
        add("");
        add("Outstanding Transaction Analysys");
        exportLine({"Current Statement Ending Balance", money(GLR.StatementEndingBalance)});
        exportLine({labels_[5], shown_[6].str()});
        exportLine({labels_[6], shown_[7].str()});
        exportLine({"Computer Balance Should Be:", shown_[8].str()});
        exportLine({"Computer Balance Is:", shown_[9].str()});
        if (IncludeListings == 0)
            return;
        if (PrintingPrior == 1)
            priorLists();
        else
            worksheetLists();
    }

    void cleared(Amount debit, Amount credit)
    {
        if (!clearedHead_) {
            clearedHead_ = true;
            report_.print("?MARKEDHEADER");
            add("Check #\tDate\tDebit\tCredit\tDescription\tFiscal Period\tRecord #");
        }
        report_.print("?MARKEDDETAIL");
        exportLine({std::string(GLT.CheckNo.clip()), fmt(crv::Value(GLT.TransDate), "d1b"), fmt(crv::Value(debit), "n-18.2"),
                    fmt(crv::Value(credit), "n-18.2"), crv::clip(description_.str()),
                    fmt(crv::Value(GLT.FiscalPeriod), "n_4") + " " + std::string(GLT.FiscalPeriodLabel.clip()),
                    fmt(crv::Value(GLT.RecordID), "n-10")});
    }
    void outstanding()
    {
        auto& q = OutstandingQueue();
        if (q.records() == 0)
            return;
        report_.print("?OUTSTANDINGHEADER");
        add("Check #\tDate\tDescription\tAmount\tRecord #");
        for (size_t i = 1; i <= q.records(); ++i) {
            q.get(i);
            report_.print("?OUTSTANDINGDETAIL");
            exportLine({std::string(q.OQCHECKNO.clip()), fmt(crv::Value(q.OQDATE), "d1b"), std::string(q.OQDESCRIPTION.clip()),
                        fmt(crv::Value(q.OQAMOUNT), "n-18.2"), fmt(crv::Value(q.OQRECORDID), "n-10")});
        }
    }
    void setAmounts(bool show, Amount& debit, Amount& credit)
    {
        debit = credit = amount_ = Amount();
        if (!show)
            return;
        if (GLT.CreditDebit == "C") {
            credit = GLT.Amount;
            amount_ = GLT.Amount;
        } else {
            debit = GLT.Amount;
            amount_ = crv::Number(0) - GLT.Amount;
        }
    }
    void priorLists()
    {
        OpenFiles f({&GLRECTRN, &GLTRANS});
        std::vector<uint32_t> trans;
        GLRECTRN.clear();
        GLRT.GLRecID = GLR.RecordID;
        GLRECTRN.set(GLRECTRN.KeyGLRecID, GLRECTRN.KeyGLRecID);
        while (GLRECTRN.next() == 0 && GLRT.GLRecID == GLR.RecordID)
            trans.push_back(GLRT.GLTransID);
        for (uint32_t id : trans) {
            GLTRANS.clear();
            GLT.RecordID = id;
            if (GLTRANS.fetch(GLTRANS.KeyRecordID) != 0)
                continue;
            crvmisc::GLTRANSDESCRIPTION();
            description_ = GLTRANSDESC.str();
            Amount debit, credit;
            setAmounts(mayShowAmount(), debit, credit);
            cleared(debit, credit);
        }
        outstanding();
    }
    void worksheetLists()
    {
        // In check-number order, without reordering the worksheet's own list.
        std::vector<LedgerEntry> entries;
        for (size_t i = 1; i <= LedgerQueue().records(); ++i)
            entries.push_back(LedgerQueue().entry(i));
        std::stable_sort(entries.begin(), entries.end(), [](const LedgerEntry& a, const LedgerEntry& b) {
            return a.QSORTCHECKNO != b.QSORTCHECKNO ? a.QSORTCHECKNO < b.QSORTCHECKNO : a.QTRANSDATE < b.QTRANSDATE;
        });
        auto& oq = OutstandingQueue();
        oq.free();
        OpenFiles f({&GLTRANS});
        for (const LedgerEntry& lq : entries) {
            GLTRANS.clear();
            GLT.RecordID = lq.QRECORDID;
            const bool read = GLTRANS.fetch(GLTRANS.KeyRecordID) == 0;
            if (lq.QAMOUNTTAGGED != 0 || (lq.QCLEARED == "M")) {
                if (!read)
                    continue;
                description_ = lq.QDESCRIPTION.str();
                Amount debit, credit;
                setAmounts(lq.QMASKED == 0, debit, credit);
                cleared(debit, credit);
                continue;
            }
            // Not marked on the worksheet: outstanding, as the marking list describes it.
            OutstandingEntry& o = oq;
            o = OutstandingEntry();
            o.OQCHECKNO = lq.QCHECKNO;
            o.OQDATE = lq.QTRANSDATE;
            o.OQDESCRIPTION = lq.QDESCRIPTION;
            if (lq.QMASKED == 0)
                o.OQAMOUNT = lq.QAMOUNT;
            o.OQRECORDID = lq.QRECORDID;
            if (read) {
                o.OQFISCALPERIOD = uint32_t(crv::Number(GLT.FiscalPeriod).toInt());
                o.OQFPLABEL = GLT.FiscalPeriodLabel;
            }
            oq.add();
        }
        oq.sort(crv::asc(oq.OQCHECKNO), crv::asc(oq.OQDATE));
        outstanding();
    }

    std::vector<std::string> labels_;
    crv::Str<80> accountString_;
    crv::Str<100> description_;
    Amount checksOther_, amount_;
    crv::Str<24> shown_[10];
    crv::Str<100> limit_[10];
    bool clearedHead_ = false;
};

// ---- The outstanding listing.

class OutstandingReport : public RecReport {
public:
    OutstandingReport() : RecReport("PrintGLOutstanding", "Outstanding Transaction Listing.pdf")
    {
        nothingText = "There are no outstanding transactions for this account.";
        const bool card = GLM.AccountType == "V";
        checksLabel_ = card ? "(less) Outstanding Charges:" : "(LESS) Total Outstanding Checks:";
        depositsLabel_ = card ? "(add) Outstanding Payments:" : "(ADD) Total Outstanding Deposits:";
        pageHeader("Outstanding Transaction Listing  -", 1100);
        Band& h = report_.header;
        field(h, 2500, 230, 1500, ref(AccountToPrint), "s12").font = Font{"Arial Narrow", 12, Black, 700};
        text(h, 0, 450, 1200, "Statement Ending Date:");
        field(h, 1200, 450, 1000, ref(GLR.StatementEndDate), "d1b");
        const int y = 700;
        const std::pair<int, const char*> heads[] = {{0, "Period"},     {400, "Date"},   {1000, "Journal"},
                                                     {1800, "Check #"}, {2350, "Description"}, {5300, "Cost"}};
        for (auto [x, t] : heads)
            text(h, x, y, 600, t);
        text(h, 5300, y + kLine, 650, "Disbursement");
        text(h, 5950, y, 550, "Amount", Align::Right);
        text(h, 6500, y, 550, "Subtotal", Align::Right);
        text(h, 7050, y, 450, "Record#", Align::Right);
        h.add(Control({}, ControlType::Line, 0, y + 2 * kLine + 10, 7500, 0));
        report_.detailArea = {500, 1600, 7500, 8300};
        Band& d = report_.addDetail("?DETAIL", kLine);
        field(d, 0, 0, 400, ref(GLT.FiscalPeriodLabel), "s5");
        field(d, 400, 0, 600, ref(GLT.TransDate), "d1");
        field(d, 1000, 0, 800, ref(journal_), "s15");
        field(d, 1800, 0, 550, ref(GLT.CheckNo), "s8");
        // The widest description (60 characters) fits its column in a smaller size.
        field(d, 2350, 0, 2950, ref(description_), "s60").font = Font{"Arial Narrow", 7};
        field(d, 5300, 0, 650, ref(subsidiary_), "s20").font = Font{"Arial Narrow", 7};
        field(d, 5950, 0, 550, ref(amount_), "n-18_.2", Align::Right);
        field(d, 6500, 0, 550, ref(runningShown_), "s24", Align::Right);
        field(d, 7050, 0, 450, ref(GLT.RecordID), "n_13", Align::Right);
        Band& a = report_.addDetail("?ANALYSIS", 9 * kLine);
        text(a, 1000, 200, 5000, "O U T S T A N D I N G   T R A N S A C T I O N   A N A L Y S I S").font =
            Font{"Arial Narrow", 9, Black, 700};
        const std::pair<crv::VarRef, crv::VarRef> lines[] = {{ref(kCurrent_), ref(GLR.StatementEndingBalance)},
                                                             {ref(checksLabel_), ref(shown_[0])},
                                                             {ref(depositsLabel_), ref(shown_[1])},
                                                             {ref(kShould_), ref(shown_[2])},
                                                             {ref(actual_), ref(shown_[3])}};
        for (int i = 0; i < 5; ++i) {
            const int ly = 200 + (i + 1) * kLine + (i >= 3 ? 40 : 0);
            field(a, 2500, ly, 2500, lines[i].first, "s41", Align::Right);
            field(a, 5200, ly, 1200, lines[i].second, i == 0 ? "n-18_.2" : "s24", Align::Right);
        }
        a.add(Control({}, ControlType::Line, 5200, 200 + 4 * kLine + 20, 1200, 0));
        field(a, 5200, 200 + 7 * kLine, 1200, ref(conclusion_), "s16", Align::Right);
        pageFooter();
    }

private:
    static bool numeric(const std::string& s)
    {
        if (s.empty())
            return false;
        for (char c : s)
            if (c < '0' || c > '9')
                return false;
        return true;
    }
    std::string describe()
    {
        std::string t;
        const std::string journal = std::string(GLT.JournalID.clip());
        if (journal == "A/P") {
            APVENDOR.clear();
            APV.VendorID = GLT.VendorID;
            if (GLT.VendorID != 0 && APVENDOR.fetch(APVENDOR.KeyVendorID) == 0)
                t = "(" + std::to_string(GLT.VendorID) + ") " + APV.VendorName.str().substr(0, 13);
            APINV.clear();
            API.InvoiceID = GLT.APInvoiceID;
            if (GLT.APInvoiceID != 0 && APINV.fetch(APINV.KeyInvoiceID) == 0)
                t = crv::clip(t) + (API.InvoiceNo.blank() ? " (Unnumbered Invoice)" : " (Inv#" + std::string(API.InvoiceNo.clip()) + ")");
        } else if (journal == "A/R" || journal == "S/J" || journal == "C/R") {
            if (numeric(std::string(GLT.CheckNo.clip()))) {
                t = "CK#" + std::string(GLT.CheckNo.clip());
            } else {
                ARCUST.clear();
                ARC.CustomerID = GLT.CustomerID;
                if (GLT.CustomerID != 0 && ARCUST.fetch(ARCUST.KeyCustomerID) == 0)
                    t = "(" + std::to_string(GLT.CustomerID) + ") " + ARC.CustomerName.str().substr(0, 13);
                ARINV.clear();
                ARI.InvoiceID = GLT.ARInvoiceID;
                if (!t.empty() && GLT.ARInvoiceID != 0 && ARINV.fetch(ARINV.KeyInvoiceID) == 0)
                    t = crv::clip(t) + (ARI.InvoiceNo.blank() ? " (Unnumbered Billing)" : " (Bill#" + std::string(ARI.InvoiceNo.clip()) + ")");
            }
        } else if (journal == "P/R") {
            PREMP.clear();
            PRE.EmployeeID = GLT.EmployeeID;
            if (PREMP.fetch(PREMP.KeyEmployeeID) == 0)
                t = "(" + std::to_string(GLT.EmployeeID) + ") " + std::string(PRE.LastName.clip()) + " " + PRE.FirstName.str().substr(0, 1);
            if (!GLT.CheckNo.blank())
                t = "CK#" + std::string(GLT.CheckNo.clip()) + "-" + t;
        }
        t = crv::clip(t).empty() ? GLT.Description.str() : crv::clip(t) + " - " + std::string(GLT.Description.clip());
        t = crv::clip(t);
        if (!t.empty() && t[0] == ' ')
            t.erase(0, 1);
        if (t.rfind("Ck#", 0) == 0) {
            const size_t blank = t.find(' ');
            if (blank != std::string::npos)
                t.erase(0, blank + 1);
        }
        return t;
    }
    std::string distribution()
    {
        const std::string s = GLT.SubsidiaryID.str();
        if (s == "J")
            return "J " + std::string(GLT.JobID.clip()) + " " + std::string(GLT.CostCode.clip()) + std::string(GLT.CostType.clip());
        if (s == "E")
            return "E " + std::string(GLT.EquipmentID.clip()) + " " + std::string(GLT.CostCategory.clip());
        return "None";
    }

    void content() override
    {
        add(crv::clip(COMPANYNAME));
        add("Outstanding Transaction Listing - " + std::string(AccountToPrint.clip()));
        add("");
        add("Period\tDate\tJournal\tCheck #\tDescription\tCash Disbursement\tAmount\tSubtotal\tRecord #");
        add("");
        add("Statement Ending Date: " + crv::left(crv::format(crv::Value(GLR.StatementEndDate), "d2b")));
        auto& q = OutstandingQueue();
        if (DECIMALVARIABLE == 0) {
            q.free();
            auto& lq = LedgerQueue();
            for (size_t i = 1; i <= lq.records(); ++i) {
                const LedgerEntry& e = lq.entry(i);
                if (e.QCLEARED == "M")
                    continue;
                OutstandingEntry& o = q;
                o = OutstandingEntry();
                o.OQCHECKNO = e.QCHECKNO;
                o.OQDATE = e.QTRANSDATE;
                o.OQDESCRIPTION = e.QDESCRIPTION;
                o.OQAMOUNT = e.QMASKED ? Amount() : e.QAMOUNT;
                o.OQRECORDID = e.QRECORDID;
                q.add();
            }
        }
        if (q.records() == 0) {
            RXQUEUE.clear();
            return;
        }
        q.sort(crv::asc(q.OQCHECKNO));
        const bool open = maskedSides(false) & MaskedOutstanding;
        bool runningMasked = false;
        OpenFiles f({&GLTRANS, &APVENDOR, &APINV, &ARCUST, &ARINV, &PREMP});
        for (size_t i = 1; i <= q.records(); ++i) {
            q.get(i);
            GLTRANS.clear();
            GLT.RecordID = q.OQRECORDID;
            if (GLTRANS.fetch(GLTRANS.KeyRecordID) != 0)
                continue; // a line gone from the ledger since the list was made
            description_ = describe();
            const bool hidden = !mayShowAmount();
            if (hidden)
                amount_ = Amount();
            else if (GLT.CreditDebit == "D")
                amount_ = GLT.Amount;
            else
                amount_ = crv::Number(0) - GLT.Amount;
            running_ = running_ + amount_;
            // From the first line it may not show, the subtotal holds pay.
            runningMasked = runningMasked || hidden;
            runningShown_ = shown(running_, runningMasked);
            journal_ = std::string(GLT.JournalID.clip()) + " " + std::to_string(crv::Number(GLT.JournalNo).toInt()) + "-" +
                       std::to_string(crv::Number(GLT.LineNo).toInt());
            subsidiary_ = distribution();
            report_.print("?DETAIL");
            exportLine({std::string(GLT.FiscalPeriodLabel.clip()) + ".", fmt(crv::Value(GLT.TransDate), "d1b"), std::string(journal_.clip()), std::string(GLT.CheckNo.clip()),
                        std::string(description_.clip()), std::string(subsidiary_.clip()), money(amount_), runningShown_.str(), std::to_string(GLT.RecordID)});
        }
        // A completed reconciliation balanced when it was finished; its figures are not computed again.
        if (DECIMALVARIABLE != 0 && GLR.CompletionDate != 0)
            COMPUTERBALANCEIS = COMPUTERBALANCESB;
        actual_ = "Actual Computer Balance (AS OF " + crv::clip(crv::format(crv::Value(GLR.CutoffDate), "D01")) + "):";
        conclusion_ = COMPUTERBALANCESB != COMPUTERBALANCEIS ? "(Out-of-Balance)" : "(In-Balance)";
        const std::pair<crv::Number, bool> figures[4] = {
            {GLR.OpenChecks, open}, {GLR.OpenDeposits, open}, {COMPUTERBALANCESB, open}, {COMPUTERBALANCEIS, open}};
        for (int i = 0; i < 4; ++i)
            shown_[i] = shown(figures[i].first, figures[i].second);
        report_.print("?ANALYSIS");
        add("");
        add("");
        add("\t\t\t\tOUTSTANDING TRANSACTION ANALYSIS");
        add("\t\t\t\tCurrent Statement Ending Balance:\t" + money(GLR.StatementEndingBalance));
        add("\t\t\t\t" + std::string(checksLabel_.clip()) + "\t" + shown_[0].str());
        add("\t\t\t\t" + std::string(depositsLabel_.clip()) + "\t" + shown_[1].str());
        add("\t\t\t\t\t----------");
        add("\t\t\t\tCurrent Statement Ending Balance:\t" + money(GLR.StatementEndingBalance));
        add("\t\t\t\tComputer Balance Should Be:\t" + shown_[2].str());
        add("\t\t\t\t" + std::string(actual_.clip()) + "\t" + shown_[3].str());
        add("\t\t\t\t" + std::string(conclusion_.clip()));
    }

    crv::Str<60> description_;
    crv::Str<20> journal_, subsidiary_;
    crv::Decimal<15, 2> amount_, running_; // 15 digits: a large account's subtotal never overflows
    crv::Str<24> runningShown_, shown_[4];
    crv::Str<41> actual_, checksLabel_, depositsLabel_;
    crv::Str<41> kCurrent_{"Current Statement Ending Balance:"}, kShould_{"Computer Balance Should Be:"};
    crv::Str<16> conclusion_;
};

// ---- The missing-transaction listing.

const char* const kExplanation[9] = {
    "The transactions in this list have been recorded at the bank, but do not appear as posted transactions in your General Ledger.",
    "In order for the bank reconciliation to be completed, you must do either of these two things for each listed transaction:",
    "1) If the listed item HAS NOT been posted to your General Ledger, create and post a GL Transaction for the listed item.",
    "The system will then automatically mark that transaction during your next reconciliation session.",
    "--- OR ---",
    "2) If the listed item HAS been posted to your General Ledger, the system should have found a match and marked the item.",
    "However, it may be that two or more transactions in your General Ledger add up to the amount of one transaction in this list,",
    "or vice versa.  If this is the case, manually mark any number of posted transactions that add up to the amount of the listed",
    "item, then manually remove the item from the Missing Transaction list."};

class MissingReport : public RecReport {
public:
    MissingReport() : RecReport("PrintAutoGLMissing", "Missing Transaction Listing.pdf")
    {
        nothingText = "There are no Missing Transactions to print!";
        pageHeader("Missing Transaction Listing", 520 + 10 * kLine);
        Band& h = report_.header;
        for (int i = 0; i < 9; ++i) {
            const bool indent = i == 3 || i == 6 || i == 7 || i == 8;
            text(h, i == 4 ? 0 : indent ? 300 : 0, 480 + i * kLine, i == 4 ? 7500 : 7200, kExplanation[i],
                 i == 4 ? Align::Center : Align::Left);
        }
        const int y = 480 + 9 * kLine + 40;
        text(h, 200, y, 700, "Check #");
        text(h, 900, y, 700, "Date", Align::Right);
        text(h, 1700, y, 1200, "Amount", Align::Right);
        text(h, 3100, y, 3000, "Description");
        h.add(Control({}, ControlType::Line, 0, y + kLine + 10, 7500, 0));
        report_.detailArea = {500, 2800, 7500, 7000};
        auto& q = UnrecQueue();
        Band& d = report_.addDetail("?DETAIL", kLine);
        field(d, 0, 0, 200, ref(q.UQCLEARED), "s1");
        field(d, 200, 0, 700, ref(q.UQCHECKNUM), "s8");
        field(d, 900, 0, 700, ref(q.UQCDATE), "d1", Align::Right);
        field(d, 1700, 0, 1200, ref(q.UQAMT), "n-18_.2", Align::Right);
        field(d, 3100, 0, 4400, ref(q.UQNAME), "s60");
        pageFooter();
    }

private:
    void content() override
    {
        auto& q = UnrecQueue();
        if (q.records() == 0)
            return;
        add(crv::clip(COMPANYNAME));
        add("Missing Transaction Listing");
        add("");
        for (const char* t : kExplanation)
            add(t);
        add("");
        add("\tCheck #\tDate\tAmount\tDescription");
        for (size_t i = 1; i <= q.records(); ++i) {
            q.get(i);
            report_.print("?DETAIL");
            exportLine({q.UQCLEARED.blank() ? std::string(" ") : q.UQCLEARED.str(), std::string(q.UQCHECKNUM.clip()), fmt(crv::Value(q.UQCDATE), "d1b"),
                        money(q.UQAMT), std::string(q.UQNAME.clip())});
        }
    }
};

} // namespace

namespace {

// A report reads accounts, ledger lines and their names into the shared buffers and walks the
// module's lists: the window it was printed from finds them as they were.
template <class Report>
void printKeepingBuffers()
{
    crv::KeepBuffers kept(GLM, GLR, GLT, GLF, GLRT, APV, API, ARC, ARI, PRE, GLTRANSDESC, LedgerQueue().buffer(),
                     UnrecQueue().buffer(), OutstandingQueue().buffer(), FlagQueue().buffer());
    Report r;
    r.run();
}

} // namespace

void PrintRecAnalysis() { printKeepingBuffers<AnalysisReport>(); }
void PrintGLOutstanding() { printKeepingBuffers<OutstandingReport>(); }
void PrintAutoGLMissing() { printKeepingBuffers<MissingReport>(); }

} // namespace crvm2
