// The suspect list: tagging, clearing and unmarking, the statuses written to the ledger on
// closing, another station's change meanwhile, and the suspect report.
#include <sstream>

#include "platform/kits/pdf/page_check.h"
#include "platform/runtime/report/page.h"
#include "trouble_fixture.h"

namespace {

using namespace suspecttest;

TEST_F(SuspectsTest, TaggingAndClearingStoreTheStatusesWhenTheListCloses)
{
    const uint32_t a = add({"1200", "G/J"});
    const uint32_t b = add({"1200", "G/J", 'C'});
    const uint32_t cleared = add({"1200", "G/J", 'D', "5.00", "", ' ', ' ', crvm2::TroubleCleared});
    const int64_t versions = q("SELECT SUM(_ver) FROM GLTRANS");

    crv::Script s;
    s.outside.answer("&No", "Pause at each suspect transaction?");
    s.window("Suspect GL Transactions")
        .read("opened")
        .choose("?LIST", 1)
        .press("Tag/Untag")
        .doubleClick("?LIST", 2)
        .read("tagged")
        .press("Set Tagged Transactions to CLEARED")
        .read("cleared")
        .press("Set Tagged Transactions to CLEARED")
        .answer("OK", "No transactions have been tagged for clearing.")
        .press("Show Cleared Transactions")
        .read("all")
        .choose("?LIST", 1)
        .press("Tag/Untag")
        .answer("&No", "Do you wish to unmark the transaction as cleared?")
        .choose("?LIST", 3)
        .press("Tag/Untag")
        .answer("&Yes", "Do you wish to unmark the transaction as cleared?")
        .press("&Close");
    run(s, [] { crvm2::runTroubleScan('R'); });

    const std::string opened = display->reading("opened");
    EXPECT_EQ(opened.find("5.00"), std::string::npos) << "a cleared line shows at opening\n" << opened;
    EXPECT_NE(display->reading("tagged").find("2*"), std::string::npos);
    const std::string afterClear = display->reading("cleared");
    EXPECT_EQ(afterClear.find("  1"), std::string::npos) << "cleared rows stay listed\n" << afterClear;
    EXPECT_NE(display->reading("all").find("5.00"), std::string::npos) << display->reading("all");
    // Rows newest first: b, then the cleared line kept, a unmarked.
    EXPECT_EQ(q("SELECT TroubleStatus FROM GLTRANS WHERE RecordID = " + std::to_string(b)), 2);
    EXPECT_EQ(q("SELECT TroubleStatus FROM GLTRANS WHERE RecordID = " + std::to_string(cleared)), 2);
    EXPECT_EQ(q("SELECT TroubleStatus FROM GLTRANS WHERE RecordID = " + std::to_string(a)), 0);
    // a went 0 -> 2 -> 0 and so is not written; b is.
    EXPECT_EQ(q("SELECT SUM(_ver) FROM GLTRANS"), versions + 1);

    // The queue keeps the statuses for the list opened again through the export.
    crv::Script again;
    again.window("Suspect GL Transactions").press("Show Cleared Transactions").read("again").press("&Close");
    run(again, crvm2::BrowseTroubleQueue);
    EXPECT_EQ(q("SELECT SUM(_ver) FROM GLTRANS"), versions + 1) << "closing without a change wrote";
    const crvm2::TroubleQueueType& tq = crvm2::TroubleQueue();
    ASSERT_EQ(tq.records(), 3u);
    EXPECT_EQ(tq.entry(1).TRANSRECORDID, cleared);
    EXPECT_EQ(tq.entry(2).QOK, crvm2::TroubleCleared);
    EXPECT_EQ(tq.entry(3).QOK, crvm2::TroubleOutstanding);
}

TEST_F(SuspectsTest, SendToHandsOnTheListedLinesUnderTheWindowsTitle)
{
    add({"1200", "G/J"});
    add({"1200", "G/J", 'C'});
    crv::Script s;
    s.outside.answer("&No", "Pause at each suspect transaction?");
    s.window("Suspect GL Transactions").read("opened").press("?SENDTO").press("&Close");
    s.window("Send To").press("&Copy to Clipboard");
    run(s, [] { crvm2::runTroubleScan('R'); });
    const std::string& opened = display->reading("opened");
    EXPECT_EQ(opened.substr(opened.find("?SENDTO"), 30).find("[disabled]"), std::string::npos) << opened;
    const std::string sent = display->clipboard();
    std::vector<std::string> lines;
    std::istringstream in(sent);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u) << sent; // the title, the headings, both lines
    EXPECT_EQ(lines[0], "Suspect GL Transactions");
    EXPECT_EQ(lines[1], "\tType\tRec #\tDate\tFP\tID\tNumber\tLine\tAmount\tGL Account\tSubsidiary");
    EXPECT_NE(lines[2].find("\tG/J\t"), std::string::npos) << sent;
    EXPECT_NE(lines[2].find("\t1200\t"), std::string::npos) << sent;
}

