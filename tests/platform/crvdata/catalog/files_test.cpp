// Generated records, keys and aliases driven through the data layer: a layout fault (an offset,
// a width, a key part) shows up as a value that does not come back.
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "crvdata/files.h"
#include "platform/runtime/data/company.h"

namespace fs = std::filesystem;
using namespace crvdata;

class GeneratedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("crvdata_files_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        registerAllFiles();
        ASSERT_EQ(crv::data::createCompany(dir_.string()), 0);
    }
    void TearDown() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&PDSUB, &PDSUBDET, &GLTRANS, &GLTRANSALIAS})
            while (f->isOpen())
                f->close();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(GeneratedFiles, RecordsRoundTripAndAutoNumberTheirKey)
{
    ASSERT_EQ(PDSUB.open(), 0);
    for (const char* number : {"S-100", "S-200"}) {
        PDSUB.desc().clearRecord(&PDS);
        PDS.Number = number;
        PDS.JobID = "J-1";
        PDS.Revision = 3;
        PDS.DueDate = 80123;
        PDS.Notes2 = "last field of the record";
        ASSERT_EQ(PDSUB.primeAutoInc(), 0);
        ASSERT_EQ(PDSUB.add(), 0) << number;
    }
    PDSUB.desc().clearRecord(&PDS);
    PDS.SubID = 2;
    ASSERT_EQ(PDSUB.fetch(PDSUB.KeySubID), 0);
    EXPECT_EQ(PDS.Number.clip(), "S-200");
    EXPECT_EQ(PDS.Revision, 3);
    EXPECT_EQ(PDS.DueDate, 80123);
    EXPECT_EQ(PDS.Notes2.clip(), "last field of the record");

    PDS.Number = "s-100"; // the number key ignores case
    ASSERT_EQ(PDSUB.fetch(PDSUB.KeyNumber), 0);
    EXPECT_EQ(PDS.SubID, 1u);
}

TEST_F(GeneratedFiles, AnAliasReadsTheBaseFileRowsIntoItsOwnBuffer)
{
    ASSERT_EQ(GLTRANS.open(), 0);
    ASSERT_EQ(GLTRANSALIAS.open(), 0);
    GLTRANS.desc().clearRecord(&GLT);
    GLT.AccountNumber = "1000-00";
    GLT.Amount = *crv::Number::parse("125.40");
    ASSERT_EQ(GLTRANS.add(), 0);

    GLTRANSALIAS.desc().clearRecord(&GLTA1);
    ASSERT_EQ(GLTRANSALIAS.set(GLTRANSALIAS.KeyAccountNumber), 0);
    ASSERT_EQ(GLTRANSALIAS.next(), 0);
    EXPECT_EQ(GLTA1.AccountNumber.clip(), "1000-00");
    EXPECT_EQ(GLTA1.Amount, *crv::Number::parse("125.40"));
    EXPECT_EQ(GLTRANSALIAS.next(), 33);
}
