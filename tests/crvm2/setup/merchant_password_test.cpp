// The merchant password belongs to the company, not to the path its folder is opened by: a
// company moved (or reached by another path) keeps it, and one kept by the old path-based name
// is taken over.
#include <sqlite3.h>

#include <filesystem>

#include "crvm2/setup/options/cs_windows.h"
#include "cs_fixture.h"
#include "platform/kits/secret/secret_store.h"
#include "platform/runtime/data/company.h"

namespace fs = std::filesystem;

namespace {

class MerchantPassword : public setuptest::CashCompany {
protected:
    // A copy of the whole company in another folder, as a user moving it would make.
    fs::path moved()
    {
        const fs::path to = fs::path(elsewhere_.path()) / "Harbor Builders";
        fs::create_directories(to);
        sql("VACUUM INTO '" + (to / "company.db").string() + "'");
        return to;
    }
    // What the window says of the password, with a processor whose credentials it shows.
    std::string state()
    {
        settings(2, [](crvdata::SYSTEMS_Record& s) { s.CREDITCARDSYSTEM = 1; });
        crv::Script s;
        s.window("SetupOptionsCC").read("open").press("&Cancel");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCC, s);
        return r.reading("open").find("A password is set") != std::string::npos ? "set" : "not set";
    }
    crv::test::TempFolder elsewhere_{"crv-moved-"};
};

TEST_F(MerchantPassword, AMovedCompanyKeepsItsPassword)
{
    EXPECT_EQ(state(), "not set");
    crv::Script s;
    s.window("SetupOptionsCC").type("LOC:USERPASSWORD", "Harbor-Card-5521").press("&OK");
    setuptest::run(crvm2::SetupOptionsCC, s);
    const std::string name = crvm2::setup::merchantPasswordSecretName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.find(company_->path()), std::string::npos) << "not by the folder: " << name;
    EXPECT_EQ(crv::secret::get(name), "Harbor-Card-5521");

    crv::test::openAsProgram(moved().string());
    EXPECT_EQ(crvm2::setup::merchantPasswordSecretName(), name);
    EXPECT_EQ(state(), "set");
    EXPECT_EQ(crv::secret::get(crvm2::setup::merchantPasswordSecretName()), "Harbor-Card-5521");
}

TEST_F(MerchantPassword, TwoCompaniesKeepTwoPasswords)
{
    const std::string first = crvm2::setup::merchantPasswordSecretName();
    crv::test::TempCompany other;
    crv::test::openAsProgram(other.path());
    addUser("ADM", 1, 1);
    EXPECT_NE(crvm2::setup::merchantPasswordSecretName(), first);
    EXPECT_EQ(state(), "not set");
}

// A password stored while it was kept by the folder's path is found, and goes over to the
// company's own name.
TEST_F(MerchantPassword, APasswordKeptByTheFoldersPathIsTakenOver)
{
    const std::string byPath = "Merchant Password " + fs::weakly_canonical(company_->path()).string();
    ASSERT_TRUE(crv::secret::put(byPath, "Old-Card-1"));
    EXPECT_EQ(state(), "set");
    EXPECT_EQ(crv::secret::get(crvm2::setup::merchantPasswordSecretName()), "Old-Card-1");
    EXPECT_EQ(crv::secret::get(byPath), std::nullopt);
}

} // namespace

namespace {

// A copy of the books is read as the company it was copied from until it saves a password of its
// own: then it gets an identity of its own, and the original keeps its password.
TEST_F(MerchantPassword, APasswordSetInACopyLeavesTheOriginalsAlone)
{
    EXPECT_EQ(state(), "not set");
    crv::Script s;
    s.window("SetupOptionsCC").type("LOC:USERPASSWORD", "Live-Card-1111").press("&OK");
    setuptest::run(crvm2::SetupOptionsCC, s);
    const std::string original = crvm2::setup::merchantPasswordSecretName();
    const std::string live = company_->path();

    crv::test::openAsProgram(moved().string());
    EXPECT_EQ(state(), "set") << "a copy reads the books it was copied from";
    crv::Script copy;
    copy.window("SetupOptionsCC").type("LOC:USERPASSWORD", "Test-Card-2222").press("&OK");
    setuptest::run(crvm2::SetupOptionsCC, copy);
    const std::string copied = crvm2::setup::merchantPasswordSecretName();
    EXPECT_NE(copied, original);
    EXPECT_EQ(crv::secret::get(copied), "Test-Card-2222");

    crv::test::openAsProgram(live);
    EXPECT_EQ(crvm2::setup::merchantPasswordSecretName(), original);
    EXPECT_EQ(crv::secret::get(original), "Live-Card-1111");
}

} // namespace
