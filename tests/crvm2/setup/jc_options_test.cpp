// The job-costing options: the checks of OK, the hand-off to the job-number change, the
// dictionary switch, the burden and form fields, the activity rows, and Cancel.
#include "crvm2/maintenance/dictionary_replace.h"
#include <thread>

#include "crvdata/GLMASTER.h"
#include "crvdata/JCCODE.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/maintenance/maintenance.h"
#include "crvm2/maintenance/module_values.h"
#include "crvm2/setup/options/setup_options.h"
#include "harness.h"
#include "platform/framework/window/record_fields.h"

using namespace crvdata;
using setuptest::line;

namespace {

constexpr const char* kWindow = "SetupOptionsJC";
constexpr const char* kTitle = "Job Costing Setup Options  (Harbor Builders)";
constexpr const char* kBurdenTab = "&Budget && Burden Defaults";

class JobCost : public setuptest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        // The job-cost utilities are there, as the module's export table registers them.
        crvm2::registerProcedure("CHANGEJOBNUMBER", crvm2::ChangeJobNumber);
        crvm2::registerProcedure("FORCEJCDEFAULTS", crvm2::ForceJCDefaults);
        ASSERT_EQ(USERFILE.open(), 0);
        USERFILE.clear();
        USR.UserID = "ADM";
        ASSERT_EQ(USERFILE.fetch(USERFILE.KeyUserID), 0);
        USR.CostCodeAccess = 1;
        ASSERT_EQ(USERFILE.put(), 0);
        USERFILE.close();
    }
    void TearDown() override
    {
        for (const char* p : {"CHANGEJOBNUMBER", "FORCEJCDEFAULTS", "SELECTDICTIONARY"})
            crvm2::registerProcedure(p, nullptr);
        crvdata::KEYINMODE = 0;
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&JCHEADER, &JCCODE, &JCCOST, &GLMASTER})
            while (f->isOpen())
                f->close();
        Company::TearDown();
    }

    // Settings of 3-digit jobs and 5-digit cost codes, logging on.
    void jobCostSettings(const std::function<void(SYSTEMS_Record&)>& more = {})
    {
        settings(2, [&](SYSTEMS_Record& s) {
            s.JobNumberDigits = 3;
            s.CostCodeDigits = 5;
            s.EstimatedCompletionMethod = 1;
            if (more)
                more(s);
        });
    }
    void jobs(std::initializer_list<const char*> ids)
    {
        ASSERT_EQ(JCHEADER.open(), 0);
        for (const char* id : ids) {
            JCHEADER.clear();
            JCH.JobID = id;
            ASSERT_EQ(JCHEADER.add(), 0) << crv::data::error();
        }
        JCHEADER.close();
    }
    void codes(std::initializer_list<const char*> list)
    {
        ASSERT_EQ(JCCODE.open(), 0);
        for (const char* code : list) {
            JCCODE.clear();
            JCD.CostCode = code;
            JCD.Description = std::string("Work ") + code;
            ASSERT_EQ(JCCODE.add(), 0) << crv::data::error();
        }
        JCCODE.close();
    }
    void costLine(const char* job, const char* code)
    {
        ASSERT_EQ(JCCOST.open(), 0);
        JCCOST.clear();
        JCC.JobID = job;
        JCC.CostCode = code;
        JCC.CostType = "L";
        JCC.JobEntryMask = std::string(job) + std::string(10 - std::strlen(job), ' ') + code;
        ASSERT_EQ(JCCOST.add(), 0) << crv::data::error();
        JCCOST.close();
    }
    void accounts(std::initializer_list<const char*> list)
    {
        ASSERT_EQ(GLMASTER.open(), 0);
        for (const char* a : list) {
            GLMASTER.clear();
            GLM.AccountNumber = a;
            GLM.Description = std::string("Account ") + a;
            ASSERT_EQ(GLMASTER.add(), 0) << crv::data::error();
        }
        GLMASTER.close();
    }
    std::string storedJob(const char* like)
    {
        EXPECT_EQ(JCHEADER.open(), 0);
        JCHEADER.set(JCHEADER.KeyJobID);
        std::string out;
        while (JCHEADER.next() == 0)
            if (JCH.JobID.clip().find(like) != std::string_view::npos)
                out = std::string(JCH.JobID.clip());
        JCHEADER.close();
        return out;
    }
    setuptest::Run open(const std::function<void(crv::WindowScript&)>& steps, crv::Script s = {})
    {
        crv::WindowScript& w = s.window(kWindow);
        steps(w);
        return setuptest::run(crvm2::SetupOptionsJC, s);
    }
};