TEST_F(SuspectsTest, AnotherStationsChangeMeanwhileIsReportedAndKept)
{
    const uint32_t mine = add({"1200", "G/J"});
    const uint32_t theirs = add({"1200", "G/J"});
    const uint32_t untouched = add({"1200", "G/J"});
    scan('R');
    crvm2::TroubleQueueType& tq = crvm2::TroubleQueue();
    for (size_t i = 1; i <= tq.records(); ++i) {
        tq.get(i);
        if (tq.TRANSRECORDID != untouched)
            tq.QOK = crvm2::TroubleCleared;
        tq.put();
    }
    // Meanwhile another station marks one the user cleared and clears the one left alone.
    otherStation("UPDATE GLTRANS SET TroubleStatus = 1, _ver = _ver + 1 WHERE RecordID = " + std::to_string(theirs) +
                 "; UPDATE GLTRANS SET TroubleStatus = 2, _ver = _ver + 1 WHERE RecordID = " + std::to_string(untouched));
    crv::Script s;
    s.outside.answer("OK", "Rec # " + std::to_string(theirs));
    crvm2::TroubleSave saved;
    run(s, [&] { saved = crvm2::saveTroubleStatuses(); });
    EXPECT_EQ(saved.written, 1);
    EXPECT_FALSE(saved.failed);
    EXPECT_EQ(saved.changedElsewhere, std::vector<uint32_t>{theirs});
    EXPECT_NE(transcript().find("\"Changed by Another Station\" exclamation"), std::string::npos) << transcript();
    EXPECT_EQ(q("SELECT TroubleStatus FROM GLTRANS WHERE RecordID = " + std::to_string(mine)), 2);
    EXPECT_EQ(q("SELECT TroubleStatus FROM GLTRANS WHERE RecordID = " + std::to_string(theirs)), 1);
    EXPECT_EQ(q("SELECT TroubleStatus FROM GLTRANS WHERE RecordID = " + std::to_string(untouched)), 2);
    tq.TRANSRECORDID = theirs;
    ASSERT_EQ(tq.get(crv::asc(tq.TRANSRECORDID)), 0);
    EXPECT_EQ(tq.QOK, crvm2::TroubleMarked) << "the queue shows what the ledger holds";
}

TEST_F(SuspectsTest, TheReportPrintsTheQueueWithItsHeadingAndLeavesOutClearedLinesWhenAsked)
{
    add({"1200", "G/J", 'C', "1234567.89"});
    add({"1210", "G/J", 'D', "5.00", "", ' ', ' ', crvm2::TroubleCleared});
    scan('R');
    std::string page;
    std::vector<std::string> faults;
    crv::previewer::setPrintHook([&](const crv::report::PageQueue& queue, const std::string&) {
        for (const std::string& file : queue) {
            const crv::report::Page p = crv::report::readPageFile(file);
            for (const crv::report::PageOp* t : p.texts())
                page += t->text + "\n";
            for (const std::string& f : crv::pdf::pageLayoutFaults(p, 250))
                faults.push_back(f);
        }
        return std::string();
    });
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "with cleared" : "without cleared");
        page.clear();
        GLO_PRINTPREVIEW = 0;
        crv::Script s;
        s.outside.answer(all ? "&Yes" : "&No", "include CLEARED");
        run(s, crvm2::PrintTroubleQueue);
        EXPECT_NE(page.find("Suspect Transaction Report"), std::string::npos) << page;
        EXPECT_NE(page.find("- Accounts Receivable Trouble Scan"), std::string::npos) << page;
        EXPECT_NE(page.find("Harbor Builders"), std::string::npos) << page;
        EXPECT_NE(page.find("-1234567.89"), std::string::npos) << page;
        EXPECT_NE(page.find("Outstanding"), std::string::npos) << page;
        EXPECT_EQ(page.find("Cleared") != std::string::npos, all) << page;
        EXPECT_NE(page.find("Non A/P transaction posted directly to A/P Control Account"), std::string::npos) << page;
    }
    crv::previewer::setPrintHook(nullptr);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(crvdata::PDFFILENAME.clip(), (fs::path(company->path()) / "Suspect Transactions.pdf").string());
}

TEST_F(SuspectsTest, AReportOfOnlyClearedLinesLeftOutPrintsNothingAndSaysSo)
{
    add({"1200", "G/J", 'D', "5.00", "", ' ', ' ', crvm2::TroubleCleared});
    scan('R', true);
    crv::Script s;
    s.outside.answer("&No", "include CLEARED").answer("OK");
    run(s, crvm2::PrintTroubleQueue);
    EXPECT_NE(transcript().find("Nothing to Preview"), std::string::npos) << transcript();
}

} // namespace
