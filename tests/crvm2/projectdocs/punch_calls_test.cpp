// The punch list and the call log with their forms, captions and name pick lists.
#include "crvdata/JCHEADER.h"
#include "crvdata/PDCALLS.h"
#include "crvdata/PDPUNCH.h"
#include "crvdata/USERDEF.h"
#include "crvdata/USERFILE.h"
#include "crvm2/projectdocs/name_lists.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "harness.h"
#include "platform/runtime/data/layout.h"

using namespace crvdata;
using namespace crvm2;
using namespace crvm2::projectdocs;
using pdtest::run;

namespace {

class PunchAndCalls : public pdtest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        InspectorQ.clear();
        UserQ.clear();
        ContactQ.clear();
        USERID = "JDS";
        add<USERFILE_File, USERFILE_Record>(USERFILE, USR, [](USERFILE_Record& r) {
            r.UserID = "JDS";
            setName(r, "FirstName", "Jane");
            setName(r, "LastName", "Smith");
        });
        add<JCHEADER_File, JCHEADER_Record>(JCHEADER, JCH, [](JCHEADER_Record& r) {
            r.JobID = "J-1";
            r.JobName = "Harbor Bridge";
        });
    }
    // The user's name fields, where the user record has them.
    static void setName(USERFILE_Record& r, const char* field, const char* value)
    {
        if (int f = crv::data::findField(USERFILE.desc(), field); f >= 0)
            crv::data::fieldRef(USERFILE.desc(), &r, uint16_t(f)).set(crv::Value(value));
    }
    static std::string userName()
    {
        return crv::data::findField(USERFILE.desc(), "FirstName") >= 0 ? "Jane Smith" : "JDS";
    }
    std::vector<std::string> captions()
    {
        USERDEF.open();
        USERDEF.clear();
        USD.File = "PDPunch";
        std::vector<std::string> v;
        if (USERDEF.fetch(USERDEF.KeyFile) == 0)
            for (auto* c : {&USD.U1, &USD.U2, &USD.U3, &USD.U4, &USD.U5})
                v.push_back(c->str());
        USERDEF.close();
        return v;
    }
    template <class F>
    void eachRecord(crv::data::File& f, F visit)
    {
        f.open();
        f.set();
        while (f.next() == 0)
            visit();
        f.close();
    }
};

TEST_F(PunchAndCalls, TheCaptionRecordIsNumberedByTheDataLayer)
{
    crv::Script s;
    s.window("Adding a Punch List Item").press("&Cancel");
    run(UpdatePunchList, s, Request::Insert);
    USERDEF.open();
    USD.File = "PDPunch";
    ASSERT_EQ(USERDEF.fetch(USERDEF.KeyFile), 0);
    EXPECT_EQ(USD.RecordID, 1u);
    USERDEF.close();
}

TEST_F(PunchAndCalls, AreaCaptionsAreMadeOnceAndRetypedCaptionsLastOnlyThroughOk)
{
    crv::Script s;
    s.window("Adding a Punch List Item")
        .read("first")
        .press("Edit Prompts")
        .type("USD:U2", "Door")
        .press("&Cancel");
    run(UpdatePunchList, s, Request::Insert);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Area 1", "Area 2", "Area 3", "Area 4", "Area 5"}));

    crv::Script t;
    t.window("Adding a Punch List Item")
        .press("Edit Prompts")
        .type("USD:U2", "Door")
        .type("PDP:ItemNumber", "P-1")
        .type("PDP:Description", "Paint trim")
        .press("&OK");
    run(UpdatePunchList, t, Request::Insert);
    EXPECT_EQ(captions()[1], "Door");

    crv::Script v;
    v.window("View Record").read("view").press("&OK");
    auto r = run(UpdatePunchList, v, Request::View, [] {
        PDPUNCH.open();
        PDPUNCH.set();
        PDPUNCH.next();
    });
    EXPECT_NE(r.reading("view").find("string ?Caption2 = \"Door\""), std::string::npos) << r.reading("view");
    EXPECT_NE(pdtest::line(r.reading("view"), "check ?EditPrompts").find("[disabled]"), std::string::npos);
    EXPECT_EQ(captions()[1], "Door");
}

TEST_F(PunchAndCalls, OkNeedsAnItemNumberAndADescription)
{
    crv::Script s;
    s.window("Adding a Punch List Item")
        .press("&OK")
        .read("no number")
        .type("PDP:ItemNumber", "P-1")
        .press("&OK")
        .read("no description")
        .press("&Cancel");
    auto r = run(UpdatePunchList, s, Request::Insert);
    EXPECT_EQ(pdtest::line(r.reading("no number"), "focus").substr(0, 27), "focus entry PDP:ItemNumber ");
    EXPECT_EQ(pdtest::line(r.reading("no description"), "focus").substr(0, 25), "focus text PDP:Descriptio");
    EXPECT_EQ(count(PDPUNCH), 0);
}