TEST_F(JobCost, AnEmptySettingsFileGetsTheDefaultsAndAnExistingRecordIsChanged)
{
    const setuptest::Run added = open([](crv::WindowScript& w) { w.read("open").press("&OK"); }, {});
    EXPECT_EQ(line(added.reading("open"), "window"), "window \"Record Will Be Added  (New)\" (SetupOptionsJC)");
    EXPECT_EQ(added.response, Response::Completed) << added.transcript();
    SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.JobNumberDigits, 3);
    EXPECT_EQ(rec.CostCodeDigits, 5);
    EXPECT_EQ(rec.EstimatedCompletionMethod.number(), crv::Number(1));
    EXPECT_EQ(JOBIDLEN, 3);
    EXPECT_EQ(COSTCODELEN, 5);

    jobCostSettings([](SYSTEMS_Record& s) {
        s.AUTOINCREMENTJOBS = 300;
        s.NextJobID = "120";
    });
    const setuptest::Run changed = open([](crv::WindowScript& w) { w.read("open").press("&OK"); });
    EXPECT_EQ(line(changed.reading("open"), "window"), std::string("window \"") + kTitle + "\" (SetupOptionsJC)");
    // Auto assign is shown on for a non-zero interval, and an unchanged interval writes no row.
    EXPECT_EQ(line(changed.reading("open"), "check LOC:AutoAssign"),
              "check LOC:AutoAssign \"Auto Assign Job ID during Job Setup\" = \"on\"");
    EXPECT_EQ(changed.response, Response::Completed) << changed.transcript();
    EXPECT_EQ(systemsCount(), 1);
    EXPECT_TRUE(log().empty());
}

TEST_F(JobCost, OkChecksTheJobNumberingBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        uint32_t interval;
        const char* next;
        bool autoOn;
        const char* message; // empty: saved
        uint32_t savedInterval;
    };
    const Case cases[] = {
        {"auto assign with an interval of 0 saves 1", 0, "100", true, "", 1},
        {"auto assign with a blank next job id", 10, "", true, "Please indicate the next desired Job ID.", 0},
        {"auto assign with a next job id of the wrong length", 10, "10", true,
         "Please indicate a valid 'Next Available Job ID.'", 0},
        {"auto assign off saves 0 and does not check the id", 25, "", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jobCostSettings([](SYSTEMS_Record& s) { s.AUTOINCREMENTJOBS = 5; });
        const size_t rowsBefore = log().size();
        const SYSTEMS_Record before = stored();
        const setuptest::Run r = open([&](crv::WindowScript& w) {
            if (!c.autoOn)
                w.press("Auto Assign Job ID during Job Setup");
            else
                w.type("SYS:AUTOINCREMENTJOBS", std::to_string(c.interval)).type("SYS:NextJobID", c.next);
            w.press("&OK");
            if (*c.message)
                w.answer("OK", c.message).read("refused").press("&Cancel");
        });
        if (*c.message) {
            EXPECT_EQ(line(r.reading("refused"), "focus"), "focus entry SYS:NextJobID prompt \"Next Available Job ID\"");
            EXPECT_EQ(r.response, Response::Cancelled);
            SYSTEMS_Record before_ = before, after = stored();
            EXPECT_TRUE(crv::sameValues(crv::recordValues(SYSTEMS.desc(), &before_),
                                        crv::recordValues(SYSTEMS.desc(), &after)));
            EXPECT_EQ(log().size(), rowsBefore);
        } else {
            EXPECT_EQ(r.response, Response::Completed) << r.transcript();
            EXPECT_EQ(stored().AUTOINCREMENTJOBS, c.savedInterval);
        }
    }
}

