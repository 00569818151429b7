#pragma once
// A small company with one statement format of both parts: a balance sheet of cash and
// receivables against payables and equity (with the current-earnings account), and an income
// statement of revenue (a single account line) and costs (a master account line), totalled.
// Three fiscal periods of 2026 whose postings balance.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "crvdata/GLBAL.h"
#include "crvdata/GLDEP.h"
#include "crvdata/GLDEPMEM.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/overview/dashboard/sql.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace sttest {

struct Run {
    std::unique_ptr<crv::HeadlessDisplay> display;
};

inline Run run(std::function<void()> proc, crv::Script script, int request = 0)
{
    Run r;
    r.display = std::make_unique<crv::HeadlessDisplay>(std::move(script));
    crv::runMain([&] {
        crvdata::GLOBALREQUEST = uint8_t(request);
        proc();
    });
    r.display->check();
    return r;
}

class StatementCompany : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        crvdata::USERID = "JDS";
        crvdata::GLO_TEMPPATH = company_->path();
        using namespace crvdata;
        add(SYSTEMS, [] {
            SYS.CurrentEarnings = "3900";
            SYS.MULTIPLESTATEMENTS = 0;
            SYS.IncomeStatementDepartments = 0;
            SYS.Segment1Digits = 4;
            SYS.Segment2Digits = 0;
            SYS.Segment3Digits = 0;
            SYS.CURRENTFISCALPERIOD = 3;
            SYS.CompanyName = "Harbor Builders";
        });
        const char* months[] = {"January 2026", "February 2026", "March 2026"};
        for (int p = 1; p <= 3; ++p)
            add(GLFISCAL, [&] {
                GLF.FiscalPeriod = uint16_t(p);
                GLF.Description = months[p - 1];
                GLF.PeriodDate = crv::date(p, p == 2 ? 28 : 31, 2026);
            });
        account("1000", "Cash", "D");
        account("1100", "Accounts Receivable", "D");
        account("2000", "Accounts Payable", "C");
        account("3000", "Owner's Equity", "C");
        account("3100", "Retained Earnings", "C");
        account("3900", "Current Earnings", "C");
        account("4000", "Contract Revenue", "C");
        account("5000", "Job Costs", "D");
        account("6000", "Rent", "D");
        // The nets of each period, debit-positive; every period balances.
        net("1000", {1000 - 100, 200 - 100 - 150, 300});
        net("1100", {500, -200 + 400, 0});
        net("2000", {-300, -250 + 150, -100});
        net("3000", {-1000, 0, 0});
        net("4000", {-500, -400, -300});
        net("5000", {300, 250, 0});
        net("6000", {100, 100, 100});
        add(GLSTMT, [] {
            GLS.StatementID = 1;
            GLS.Description = "Standard Financial Statement";
        });
        line(10, 1, 'H', "Balance Sheet as of [Date]", 'D');
        line(20, 1, 'M', "Current Assets", 'D', {"1000", "1100"});
        line(30, 1, 'M', "Liabilities", 'C', {"2000"});
        line(40, 1, 'M', "Equity", 'C', {"3000", "3100", "3900"});
        line(50, 1, 'T', "Total Liabilities and Equity", 'C', {}, {30, 40});
        line(60, 1, 'H', "[Company] Income Statement [Heading]", 'D', {}, {}, 1);
        line(70, 1, 'S', "Revenue", 'C', {"4000"});
        line(80, 1, 'M', "Costs", 'D', {"5000", "6000"});
        line(90, 1, 'T', "Net Income", 'C', {}, {70, 80});
        crv::test::openAsProgram(company_->path());
        sql_ = std::make_unique<ovtest::Sql>(company_->database());
    }
    void TearDown() override
    {
        sql_.reset();
        company_.reset();
    }

    void add(crv::data::File& file, const std::function<void()>& fill)
    {
        ASSERT_EQ(file.open(), 0);
        file.clear();
        fill();
        ASSERT_EQ(file.add(), 0) << crv::data::error();
        file.close();
    }
    void account(const char* number, const char* description, const char* side)
    {
        using namespace crvdata;
        add(GLMASTER, [&] {
            GLM.AccountNumber = number;
            GLM.Description = description;
            GLM.DebitCredit = side;
        });
    }
    // Period balances from the nets, starting at period 1 (the year's first).
    void net(const char* number, std::initializer_list<int> nets)
    {
        using namespace crvdata;
        int running = 0, p = 0;
        for (int n : nets) {
            running += n;
            ++p;
            add(GLBAL, [&] {
                GLBAL_.AccountNumber = number;
                GLBAL_.FiscalPeriod = uint16_t(p);
                GLBAL_.Balance = n;
                GLBAL_.RunningBalance = running;
            });
        }
    }
    // sortId doubles as the group id; statementStart opens the income statement.
    void line(uint16_t id, uint16_t format, char type, const char* caption, char side,
              std::initializer_list<const char*> accounts = {}, std::initializer_list<uint16_t> lines = {},
              int statementStart = 0, const char* department = "", int allDepartments = 0, uint16_t group = 0)
    {
        using namespace crvdata;
        const uint16_t g = group ? group : id;
        add(GLGROUP, [&] {
            GLG.GroupID = g;
            GLG.SortID = id;
            GLG.StatementID = format;
            GLG.Type = std::string(1, type);
            GLG.Description = caption;
            GLG.CreditDebit = std::string(1, side);
            GLG.StatementStart = uint8_t(statementStart);
            GLG.DepartmentID = department;
            GLG.AllDepartments = uint8_t(allDepartments);
            if (type == 'S' && accounts.size())
                GLG.AccountNumber = *accounts.begin();
        });
        for (const char* a : accounts)
            add(GLGRPMEM, [&] {
                GLGM.GroupID = g;
                GLGM.MemberType = "A";
                GLGM.AccountNumber = a;
            });
        const bool consolidation = type == 'C' || (type == 'T' && std::string(department) == "CON");
        for (uint16_t l : lines) {
            if (consolidation)
                add(GLDEPMEM, [&] {
                    GLDM.GroupID = g;
                    GLDM.MemberGroupID = l;
                });
            else
                add(GLGRPMEM, [&] {
                    GLGM.GroupID = g;
                    GLGM.MemberType = "I";
                    GLGM.MemberGroupID = l;
                });
        }
    }

    // Sum of a balance column over accounts at a period, in cents, straight from the tables.
    int64_t sum(const char* column, const std::string& accounts, int period) const
    {
        return sql_->one("SELECT COALESCE(SUM(" + std::string(column) + "),0) FROM GLBAL WHERE AccountNumber IN (" +
                         accounts + ") AND FiscalPeriod=" + std::to_string(period));
    }

    std::unique_ptr<crv::test::TempCompany> company_;
    std::unique_ptr<ovtest::Sql> sql_;
};

} // namespace sttest