TEST_F(PunchAndCalls, ItemsAreAddedForTheChosenJobAndTheirNamesJoinThePickLists)
{
    crv::Script s;
    s.window("Punch List Items")
        .type("SelectedJob", "J-1")
        .press("&Insert")
        .read("listed")
        .press("&Insert")
        .press("&Close");
    s.window("Adding a Punch List Item")
        .read("new")
        .type("PDP:ItemNumber", "P-1")
        .type("PDP:Description", "Paint trim")
        .type("PDP:InspectedBy", "Zed Young")
        .press("PDP:Closed")
        .press("&OK");
    s.window("Adding a Punch List Item")
        .press("?LookupInspectedBy")
        .read("picked")
        .press("&Cancel");
    s.window("Inspector Lookup").read("inspectors").choose("?List", "Zed Young").press("&Select");
    auto r = run(BrowsePunchList, s);
    EXPECT_NE(r.reading("new").find("string ?JOBSTRING = \"Job J-1\""), std::string::npos) << r.reading("new");
    EXPECT_NE(pdtest::line(r.reading("new"), "entry PDP:LoggedBy").find(userName()), std::string::npos);
    EXPECT_NE(r.reading("listed").find("1*  | P-1 | Paint trim"), std::string::npos) << r.reading("listed");
    EXPECT_NE(r.reading("inspectors").find("1* Zed Young\n"), std::string::npos) << r.reading("inspectors");
    EXPECT_NE(pdtest::line(r.reading("picked"), "entry PDP:InspectedBy").find("Zed Young"), std::string::npos);
    eachRecord(PDPUNCH, [] { EXPECT_EQ(PDP.JobID.str(), "J-1"); });
}

TEST_F(PunchAndCalls, NewCallDefaultsToNowAndTheSignedOnUser)
{
    crv::setTestClock(crv::date(3, 14, 2026), crv::timeOf(9, 30));
    crv::Script s;
    s.window("Adding a Call Record").read("new").type("PDC:Name", "Bo Lane").type("PDC:JobID", "J-1").press("&OK");
    auto r = run(UpdatePDCalls, s, Request::Insert);
    crv::clearTestClock();
    EXPECT_NE(pdtest::line(r.reading("new"), "spin PDC:Date").find("3/14/26"), std::string::npos) << r.reading("new");
    EXPECT_NE(pdtest::line(r.reading("new"), "entry PDC:LoggedBy").find(userName()), std::string::npos);
    int calls = 0;
    eachRecord(PDCALLS, [&] {
        ++calls;
        EXPECT_EQ(PDC.UserID.str(), "JDS");
        EXPECT_EQ(PDC.Date, crv::date(3, 14, 2026));
        EXPECT_EQ(PDC.JobID.str(), "J-1");
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ContactQ.names(), (std::vector<std::string>{"Bo Lane"}));
}

TEST_F(PunchAndCalls, CallerNamesAreOfferedOnceSortedAndAtOnce)
{
    add<PDCALLS_File, PDCALLS_Record>(PDCALLS, PDC, [](PDCALLS_Record& r) { r.Name = "Cy"; });
    add<PDCALLS_File, PDCALLS_Record>(PDCALLS, PDC, [](PDCALLS_Record& r) { r.Name = "Al"; });
    add<PDCALLS_File, PDCALLS_Record>(PDCALLS, PDC, [](PDCALLS_Record& r) { r.Name = "cy"; });
    crv::Script s;
    s.window("Phone Calls").press("&Insert").press("&Insert").tab("by Name").read("by name").press("&Close");
    s.window("Adding a Call Record").type("PDC:Name", "Bo").press("&OK");
    s.window("Adding a Call Record").press("?LookupName").read("picked").press("&Cancel");
    s.window("Contact Lookup").read("callers").choose("?List", "Bo").press("&Select");
    auto r = run(BrowseCallLog, s);
    EXPECT_NE(r.reading("callers").find("1* Al\n  2 Bo\n  3 Cy\n  4 cy\n"), std::string::npos) << r.reading("callers");
    EXPECT_NE(pdtest::line(r.reading("picked"), "entry PDC:Name").find("Bo"), std::string::npos);
    const std::string& byName = r.reading("by name");
    EXPECT_LT(byName.find("| Al |"), byName.find("| Bo |")) << byName;
    EXPECT_LT(byName.find("| Bo |"), byName.find("| Cy |")) << byName;
}

TEST_F(PunchAndCalls, AnUnknownJobOpensTheLookUpAndABlankOneDoesNot)
{
    crv::Script s;
    s.window("Adding a Call Record").type("PDC:JobID", "NOPE").read("refused").type("PDC:JobID", "").press("&OK");
    s.window("Select a Job").press("&Close");
    auto r = run(UpdatePDCalls, s, Request::Insert);
    EXPECT_EQ(pdtest::line(r.reading("refused"), "focus").substr(0, 22), "focus entry PDC:JobID ");
    EXPECT_EQ(count(PDCALLS), 1);
}

TEST_F(PunchAndCalls, ViewingACallAddsItsNamesAndWritesNothing)
{
    add<PDCALLS_File, PDCALLS_Record>(PDCALLS, PDC, [](PDCALLS_Record& r) {
        r.Name = "Di";
        r.Subject = "Rebar";
    });
    crv::Script s;
    s.window("View Record").press("&OK");
    run(UpdatePDCalls, s, Request::View, [] {
        PDCALLS.open();
        PDCALLS.set();
        PDCALLS.next();
    });
    EXPECT_EQ(ContactQ.names(), (std::vector<std::string>{"Di"}));
    eachRecord(PDCALLS, [] { EXPECT_EQ(PDC.Subject.str(), "Rebar"); });
}

} // namespace
