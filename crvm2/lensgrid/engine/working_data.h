#pragma once
// Lensgrid's module-wide working data: the open view's columns and sort levels, the catalog
// rows not yet used as columns, the built rows and the module values around them. One copy
// for the module, as the library, designer, binding, builders and printing all share it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "crvm2/lensgrid/engine/data_queue.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvm2::lensgrid {

// One column of the view, in UQORDER order.
struct UsedRow {
    crv::Str<30> UQCOLUMNNAME;   // heading, unique within the view
    crv::Str<30> UQFIELDNAME;    // catalog caption, "Calculated Field" or "Running Total"
    uint8_t UQORDER = 0;         // 1 = first
    crv::Str<512> UQFORMULA;     // caption form
    crv::Str<12> UQPICTURE;      // the catalog's picture
    crv::Str<8> UQJUSTIFICATION; // "Left", "Right", "Center"
    uint8_t UQDECIMALPLACES = 0;
    crv::Str<10> UQTRUEFALSETYPE; // "TF", "YN", "Check" or blank
    uint32_t UQWIDTH = 0;
    crv::Str<12> UQUSERPICTURE;
    crv::Str<5> UQCASE;          // "Mixed" by default
    uint8_t UQTOTAL = 0;         // 0 none, 1 total of the values, 2 total from the formula
    uint8_t DATAQPOINTER = 0;    // row slot: 1-20 text, 21-40 numeric, 42 memo
    crv::Str<512> UQRFORMULA;    // translated formula
    crv::Str<30> UQRUNNING;      // heading of a running total's source column
    crv::Str<30> UQUSERDEF;      // internal name
};

// One sort level; position 1 is the outermost.
struct SortRow {
    crv::Str<1> SQSIGN;       // "+" ascending, "-" descending
    crv::Str<30> SQFIELDNAME; // the level column's UQCOLUMNNAME
    crv::Str<1> SQHEADING;    // "H" or blank
    crv::Str<1> SQSUBTOTAL;   // "S" or blank
    uint8_t SQSORT = 0;
};

// A catalog field that is not yet a column; rows stay in insertion order.
struct AvailableRow {
    crv::Str<30> AVFIELDNAME;
    crv::Str<12> AVPICTURE;
    crv::Str<30> AVUSERDEF;
};

// One built row of the view, in display order; the totals row comes last when a column totals.
struct DataRow {
    crv::Str<100> DQ1;
    crv::Str<100> DQ2;
    crv::Str<100> DQ3;
    crv::Str<100> DQ4;
    crv::Str<100> DQ5;
    crv::Str<100> DQ6;
    crv::Str<100> DQ7;
    crv::Str<100> DQ8;
    crv::Str<100> DQ9;
    crv::Str<100> DQ10;
    crv::Str<100> DQ11;
    crv::Str<100> DQ12;        // as wide as the other text slots
    crv::Str<100> DQ13;
    crv::Str<100> DQ14;
    crv::Str<100> DQ15;
    crv::Str<100> DQ16;
    crv::Str<100> DQ17;
    crv::Str<100> DQ18;
    crv::Str<100> DQ19;
    crv::Str<100> DQ20;
    double DQ21 = 0;
    double DQ22 = 0;
    double DQ23 = 0;
    double DQ24 = 0;
    double DQ25 = 0;
    double DQ26 = 0;
    double DQ27 = 0;
    double DQ28 = 0;
    double DQ29 = 0;
    double DQ30 = 0;
    double DQ31 = 0;
    double DQ32 = 0;
    double DQ33 = 0;
    double DQ34 = 0;
    double DQ35 = 0;
    double DQ36 = 0;
    double DQ37 = 0;
    double DQ38 = 0;
    double DQ39 = 0;
    double DQ40 = 0;
    crv::Str<1> DQTERMINATOR;
    crv::Str<300> DQMEMO;      // slot 42
    crv::Str<30> DQRECORDID;   // the source record's id
    uint32_t DQNATURALORDER = 0;
};

// DataQueue: the runtime queue's face over packed rows (data_queue.h).
class DataRowQueue : public DataRow, public DataRowQueueBase {
public:
    DataRow& buffer() { return *this; }
    const DataRow& buffer() const { return *this; }
    // Appends the buffer.
    int add()
    {
        rows_.index().push_back(rows_.pack(buffer(), reserved_));
        current_ = rows_.size();
        return 0;
    }
    // Inserts the buffer at pos (1-based; past the end appends).
    int add(size_t pos);
    int get(size_t pos)
    {
        if (pos < 1 || pos > rows_.size())
            return crv::kEntryNotFound;
        PackedRows::unpack(rows_.row(pos - 1), buffer());
        current_ = pos;
        return 0;
    }
    // Writes the buffer over the row last read or written.
    int put()
    {
        if (current_ < 1 || current_ > rows_.size())
            return crv::kEntryNotFound;
        rows_.rowRef(current_ - 1) = rows_.pack(buffer(), reserved_);
        return 0;
    }
    int remove();
    // A copy of a row (1-based), the buffer untouched; an empty row out of range.
    DataRow entry(size_t pos) const
    {
        DataRow r;
        if (pos >= 1 && pos <= rows_.size())
            PackedRows::unpack(rows_.row(pos - 1), r);
        return r;
    }
    void free()
    {
        rows_.clear();
        current_ = 0;
    }
};

crv::QueueFields queueFields(UsedRow& r);
crv::QueueFields queueFields(SortRow& r);
crv::QueueFields queueFields(AvailableRow& r);