TEST_F(JobCost, FewerDigitsAreRefusedOnlyWhereNumbersAreOnFile)
{
    struct Case {
        const char* name;
        bool withJobs, withCodes;
        const char* job;
        const char* code;
        const char* message; // the notice, empty for none
        uint8_t savedJob, savedCode;
    };
    const Case cases[] = {
        {"fewer job digits, no jobs: accepted without a word", false, false, "2", "5", "", 2, 5},
        {"fewer job digits with jobs: kept", true, false, "2", "5",
         "Please note that you cannot reduce the number of digits in the Job Number.", 3, 5},
        {"fewer code digits with a dictionary: kept", false, true, "3", "4",
         "Please note that you cannot reduce the number of digits in the Cost Code.", 3, 5},
        {"more code digits with no codes nor lines: saved without restructuring", false, false, "3", "7", "", 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jobCostSettings();
        if (c.withJobs)
            jobs({"101"});
        if (c.withCodes)
            codes({"01000"});
        const setuptest::Run r = open([&](crv::WindowScript& w) {
            w.type("SYS:JobNumberDigits", c.job).type("SYS:CostCodeDigits", c.code).press("&OK");
            if (*c.message)
                w.answer("OK", c.message);
        });
        EXPECT_EQ(r.response, Response::Completed) << r.transcript();
        EXPECT_EQ(r.transcript().find("Increase Number of Digits?"), std::string::npos) << r.transcript();
        const SYSTEMS_Record rec = stored();
        EXPECT_EQ(rec.JobNumberDigits, c.savedJob);
        EXPECT_EQ(rec.CostCodeDigits, c.savedCode);
        EXPECT_EQ(JOBIDLEN, c.savedJob);
        EXPECT_EQ(COSTCODELEN, c.savedCode);
        // A fresh company for the next case.
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&JCHEADER, &JCCODE}) {
            ASSERT_EQ(f->open(), 0);
            f->set();
            while (f->next() == 0)
                ASSERT_EQ(f->remove(), 0);
            f->close();
        }
    }
}

// The next job id is checked against the digit count that will be saved: a count that cannot
// be reduced is put back first, and an id of the reduced length is refused.
TEST_F(JobCost, TheNextJobIdIsCheckedAgainstTheDigitCountSaved)
{
    jobCostSettings([](SYSTEMS_Record& s) {
        s.JobNumberDigits = 6;
        s.NextJobID = "260100";
        s.AUTOINCREMENTJOBS = 10;
    });
    jobs({"260001"});
    const size_t rowsBefore = log().size();
    const setuptest::Run r = open([&](crv::WindowScript& w) {
        w.type("SYS:JobNumberDigits", "5").type("SYS:NextJobID", "26010").press("&OK");
        w.answer("OK", "you cannot reduce the number of digits in the Job Number.");
        w.answer("OK", "Please indicate a valid 'Next Available Job ID.'").read("refused").press("&Cancel");
    });
    EXPECT_EQ(line(r.reading("refused"), "focus"), "focus entry SYS:NextJobID prompt \"Next Available Job ID\"");
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(stored().NextJobID.clip(), "260100");
    EXPECT_EQ(stored().JobNumberDigits, 6);
    EXPECT_EQ(log().size(), rowsBefore);
}

TEST_F(JobCost, MoreJobDigitsWithJobsOnFileAskAndNoRestoresBothCounts)
{
    jobCostSettings();
    jobs({"101", "102"});
    codes({"01000"});
    const setuptest::Run r = open([](crv::WindowScript& w) {
        w.type("SYS:JobNumberDigits", "5")
            .type("SYS:CostCodeDigits", "6")
            .press("&OK")
            .answer("&No", "Are you sure you wish to proceed?")
            .read("declined")
            .press("&Cancel");
    });
    EXPECT_EQ(line(r.reading("declined"), "entry SYS:JobNumberDigits"),
              "entry SYS:JobNumberDigits prompt \"Number of Digits in Job Number\" = \"  3\"");
    EXPECT_EQ(line(r.reading("declined"), "entry SYS:CostCodeDigits"),
              "entry SYS:CostCodeDigits prompt \"Number of Digits in Cost Code\" = \"  5\"");
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(stored().JobNumberDigits, 3);
    EXPECT_EQ(JOBIDLEN, 3) << "the lengths taken on at the fields are put back";
    EXPECT_EQ(COSTCODELEN, 5);
    EXPECT_EQ(storedJob("101"), "101");
    EXPECT_TRUE(log().empty());
}

