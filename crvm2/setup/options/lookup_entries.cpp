#include "crvm2/setup/options/lookup_entries.h"

#include "crvdata/APBATCH.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/GLMASTER.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::setup {

using namespace crvdata;

bool accountInChart(const crv::Str<12>& account)
{
    GLMASTER.clear();
    GLM.AccountNumber = account;
    return GLMASTER.fetch(GLMASTER.KeyAccount) == 0;
}

namespace {
bool accountOnFile(const crv::Str<12>& account)
{
    // Opens count: a window holding the chart keeps it open, any other gets it back closed.
    const bool opened = GLMASTER.open() == 0;
    const bool found = accountInChart(account);
    if (opened)
        GLMASTER.close();
    return found;
}
} // namespace

std::string missingAccount(const crv::Str<12>& account)
{
    if (account.blank() || accountOnFile(account))
        return {};
    return "Account " + account.str() + " is not in the chart of accounts.|Choose one with the look-up button.";
}

LookupEntry accountLookup(crv::Str<12>& account, int procedure)
{
    LookupEntry l;
    l.procedure = procedure;
    l.empty = [&account] { return account.blank(); };
    l.onFile = [&account] { return accountOnFile(account); };
    l.take = [&account] { account = GLM.AccountNumber; };
    l.missing = [&account] {
        return "Account " + account.str() + " is not in the chart of accounts.|Choose one with the look-up button.";
    };
    return l;
}

LookupEntry batchLookup(uint16_t& batch, int procedure)
{
    LookupEntry l;
    l.procedure = procedure;
    l.empty = [&batch] { return batch == 0; };
    l.onFile = [&batch] {
        APBATCH.clear();
        APB.BatchID = std::to_string(batch);
        return APBATCH.fetch(APBATCH.KeyBatchID) == 0;
    };
    l.take = [&batch] {
        // A batch whose id is no number up to 65535 cannot be stored; the field stays as it was.
        const std::string id(APB.BatchID.clip());
        if (!id.empty() && id.size() <= 5 && id.find_first_not_of("0123456789") == std::string::npos &&
            std::stoul(id) <= 65535)
            batch = uint16_t(std::stoul(id));
    };
    return l;
}

LookupEntry vendorLookup(uint32_t& vendor, int procedure)
{
    LookupEntry l;
    l.procedure = procedure;
    l.empty = [&vendor] { return vendor == 0; };
    l.onFile = [&vendor] {
        APVENDOR.clear();
        APV.VendorID = vendor;
        return APVENDOR.fetch(APVENDOR.KeyVendorID) == 0;
    };
    l.take = [&vendor] { vendor = APV.VendorID; };
    return l;
}

LookupEntry declareLookup(crv::WindowManager& m, const std::string& prompt, crv::Use use, const std::string& picture,
                          const std::string& buttonLabel, LookupEntry lookup)
{
    crv::Window& w = m.window();
    lookup.entry = m.entry(prompt, std::move(use), picture);
    lookup.button = w.button("...");
    w.ctl(lookup.button).label = buttonLabel;
    w.ctl(lookup.button).skip = true;
    m.lookupButton(lookup.entry, lookup.button);
    return lookup;
}

bool takeLookup(crv::WindowManager& m, const LookupEntry& l, int feq, int& level)
{
    if (feq != l.entry && feq != l.button)
        return false;
    crv::Window& w = m.window();
    if (m.acceptingAll()) {
        // Only an account is checked again: postings to one not in the chart go nowhere.
        if (feq != l.entry || !l.missing)
            return false;
        w.update();
        if ((l.empty() && !l.required && !w.ctl(l.entry).required) || l.onFile())
            return false;
        crv::message(l.missing(), w.title, crv::Icon::Exclamation);
        level = m.refuse(l.entry);
        return true;
    }
    w.update();
    level = crv::level::Notify;
    if (feq == l.entry) {
        if ((!l.empty() || l.required || w.ctl(l.entry).required) && !l.onFile()) {
            if (m.run(l.procedure, Request::Select) != Response::Completed)
                level = m.refuse(l.entry);
            else
                l.take();
        }
    } else {
        l.onFile(); // positions the list at the value
        if (m.run(l.procedure, Request::Select) == Response::Completed)
            l.take();
    }
    w.display();
    return true;
}

int LookupEntries::add(crv::WindowManager& m, const std::string& prompt, crv::Use use, const std::string& picture,
                       const std::string& buttonLabel, LookupEntry lookup)
{
    all_.push_back(declareLookup(m, prompt, std::move(use), picture, buttonLabel, std::move(lookup)));
    return all_.back().entry;
}

std::vector<int> LookupEntries::entries() const
{
    std::vector<int> out;
    for (const LookupEntry& l : all_)
        out.push_back(l.entry);
    return out;
}

bool LookupEntries::take(crv::WindowManager& m, int feq, int& level) const
{
    for (const LookupEntry& l : all_)
        if (takeLookup(m, l, feq, level))
            return true;
    return false;
}

} // namespace crvm2::setup
