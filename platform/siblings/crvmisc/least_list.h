#pragma once
// The least form of a sibling module's list of one file: the list with Insert, Change and
// Delete (and Select, opened with the select request), and a form of one record, both declared
// from the file's fields. Each field says what it must hold, and OK checks it with a message:
// a key of its own, an account of the chart, a state or province, a cost code on file. The key
// is typed when a record is added and shown when one is changed (renumbering is the maintenance
// utilities' work). A select that is closed leaves the file's buffer as it was.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/values/value.h"

namespace crvmisc {

enum class Holds : uint8_t {
    Anything,
    Key,      // required, and no other record has it
    Required, // not blank, not zero
    Account,  // blank or an account of the chart (GLMASTER)
    State,    // blank or a state, territory or province code
    CostCode, // blank or a code of the cost-code dictionary (JCCODE)
    Vendor,   // 0 or a vendor on file (APVENDOR)
    Customer, // 0 or a customer on file (ARCUST)
};

struct LeastField {
    std::string caption{};
    crv::VarRef ref{};
    std::string name{};    // "PRE:Field"
    std::string picture{}; // without its "@"
    int width = 40;      // of its column; 0: the form only
    char align = 'L';
    Holds holds = Holds::Anything;
    std::string choices{}; // a drop list's items ("Percent|#P|Amount|#A"); "" an entry
    bool flag = false;   // a check box
    // A further check of the value: "" when it will do, else what to say.
    std::function<std::string()> check{};
};

struct LeastList {
    // The calling thread's file object (as `[]() -> crv::data::File& { return PRDED; }`).
    crv::data::File& (*file)() = nullptr;
    std::string browse, title; // the list's procedure and title
    std::string form, one;     // the form's procedure and what one record is ("Deduction")
    crv::data::KeyRef key{};   // the list's order; none: order (below) or record order
    std::string order{};       // an order text when the file has no key for it ("+JCD:CostCode")
    std::vector<LeastField> fields;
    std::string at{}; // the list opens at the first record its locator finds for this
    std::string icon;
    // Defaults of a record being added.
    std::function<void()> prime{};
    // OK's check of the whole record, after each field's: "" when it will do.
    std::function<std::string()> checkRecord{};
    // Why the highlighted record may not be deleted; "" when it may.
    std::function<std::string()> checkDelete{};
    // Declares more buttons of the list and handles their accept (true when it did).
    std::function<void(crv::WindowManager&)> declare{};
    std::function<bool(crv::WindowManager&, crv::BrowseClass&, int feq)> accepted{};
};

void leastList(const LeastList& list);
// The form of one record alone, by GLOBALREQUEST, for the callers that open it themselves.
void leastForm(const LeastList& list);

// What OK says of a value the field does not hold; "" when it will do. For tests and callers
// that check the same things outside a least form.
std::string accountMissing(const std::string& account);
bool isStateOrProvince(const std::string& code);
std::string stateMissing(const std::string& code);
// A job number's or cost code's length as the job-cost options set it (0: any length).
std::string lengthMissing(const std::string& value, uint8_t length, const char* what);
std::string costCodeMissing(const std::string& code);

} // namespace crvmisc
