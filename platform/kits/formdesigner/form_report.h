#pragma once
// A form as a runtime report: its page header and footer items on the page's header and
// footer, its detail items on one detail band printed once per record of the source file, its
// group items on the header and footer of a break on the group field. Field items read the
// record buffers of the source file and of the files it belongs to through the schema's
// relations (a vendor's name on an invoice form), so the caller reads a record, has the
// binding fetch those, and prints the band.
#include <filesystem>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/kits/formdesigner/form_layout.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/decimal.h"

namespace crv::forms {

// The data file objects of this thread by name (the caller's files); null for a file it does
// not know.
using FindFile = std::function<crv::data::File*(const std::string& name)>;

// A field of the form, resolved: the file whose buffer holds it, the field and its element.
struct ResolvedField {
    const crv::data::FileDesc* file = nullptr;
    int field = -1;
    uint16_t element = 0;
};

// A figure of a record that the books keep in other files (an account's balance, what a
// customer owes), named like a field of the source ("GLM:Balance") and worked out from the
// source's record for each record the form prints. The module that knows the books registers
// them before forms are read.
struct ComputedField {
    std::string source; // the data file, "GLMASTER"
    std::string name;   // "GLM:Balance"
    std::string kind;   // as the designer's list of fields shows it, "number 15.2"
    bool number = true;
    std::function<crv::Value(const void* record)> value;
};
void registerComputedField(ComputedField field);
const ComputedField* findComputedField(const std::string& source, const std::string& name);
std::vector<const ComputedField*> computedFieldsOf(const std::string& source);

// What a field item names: a field of the source ("APV:VendorName", "APCP:StubPaid[3]"), a
// field of a file the source belongs to ("ARC:CustomerName" on an invoice), a value of the
// print (PAGE, DATE, TIME, COMPANY), or a formula ("=..."), whose names are checked when the
// layout is (checkLayout). An empty text on success (out set for data fields), else why not.
std::string resolveField(const std::string& name, const crv::data::FileDesc& source, ResolvedField& out);

// The data files a layout reads: its source and the related files its fields name.
std::vector<std::string> filesOfLayout(const FormLayout& layout);

// An empty text when every field, the sort, the group and the filter of the layout are sound
// over its source file, else the first fault. Pictures are not looked at.
std::string checkLayout(const FormLayout& layout);

// The records of the related files for the current source record, and the print's date and
// time; the report's controls point into it, so it outlives the report.
class FormBinding {
public:
    crv::Date printDate = 0;
    crv::Time printTime = 0;
    std::string company;
    // Reads the related records of the source record in its buffer (a missing one prints blank)
    // and works out the formulas over them.
    void prepare();

private:
    friend std::string buildFormReport(const FormLayout&, const crv::data::File&, const std::filesystem::path&,
                                       crv::report::Report&, FormBinding&, const FindFile&);
    struct Related {
        crv::data::File* parent;
        crv::data::KeyRef parentKey;
        std::vector<crv::VarRef> from, to; // the source's key fields, the parent's
    };
    struct Formula {
        crv::expr::Expression expression;
        std::string value;
    };
    // A text field printed no wider than its item: the value through its picture, cut to fit.
    struct Cut {
        crv::VarRef value;
        std::string picture;
        crv::report::Font font;
        int width = 0;
        std::string shown;
    };
    std::vector<Related> related_;
    std::deque<Formula> formulas_; // stable: the controls hold their values' addresses
    std::deque<Cut> cuts_;
    struct Computed {
        const ComputedField* field;
        const void* record;
        std::string text;
        crv::Decimal<17, 4> number; // a figure keeps its cents for the picture and the totals
    };
    std::deque<Computed> computed_;
};

// Fills report from layout, the fields bound to source's buffer and to the related files that
// findFile gives. Pictures named by a relative path are looked for in folder (and may not leave
// it). An empty text on success, else the first item that cannot be placed.
std::string buildFormReport(const FormLayout& layout, const crv::data::File& source, const std::filesystem::path& folder,
                            crv::report::Report& report, FormBinding& binding, const FindFile& findFile);

// A picture item's file: a relative name in folder; empty when it is absolute or would leave the
// folder, by ".." or through a link.
std::filesystem::path picturePath(const std::string& text, const std::filesystem::path& folder);

// The detail band's name, and the name of the group's break.
inline constexpr const char* DetailBand = "?DETAIL";
inline constexpr const char* GroupBreak = "?GROUP";

} // namespace crv::forms
