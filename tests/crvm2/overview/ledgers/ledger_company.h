#pragma once
// A small company's receivables and payables for the drill-down tests: invoices at the edges of
// every aging period, a credit, open retention alone, a reconciled discount, a receipt partly
// applied, a miscellaneous receipt, a voided invoice and paid invoices. Today is 15 June 2026;
// the aging periods are 30, 60, 90, 120 and 150 days.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/values/date.h"
#include "platform/runtime/window/script.h"
#include "tests/platform/runtime/data/fixture.h"

namespace ledtest {

inline crv::Date testToday() { return crv::date(6, 15, 2026); }
inline crv::Date daysAgo(int n) { return crv::Date(int32_t(testToday()) - n); }

// Writes the rows into the current company; withDiscount adds the reconciled discount, which
// the company overview's balance does not take off.
void writeLedgerCompany(bool withDiscount = true);

class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs proc as the program under the script; the readings stay.
    void run(crv::Script script, const std::function<void()>& proc);
    std::string reading(const std::string& name) const;

    std::unique_ptr<crv::test::TempCompany> company;
    std::vector<std::pair<std::string, std::string>> readings;
};

} // namespace ledtest
