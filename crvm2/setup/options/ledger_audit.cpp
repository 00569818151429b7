#include "crvm2/setup/options/ledger_audit.h"

#include "platform/runtime/values/picture.h"

namespace crvm2::setup {

namespace {
std::string leftAligned(std::string s)
{
    s.erase(0, s.find_first_not_of(' '));
    return s;
}
std::string clipped(const crv::Value& v) { return std::string(crv::clipView(v.text())); }
} // namespace

std::string auditRate(const crv::Value& v) { return leftAligned(crv::format(v, "n8.3~%~")); }
std::string auditAmount(const crv::Value& v) { return leftAligned(crv::format(v, "n-19.2")); }

AuditedSetting auditRateFromTo(crv::VarRef field, std::string label)
{
    return auditBuilt(field, [label = std::move(label)](const crv::Value& old, const crv::Value& now) {
        return label + auditRate(old) + " to " + auditRate(now);
    });
}

AuditedSetting auditAmountFromTo(crv::VarRef field, std::string label)
{
    return auditBuilt(field, [label = std::move(label)](const crv::Value& old, const crv::Value& now) {
        return label + auditAmount(old) + " to " + auditAmount(now);
    });
}

AuditedSetting auditQuotedSetTo(crv::VarRef field, std::string label)
{
    return auditBuilt(field, [label = std::move(label)](const crv::Value&, const crv::Value& now) {
        return label + clipped(now) + "'";
    });
}

AuditedSetting auditQuotedFromTo(crv::VarRef field, std::string label)
{
    return auditBuilt(field, [label = std::move(label)](const crv::Value& old, const crv::Value& now) {
        return label + clipped(old) + "' to '" + clipped(now) + "'";
    });
}

AuditedSetting auditDays(crv::VarRef field, const crv::Str<1>& type, std::string dayLabel, std::string daysLabel)
{
    return auditBuilt(field, [&type, dayLabel = std::move(dayLabel), daysLabel = std::move(daysLabel)](
                                 const crv::Value&, const crv::Value& now) {
        return (type.clip() == "D" ? dayLabel : daysLabel) + now.number().toString();
    });
}

} // namespace crvm2::setup