TEST_F(JobCost, YesRunsTheJobNumberChangeAndOkSavesTheNewCountsWithTheirRows)
{
    jobCostSettings([](SYSTEMS_Record& s) {
        s.LaborBurden = "01000L";
        s.ProjectManagerTitle = "Project Manager";
    });
    jobs({"101"});
    codes({"01000"});
    costLine("101", "01000");
    crv::Script s;
    s.window("ChangeJobNumber").press("Proceed").answer("&Continue", "permanently updated");
    const setuptest::Run r = open(
        [](crv::WindowScript& w) {
            w.type("SYS:JobNumberDigits", "4")
                .type("SYS:ProjectManagerTitle", "Job Captain")
                .press("&OK")
                .answer("&Yes", "Are you sure you wish to proceed?");
        },
        s);
    EXPECT_EQ(r.response, Response::Completed) << r.transcript();
    EXPECT_EQ(storedJob("101"), "0101");
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.JobNumberDigits, 4);
    EXPECT_EQ(rec.CostCodeDigits, 5);
    EXPECT_EQ(rec.ProjectManagerTitle.clip(), "Job Captain");
    EXPECT_EQ(rec.LaborBurden.clip(), "01000L");
    EXPECT_EQ(JOBIDLEN, 4);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Changed Job Number Digits from 3 to 4",
                                                     "Changed Job Manager Title 1 from Project Manager to Job Captain"}));
}

TEST_F(JobCost, AfterACommittedChangeASecondOkDoesNotLengthenTheNumbersAgain)
{
    jobCostSettings();
    jobs({"101"});
    // The change commits; then another station changes the settings, so the window's save fails.
    crvm2::registerProcedure("CHANGEJOBNUMBER", [] {
        crvm2::ChangeJobNumber();
        std::thread other([] {
            int e = SYSTEMS.open();
            SYSTEMS.set();
            if (!e && (e = SYSTEMS.next()) == 0) {
                SYS.ORPrintName = "Other Station";
                e = SYSTEMS.put();
            }
            SYSTEMS.close();
            if (e)
                ADD_FAILURE() << "the other station's write: " << e;
        });
        other.join();
    });
    crv::Script s;
    s.window("ChangeJobNumber").press("Proceed").answer("&Continue", "permanently updated");
    const setuptest::Run r = open(
        [](crv::WindowScript& w) {
            w.type("SYS:JobNumberDigits", "4")
                .press("&OK")
                .answer("&Yes", "Are you sure you wish to proceed?")
                .answer("OK", "Nothing was saved")
                .press("&OK")
                .answer("OK", "Nothing was saved")
                .press("&Cancel");
        },
        s);
    const std::string t = r.transcript();
    EXPECT_EQ(t.find("Increase Number of Digits?"), t.rfind("Increase Number of Digits?")) << t;
    EXPECT_EQ(storedJob("101"), "0101");
    EXPECT_EQ(stored().JobNumberDigits, 4) << "the change keeps the settings it converted to";
    EXPECT_EQ(JOBIDLEN, 4);
}

TEST_F(JobCost, AnUndoneChangeKeepsTheOldCountsAndTheWindowOpen)
{
    jobCostSettings();
    jobs({"101"});
    crv::Script s;
    s.window("ChangeJobNumber").press("Proceed").answer("&Undo", "permanently updated").press("Cancel");
    const setuptest::Run r = open(
        [](crv::WindowScript& w) {
            w.type("SYS:JobNumberDigits", "5")
                .press("&OK")
                .answer("&Yes", "Are you sure you wish to proceed?")
                .read("undone")
                .press("&Cancel");
        },
        s);
    EXPECT_EQ(line(r.reading("undone"), "entry SYS:JobNumberDigits"),
              "entry SYS:JobNumberDigits prompt \"Number of Digits in Job Number\" = \"  3\"");
    EXPECT_EQ(storedJob("101"), "101");
    EXPECT_EQ(stored().JobNumberDigits, 3);
    EXPECT_EQ(JOBIDLEN, 3);
    EXPECT_TRUE(log().empty());
}

std::string forcedWith;

