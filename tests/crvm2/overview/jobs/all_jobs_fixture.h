#pragma once
// A small company of jobs with cost lines and job-manager rows, for the all-jobs overview, the
// superintendent overview and the sign-in windows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/JCMANAGER.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/PREMP.h"
#include "crvdata/USERFILE.h"
#include "crvdata/files.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/overview/jobs/all_jobs_build.h"
#include "crvm2/overview/jobs/sign_in_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/record_history.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "tests/crvm2/overview/dashboard/sql.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace jobstest {

struct Run {
    std::unique_ptr<crv::HeadlessDisplay> display;
    std::string transcript() const
    {
        std::string t;
        for (const std::string& l : display->transcript())
            t += l + "\n";
        return t;
    }
};

// Builds the list with every file open, as the all-jobs window has them.
inline void buildWithFilesOpen(crvm2::jobs::JobList& list)
{
    crvjc::jcheaderFiles().open();
    crvjc::jccostFiles().open();
    crvdata::JCLIMITS.open();
    crvdata::LIMLIST.open();
    crvdata::JCMANAGER.open();
    crvm2::jobs::buildJobList(list);
}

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

class JobsCompany : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        crv::history::clear();
        crvm2::installClipboardMenu();
        crvdata::USERID = "JDS";
        crvm2::OvManagerMode = 0;
        crvm2::OvManagerEmployeeID = 0;
        crvm2::OvSuperEmployeeID = 0;
        using namespace crvdata;
        add(USERFILE, [] {
            USR.UserID = "JDS";
            USR.JCAnalysis = USR.JCSummary = USR.JCBonding = 1;
        });
        // id, name, contract, billed, received, estimate, prior cost, prior profit, prior billings, closed, active
        job("100", "Harbor Bridge", 1000, 600, 400, 800, 100, 20, 50, 0, 1);
        job("O'BRIEN", "O'Brien House", 500, 0, 0, 0, 0, 0, 0, 0, 1);
        job("200", "Closed Depot", 300, 300, 300, 250, 0, 0, 0, 1, 1);
        job("300", "Idle Lot", 700, 100, 50, 0, 0, 0, 0, 0, 0);
        job("400", "Empty Yard", 90, 0, 0, 0, 0, 0, 0, 0, 1);
        line("100", "01-100", "L", 250, 200, 10);
        line("100", "01-200", "M", 120, 100, 0);
        line("100", "01-300", "S", 60, 50, 0);
        line("100", "01-400", "X", 5, 4, 0);
        line("O'BRIEN", "02-100", "E", 40, 30, 0);
        line("200", "03-100", "G", 250, 240, 0);
        line("300", "04-100", "B", 20, 15, 0);
        manager(7, "100", "Project Manager");
        manager(7, "400", "Project Manager");
        manager(9, "100", "Superintendent");
        manager(9, "O'BRIEN", "Superintendent");
        add(SYSTEMS, [] {
            SYS.ProjectManagerTitle = "Project Manager";
            SYS.SuperintendentTitle = "Superintendent";
        });
        crv::test::openAsProgram(company_->path());
        sql_ = std::make_unique<ovtest::Sql>(company_->database());
    }
    void TearDown() override
    {
        sql_.reset();
        crvm2::removeClipboardMenu();
        using namespace crvdata;
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&JCCOST, &JCHEADER, &JCLIMITS, &LIMLIST,
                                                                           &JCMANAGER, &PREMP, &USERFILE})
            while (f->isOpen())
                f->close();
        company_.reset();
    }

    void add(crv::data::File& file, const std::function<void()>& fill)
    {
        ASSERT_EQ(file.open(), 0);
        file.clear();
        file.primeAutoInc();
        fill();
        ASSERT_EQ(file.add(), 0) << crv::data::error();
        file.close();
    }
    void job(const char* id, const char* name, int contract, int billed, int received, int estimate, int priorCost,
             int priorProfit, int priorBillings, int closed, int active)
    {
        using namespace crvdata;
        add(JCHEADER, [&] {
            JCH.JobID = id;
            JCH.JobName = name;
            JCH.CurrentContract = contract;
            JCH.OriginalContract = contract;
            JCH.Billed = billed;
            JCH.Received = received;
            JCH.EstimatedTotalCost = estimate;
            JCH.PriorYearsCost = priorCost;
            JCH.PriorYearsProfit = priorProfit;
            JCH.PriorYearsBillings = priorBillings;
            JCH.Closed = uint8_t(closed);
            JCH.Active = uint8_t(active);
        });
    }
    void line(const char* jobId, const char* code, const char* type, int budget, int cost, int units)
    {
        using namespace crvdata;
        add(JCCOST, [&] {
            JCC.JobID = jobId;
            JCC.CostCode = code;
            JCC.CostType = type;
            JCC.EntryMask = code;
            JCC.JobEntryMask = (std::string(jobId) + "          ").substr(0, 10) + (std::string(code) + "             ").substr(0, 13) + type;
            JCC.CurrentBudget = budget;
            JCC.CostToDate = cost;
            JCC.UnitsToDate = units;
        });
    }
    void manager(uint16_t employee, const char* jobId, const char* role)
    {
        using namespace crvdata;
        add(JCMANAGER, [&] {
            JCM.EmployeeID = employee;
            JCM.JobID = jobId;
            JCM.Role = role;
        });
    }
    int64_t q(const std::string& s) const { return sql_->one(s); }

    std::unique_ptr<crv::test::TempCompany> company_;
    std::unique_ptr<ovtest::Sql> sql_;
};

} // namespace jobstest
