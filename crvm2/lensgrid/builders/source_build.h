#pragma once
// One build of a view: its columns matched to the values that fill them, the filter and the
// calculated fields compiled once, and the rows added to DataQueue in natural order.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/builders/build_view.h"
#include "crvm2/lensgrid/builders/source_plan.h"
#include "crvm2/lensgrid/engine/working_data.h"

namespace crvm2::lensgrid {

class Build {
public:
    explicit Build(const SourcePlan& plan) : plan_(plan), id_(++serial_) {}

    // Distinct for every build of the thread, for values a type caches for one build.
    int id() const { return id_; }

    const SourcePlan& plan() const { return plan_; }

    // Whether a column is compared by this name (its internal name, else its caption).
    bool has(std::string_view name) const;
    // Whether a column has this catalog caption (UQFIELDNAME), whatever its internal name.
    bool hasField(std::string_view caption) const;
    // Whether a value is wanted for this row: a column shows one of the captions, or the filter
    // or a formula reads one of the bound names.
    bool needs(std::initializer_list<std::string_view> captions, std::initializer_list<std::string_view> bound) const;
    // needs(), answered once per build for each tag (a literal naming the value), for tests made
    // on every record.
    bool wants(const char* tag, std::initializer_list<std::string_view> captions,
               std::initializer_list<std::string_view> bound);

    // The filter of the row whose buffers are current; a rejected filter asks Ignore or Cancel.
    bool passes();
    // Fills and adds the row whose buffers are current.
    void addRow();
    // passes(), then the type's after-filter work and addRow(); tested: passes() said so already.
    void offerRow(bool tested = false);
    // The walked file's fields the filter reads ("GLT:Amount"), when it reads no other bound name
    // but those allowed; false when it does (or there is no filter).
    bool filterReadsOnly(const crv::data::File& f, const std::vector<std::string>& allowed,
                         std::vector<std::string>& fields) const;

    // Stops the record loop after the current record; the rows built stay.
    void stop(BuildOutcome why) { stopped_ = why; }
    std::optional<BuildOutcome> stopped() const { return stopped_; }
    size_t rows() const { return natural_; }

    // Reads f by key with the key fields that setKey puts in the buffer; clears the buffer when
    // blank is true or nothing is found. Records already read this build come from a copy, so a
    // master read for many lines is read once.
    bool fetch(crv::data::File& f, int key, bool blank, std::string_view keyValue, const std::function<void()>& setKey);
    void forget(crv::data::File& f); // the next fetch of f reads again
    // Makes each buffer filled from a copy the record its file last read again, so nothing
    // written back later lands on another record.
    void settleBuffers();

    // Rows of a narrowed walk: each row's place in the walk it stands in for, and putting the
    // rows back in that order with their natural order renumbered.
    void keepOrder(std::function<uint64_t()> order) { order_ = std::move(order); }
    void restoreOrder();

    // Set up by RunSourceBuild.
    std::string prepareColumns();
    std::string compileExpressions();
    std::vector<const void*> neededFields(const crv::data::File& f, const std::vector<std::string>& needs) const;
    // Only the fields named ("GLT:Amount").
    std::vector<const void*> namedFields(const crv::data::File& f, const std::vector<std::string>& names) const;

private:
    struct Column {
        size_t position = 0; // in UsedQueue, from 1
        std::string name, field, heading;
        int slot = 0;
        Getter get;
        crv::VarRef storage; // where the value lives, when it is a plain field or value
        crv::VarRef factor;  // a product's first field, storage its second
        bool direct = false;  // the value is storage's own, so it can be stored without a Value
        bool masked = false;
        bool calculated = false;
        bool formulaOn = false;
        crv::expr::Expression formula;
        std::string picture;
        enum Case : uint8_t { Mixed, Upper, Lower } caseMode = Mixed;
        enum TrueFalse : uint8_t { NotTrueFalse, Tick, TrueFalse, YesNo } trueFalse = NotTrueFalse;
        bool plainPicture = true; // a number in this text column shows as its plain text
        std::string text;         // the row's text, kept until the row is packed
    };
    void addFormulaTotalFields();
    void store(PackedRows::Values& row, Column& c, const crv::Value& v);
    static bool storeDirect(PackedRows::Values& row, const Column& c);
    static bool storeProduct(PackedRows::Values& row, const Column& c);
    bool formulaFailed(Column& c);
    // factor: for a product ("CDsign*GLT:Amount"), its first field (storage holds the second).
    Getter bindingGetter(std::string_view name, crv::VarRef& storage, bool& direct, crv::VarRef* factor = nullptr) const;
    // Gives c its getter: the plan's own captions first, then those it makes, then the data's
    // fields; whether a made caption gave it.
    bool bindColumn(Column& c, crv::VarRef* factor) const;

    const SourcePlan& plan_;
    int id_;
    static thread_local inline int serial_ = 0;
    std::vector<Column> columns_;
    bool filterOn_ = false;
    crv::expr::Expression filter_;
    std::string filterProblem_;
    std::optional<BuildOutcome> stopped_;
    size_t natural_ = 0;
    struct Copy {
        int64_t position = 0;
        std::vector<char> bytes; // empty: not found
    };
    struct Fetched {
        crv::data::File* file;
        std::unordered_map<std::string, Copy> records;
        int64_t shown = 0; // position of the copy in the buffer; 0 when cleared
    };
    std::vector<Fetched> fetched_;
    std::vector<std::pair<const char*, bool>> wanted_;
    std::string rowId_;
    std::function<uint64_t()> order_;
    std::vector<uint64_t> orderKeys_;
};

// The bounds that the translated filter's top-level conditions ("name >= 3 AND name <= 9")
// put on an integer-valued name; false when they put none (or an OR joins the conditions).
bool filterBounds(std::string_view expression, std::string_view name, int64_t& from, int64_t& to);

// The columns of the last build on this thread that no value fills (neither the type nor its
// binding names one), by the names they are compared by.
const std::vector<std::string>& UnfilledColumns();

// The record loop of one report type, in timed batches under a progress window with Cancel.
BuildOutcome RunSourceBuild(const SourcePlan& plan);

} // namespace crvm2::lensgrid