TEST_F(JobCost, ForceDefaultsReadsTheAccountsAsShownAndSaysWhenItIsNotInstalled)
{
    jobCostSettings();
    accounts({"5000"});
    crvm2::registerProcedure("FORCEJCDEFAULTS", [] { forcedWith = std::string(SYS.LaborOpen.clip()); });
    open([](crv::WindowScript& w) { w.tab(kBurdenTab).type("SYS:LaborOpen", "5000").press("Force Defaults").press("&Cancel"); });
    EXPECT_EQ(forcedWith, "5000");
    EXPECT_TRUE(stored().LaborOpen.blank()) << "forcing is not saving";

    crvm2::registerProcedure("FORCEJCDEFAULTS", nullptr);
    const setuptest::Run r = open([](crv::WindowScript& w) {
        w.tab(kBurdenTab).press("Force Defaults").answer("OK", "is not installed").press("&Cancel");
    });
    EXPECT_EQ(r.response, Response::Cancelled);
}

TEST_F(JobCost, ADictionaryLongerThanTheSettingAsksForTheRestructuring)
{
    jobCostSettings();
    codes({"010000"});
    const setuptest::Run r = open([](crv::WindowScript& w) {
        w.press("&OK").answer("&No", "Are you sure you wish to proceed?").press("&Cancel");
    });
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(stored().CostCodeDigits, 5);
}

TEST_F(JobCost, CancelLeavesTheSettingsTheLogAndTheLengthsAsTheyWere)
{
    jobCostSettings([](SYSTEMS_Record& s) { s.LaborBurden = "Distribute"; });
    accounts({"5000"});
    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    const int64_t version = SYSTEMS.version();
    const std::vector<crv::Value> values = crv::recordValues(SYSTEMS.desc(), SYSTEMS.record());
    SYSTEMS.close();
    const setuptest::Run r = open([](crv::WindowScript& w) {
        w.type("SYS:JobNumberDigits", "6")
            .type("SYS:CostCodeDigits", "8")
            .press("Track Installed Material Units")
            .tab(kBurdenTab)
            .type("SYS:LaborOpen", "5000")
            .type("SYS:LaborBurden", "d")
            .tab("Forms")
            .choose("SYS:SUBCONTRACTFORMFORMAT", "Quillmark")
            .press("&Cancel");
    });
    EXPECT_EQ(r.response, Response::Cancelled);
    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    EXPECT_EQ(SYSTEMS.version(), version);
    EXPECT_TRUE(crv::sameValues(crv::recordValues(SYSTEMS.desc(), SYSTEMS.record()), values));
    SYSTEMS.close();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(JOBIDLEN, 3);
    EXPECT_EQ(COSTCODELEN, 5);
}

TEST_F(JobCost, EveryChangedSettingWritesItsRowInTheTablesOrder)
{
    accounts({"5000", "5010", "5020", "2100"});
    jobCostSettings([](SYSTEMS_Record& s) {
        s.LaborOpen = "5000";
        s.LABORBURDENPERCENT = crv::Number::parse("12.5").value();
        s.SUBCONTRACTFORMFORMAT = "Quillmark";
        s.UDCostType = "Burden";
    });
    const std::string longName = "/forms/" + std::string(239, 'x') + ".rpt";
    const setuptest::Run r = open([&](crv::WindowScript& w) {
        w.type("SYS:CostCodeDigits", "6")
            .press("User enters final completion cost")
            .type("SYS:SuperintendentTitle", "Foreman")
            .type("SYS:FIRSTLEVELSUBTOTALS", "2")
            .type("SYS:MATERIALPERCENTVARIANCE", "15")
            .press("Track Installed Material Units")
            .press("Auto Assign Job ID during Job Setup")
            .type("SYS:AUTOINCREMENTJOBS", "10")
            .type("SYS:NextJobID", "200")
            .press("Create All New Jobs as Certified Jobs")
            .tab(kBurdenTab)
            .type("SYS:UDCostType", "Overhead")
            .type("SYS:LaborOpen", "5010")
            .type("SYS:MaterialClosed", "5020")
            .type("SYS:BurdenPrior", "5020")
            .type("SYS:LABORBURDENPERCENT", "7.5")
            .type("SYS:MATERIALUNITBURDEN", "1.25")
            .type("SYS:GeneralBurden", "d")
            .type("SYS:LaborBurdenContra", "2100")
            .tab("Forms")
            .choose("SYS:SUBCONTRACTFORMFORMAT", "Standard")
            .choose("SYS:OWNERCHANGEORDERFORMAT", "Quillmark")
            .type("SYS:OwnerChangeOrderFilename", longName)
            .press("&OK");
    });
    EXPECT_EQ(r.response, Response::Completed) << r.transcript();
    const std::vector<std::string> expected = {
        "Changed Cost Code Digits from 5 to 6",
        "Changed Estimated Completion Cost Method to 'User enters final completion cost'",
        "Changed Job Manager Title 2 from  to Foreman",
        "Changed 1st Level Subtotals from 0 to 2",
        "Changed Material Percent Variance from 0 to 15",
        "Turned on 'Track Installed Material Units'",
        "Changed Auto Assign Job Interval from 0 to 10",
        "Changed Next Available Job ID from  to 200",
        "Turned on 'Create All New Jobs as Certified Jobs'",
        "Changed User-Defined Cost Type from Burden to Overhead",
        "Changed Open Jobs Labor Account from 5000 to 5010",
        "Changed Closed Jobs Material Account from  to 5020",
        "Changed Prior Year Burden Account from  to 5020",
        "Changed Labor Burden Percent from 12.5 to 7.5",
        "Changed Material Unit Burden Amount from 0 to 1.25",
        "Changed General Burden Distribution from  to Distribute",
        "Changed Labor Burden Contra Account from  to 2100",
        "Changed Subcontract Form type from Quillmark to Standard",
        "Changed Owner Change Order Form type from  to Quillmark",
        ("Set Owner Change Order Form Filename to " + longName).substr(0, 100),
    };
    EXPECT_EQ(logTexts(), expected);
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.OwnerChangeOrderFilename.clip(), longName);
    EXPECT_EQ(rec.GeneralBurden.clip(), "Distribute");
    EXPECT_EQ(UDCOSTTYPE.clip(), "Overhead");
    EXPECT_EQ(COSTCODELEN, 6);
}

