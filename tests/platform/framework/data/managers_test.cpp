#include <gtest/gtest.h>

#include <thread>

#include "platform/framework/data/relation_manager.h"
#include "platform/runtime/data/transaction.h"
#include "tests/platform/runtime/data/fixture.h"

using namespace crv;
using namespace crv::data;
using namespace crv::test;

namespace {

struct Job {
    Str<10> JobID;
    Str<30> Name;
};
struct Cost {
    int32_t CostID{};
    Str<10> JobID;
    Str<8> Code;
};
struct Detail {
    int32_t DetailID{};
    int32_t CostID{};
};
struct Note {
    int32_t NoteID{};
    Str<10> JobID;
};

const FileDesc& jobDesc()
{
    return describe<Job>("MJOB", "MJ", [](auto& x) {
        x.field("JobID", &Job::JobID)
            .field("Name", &Job::Name)
            .key("KeyJobID", {"JobID"}, Unique | NoCase)
            .relation("MCOST", "KeyJobCode", "KeyJobID", Rule::Cascade, Rule::Cascade)
            .relation("MNOTE", "KeyJobID", "KeyJobID", Rule::None, Rule::Clear);
    });
}
const FileDesc& costDesc()
{
    return describe<Cost>("MCOST", "MC", [](auto& x) {
        x.field("CostID", &Cost::CostID)
            .field("JobID", &Cost::JobID)
            .field("Code", &Cost::Code)
            .key("KeyCostID", {"CostID"}, Unique | AutoNumber)
            .key("KeyJobCode", {"JobID", "Code"}, NoCase)
            .relation("MDETAIL", "KeyCost", "KeyCostID", Rule::Restrict, Rule::Restrict);
    });
}
const FileDesc& detailDesc()
{
    return describe<Detail>("MDETAIL", "MD", [](auto& x) {
        x.field("DetailID", &Detail::DetailID).field("CostID", &Detail::CostID).key("KeyCost", {"CostID", "DetailID"});
    });
}
const FileDesc& noteDesc()
{
    return describe<Note>("MNOTE", "MN", [](auto& x) {
        x.field("NoteID", &Note::NoteID).field("JobID", &Note::JobID).key("KeyJobID", {"JobID", "NoteID"});
    });
}

struct Recorder : FileErrorHandler {
    std::vector<std::string> seen;
    int fileError(int code, std::string_view operation, std::string_view file) override
    {
        seen.push_back(fileErrorMessage(code, operation, file));
        return 1;
    }
    int restricted(std::string_view parent, std::string_view child, bool deleting) override
    {
        seen.push_back(std::string(deleting ? "delete " : "change ") + std::string(parent) + " <- " + std::string(child));
        return 1;
    }
};

class ManagersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        jobDesc(), costDesc(), detailDesc(), noteDesc();
        company = std::make_unique<TempCompany>();
        for (FileManager* m : {&jobs, &costs, &details, &notes})
            m->setErrors(&errors);
        ASSERT_EQ(relJobs.open(), 0);
        addJob("J1");
        addJob("J2");
        addCost("J1", "100");
        addCost("j1", "200");
        addCost("J2", "100");
        addNote(1, "J1");
        addNote(2, "J2");
        detail.rec = {1, 3}; // under J2's cost
        ASSERT_EQ(details.insert(), 0);
    }
    void TearDown() override { relJobs.close(); }

    void addJob(const char* id)
    {
        job.rec = {};
        job.rec.JobID = id;
        ASSERT_EQ(jobs.insert(), 0);
    }
    void addCost(const char* job, const char* code)
    {
        cost.rec = {};
        ASSERT_EQ(costs.primeAutoInc(), 0);
        cost.rec.JobID = job;
        cost.rec.Code = code;
        ASSERT_EQ(costs.insert(), 0);
    }
    void addNote(int id, const char* job)
    {
        note.rec = {};
        note.rec.NoteID = id;
        note.rec.JobID = job;
        ASSERT_EQ(notes.insert(), 0);
    }
    bool readJob(const char* id)
    {
        job.rec.JobID = id;
        return jobs.tryFetch(KeyRef{0}) == 0;
    }
    std::vector<std::string> costRows()
    {
        std::vector<std::string> out;
        cost.set(KeyRef{1});
        while (costs.next() == 0)
            out.push_back(cost.rec.JobID.str() + "/" + cost.rec.Code.str());
        return out;
    }

    std::unique_ptr<TempCompany> company;
    TestFile<Job> job{jobDesc()};
    TestFile<Cost> cost{costDesc()};
    TestFile<Detail> detail{detailDesc()};
    TestFile<Note> note{noteDesc()};
    FileManager jobs{job, "MJob"}, costs{cost, "MCost"}, details{detail, "MDetail"}, notes{note, "MNote"};
    RelationManager relJobs{jobs}, relCosts{costs}, relDetails{details}, relNotes{notes};
    Recorder errors;
};

