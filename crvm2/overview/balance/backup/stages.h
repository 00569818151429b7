#pragma once
// The stages of the balance back-up computation, each in its own file.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "crvm2/overview/balance/backup/backup_figures.h"

namespace crvm2::balback {

// Called after each stage: the window's progress bar moves one step.
using Step = std::function<void()>;

// The subsidiary sides, after the ledger stages (they use the ledger figures and detail rows).
// The receivables side reads its receipts on a thread of its own from this many receipts on.
inline int64_t ReceiptsThreadFrom = 20000;
void receivablesSide(uint16_t fpTo, uint32_t currentPeriod, const Step& step);
void payablesSide(uint16_t fpTo, uint32_t currentPeriod, const Step& step);
// The jobs' ledger lines the job side needs (none for the current period when nothing is
// posted after it). Read on a thread of their own, with a connection of its own, while the
// other stages run; the job side waits for them.
struct JobLinesRead;
// The ledger size (its highest record number) from which that thread pays for itself.
inline int64_t JobLinesThreadFrom = 100000;
std::shared_ptr<JobLinesRead> startJobLines(uint16_t fpTo, uint32_t currentPeriod);
void jobsSide(uint16_t fpTo, uint32_t currentPeriod, const Step& step, JobLinesRead* lines);

// "(" + account + ") " + its description, or "**Account Does Not Exist" when it is missing.
crv::Str<60> accountText(const crv::Str<12>& account, bool clipDescription);

// The detail row of an account, added with these values when there is none; left current.
BalanceDetailRow& detailRow(crv::Queue<BalanceDetailRow>& q, const crv::Str<12>& account,
                            const char* subsidiaryDescription);

// Values by record number. The numbers are the files' auto numbers, so a table indexed by
// number holds them when they are dense enough; a hash map takes them otherwise.
template <class T>
class IdTable {
public:
    // top: the highest number that will be asked for; count: how many entries are expected.
    IdTable(uint32_t top, size_t count) : dense_(size_t(top) <= 4 * count + 4096)
    {
        if (dense_)
            table_.resize(size_t(top) + 1);
        else
            map_.reserve(count);
    }
    T& operator[](uint32_t id)
    {
        if (dense_) {
            if (id >= table_.size())
                table_.resize(size_t(id) + 1);
            return table_[id];
        }
        return map_[id];
    }
    // The value of id, or a default one.
    const T& at(uint32_t id) const
    {
        static const T none{};
        if (dense_)
            return id < table_.size() ? table_[id] : none;
        auto it = map_.find(id);
        return it == map_.end() ? none : it->second;
    }

private:
    bool dense_;
    std::vector<T> table_;
    std::unordered_map<uint32_t, T> map_;
};

// Amounts per account in the order the accounts were first named; a ledger has few control
// accounts, so a short list beats a hash.
class AccountSums {
public:
    void add(const crv::Str<12>& account, int64_t v)
    {
        for (auto& [a, sum] : sums_)
            if (a == account) {
                sum += v;
                return;
            }
        sums_.emplace_back(account, v);
    }
    // Adds each sum to its account's detail row, adding the rows missing.
    void addTo(crv::Queue<BalanceDetailRow>& q, const char* subsidiaryDescription) const
    {
        for (const auto& [a, sum] : sums_) {
            BalanceDetailRow& r = detailRow(q, a, subsidiaryDescription);
            r.SubsidiaryAmount.setRaw(r.SubsidiaryAmount.raw() + sum);
            q.put();
        }
    }
    // Adds each sum to its account's detail row where there is one.
    void addToExisting(crv::Queue<BalanceDetailRow>& q) const
    {
        for (const auto& [a, sum] : sums_)
            for (size_t i = 1; i <= q.records(); ++i)
                if (q.entry(i).AccountNumber == a) {
                    q.get(i);
                    q.SubsidiaryAmount.setRaw(q.SubsidiaryAmount.raw() + sum);
                    q.put();
                    break;
                }
    }

private:
    std::vector<std::pair<crv::Str<12>, int64_t>> sums_;
};

// Shown by the window in red while not zero.
inline Money absolute(const Money& m)
{
    Money r;
    r.setRaw(m.raw() < 0 ? -m.raw() : m.raw());
    return r;
}

} // namespace crvm2::balback