TEST_F(JobCost, BurdenFieldsTakeDistributeAndKeyedInPercentages)
{
    crvdata::KEYINMODE = 1; // this station keys amounts without their point
    jobCostSettings();
    const setuptest::Run r = open([](crv::WindowScript& w) {
        w.tab(kBurdenTab)
            .type("SYS:LaborBurden", "d")
            .type("SYS:SubcontractBurden", "D")
            .type("SYS:LABORBURDENPERCENT", "525")
            .read("typed")
            .type("SYS:MATERIALBURDENPERCENT", "525")
            .press("&OK");
    });
    EXPECT_EQ(line(r.reading("typed"), "entry SYS:LABORBURDENPERCENT"), "entry SYS:LABORBURDENPERCENT = \"  5.25\"");
    EXPECT_EQ(r.response, Response::Completed) << r.transcript();
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.LaborBurden.clip(), "Distribute");
    EXPECT_EQ(rec.SubcontractBurden.clip(), "Distribute");
    // OK's pass over every field does not scale what was already scaled.
    EXPECT_EQ(rec.LABORBURDENPERCENT.number(), crv::Number::parse("5.25").value());
    EXPECT_EQ(rec.MATERIALBURDENPERCENT.number(), crv::Number(525));

    const setuptest::Run fraction = open([](crv::WindowScript& w) {
        w.tab(kBurdenTab).type("SYS:LABORBURDENPERCENT", "5.5").press("&OK");
    });
    EXPECT_EQ(stored().LABORBURDENPERCENT.number(), crv::Number::parse("5.5").value());
}

TEST_F(JobCost, TheBurdenLookUpStoresACostCodeWithItsType)
{
    jobCostSettings([](SYSTEMS_Record& s) { s.LaborBurden = "Distribute"; });
    codes({"00500", "01000"});
    accounts({"5000"});
    crv::Script s;
    s.window("OfficeLookup")
        .read("open")
        .press("Job Cost Code")
        .choose("?CostCodeList", "01000")
        .press("Labor")
        .read("chosen")
        .press("OK");
    const setuptest::Run r = open([](crv::WindowScript& w) { w.tab(kBurdenTab).press("?LaborBurdenLookup").press("&OK"); }, s);
    EXPECT_EQ(line(r.reading("open"), "window"), "window \"Accrual Distribution Setup\" (OfficeLookup)");
    EXPECT_EQ(line(r.reading("open"), "option DistributionKind"),
              "option DistributionKind \"Distribution Type\" = \"Distribute\"");
    EXPECT_EQ(r.reading("open").find("?CostCodeList"), std::string::npos) << "no list for Distribute";
    EXPECT_EQ(r.response, Response::Completed) << r.transcript();
    EXPECT_EQ(stored().LaborBurden.clip(), "01000L");
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Changed Labor Burden Distribution from Distribute to 01000L"});
}

