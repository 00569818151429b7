#pragma once
// A small company for the financial overview: one statement format with a balance sheet and an
// income statement over a dozen accounts, their balances for the current period, the overview
// assignments, and three jobs (one closed) with cost lines of every type.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "crvdata/catalog.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/frame/report/report_flags.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/statements/financial/financial_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/graph/draw.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace fintest {

inline constexpr unsigned kPeriod = 18;

// Line ids of the fixture format.
enum Line : uint16_t {
    BalanceHeading = 1, CurrentAssets, FixedAssets, TotalAssets, CurrentLiabilities, LongTermDebt, Equity,
    TotalLiabilitiesEquity, IncomeHeading, Revenue, DirectCosts, IndirectCosts, GenAdmin, OtherIncome, NetProfit,
    Labor, Material,
};

void writeCompany(bool assign = true);
// The overview's assignments of the fixture: each category's line.
void assignAll();

// Runs SQL on the company database through a connection of its own; the first column of each row.
std::vector<std::string> sql(const std::string& statement);
double number(const std::string& statement); // the first row's first column as a number

// The text a string control shows in a window dump, without its padding.
inline std::string shown(const std::string& dump, const std::string& use)
{
    const size_t at = dump.find("string ?" + use + " ");
    if (at == std::string::npos)
        return "<no " + use + ">";
    const size_t end = dump.find('\n', at);
    const std::string line = dump.substr(at, end - at);
    const size_t q = line.rfind("= \"");
    std::string v = line.substr(q + 3, line.size() - q - 4);
    v.erase(0, v.find_first_not_of(' '));
    return v;
}

class FinancialTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string db() const { return company->path() + "/company.db"; }

    // Runs proc as the program under the script; the readings and the transcript stay.
    void run(crv::Script script, const std::function<void()>& proc);
    std::string reading(const std::string& name) const;
    std::string transcriptText() const;

    std::unique_ptr<crv::test::TempCompany> company;
    std::vector<std::pair<std::string, std::string>> readings;
    std::vector<std::string> transcript;
};

} // namespace fintest
