#pragma once
// The field tables of the Lensgrid data sources, as data: for every data-source number the
// sections that run, in order, and in each section its entries. An entry's bound-mark position
// is its place in that order, counted from 1 over all the sections of the number.
#include <cstdint>
#include <span>

namespace crvm2::lensgrid::binding {

enum RowFlag : uint8_t {
    kAmount = 1, // a payroll amount: "0" and unbound while payroll amounts are hidden
};

// One entry. The label is a caption in braces, matched with exact text and case; within it
// "@PM", "@SUP" and "@UDC" stand for the trimmed project-manager title, superintendent title
// and fifth cost-type name. A null label is a bind of the replacement alone, made whenever the
// section runs. A replacement "A*B" is an expression that binds only B.
// Type, as the table states the bound variable: tN text, dB/P decimal of B bytes and P places,
// byte, short, ushort, long, ulong, date, time, real.
struct Row {
    const char* label;
    const char* replacement;
    const char* type;
    uint8_t flags = 0;
};

struct Section {
    std::span<const Row> rows;
    bool deductions = false; // then one entry per DeductionQueue row instead of rows
};

struct Plan {
    uint8_t first, last;       // the data-source numbers it serves
    const char* reportType;    // for messages; blank where no report type has the number
    const Section* sections[3]; // in running order; unused places are null
};

// The plan of a data-source number, or null when the number has no entries.
const Plan* planFor(uint8_t dataSource);

// Every plan, for checks over all tables.
std::span<const Plan> allPlans();

} // namespace crvm2::lensgrid::binding
