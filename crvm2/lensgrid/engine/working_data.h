#pragma once
// Lensgrid's module-wide working data: the open view's columns and sort levels, the catalog
// rows not yet used as columns, the built rows and the module values around them. One copy
// for the module, as the library, designer, binding, builders and printing all share it.
#include <cstdint>

#include "platform/runtime/queue/queue.h"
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
    crv::Str<10> DQ12;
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

crv::QueueFields queueFields(UsedRow& r);
crv::QueueFields queueFields(SortRow& r);
crv::QueueFields queueFields(AvailableRow& r);

inline crv::Queue<UsedRow> UsedQueue;
inline crv::Queue<SortRow> SortQueue;
inline crv::Queue<AvailableRow> AvailableQueue;
inline crv::Queue<DataRow> DataQueue;

inline crv::Str<2> ViewRequest;        // 1st: 'V'/'I'/'C' of the report view; 2nd: the designer's
inline crv::Str<2000> LOCALFILTER;     // filter of the open view, caption form
inline crv::Str<40> LocalReportTitle;
inline crv::Str<2000> ViewFilter;      // caption-form filter of the build
inline crv::Str<2000> ViewFilterExpr;  // translated working filter
inline crv::Str<2000> ExpressionBuffer; // the expression being translated
inline crv::Str<99> BoundFieldFlags;   // bind marks, reset per build
inline uint8_t DataSourceNo = 0;       // set by each builder, read by the binding
inline uint8_t HidePayrollAmounts = 0;
inline uint8_t PayrollInfoRestricted = 0;
inline uint8_t PayrollRowsWithheld = 0;
inline uint8_t TranslationSkipped = 0; // the view uses standard limits; its filter is not translated
inline crv::Str<50> GLDescDetail;
inline uint8_t LensgridDialogResponse = 0;
inline uint8_t ViewStructureChanged = 0;
inline uint8_t DesignerConfirmed = 0;
inline uint8_t DesignerStartsChanged = 0;

} // namespace crvm2::lensgrid