TEST_F(ManagersTest, FailuresAreReportedWithTheErrorTextOperationAndFile)
{
    job.rec.JobID = "J1";
    EXPECT_EQ(jobs.insert(), DupKeyErr);
    job.rec.JobID = "nope";
    EXPECT_EQ(jobs.fetch(KeyRef{0}), RecordNotFoundErr);
    EXPECT_EQ(jobs.tryFetch(KeyRef{0}), RecordNotFoundErr); // quiet
    job.set(KeyRef{0});
    while (jobs.next() == 0) {
    } // the end is not an error
    EXPECT_EQ(errors.seen, (std::vector<std::string>{"Creates Duplicate Key Inserting MJob", "Record Not Found Fetching MJob"}));
}

TEST_F(ManagersTest, CascadeDeleteTakesChildrenAndClearsReferences)
{
    ASSERT_TRUE(readJob("J1"));
    ASSERT_EQ(relJobs.remove(), 0);
    EXPECT_FALSE(readJob("J1"));
    EXPECT_EQ(costRows(), (std::vector<std::string>{"J2/100"}));
    note.rec.JobID = "";
    note.set(KeyRef{0});
    ASSERT_EQ(notes.next(), 0);
    EXPECT_EQ(note.rec.NoteID, 1); // cleared: blank job sorts first
    EXPECT_TRUE(note.rec.JobID.blank());
}

TEST_F(ManagersTest, RestrictBelowACascadeRefusesTheWholeDelete)
{
    ASSERT_TRUE(readJob("J2"));
    EXPECT_EQ(relJobs.remove(), RelationManager::Restricted);
    EXPECT_EQ(errors.seen, (std::vector<std::string>{"delete MCost <- MDetail"}));
    EXPECT_TRUE(readJob("J2"));
    EXPECT_EQ(costRows(), (std::vector<std::string>{"J1/100", "j1/200", "J2/100"}));
    EXPECT_FALSE(inTransaction());
}

TEST_F(ManagersTest, ChangedParentKeyCascadesToChildren)
{
    ASSERT_TRUE(readJob("J1"));
    job.rec.JobID = "J9";
    ASSERT_EQ(relJobs.update(), 0);
    EXPECT_EQ(costRows(), (std::vector<std::string>{"J2/100", "J9/100", "J9/200"}));
    // A restricted key change is refused and the key put back.
    cost.rec.CostID = 3;
    ASSERT_EQ(costs.fetch(KeyRef{0}), 0);
    cost.rec.CostID = 30;
    EXPECT_EQ(relCosts.update(), RelationManager::Restricted);
    EXPECT_EQ(cost.rec.CostID, 3);
}

TEST_F(ManagersTest, PrimedNumbersAreReservedAcrossStationsAndCancelGivesThemBack)
{
    auto station = [this] {
        TestFile<Cost> c(costDesc());
        FileManager m(c);
        ASSERT_EQ(m.open(), 0);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(m.primeAutoInc(), 0);
            c.rec.JobID = "J3";
            c.rec.Code = std::to_string(c.rec.CostID);
            ASSERT_EQ(m.insert(), 0);
        }
        m.close();
    };
    std::thread a(station), b(station);
    a.join();
    b.join();
    EXPECT_EQ(cost.records(), 103);
    ASSERT_EQ(costs.primeAutoInc(), 0);
    EXPECT_EQ(cost.rec.CostID, 104);
    EXPECT_EQ(cost.records(), 104);
    ASSERT_EQ(costs.cancelAutoInc(), 0);
    EXPECT_EQ(cost.records(), 103);
}

} // namespace
