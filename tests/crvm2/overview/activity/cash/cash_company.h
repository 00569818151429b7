#pragma once
// A small company's ledger for the cash and recent-activity tests: cash and credit-card accounts
// with balances in the current period (18) and a later one (19, the last on file), their lines
// in two periods, two general journals, and a few documents of every ledger. Today is 15 June 2026.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/data/file.h"
#include "platform/runtime/values/number.h"
#include "platform/runtime/window/script.h"
#include "tests/platform/runtime/data/fixture.h"

namespace cashtest {

inline crv::Number num(const char* text) { return *crv::Number::parse(text); }

template <class Fill>
void row(crv::data::File& f, Fill fill)
{
    ASSERT_EQ(f.open(), 0);
    f.clear();
    fill();
    ASSERT_EQ(f.add(), 0);
    f.close();
}

void writeCashCompany();
void writeDocuments();

class CashTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void run(crv::Script script, const std::function<void()>& proc);
    std::string reading(const std::string& name) const;
    // The rows of one column-wise query; each row's columns joined by "|".
    std::vector<std::string> query(const std::string& sql) const;

    std::unique_ptr<crv::test::TempCompany> company;
    std::vector<std::pair<std::string, std::string>> readings;
};

} // namespace cashtest
