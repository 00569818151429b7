#pragma once
// A test over the fixture company of job_company.h, in a temporary data folder of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crvdata/catalog.h"
#include "crvm2/frame/module_files.h"
#include "job_company.h"
#include "platform/crvdata/globals/globals.h"
#include "sql.h"
#include "tests/platform/runtime/data/fixture.h"

namespace jobtest {

class JobCompanyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        crv::setTestClock(testToday(), 1);
        company_ = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        writeJobCompany();
    }
    void TearDown() override
    {
        // Files a failed test left open would carry this company's database into the next test.
        for (crv::FileManager* m : crvm2::moduleFileManagers())
            while (m->file().isOpen())
                m->file().close();
        company_.reset();
    }
    int64_t q(const std::string& s) const { return ovtest::Sql(company_->database()).one(s); }
    std::unique_ptr<crv::test::TempCompany> company_;
};

// The first line of a window's reading that holds start, from there on; "" when none.
inline std::string line(const std::string& reading, const std::string& start)
{
    const size_t at = reading.find(start);
    return at == std::string::npos ? std::string() : reading.substr(at, reading.find('\n', at) - at);
}

} // namespace jobtest
