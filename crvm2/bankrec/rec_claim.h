#pragma once
// One station at a time works on an account's reconciliation. The worksheet holds the account's
// claim while it is open: a lock file in the company's lock folder, held by the open worksheet
// and let go when it closes or its program ends, whose text names who holds it, so another
// station that opens the account is told who has it.
#include <string>

namespace crvm2::bankrec {

class ReconciliationClaim {
public:
    ReconciliationClaim() = default;
    ~ReconciliationClaim();
    ReconciliationClaim(const ReconciliationClaim&) = delete;
    ReconciliationClaim& operator=(const ReconciliationClaim&) = delete;

    // Takes the account's claim in the company folder (DATAPATH). False when another station
    // (or another window) holds it, with refusal() saying who and since when, or why the claim
    // could not be taken.
    bool take(const std::string& account);
    const std::string& refusal() const { return refusal_; }

private:
    int fd_ = -1;
    std::string refusal_;
};

} // namespace crvm2::bankrec
