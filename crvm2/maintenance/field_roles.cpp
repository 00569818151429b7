#include "crvm2/maintenance/field_roles.h"

#include <algorithm>
#include <string>

#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/text.h"

namespace crvm2::maint {

namespace data = crv::data;

namespace {
bool endsWith(const std::string& s, std::string_view tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isText(const data::FieldDesc& f) { return f.kind == crv::Kind::Str && f.dim == 1 && f.dim2 == 1; }

bool is(const data::FileDesc& d, int field, const char* file, const char* name)
{
    return data::equalNoCase(d.name, file) && data::equalNoCase(d.fields[field].name, name);
}

// Named as an account but holding none.
bool notAnAccount(const data::FileDesc& d, int field)
{
    return is(d, field, "GLMASTER", "CheckingAccount"); // the switch that marks a bank account
}
} // namespace

bool holdsAccount(const data::FileDesc& d, int field)
{
    const data::FieldDesc& f = d.fields[field];
    if (!isText(f) || (f.size != 10 && f.size != 12 && f.size != 14 && f.size != 24) || notAnAccount(d, field))
        return false;
    const std::string n = crv::lower(f.name);
    if (n == "accountnumber" || n == "accountfrom" || n == "accountto")
        return true;
    if (n.rfind("account", 0) == 0 && std::all_of(n.begin() + 7, n.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    return endsWith(n, "account") || endsWith(n, "acct") || endsWith(n, "control");
}

bool holdsJobId(const data::FileDesc& d, int field)
{
    const data::FieldDesc& f = d.fields[field];
    if (!isText(f) || f.size != 10)
        return false;
    const std::string n = crv::lower(f.name);
    return n == "jobid" || (n.rfind("jobid", 0) == 0 && n.size() == 6 && n[5] >= '2' && n[5] <= '9') ||
           n == "jobfrom" || n == "jobto" || endsWith(n, "job");
}

bool holdsCostCode(const data::FileDesc& d, int field, CodeRule& rule)
{
    const data::FieldDesc& f = d.fields[field];
    if (!isText(f) || f.size < 10)
        return false;
    const std::string n = crv::lower(f.name);
    if (n == "costcodefrom" || n == "costcodeto" || n == "codefrom" || n == "codeto") {
        rule = CodeRule::CodeRange;
        return true;
    }
    if (n != "costcode" && !(n.size() == 9 && n.rfind("costcode", 0) == 0 && n[8] >= '2' && n[8] <= '9'))
        return false;
    // The forms that are not the width's usual one.
    struct Form {
        const char* file;
        CodeRule rule;
    };
    static const Form forms[] = {
        {"PRDETAIL", CodeRule::CodeInTen},          {"JCCODE", CodeRule::BareCodeOldLength},
        {"JCCOST", CodeRule::BareCodeOldLength},    {"JCCODELINK", CodeRule::BareCodeOldLength},
        {"GLTRANS", CodeRule::BareCodeNotIncome},   {"GLTRANSB", CodeRule::BareCodeNotIncome},
        {"GLTARC", CodeRule::BareCodeNotIncome},    {"JCBILLCODE", CodeRule::BareCode},
        {"JCACTLNK", CodeRule::BareCode},           {"INTICKB", CodeRule::BareCode},
        {"PREMP", CodeRule::CodeWithTypeWhole},     {"PRIMPORT", CodeRule::CodeWithType},
    };
    for (const Form& form : forms)
        if (data::equalNoCase(d.name, form.file)) {
            rule = form.rule;
            return true;
        }
    // A field of ten holds the bare code; a wider one the code followed by its type.
    rule = f.size == 10 ? CodeRule::BareCode : CodeRule::CodeWithType;
    return true;
}

std::vector<const data::FileDesc*> companyFiles()
{
    size_t count = 0;
    const data::FileDesc* const* all = data::allFiles(count);
    std::vector<const data::FileDesc*> out;
    for (size_t i = 0; i < count; ++i)
        if (data::equalNoCase(all[i]->name, all[i]->table) && !data::equalNoCase(all[i]->name, "SYSTEMS"))
            out.push_back(all[i]);
    std::sort(out.begin(), out.end(), [](const data::FileDesc* a, const data::FileDesc* b) {
        return crv::lower(a->name) < crv::lower(b->name);
    });
    return out;
}

std::vector<int> accountFieldsOf(const data::FileDesc& d)
{
    std::vector<int> out;
    for (int i = 0; i < int(d.fieldCount); ++i)
        if (holdsAccount(d, i))
            out.push_back(i);
    return out;
}

} // namespace crvm2::maint
