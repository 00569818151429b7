#include "crvm2/bankrec/statement_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/runtime/values/date.h"

using namespace crvm2::bankrec;
namespace fs = std::filesystem;

namespace {

constexpr const char* kNotOfx = "ERROR - This file is not in the correct format.";

const std::string kHeader = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n"
                            "ENCODING:USASCII\r\nCHARSET:1252\r\nCOMPRESSION:NONE\r\n"
                            "OLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";

struct Trn {
    std::string type = "DEBIT", posted = "20240115120000.000[-5:EST]", amount = "-12.50", fitId = "F1";
    std::string checkNo = "", name = "PAYEE", memo = "";
    bool withCheck = false, withMemo = false;
};

// A statement body in the tag-per-line layout: one tag a line, indented.
std::string tagPerLine(const std::vector<Trn>& trns, std::string acct = "1234", std::string ledger =
                           "<LEDGERBAL>\n<BALAMT>1000.00\n<DTASOF>20240131\n</LEDGERBAL>\n")
{
    std::string s = kHeader + "<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<STMTRS>\n<CURDEF>USD\n<BANKACCTFROM>\n"
                              "<BANKID>99\n<ACCTID>" + acct + "\n<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n"
                              "<BANKTRANLIST>\n<DTSTART>20240101\n<DTEND>20240131120000\n";
    for (const Trn& t : trns) {
        s += "  <STMTTRN>\n    <TRNTYPE>" + t.type + "\n    <DTPOSTED>" + t.posted + "\n    <TRNAMT>" + t.amount +
             "\n    <FITID>" + t.fitId + "\n";
        if (t.withCheck)
            s += "    <CHECKNUM>" + t.checkNo + "\n";
        s += "    <NAME>" + t.name + "\n";
        if (t.withMemo)
            s += "    <MEMO>" + t.memo + "\n";
        s += "  </STMTTRN>\n";
    }
    return s + "</BANKTRANLIST>\n" + ledger + "</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
}

// The same body with every line break and indentation taken out: the one-line layout.
std::string oneLine(const std::string& file)
{
    const size_t ofx = file.find("<OFX>");
    std::string out = file.substr(0, ofx);
    std::istringstream in(file.substr(ofx));
    std::string line;
    while (std::getline(in, line)) {
        size_t b = line.find_first_not_of(" \t");
        size_t e = line.find_last_not_of(" \t\r");
        if (b != std::string::npos)
            out += line.substr(b, e - b + 1);
    }
    return out + "\r\n";
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const fs::path kOfxFolder = fs::path(CRV_SOURCE_DIR) / "tests/crvm2/bankrec/ofx";

} // namespace

TEST(StatementHeader, AcceptsTheOfxHeaderWithinTheFirstElevenNonEmptyLinesOnly)
{
    const std::string body = "\n<OFX>\n<ACCTID>77\n</OFX>\n";
    struct Case {
        const char* what;
        std::string head;
        bool accepted;
    } cases[] = {
        {"header first", "OFXHEADER:100\n", true},
        {"third line after two blank lines", "\n\r\nOFXHEADER:100\n", true},
        {"indented", "   OFXHEADER:100\n", true},
        {"after blank-only lines", "  \n\t\n  \nOFXHEADER:100\n", true},
        {"after ten other lines", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nOFXHEADER:100\n", true},
        {"after eleven other lines", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nOFXHEADER:100\n", false},
        // The later form of the standard: the XML declaration and the OFX instruction.
        {"XML declaration", "<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n", true},
        {"OFX instruction alone", "  <?OFX OFXHEADER='200' VERSION='220'?>", true},
        {"XML without the OFX instruction", "<?xml version=\"1.0\"?>\n", false},
        {"OFX instruction without its header", "<?xml version=\"1.0\"?><?OFX VERSION=\"211\"?>\n", false},
        {"empty file", "", false},
        {"byte-order mark", "\xEF\xBB\xBFOFXHEADER:100\n", true},
    };
    for (const Case& c : cases) {
        const ReadResult r = readStatement(c.head + body);
        EXPECT_EQ(r.ok, c.accepted) << c.what;
        if (c.accepted)
            EXPECT_EQ(r.statement.accountId, "77") << c.what;
        else
            EXPECT_EQ(r.refusal, kNotOfx) << c.what;
    }
}

TEST(StatementLayouts, TagPerLineAndOneLineGiveTheSameStatement)
{
    std::vector<Trn> trns(3);
    trns[0] = {"CHECK", "20240103", "-316.67", "A1", "000123", "Joe's &amp; Co", "memo one", true, true};
    trns[1] = {"CREDIT", "20240110083000", "1500", "A2", "", "DEPOSIT", "", false, false};
    trns[2] = {"DEBIT", "20240120235959.000[-8:PST]", "-0.5", "A3", "0000", "FEE", "", true, false};
    const std::string lines = tagPerLine(trns);
    for (const std::string& file : {lines, oneLine(lines)}) {
        const ReadResult r = readStatement(file);
        ASSERT_TRUE(r.ok) << r.refusal;
        const Statement& s = r.statement;
        EXPECT_EQ(s.accountId, "1234");
        EXPECT_EQ(s.accountType, "CHECKING");
        EXPECT_EQ(s.dtStart, crv::date(1, 1, 2024));
        EXPECT_EQ(s.dtEnd, crv::date(1, 31, 2024));
        EXPECT_TRUE(s.hasLedgerBalance);
        EXPECT_EQ(s.balanceCents, 100000);
        EXPECT_EQ(s.dtAsOf, crv::date(1, 31, 2024));
        const std::vector<StatementLine> want = {
            {"CHECK", crv::date(1, 3, 2024), 0, -31667, "A1", "123", "Joe's & Co", "memo one"},
            {"CREDIT", crv::date(1, 10, 2024), 83000, 150000, "A2", "n/a", "DEPOSIT", ""},
            {"DEBIT", crv::date(1, 20, 2024), 235959, -50, "A3", "n/a", "FEE", ""},
        };
        EXPECT_EQ(s.lines, want);
    }
    // Indented by tabs, with closing tags on the elements, or at the start of each line: alike.
    std::string tabs = lines, closed = lines;
    for (size_t p; (p = tabs.find("    <")) != std::string::npos;)
        tabs.replace(p, 4, "\t\t");
    for (const char* tag : {"TRNAMT", "NAME", "FITID"})
        for (size_t p = closed.find(std::string("<") + tag + ">"); p != std::string::npos;
             p = closed.find(std::string("<") + tag + ">", p + 1))
            closed.insert(closed.find('\n', p), std::string("</") + tag + ">");
    EXPECT_EQ(readStatement(tabs).statement.lines, readStatement(lines).statement.lines);
    EXPECT_EQ(readStatement(closed).statement.lines, readStatement(lines).statement.lines);
}

TEST(StatementLayouts, StatementTagsCountWhateverTheirOrder)
{
    const std::string usual = kHeader + "<OFX>\n<ACCTID>55\n<ACCTTYPE>SAVINGS\n<DTSTART>20230301\n<DTEND>20230331\n</OFX>\n";
    const std::string turned = kHeader + "<OFX>\n<DTEND>20230331\n<ACCTTYPE>SAVINGS\n<DTSTART>20230301\n<ACCTID>55\n</OFX>\n";
    for (const std::string& f : {usual, turned, oneLine(usual), oneLine(turned)}) {
        const ReadResult r = readStatement(f);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.statement.accountId, "55");
        EXPECT_EQ(r.statement.accountType, "SAVINGS");
        EXPECT_EQ(r.statement.dtStart, crv::date(3, 1, 2023));
        EXPECT_EQ(r.statement.dtEnd, crv::date(3, 31, 2023));
        EXPECT_FALSE(r.statement.hasLedgerBalance);
        EXPECT_TRUE(r.statement.dtAsOf.blank());
    }
}

TEST(StatementLayouts, EveryTagIsFoundWhereverItFallsAndATransactionOfAnyLengthIsRead)
{
    // A padding element moves every tag across each position a reader of windows of 1,024
    // characters (or any other size) would break at; a memo of 5,000 characters makes one
    // transaction longer than such a window.
    Trn t;
    t.withCheck = true;
    t.checkNo = "1001";
    t.withMemo = true;
    t.memo = std::string(5000, 'm');
    const std::string base = oneLine(tagPerLine({t, Trn{.fitId = "F2"}}));
    const ReadResult first = readStatement(base);
    ASSERT_TRUE(first.ok);
    ASSERT_EQ(first.statement.lines.size(), 2u);
    EXPECT_EQ(first.statement.lines[0].memo, std::string(50, 'm'));
    EXPECT_EQ(first.statement.lines[0].checkNo, "1001");
    const size_t at = base.find("<BANKMSGSRSV1>");
    for (size_t pad = 0; pad <= 1100; ++pad) {
        std::string f = base;
        f.insert(at, "<PAD>" + std::string(pad, 'x'));
        const ReadResult r = readStatement(f);
        ASSERT_TRUE(r.ok) << pad;
        ASSERT_EQ(r.statement.lines, first.statement.lines) << pad;
        ASSERT_EQ(r.statement.balanceCents, 100000) << pad;
    }
}

TEST(StatementValues, CheckNumberDateAndTimeForms)
{
    struct Case {
        bool withCheck;
        std::string checkNo, posted;
        std::string wantCheck;
        crv::Date wantDate;
        int32_t wantTime;
    } cases[] = {
        {true, "000123", "20240115", "123", crv::date(1, 15, 2024), 0},
        {true, "0000", "20240115120000.000[-5:EST]", "n/a", crv::date(1, 15, 2024), 120000},
        {false, "", "20240115143000", "n/a", crv::date(1, 15, 2024), 143000},
        {true, "  0042", "20240229010203", "42", crv::date(2, 29, 2024), 10203},
        {true, "A-17", "20241231[0:GMT]", "A-17", crv::date(12, 31, 2024), 0},
        {true, "1234567890123456789", "202401150930", "123456789012345", crv::date(1, 15, 2024), 0},
    };
    for (const Case& c : cases) {
        Trn t;
        t.withCheck = c.withCheck;
        t.checkNo = c.checkNo;
        t.posted = c.posted;
        const std::string f = tagPerLine({t});
        for (const std::string& file : {f, oneLine(f)}) {
            const ReadResult r = readStatement(file);
            ASSERT_TRUE(r.ok) << c.posted << r.refusal;
            ASSERT_EQ(r.statement.lines.size(), 1u);
            EXPECT_EQ(r.statement.lines[0].checkNo, c.wantCheck) << c.checkNo;
            EXPECT_EQ(r.statement.lines[0].date, c.wantDate) << c.posted;
            EXPECT_EQ(r.statement.lines[0].time, c.wantTime) << c.posted;
        }
    }
}

TEST(StatementValues, AmountsKeepTheirSignWithTwoDecimalsAndFifteenDigits)
{
    struct Case {
        const char* text;
        bool ok;
        int64_t cents;
    } cases[] = {
        {"-16.85", true, -1685},      {"120", true, 12000},        {"+5", true, 500},
        {"-.5", true, -50},           {"1,25", true, 125},         {"0.005", true, 1},
        {"-0.005", true, -1},         {"0.0049", true, 0},         {"007.10", true, 710},
        {"9999999999999.99", true, 999999999999999},
        {"10000000000000", false, 0}, {"9999999999999.995", false, 0},
        {"$120", false, 0},           {"1.2.3", false, 0},         {"12 34", false, 0},
        {"-", false, 0},              {".", false, 0},             {"1e5", false, 0},
    };
    for (const Case& c : cases) {
        const ReadResult r = readStatement(tagPerLine({Trn{.amount = c.text}}));
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (c.ok) {
            ASSERT_EQ(r.statement.lines.size(), 1u);
            EXPECT_EQ(r.statement.lines[0].amountCents, c.cents) << c.text;
        } else {
            EXPECT_TRUE(r.refusal.starts_with(std::string(kNotOfx) + "||")) << r.refusal;
            EXPECT_NE(r.refusal.find(c.text), std::string::npos) << r.refusal;
        }
    }
}

TEST(StatementValues, ATransactionWithoutAReadableDateOrAmountRefusesTheFileSayingWhich)
{
    struct Case {
        Trn trn;
        const char* says;
    } cases[] = {
        {Trn{.posted = ""}, "Transaction 2 (FITID F2) has no posting date."},
        {Trn{.posted = "201120000000"}, "Transaction 2 (FITID F2) has the posting date \"201120000000\", which is not a date."},
        {Trn{.posted = "20120231"}, "which is not a date."},
        {Trn{.amount = ""}, "Transaction 2 (FITID F2) has no amount."},
    };
    for (Case c : cases) {
        c.trn.fitId = "F2";
        const ReadResult r = readStatement(tagPerLine({Trn{}, c.trn}));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.statement.lines.empty());
        EXPECT_NE(r.refusal.find(c.says), std::string::npos) << r.refusal;
    }
    const ReadResult badEnd = readStatement(kHeader + "<OFX><DTEND>2024013</OFX>");
    EXPECT_EQ(badEnd.refusal, std::string(kNotOfx) + "||The statement end date \"2024013\" is not a date.");
}

TEST(StatementValues, TextsAreReadInTheFilesCharacterSetAndCutWhole)
{
    Trn t;
    t.name = std::string(48, 'n') + "\xE9\xE9";  // é in Windows-1252, 2 bytes each in UTF-8
    t.withMemo = true;
    t.memo = "caf\xE9 \x80 5";
    t.type = "DIRECTDEBIT";
    t.fitId = std::string(70, 'f');
    const ReadResult r = readStatement(tagPerLine({t}, std::string(25, '9')));
    ASSERT_TRUE(r.ok);
    const StatementLine& l = r.statement.lines.at(0);
    EXPECT_EQ(l.name, std::string(48, 'n') + "\xC3\xA9");  // the second é would not fit whole
    EXPECT_EQ(l.memo, "caf\xC3\xA9 \xE2\x82\xAC 5");
    EXPECT_EQ(l.transType, "DIRECTDEBI");
    EXPECT_EQ(l.fitId, std::string(60, 'f'));
    EXPECT_EQ(r.statement.accountId, std::string(20, '9'));

    std::string utf8 = tagPerLine({Trn{.name = "Caf\xC3\xA9"}});
    utf8.replace(utf8.find("ENCODING:USASCII"), 16, "ENCODING:UTF-8");
    EXPECT_EQ(readStatement(utf8).statement.lines.at(0).name, "Caf\xC3\xA9");
}

TEST(StatementValues, EveryStatementOfAFileIsReadWholeInFileOrder)
{
    std::string two = tagPerLine({Trn{.fitId = "MINE"}});
    const std::string second = "<STMTRS>\n<BANKACCTFROM>\n<ACCTID>OTHER\n</BANKACCTFROM>\n<BANKTRANLIST>\n"
                               "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20240105\n<TRNAMT>-1\n<FITID>THEIRS\n</STMTTRN>\n"
                               "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>5\n<DTASOF>20240201\n</LEDGERBAL>\n</STMTRS>\n";
    two.insert(two.find("</STMTTRNRS>"), second);
    const ReadResult r = readStatement(two);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.statement.accountId, "1234");
    ASSERT_EQ(r.statement.lines.size(), 1u);
    EXPECT_EQ(r.statement.lines[0].fitId, "MINE");
    EXPECT_EQ(r.statement.balanceCents, 100000);
    ASSERT_EQ(r.others.size(), 1u);
    EXPECT_EQ(r.others[0].accountId, "OTHER");
    ASSERT_EQ(r.others[0].lines.size(), 1u);
    EXPECT_EQ(r.others[0].lines[0].fitId, "THEIRS");
    EXPECT_EQ(r.others[0].balanceCents, 500);
    EXPECT_EQ(r.others[0].dtAsOf, crv::date(2, 1, 2024));
}