inline thread_local crv::Queue<UsedRow> UsedQueue;
inline thread_local crv::Queue<SortRow> SortQueue;
inline thread_local crv::Queue<AvailableRow> AvailableQueue;
inline thread_local DataRowQueue DataQueue;
// Fields that a "Calculate" total's formula names but no numeric column shows: the builder
// fills each into a numeric slot no column uses, so totals and subtotals can sum it. Caption and
// slot; set at every build.
inline thread_local std::vector<std::pair<std::string, int>> FormulaTotalFields;

inline thread_local crv::Str<2> ViewRequest;        // 1st: 'V'/'I'/'C' of the report view; 2nd: the designer's
inline thread_local crv::Str<2000> LOCALFILTER;     // filter of the open view, caption form
inline thread_local crv::Str<40> LocalReportTitle;
inline thread_local crv::Str<2000> ViewFilter;      // caption-form filter of the build
inline thread_local crv::Str<2000> ViewFilterExpr;  // translated working filter
inline thread_local crv::Str<2000> ExpressionBuffer; // the expression being translated
inline thread_local crv::Str<99> BoundFieldFlags;   // bind marks, reset per build
inline thread_local uint8_t DataSourceNo = 0;       // set by each builder, read by the binding
inline thread_local uint8_t HidePayrollAmounts = 0;
inline thread_local uint8_t PayrollInfoRestricted = 0;
inline thread_local uint8_t PayrollRowsWithheld = 0;
inline thread_local uint8_t TranslationSkipped = 0; // the view uses standard limits; its filter is not translated
inline thread_local crv::Str<50> GLDescDetail;
inline thread_local uint8_t LensgridDialogResponse = 0;
inline thread_local uint8_t ViewStructureChanged = 0;
inline thread_local uint8_t DesignerConfirmed = 0;
inline thread_local uint8_t DesignerStartsChanged = 0;

// The field binding's result, for the translation that calls it: why the last binding refused
// its expression (too long once its names were filled in); empty when it went through.
inline thread_local std::string BindingProblem;

// One deduction column of an Earnings Detail view, in column order; the builder fills the
// queue before it prepares, the binding turns each label into DedAmt<DQNUMBER>.
struct DeductionRow {
    crv::Str<30> DQLABEL;       // the column's field caption
    uint8_t DQNUMBER = 0;       // running number from 1; picks DedAmt1 to DedAmt20
    uint16_t DQDEDUCTIONID = 0; // the deduction number, 0 for a title column
};
inline crv::QueueFields queueFields(DeductionRow& r)
{
    return {{"DQLABEL", crv::ref(r.DQLABEL)}, {"DQNUMBER", crv::ref(r.DQNUMBER)},
            {"DQDEDUCTIONID", crv::ref(r.DQDEDUCTIONID)}};
}
inline thread_local crv::Queue<DeductionRow> DeductionQueue;

// Per-row values that the builders compute and the field binding binds by these names
// (MOD_X is bound as MOD:X). The builders keep them current before a row's filter is evaluated.
inline thread_local crv::Str<30> MOD_ProjectManager, MOD_Superintendent;
inline thread_local crv::Decimal<11, 2> MOD_OpenRetainage;
inline thread_local crv::Decimal<15, 2> MOD_SubRetainage, MOD_OpenSubRetainage, MOD_PendingChangeOrders;
inline thread_local crv::Decimal<17, 2> SUMOrigBdgt, SUMCurBdgt, SUMCostToDate;        // Job Summary Report
inline thread_local crv::Decimal<17, 2> TLab, TMat, TSub, TEqu, TGen, TBur;             // cost to date by type
inline thread_local crv::Decimal<17, 2> BLab, BMat, BSub, BEqu, BGen, BBur;             // budget by type
inline thread_local crv::Decimal<15, 2> ManHours;
inline thread_local crv::Decimal<17, 2> Committed, AddlCost, CalcPercentComplete, Projected;
inline thread_local crv::Decimal<17, 0> DeterminedValue;
inline thread_local crv::Str<14> Str14;                                                 // Job Cost Detail Listing
inline thread_local crv::Str<30> Str30;
inline thread_local int16_t CDsign = 0;                                                 // 1 debit line, -1 other
inline thread_local crv::Decimal<17, 2> DebitAmount, CreditAmount, PreviousBalance, EndingBalance;
inline thread_local uint16_t LastFP = 0;                                                // Trial Balance
inline thread_local crv::Str<5> FPLabel;
inline thread_local crv::Str<40> GenName;                                               // Check Registers
inline thread_local crv::Decimal<17, 2> SalesTax;                                       // the invoice's five taxes
inline thread_local crv::Decimal<15, 2> MOD_APVPaidLastYear, MOD_APVPaidThisYear;
inline thread_local crv::Decimal<11, 2> POQuantity;
inline thread_local crv::Decimal<15, 2> InStock;
inline thread_local crv::Str<50> TempVendorName;
inline thread_local crv::Str<11> SSN;                                                   // ddd-dd-dddd
inline thread_local uint16_t LastFPPosted = 0;
inline thread_local crv::Str<7> MOD_MaritalStatus;
inline thread_local uint32_t MOD_MonthsWorked = 0, MOD_PayPeriods = 0;
inline thread_local crv::Decimal<11, 2> Amount401K, Match401K;
inline thread_local crv::Decimal<15, 2> DedAmt[20];                                     // DedAmt[k-1] is DedAmtk

} // namespace crvm2::lensgrid
