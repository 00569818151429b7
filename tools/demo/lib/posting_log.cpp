// The posting log: postings of the last months (one finished with warnings), back-ups and a
// restore, and one direct-deposit check run with the ACH file it sent to the bank.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "crvdata/files.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/files/temp_name.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

std::string record(std::string s)
{
    s.resize(94, ' ');
    return s;
}

std::string right(const std::string& s, size_t width) { return s.size() >= width ? s.substr(0, width) : s + std::string(width - s.size(), ' '); }

// The ninth digit of a routing number: with it the digits, weighted 3, 7, 1 in turn, add up to
// a multiple of ten, as the banks check.
char checkDigit(const std::string& eight)
{
    static const int weight[] = {3, 7, 1, 3, 7, 1, 3, 7};
    int sum = 0;
    for (size_t i = 0; i < 8; ++i)
        sum += weight[i] * (eight[i] - '0');
    return char('0' + (10 - sum % 10) % 10);
}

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
        l.push_back(record("622" + routing + checkDigit(routing) + right(digits(40000 + n * 7919, 9), 17) + digits(cents, 10) +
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

// A one-page PDF whose page says what was posted: a real file any reader opens.
std::string postingPdf(const std::string& title)
{
    std::string text;
    for (char c : title)
        if (c >= 32 && c < 127 && c != '(' && c != ')' && c != '\\')
            text += c;
    const std::string content = "BT /F1 14 Tf 72 720 Td (Posting Report) Tj 0 -24 Td /F1 11 Tf (" + text + ") Tj ET";
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < 5; ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (size_t o : offsets)
        pdf += digits(int64_t(o), 10) + " 00000 n \n";
    pdf += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// The PDF zipped as the compression stores it: one member, comment "Posting Report".
std::string zipped(const std::string& pdf, const std::string& member)
{
    std::filesystem::path folder;
    if (!crv::makeWorkFolder("demo-", folder))
        throw std::runtime_error("no private work folder for the demo's archives");
    const std::filesystem::path archive = folder / "report.zip";
    crv::ZipArchive zip;
    std::string bytes;
    bool ok = zip.open(archive, crv::ZipArchive::Update);
    if (ok) {
        zip.setLevel(5);
        ok = zip.addBytes(member, pdf) && zip.setComment("Posting Report") && zip.close();
    }
    if (ok) {
        std::ifstream in(archive, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ok = !bytes.empty();
    }
    const std::string why = zip.error();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!ok)
        throw std::runtime_error("the demo's posting report could not be zipped: " + why);
    return bytes;
}

} // namespace

void writePostingLog(Books& b)
{
    Rng r = b.rng.fork();
    Table log(crvdata::POSTLOG);
    uint32_t journal = 5100, confirmation = 17, id = 0;
    int withReport = 0;
    auto entry = [&](const char* type, const std::string& text, int daysAgo, uint32_t journalId, uint32_t conf) {
        std::string report;
        if (conf) {
            // Every other stored report is compressed, as after a run of the compression.
            const std::string number = "A" + digits(conf, 8);
            report = postingPdf(text.substr(5));
            if (withReport++ % 2)
                report = zipped(report, number + ".pdf");
        }
        log.clear()
            .set("RecordID", int64_t(++id))
            .set("Type", type)
            .set("Error", text)
            .set("UserID", (r.next() % 2) ? "ADM" : "BKP")
            .set("JournalID", int64_t(journalId))
            .set("Date", crv::Date(b.today - daysAgo))
            .set("Time", crv::Time(800 * 360000 / 100 + int64_t(r.next() % 3000000)))
            .set("ConfirmationNo", conf ? "A" + digits(conf, 8) : std::string());
        crvdata::PLG.PostingReport = report; // bytes, not text
        log.add();
    };
    const char* postings[] = {"0001 Completed: Accounts Payable Invoices", "0001 Completed: Receivables Invoices",
                              "0001 Completed: Cash Receipts", "0003 Completed with warnings: General Journal",
                              "0001 Completed: Payroll Checks"};
    // A payroll posting names the journal of a paycheck it posted, so its vouchers are found.
    auto paycheckJournal = [&](int daysAgo, const std::vector<const Employee*>& of) {
        uint32_t found = 0;
        for (const Books::Paycheck& p : b.paychecks)
            if (p.payday <= b.today - daysAgo &&
                (of.empty() || std::any_of(of.begin(), of.end(), [&](const Employee* e) { return e->id == p.employee; })))
                found = p.journal;
        return found;
    };
    for (int i = 0; i < 5; ++i) {
        const uint32_t own = journal++;
        const uint32_t payroll = i == 4 ? paycheckJournal(40 - i * 7, {}) : 0;
        entry("P", postings[i], 40 - i * 7, payroll ? payroll : own, confirmation++);
    }
    entry("A", "0009 Abandoned: Accounts Payable Checks", 9, journal++, confirmation++);
    entry("B", right("Nightly back-up to the office server, all company files", 220) + "before year end", 30, 0, 0);
    entry("B", right("Nightly back-up to the office server, all company files", 220) + "", 2, 0, 0);
    entry("R", right("Restore of the company files from the back-up of the previous night", 220) + "test restore", 1, 0, 0);

    // The direct-deposit run: the office staff paid by direct deposit. It is a posting of its
    // own, so the log's Postings tab offers its ACH file.
    std::vector<std::pair<std::string, int64_t>> pay;
    for (const Employee* e : directDepositStaff(b))
        pay.push_back({e->name, e->rateCents * 80});
    if (pay.empty())
        return;
    const uint32_t runNo = confirmation++;
    const uint32_t own = journal++;
    const uint32_t paid = paycheckJournal(3, directDepositStaff(b));
    entry("P", "0001 Completed: Direct Deposit Checks", 3, paid ? paid : own, runNo);
    Table ach(crvdata::PLDDEP);
    uint32_t line = 0;
    for (const std::string& l : achFile(pay, b.today)) {
        ach.clear().set("RecordID", int64_t(++line)).set("ConfirmationNo", "A" + digits(runNo, 8)).set("DataString", l);
        ach.add();
    }
}

} // namespace demo
