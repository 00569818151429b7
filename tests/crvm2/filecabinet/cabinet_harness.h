#pragma once
// A small contractor for the file cabinet: a signed-on user with the rights to see vendors,
// customers and jobs, a few of each, and a settings record with no cabinet options yet.
#include "archive_harness.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/NOTES.h"
#include "crvdata/RTREE2.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/USERFILE.h"
#include "crvm2/filecabinet/cabinet_settings.h"
#include "crvm2/filecabinet/file_cabinet.h"
#include "crvm2/frame/procedure_registry.h"
#include "platform/siblings/crvap/update_apvendor.h"
#include "sql_one.h"

namespace cabtest {

class Cabinet : public Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        using namespace crvdata;
        crv::test::writeSettings([](SYSTEMS_Record& s) {
            s.CompanyName = "Harbor Builders";
            s.Segment1Digits = 4;
        });
        add(USERFILE, [&] {
            USR.UserID = "ANN";
            USR.FirstName = "Ann";
            USR.LastName = "Lee";
            USR.APVendorListing = 1;
            USR.ARCustomerListing = 1;
            USR.JCJobListing = 1;
        });
        vendor(7, "Acme Supply", 1);
        vendor(9, "Old Lumber", 0);
        add(JCHEADER, [] {
            JCH.JobID = "J-100";
            JCH.JobName = "Harbor Office";
            JCH.Active = 1;
        });
        USERID = "ANN"; // as the sign-in leaves it
        crvm2::CabinetSettings() = {};
        crvm2::registerProcedure("UPDATEAPVENDOR", crvap::UPDATEAPVENDOR);
    }
    template <class F>
    void add(F& file, const std::function<void()>& fill)
    {
        ASSERT_EQ(file.open(), 0);
        file.clear();
        fill();
        ASSERT_EQ(file.add(), 0) << crv::data::error();
        file.close();
    }
    void vendor(uint32_t id, const char* name, uint8_t active)
    {
        add(crvdata::APVENDOR, [&] {
            crvdata::APV.VendorID = id;
            crvdata::APV.VendorName = name;
            crvdata::APV.Active = active;
        });
    }
    int64_t q(const std::string& sql) const { return sqlOne(company_->database(), sql); }
    std::string text(const std::string& sql) const { return sqlText(company_->database(), sql); }
};

} // namespace cabtest

namespace cabtest {
// The first line of a reading that starts with start, "" when none.
inline std::string line(const std::string& reading, const std::string& start)
{
    size_t at = reading.rfind(start, 0) == 0 ? 0 : reading.find("\n" + start);
    if (at == std::string::npos)
        return {};
    at += reading[at] == '\n';
    return reading.substr(at, reading.find('\n', at) - at);
}
} // namespace cabtest

namespace cabtest {
// Runs a cabinet procedure under the script, as the host's menu starts it.
inline std::unique_ptr<crv::HeadlessDisplay> runCabinet(crv::Script s, void (*proc)() = crvm2::FileCabinet)
{
    auto d = std::make_unique<crv::HeadlessDisplay>(std::move(s));
    crv::runMain([&] {
        crvdata::GLOBALREQUEST = 0;
        proc();
    });
    d->check();
    return d;
}

// The highlighted rows of a reading of the tree, joined by ';'.
inline std::string highlighted(const std::string& reading)
{
    std::string out;
    for (size_t at = 0; (at = reading.find("* ", at)) != std::string::npos; ++at) {
        const size_t end = reading.find('\n', at);
        std::string row = reading.substr(at + 2, end - at - 2);
        row.erase(0, row.find_first_not_of(" +-"));
        out += (out.empty() ? "" : ";") + row;
    }
    return out;
}
} // namespace cabtest