TEST(StatementValues, TransactionsAfterTheLedgerBalanceAreRead)
{
    std::string f = tagPerLine({Trn{.fitId = "BEFORE"}});
    f.insert(f.find("</STMTRS>"), "<BANKTRANLIST>\n<STMTTRN>\n<DTPOSTED>20240110\n<TRNAMT>3\n<FITID>AFTER\n</STMTTRN>\n</BANKTRANLIST>\n");
    const ReadResult r = readStatement(f);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.statement.lines.size(), 2u);
    EXPECT_EQ(r.statement.lines[1].fitId, "AFTER");
}

TEST(StatementBounds, AFileBeyondTheBoundIsRefusedUnread)
{
    std::string big = kHeader + "<OFX>";
    big.resize(kMaxStatementBytes + 1, ' ');
    const ReadResult r = readStatement(big);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.refusal, std::string(kNotOfx) + "||The file is larger than 64 MB, more than a bank statement holds.");
}

namespace {

// What Debian's OFX library reads of a file's transactions, one map of fields a transaction.
std::vector<std::map<std::string, std::string>> ofxdump(const fs::path& file)
{
    const std::string cmd = "TZ=UTC ofxdump '" + file.string() + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::vector<std::map<std::string, std::string>> out;
    if (!p)
        return out;
    char buf[4096];
    bool inTransaction = false;
    int accounts = 0;
    while (fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // The reader takes the first statement of a file only.
        if (line.starts_with("ofx_proc_account()") && ++accounts > 1)
            break;
        if (line.starts_with("ofx_proc_transaction()")) {
            out.emplace_back();
            inTransaction = true;
            continue;
        }
        if (line.starts_with("ofx_proc"))
            inTransaction = false;
        const size_t colon = line.find(": ");
        if (inTransaction && colon != std::string::npos) {
            size_t b = line.find_first_not_of(' ');
            out.back()[line.substr(b, colon - b)] = line.substr(colon + 2);
        } else if (inTransaction && line.ends_with(":")) {
            size_t b = line.find_first_not_of(' ');
            out.back()[line.substr(b, line.size() - 1 - b)] = "";
        }
    }
    pclose(p);
    return out;
}

std::string asDumped(crv::Date d)
{
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char s[32];
    std::snprintf(s, sizeof s, "%s %2d", months[crv::month(d) - 1], crv::day(d));
    return s;
}

} // namespace