TEST_F(JobCost, AnAccountNotInTheChartOpensTheChartAndCancellingItKeepsTheField)
{
    jobCostSettings();
    accounts({"5000", "5010"});
    crv::Script s;
    s.window("LookupGLMaster").close();
    s.window("LookupGLMaster").choose("?List", "5010").press("&Select");
    const setuptest::Run r = open(
        [](crv::WindowScript& w) {
            w.tab(kBurdenTab)
                .type("SYS:LaborClosed", "9999")
                .read("refused")
                .type("SYS:LaborClosed", "9998")
                .press("&OK");
        },
        s);
    EXPECT_EQ(line(r.reading("refused"), "focus"), "focus entry SYS:LaborClosed");
    EXPECT_EQ(line(r.reading("refused"), "entry SYS:LaborClosed"), "entry SYS:LaborClosed = \"9999\"");
    EXPECT_EQ(r.response, Response::Completed) << r.transcript();
    EXPECT_EQ(stored().LaborClosed.clip(), "5010");
}

TEST_F(JobCost, SwitchingDictionariesSetsTheCostCodeDigitsThroughOk)
{
    jobCostSettings();
    codes({"01000"});
    // Until the dictionary replacement is installed the button says so and changes nothing.
    const setuptest::Run missing = open([](crv::WindowScript& w) {
        w.press("Switch Dictionaries").answer("OK", "is not installed").press("&OK");
    });
    EXPECT_EQ(missing.response, Response::Completed) << missing.transcript();
    EXPECT_EQ(stored().CostCodeDigits, 5);
    EXPECT_TRUE(log().empty());

    // The replacement installs a dictionary of 6-character codes.
    crvm2::registerProcedure("SELECTDICTIONARY", [] {
        JCCODE.open();
        JCCODE.set();
        while (JCCODE.next() == 0)
            JCCODE.remove();
        JCCODE.clear();
        JCD.CostCode = "010000";
        JCCODE.add();
        JCCODE.close();
        crvm2::maint::DictionaryCodeLen = 6;
    });
    const setuptest::Run r = open([](crv::WindowScript& w) {
        w.press("Switch Dictionaries")
            .answer("OK", "Number of Digits in Cost Code changes from 5 to 6.")
            .read("switched")
            .press("&OK");
    });
    EXPECT_EQ(line(r.reading("switched"), "entry SYS:CostCodeDigits"),
              "entry SYS:CostCodeDigits prompt \"Number of Digits in Cost Code\" = \"  6\"");
    EXPECT_EQ(r.transcript().find("Increase Number of Digits?"), std::string::npos)
        << "the new dictionary already has codes of the new length: " << r.transcript();
    EXPECT_EQ(r.response, Response::Completed) << r.transcript();
    EXPECT_EQ(stored().CostCodeDigits, 6);
    EXPECT_EQ(COSTCODELEN, 6);
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Changed Cost Code Digits from 5 to 6"});

    costLine("101", "010000");
    const setuptest::Run locked = open([](crv::WindowScript& w) { w.read("open").press("&Cancel"); });
    EXPECT_EQ(line(locked.reading("open"), "button ?SWITCHDICTIONARIES"),
              "button ?SWITCHDICTIONARIES \"Switch Dictionaries\" [disabled]");
}

