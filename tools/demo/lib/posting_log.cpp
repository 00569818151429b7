// The posting log: postings of the last months (one finished with warnings), back-ups and a
// restore, and one direct-deposit check run with the ACH file it sent to the bank.
#include <algorithm>

#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

std::string record(std::string s)
{
    s.resize(94, ' ');
    return s;
}

std::string right(const std::string& s, size_t width) { return s.size() >= width ? s.substr(0, width) : s + std::string(width - s.size(), ' '); }

// The NACHA file of one PPD credit batch: one entry per employee paid, with its totals.
std::vector<std::string> achFile(const std::vector<std::pair<std::string, int64_t>>& pay, crv::Date day)
{
    const std::string date = "261201"; // the run's file date, as the bank's software wrote it
    (void)day;
    std::vector<std::string> l;
    l.push_back(record("101 091000019 1234567892612010830A094101FIRST HARBOR BANK      HARBOR RIDGE BUILDERS"));
    l.push_back(record("5220" + right("HARBOR RIDGE BUILDERS", 16) + std::string(20, ' ') + "1234567890PPD" + right("PAYROLL", 10) +
                       date + date + "   1" + "09100001" + "0000001"));
    const char* routings[] = {"09100001", "07200080", "12100035", "02100002", "06100015"};
    int64_t hash = 0, credit = 0;
    int trace = 0;
    for (const auto& [name, cents] : pay) {
        const std::string routing = routings[trace % 5];
        const int n = ++trace;
        l.push_back(record("622" + routing + "1" + right(digits(40000 + n * 7919, 9), 17) + digits(cents, 10) +
                           right("EMP" + digits(n, 4), 15) + right(name, 22) + "  0" + "09100001" + digits(n, 7)));
        hash += std::stoll(routing);
        credit += cents;
    }
    const int64_t entries = int64_t(pay.size());
    l.push_back(record("8220" + digits(entries, 6) + digits(hash % 10000000000, 10) + digits(0, 12) + digits(credit, 12) +
                       "1234567890" + std::string(25, ' ') + "09100001" + "0000001"));
    const size_t records = l.size() + 1;
    l.push_back(record("9" + digits(1, 6) + digits(int64_t((records + 9) / 10), 6) + digits(entries, 8) +
                       digits(hash % 10000000000, 10) + digits(0, 12) + digits(credit, 12)));
    while (l.size() % 10)
        l.push_back(std::string(94, '9'));
    return l;
}

} // namespace

void writePostingLog(Books& b)
{
    Rng r = b.rng.fork();
    Table log(crvdata::POSTLOG);
    uint32_t journal = 5100, confirmation = 17, id = 0;
    auto entry = [&](const char* type, const std::string& text, int daysAgo, uint32_t journalId, uint32_t conf) {
        log.clear()
            .set("RecordID", int64_t(++id))
            .set("Type", type)
            .set("Error", text)
            .set("UserID", (r.next() % 2) ? "ADM" : "BKP")
            .set("JournalID", int64_t(journalId))
            .set("Date", crv::Date(b.today - daysAgo))
            .set("Time", crv::Time(800 * 360000 / 100 + int64_t(r.next() % 3000000)))
            .set("ConfirmationNo", conf ? "A" + digits(conf, 8) : std::string());
        log.add();
    };
    const char* postings[] = {"0001 Completed: Accounts Payable Invoices", "0001 Completed: Receivables Invoices",
                              "0001 Completed: Cash Receipts", "0003 Completed with warnings: General Journal",
                              "0001 Completed: Payroll Checks"};
    for (int i = 0; i < 5; ++i)
        entry("P", postings[i], 40 - i * 7, journal++, confirmation++);
    entry("A", "0009 Abandoned: Accounts Payable Checks", 9, journal++, confirmation++);
    entry("B", right("Nightly back-up to the office server, all company files", 220) + "before year end", 30, 0, 0);
    entry("B", right("Nightly back-up to the office server, all company files", 220) + "", 2, 0, 0);
    entry("R", right("Restore of the company files from the back-up of the previous night", 220) + "test restore", 1, 0, 0);

    // The direct-deposit run: the office staff paid by direct deposit.
    std::vector<std::pair<std::string, int64_t>> pay;
    for (const bool office : {true, false})
        for (const Employee& e : b.employees)
            if (e.office == office && pay.size() < 6)
                pay.push_back({e.name, e.rateCents * 80});
    if (pay.empty())
        return;
    const uint32_t runNo = confirmation++;
    entry("D", "0001 Completed: Direct Deposit Checks", 3, journal++, runNo);
    Table ach(crvdata::PLDDEP);
    uint32_t line = 0;
    for (const std::string& l : achFile(pay, b.today)) {
        ach.clear().set("RecordID", int64_t(++line)).set("ConfirmationNo", "A" + digits(runNo, 8)).set("DataString", l);
        ach.add();
    }
}

} // namespace demo