TEST(StatementFiles, EverySampleReadsAsTheSystemsOfxLibraryReadsItOrIsRefused)
{
    if (std::system("command -v ofxdump >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ofxdump (Debian package ofx, scripts/install-deps) is not installed";
    int read = 0, refused = 0;
    for (const auto& e : fs::recursive_directory_iterator(kOfxFolder)) {
        if (e.path().extension() != ".ofx")
            continue;
        const ReadResult r = readStatement(readFile(e.path()));
        SCOPED_TRACE(e.path().filename().string());
        if (!r.ok) {
            // Not a statement file, or the bank's answer that it sent none.
            if (r.refusal != kNotOfx)
                EXPECT_TRUE(r.refusal.starts_with("The bank did not send a statement in this file.")) << r.refusal;
            ++refused;
            continue;
        }
        ++read;
        const auto theirs = ofxdump(e.path());
        ASSERT_EQ(r.statement.lines.size(), theirs.size());
        for (size_t i = 0; i < theirs.size(); ++i) {
            const StatementLine& mine = r.statement.lines[i];
            auto field = [&](const char* k) {
                auto it = theirs[i].find(k);
                return it == theirs[i].end() ? std::string() : it->second;
            };
            const std::string posted = field("Date posted");
            EXPECT_NE(posted.find(asDumped(mine.date)), std::string::npos) << posted;
            EXPECT_NE(posted.find(std::to_string(crv::year(mine.date))), std::string::npos) << posted;
            char amount[32];
            std::snprintf(amount, sizeof amount, "%s%lld.%02lld", mine.amountCents < 0 ? "-" : "",
                          (long long)(std::llabs(mine.amountCents) / 100), (long long)(std::llabs(mine.amountCents) % 100));
            EXPECT_EQ(field("Total money amount"), amount);
            EXPECT_EQ(field("Financial institution's ID for this transaction"), mine.fitId);
            std::string check = field("Check number");
            check.erase(0, check.find_first_not_of("0 "));
            EXPECT_EQ(check.empty() ? "n/a" : check, mine.checkNo);
            // The library keeps 32 characters of a payee's name.
            const std::string payee = field("Name of payee or transaction description");
            EXPECT_EQ(payee, mine.name.substr(0, payee.size() == 32 ? 32 : std::string::npos));
        }
    }
    EXPECT_EQ(read, 9);
    EXPECT_EQ(refused, 5);
}

TEST(StatementStatus, AnErrorFromTheBankRefusesTheFileWithTheBanksMessage)
{
    struct Case {
        const char* file;
        const char* said;
    } cases[] = {
        {"signon_fail.ofx", "Your request could not be processed because you supplied an invalid identification code or your "
                            "password was incorrect (error 15500)."},
        {"error_message.ofx", "General Server Error (error 2000)."},
    };
    for (const Case& c : cases) {
        const ReadResult r = readStatement(readFile(kOfxFolder / c.file));
        EXPECT_FALSE(r.ok) << c.file;
        EXPECT_EQ(r.refusal, std::string("The bank did not send a statement in this file. It answered:||") + c.said) << c.file;
    }
    // Statuses that are not errors are passed over, whatever they say.
    const std::string body = "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO<MESSAGE>OK</STATUS></SONRS>"
                             "</SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><STATUS><CODE>3000<SEVERITY>WARN</STATUS><STMTRS>"
                             "<BANKACCTFROM><ACCTID>55</BANKACCTFROM></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";
    const ReadResult ok = readStatement(kHeader + body);
    ASSERT_TRUE(ok.ok) << ok.refusal;
    EXPECT_EQ(ok.statement.accountId, "55");
    // An error status without its closing tag or message still refuses the file.
    const ReadResult bare = readStatement(kHeader + "<OFX><SONRS><STATUS><CODE>15500<SEVERITY>ERROR<DTSERVER>20240101</SONRS></OFX>");
    EXPECT_EQ(bare.refusal, "The bank did not send a statement in this file. It answered:||(error 15500).");
}

TEST(StatementLayouts, AnXmlFileOfTheLaterStandardReadsAsItsSgmlForm)
{
    std::vector<Trn> trns(3);
    trns[0].name = "CAF&amp;E";
    trns[1].fitId = "F2";
    trns[1].withCheck = true;
    trns[1].checkNo = "00123";
    trns[2].fitId = "F3";
    trns[2].withMemo = true;
    trns[2].memo = "Note";
    const ReadResult sgml = readStatement(tagPerLine(trns));
    ASSERT_TRUE(sgml.ok) << sgml.refusal;

    // The same statement as an XML file: every element closed, an empty element, a comment that
    // holds a transaction of its own (not read), and a character written by its number.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                      "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n"
                      "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
                      "</SONRS></SIGNONMSGSRSV1>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD</CURDEF><BANKACCTFROM>"
                      "<BANKID>99</BANKID><ACCTID>1234</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>\n"
                      "<BANKTRANLIST><DTSTART>20240101</DTSTART><DTEND>20240131120000</DTEND>\n"
                      "<!-- <STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240101</DTPOSTED><TRNAMT>-1</TRNAMT></STMTTRN> -->\n";
    for (const Trn& t : trns) {
        xml += "  <STMTTRN>\n    <TRNTYPE>" + t.type + "</TRNTYPE>\n    <DTPOSTED>" + t.posted + "</DTPOSTED>\n    <TRNAMT>" +
               t.amount + "</TRNAMT>\n    <FITID>" + t.fitId + "</FITID>\n";
        if (t.withCheck)
            xml += "    <CHECKNUM>" + t.checkNo + "</CHECKNUM>\n";
        xml += "    <NAME>" + t.name + "</NAME>\n";
        xml += t.withMemo ? "    <MEMO>" + t.memo + "</MEMO>\n" : std::string("    <MEMO/>\n");
        xml += "  </STMTTRN>\n";
    }
    xml += "</BANKTRANLIST><LEDGERBAL><BALAMT>1000.00</BALAMT><DTASOF>20240131</DTASOF></LEDGERBAL></STMTRS></STMTTRNRS>"
           "</BANKMSGSRSV1></OFX>\n";
    const ReadResult r = readStatement(xml);
    ASSERT_TRUE(r.ok) << r.refusal;
    EXPECT_EQ(r.statement.accountId, sgml.statement.accountId);
    EXPECT_EQ(r.statement.dtStart, sgml.statement.dtStart);
    EXPECT_EQ(r.statement.dtEnd, sgml.statement.dtEnd);
    EXPECT_EQ(r.statement.balanceCents, sgml.statement.balanceCents);
    EXPECT_EQ(r.statement.dtAsOf, sgml.statement.dtAsOf);
    EXPECT_EQ(r.statement.lines, sgml.statement.lines);
    ASSERT_EQ(r.statement.lines.size(), 3u);
    EXPECT_EQ(r.statement.lines[0].name, "CAF&E");
    EXPECT_EQ(r.statement.lines[1].checkNo, "123");

    // A character by its number, and a single-byte file that says so.
    const ReadResult accented = readStatement("<?OFX OFXHEADER=\"200\"?><OFX><STMTRS><ACCTID>Caf&#233; &#x263A;</ACCTID></STMTRS></OFX>");
    EXPECT_EQ(accented.statement.accountId, "Caf\u00e9 \u263a");
    const ReadResult latin = readStatement("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><?OFX OFXHEADER=\"200\"?>"
                                           "<OFX><STMTRS><ACCTID>Caf\xe9</ACCTID></STMTRS></OFX>");
    EXPECT_EQ(latin.statement.accountId, "Caf\u00e9");
}

TEST(StatementLayouts, AnXmlFileIsReadWholeOrRefused)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n"
                             "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>1234</ACCTID></BANKACCTFROM>"
                             "<BANKTRANLIST>\n";
    const std::string tail = "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
    auto trn = [](const std::string& open, const std::string& name, const std::string& memo) {
        return open + "<TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240115</DTPOSTED><TRNAMT>-1.00</TRNAMT><FITID>F</FITID><NAME>" + name +
               "</NAME><MEMO>" + memo + "</MEMO></STMTTRN>\n";
    };
    struct Case {
        const char* what;
        std::string open, name, memo;
        std::string readName, readMemo;
    } cases[] = {
        {"a comment inside a value", "<STMTTRN>", "ACME", "memo <!-- inner? -->", "ACME", "memo"},
        {"a comment between two parts", "<STMTTRN>", "AC<!-- x -->ME", "", "ACME", ""},
        {"adjacent CDATA sections", "<STMTTRN>", "<![CDATA[x]]]]><![CDATA[>y]]>", "<![CDATA[<b> & </b>]]>", "x]]>y", "<b> & </b>"},
        {"attributes on the element", "<STMTTRN a=\"1\" b='two'>", "ACME", "", "ACME", ""},
        {"control characters by number", "<STMTTRN>", "A&#7;B&#27;C", "&#x1b;", "A B C", ""},
    };
    for (const Case& c : cases) {
        const ReadResult r = readStatement(head + trn(c.open, c.name, c.memo) + tail);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.refusal;
        ASSERT_EQ(r.statement.lines.size(), 1u) << c.what;
        EXPECT_EQ(r.statement.lines[0].name, c.readName) << c.what;
        EXPECT_EQ(r.statement.lines[0].memo, c.readMemo) << c.what;
    }
    // A transaction element that cannot be read refuses the file: no line is dropped silently.
    for (const char* open : {"<STMTTRN a=1>", "<STMTTRN a=\"1>", "<STMTTRN =\"1\">"}) {
        const ReadResult r = readStatement(head + trn("<STMTTRN>", "KEPT", "") + trn(open, "LOST", "") + tail);
        EXPECT_FALSE(r.ok) << open;
        EXPECT_NE(r.refusal.find("1 transaction element could not be read."), std::string::npos) << open << ": " << r.refusal;
    }
}