TEST_F(JobCost, TheShippedDictionaryReplacesTheCodesAndTheOptionsStillSave)
{
    // The replacement writes the new length into the stored settings while the options window
    // holds the record with unsaved edits: OK must still save them, over the row it rewrote.
    jobCostSettings();
    codes({"01000"});
    crvm2::registerProcedure("SELECTDICTIONARY", [] {
        const crvm2::maint::RunResult r = crvm2::maint::replaceDictionary(crvm2::maint::ExpandedCsi, CRV_BINARY_DIR, SYS);
        ASSERT_EQ(r.outcome, crvm2::maint::RunOutcome::Done) << r.file << ": " << r.reason;
    });
    const setuptest::Run r = open([](crv::WindowScript& w) {
        w.type("SYS:ProjectManagerTitle", "Project Lead").press("Switch Dictionaries").press("&OK");
    });
    EXPECT_EQ(r.response, Response::Completed) << r.transcript();
    EXPECT_EQ(r.transcript().find("another station"), std::string::npos) << r.transcript();
    EXPECT_EQ(stored().CostCodeDigits, 6);
    EXPECT_EQ(stored().ProjectManagerTitle.clip(), "Project Lead");
    EXPECT_EQ(COSTCODELEN, 6);
    ASSERT_EQ(JCCODE.open(), 0);
    JCCODE.set();
    int count = 0;
    bool oldCode = false;
    while (JCCODE.next() == 0) {
        ++count;
        oldCode |= JCD.CostCode.clip() == "01000";
        EXPECT_EQ(std::string(JCD.CostCode.clip()).size(), 6u) << JCD.CostCode.clip();
    }
    JCCODE.close();
    EXPECT_GT(count, 50);
    EXPECT_FALSE(oldCode);
}

TEST_F(JobCost, FormTypesAndTheirFileDialog)
{
    jobCostSettings([](SYSTEMS_Record& s) {
        s.SUBCONTRACTFORMFORMAT = "Quillmark";
        s.SubcontractFormFilename = "/forms/sub.rpt";
        s.SUBCHANGEORDERFORMAT = "Quillmark";
    });
    const setuptest::Run r = open([](crv::WindowScript& w) {
        w.tab("Forms")
            .read("open")
            .choose("SYS:SUBCONTRACTFORMFORMAT", "Standard")
            .read("standard")
            .press("?SCOFILELOOKUP")
            .cancelFile()
            .read("cancelled")
            .press("&OK");
    });
    EXPECT_EQ(line(r.reading("open"), "entry SYS:SubcontractFormFilename"),
              "entry SYS:SubcontractFormFilename prompt \"Quillmark Filename\" = \"/forms/sub.rpt\"");
    EXPECT_EQ(line(r.reading("standard"), "entry SYS:SubcontractFormFilename"),
              "entry SYS:SubcontractFormFilename prompt \"Quillmark Filename\" [disabled] = \"/forms/sub.rpt\"");
    EXPECT_EQ(line(r.reading("standard"), "button ?SUBLOGO"), "button ?SUBLOGO \"Select Logo...\"");
    EXPECT_EQ(line(r.reading("cancelled"), "entry SYS:SubChangeOrderFilename"),
              "entry SYS:SubChangeOrderFilename prompt \"Quillmark Filename\" = \"\"");
    EXPECT_EQ(r.response, Response::Completed) << r.transcript();
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.SubcontractFormFilename.clip(), "/forms/sub.rpt");
    EXPECT_TRUE(rec.SubChangeOrderFilename.blank());
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Changed Subcontract Form type from Quillmark to Standard"});
}

TEST_F(JobCost, EnterCostCodesOpensTheDictionaryAndTabGoesOnToTheAccounts)
{
    jobCostSettings();
    codes({"01000"});
    crv::Script s;
    s.window("LookupJCCode").read("dictionary").close();
    const setuptest::Run r = open(
        [](crv::WindowScript& w) {
            w.press("Enter Cost Codes").key("Tab").read("tabbed").press("&Cancel");
        },
        s);
    EXPECT_NE(r.reading("dictionary").find("01000"), std::string::npos) << r.reading("dictionary");
    EXPECT_EQ(line(r.reading("tabbed"), "sheet"), "sheet ?Sheet = \"&Budget && Burden Defaults\"");
    EXPECT_EQ(line(r.reading("tabbed"), "focus"), "focus entry SYS:LaborOpen prompt \"Labor\"");
}

TEST_F(JobCost, ADigitsCountOutsideOneToTenIsRefused)
{
    jobCostSettings();
    const setuptest::Run r = open([](crv::WindowScript& w) {
        w.type("SYS:CostCodeDigits", "11")
            .answer("OK", "must be from 1 to 10")
            .read("refused")
            .type("SYS:CostCodeDigits", "6")
            .press("&OK");
    });
    EXPECT_EQ(line(r.reading("refused"), "focus"), "focus entry SYS:CostCodeDigits prompt \"Number of Digits in Cost Code\"");
    EXPECT_EQ(r.response, Response::Completed) << r.transcript();
    EXPECT_EQ(stored().CostCodeDigits, 6);
}

} // namespace
