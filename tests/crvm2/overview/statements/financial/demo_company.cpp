#include "demo_company.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "crvdata/GLGROUP.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/statements/financial/assignment.h"
#include "platform/crvdata/company_open.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace fintest {

using namespace crvdata;
namespace F = crvm2::financial;

void makeDemoCompany(demo::Size size, std::filesystem::path& root)
{
    registerAllFiles();
    char tmpl[] = "/tmp/crv-findemo-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    demo::Options o;
    o.folder = (root / "company").string();
    o.size = size;
    std::string error;
    ASSERT_EQ(crv::test::generateDemo(o, error), 0) << error;
    resetGlobals();
    ASSERT_EQ(openCompanyFolder(o.folder, o.folder), "");
    USERID = "ADM";
}

void removeDemoCompany(const std::filesystem::path& root)
{
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void assignDemoCategories()
{
    std::map<std::string, uint16_t> lines; // format 1's lines by caption
    ASSERT_EQ(GLGROUP.open(), 0);
    GLGROUP.clear();
    GLGROUP.set(GLGROUP.KeySortID);
    while (GLGROUP.next() == 0)
        if (GLG.StatementID == 1)
            lines.emplace(std::string(GLG.Description.clip()), GLG.GroupID);
    GLGROUP.close();
    const std::pair<int, const char*> wanted[] = {
        {F::CurrentAssets, "Total Current Assets"},
        {F::TotalAssets, "Total Assets"},
        {F::CurrentLiabilities, "Total Liabilities"}, // the demo's liabilities are all current
        {F::Equity, "Equity"},
        {F::TotalEquity, "Total Liabilities and Equity"},
        {F::Sales, "Revenue"},
        {F::Costs, "Job Costs"},
        {F::GenAdmin, "General and Administrative"},
        {F::NetProfit, "Net Income"},
    };
    F::Block b{};
    for (const auto& [word, caption] : wanted) {
        const auto f = lines.find(caption);
        ASSERT_NE(f, lines.end()) << "no line " << caption << " in the demo's first format";
        b[size_t(word)] = f->second;
    }
    ASSERT_EQ(GLSTMT.open(), 0);
    GLSTMT.clear();
    GLS.StatementID = 1;
    ASSERT_EQ(GLSTMT.fetch(GLSTMT.KeyStatementID), 0);
    F::setBlock(GLS, b);
    ASSERT_EQ(GLSTMT.put(), 0);
    GLSTMT.close();
    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    F::setBlock(SYS, b);
    ASSERT_EQ(SYSTEMS.put(), 0);
    SYSTEMS.close();
}

} // namespace fintest
