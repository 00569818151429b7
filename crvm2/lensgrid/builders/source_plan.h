#pragma once
// A report type's builder as data: the file it walks and how, the records it fetches beside each
// one, the values it computes, the captions it fills itself and the id its drill-down reads.
// RunSourceBuild (source_build.h) does the rest, the same for every type.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/data/file.h"
#include "platform/runtime/values/value.h"

namespace crvm2::lensgrid {

class Build;

// The calling thread's own buffer of a data file.
using FileOf = crv::data::File& (*)();
#define LG_FILE(F) (+[]() -> crv::data::File& { return crvdata::F; })

// A keyed walk: from the start of the key, or from the values from() puts in the buffer, while
// inRange() holds (the walk ends at the first record out of it).
struct Walk {
    FileOf file = nullptr;
    int key = -1; // KeyRef index; -1 in record order
    std::function<void()> from;
    std::function<bool()> inRange;
    // Fields of the walked file the builder itself reads ("GLT:CreditDebit"); "*" reads whole
    // records. Fields that columns, the filter or formulas read are added at build time.
    std::vector<std::string> needs;
    // Further fields needed only for what this build shows (the detailed description's parties).
    std::function<std::vector<std::string>(Build&)> moreNeeds;
    std::function<bool(Build&)> skip;  // records left out, before anything is fetched
    std::function<std::vector<std::string>(Build&)> skipNeeds; // fields of the walked file skip() reads
    std::function<void(Build&)> load;  // related records and values, before the filter
    // Values load() sets from the walked record alone, set by early() from the fields in
    // earlyNeeds. A filter that reads only the walked file's fields and these names is tested
    // on a first read of those fields; the rest is read, and load() run, only for the records
    // it keeps.
    std::vector<std::string> earlyNames, earlyNeeds;
    std::function<void(Build&)> early;
    // A shorter walk over another key that reaches every record the view can show (its filter
    // or limits bound that key's field): sets key, from and inRange of `into` and returns true.
    // The rows are then put back in this walk's order, by order(), so nothing else changes.
    std::function<bool(Build&, Walk& into)> narrow;
    std::function<uint64_t()> order;
};

using Getter = std::function<crv::Value()>;

struct SourcePlan {
    const char* reportType = "";
    uint8_t source = 0; // 0: prepares nothing and builds no rows
    int batch = 200;    // primary records a tick
    Walk primary;
    // One row per child record instead of one per primary record; a primary record without any
    // gives no row.
    std::vector<Walk> children; // at most one level is used
    std::vector<FileOf> related; // files read beside the walk (opened for the build)
    std::function<void(Build&)> beforePrepare; // once, before the binding runs
    std::function<void(Build&)> begin;         // once, after it
    std::function<void(Build&)> after;         // per row that passed the filter, before it is filled
    // The whole per-record work, for types with an algorithm of their own: it calls
    // Build::offerRow() for each row it makes. Replaces children/after.
    std::function<void(Build&)> perRecord;
    // Captions (as compared: internal name, else caption) the type fills itself; the others
    // show what the report type's binding entry names.
    std::vector<std::pair<std::string, Getter>> captions;
    // Columns whose names are made at build time (deduction numbers): the value of the column
    // compared by name with that catalog caption, or none.
    std::function<Getter(const std::string& name, const std::string& caption)> madeCaption;
    // Whether a column made so shows a payroll amount.
    bool madeCaptionsAreAmounts = false;
    std::function<std::string()> rowId; // DQRECORDID
};

// Every report type with a builder, in the order names are compared.
const std::vector<SourcePlan>& sourcePlans();
const SourcePlan* findSourcePlan(std::string_view reportType);

// The plans of each module, joined by sourcePlans().
void addJobPlans(std::vector<SourcePlan>& out);
void addLedgerPlans(std::vector<SourcePlan>& out);
void addEquipmentPlans(std::vector<SourcePlan>& out);
void addPayrollPlans(std::vector<SourcePlan>& out);
void addPayablesPlans(std::vector<SourcePlan>& out);
void addReceivablesPlans(std::vector<SourcePlan>& out);

} // namespace crvm2::lensgrid
