#include "platform/siblings/crvmisc/print_rows.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <unistd.h>
#include <vector>

#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/data/view.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvmisc {

namespace {

const char* const ones[] = {"",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
                            "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
                            "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
const char* const tens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// 1 to 999 in words.
std::string hundreds(int n)
{
    std::string s;
    if (n >= 100) {
        s = std::string(ones[n / 100]) + " Hundred";
        n %= 100;
    }
    if (n == 0)
        return s;
    if (!s.empty())
        s += " ";
    if (n < 20)
        return s + ones[n];
    s += tens[n / 10];
    if (n % 10)
        s += std::string("-") + ones[n % 10];
    return s;
}

} // namespace

std::string amountInWords(const crv::Number& amount)
{
    crv::Number a = amount < crv::Number() ? crv::Number() - amount : amount;
    const auto cents = (long long)(a.scaledTo(2));
    long long whole = cents / 100;
    const int part = int(cents % 100);
    static const char* const scales[] = {"", " Thousand", " Million", " Billion", " Trillion"};
    std::vector<std::string> groups;
    for (int g = 0; whole > 0 && g < 5; ++g, whole /= 1000)
        if (const int n = int(whole % 1000))
            groups.insert(groups.begin(), hundreds(n) + scales[g]);
    std::string words;
    for (const std::string& g : groups)
        words += (words.empty() ? "" : " ") + g;
    if (words.empty())
        words = "Zero";
    const std::string c = (part < 10 ? "0" : "") + std::to_string(part);
    return words + " and " + c + "/100 Dollars";
}

std::string cityLine(std::string_view city, std::string_view state, std::string_view zip)
{
    std::string line = crv::clip(city);
    const std::string st = crv::clip(state), z = crv::clip(zip);
    if (!st.empty())
        line += (line.empty() ? "" : ", ") + st;
    if (!z.empty())
        line += (line.empty() ? "" : "  ") + z;
    return line;
}

CompanyLines companyLines()
{
    using namespace crvdata;
    crv::KeepBuffers keep(SYS);
    CompanyLines c;
    if (SYSTEMS.open() != 0)
        return c;
    SYSTEMS.set();
    if (SYSTEMS.next() == 0) {
        c.name = crv::clip(SYS.CompanyName.str());
        c.address1 = crv::clip(SYS.Address1.str());
        c.address2 = crv::clip(SYS.Address2.str());
        c.cityLine = cityLine(SYS.City.str(), SYS.State.str(), SYS.Zip.str());
        c.phone = crv::clip(SYS.Phone.str());
    }
    SYSTEMS.close();
    if (c.name.empty())
        c.name = crv::clip(COMPANYNAME.str());
    return c;
}

const std::string& stationRun()
{
    static const std::string run = [] {
        char host[64] = {};
        if (gethostname(host, sizeof host - 1) != 0)
            host[0] = 0;
        std::string h(host);
        if (h.size() > 20)
            h.resize(20);
        const auto started = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch()).count() % 100000000000LL;
        return h + ":" + std::to_string(getpid()) + ":" + std::to_string(started);
    }();
    return run;
}

namespace {

// A run on this host whose process has ended: its rows are nobody's any more.
bool endedHere(const std::string& run)
{
    const std::string& mine = stationRun();
    const size_t a = run.find(':'), b = run.find(':', a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos || run.substr(0, a) != mine.substr(0, mine.find(':')))
        return false;
    const std::string pid = run.substr(a + 1, b - a - 1);
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (::kill(pid_t(std::stol(pid)), 0) != 0 && errno != EPERM)
        return true;
    // The same process number taken again by a later run.
    return pid == std::to_string(getpid()) && run != mine;
}

int stationField(const crv::data::File& file)
{
    return crv::data::findField(file.desc(), "Station");
}

} // namespace

bool ofThisRun(const crv::data::File& file)
{
    const int f = stationField(file);
    if (f < 0)
        return true;
    const crv::VarRef v = crv::data::fieldRef(file.desc(), const_cast<crv::data::File&>(file).record(), uint16_t(f));
    return crv::clip(v.get().text()) == stationRun();
}

int replacePrintRows(crv::data::File& file, std::string_view userField, const std::function<int()>& addRows)
{
    if (int e = file.open())
        return e;
    auto done = [&](int e) {
        file.close();
        return e;
    };
    // The rows are listed inside the transaction: another station of the same user filling its
    // own at the same moment neither loses its rows nor leaves this run's in place.
    if (int e = crv::data::logout(10, file))
        return done(e);
    auto fail = [&](int e) {
        (void)crv::data::rollback();
        return done(e);
    };
    const int station = stationField(file);
    std::vector<int64_t> rows;
    {
        crv::data::View mine(file);
        mine.range(userField, crv::ref(crvdata::USERID));
        if (int e = mine.open())
            return fail(e);
        while (mine.next() == 0) {
            // This run's rows go, and those of runs that ended (or came before runs were told
            // apart); another live station's stay with it.
            std::string run;
            if (station >= 0)
                run = crv::clip(crv::data::fieldRef(file.desc(), file.record(), uint16_t(station)).get().text());
            if (station < 0 || run.empty() || run == stationRun() || endedHere(run))
                rows.push_back(file.position());
        }
        mine.close();
    }
    for (int64_t row : rows) {
        int e = file.reget(row);
        if (e == 0)
            e = file.remove();
        if (e != 0 && e != crv::data::NoRecordErr && e != crv::data::RecordNotFoundErr)
            return fail(e);
    }
    if (int e = addRows())
        return fail(e);
    return done(crv::data::commit());
}

OpenedFiles::OpenedFiles(std::initializer_list<crv::data::File*> files)
{
    for (crv::data::File* f : files) {
        if (int e = f->open()) {
            if (!error_)
                error_ = e;
            continue;
        }
        opened_.push_back(f);
    }
}

OpenedFiles::~OpenedFiles()
{
    for (crv::data::File* f : opened_)
        f->close();
}

void printRowsFailed(const std::string& documents, int error)
{
    crv::data::setError(error);
    crv::message("The " + documents + " to print could not be prepared.||" + crv::data::errorWithCode(),
                 "Print Rows Not Prepared", crv::Icon::Exclamation);
}

int addRow(crv::data::File& rows)
{
    if (const int f = stationField(rows); f >= 0)
        crv::data::fieldRef(rows.desc(), rows.record(), uint16_t(f)).set(crv::Value(stationRun()));
    if (rows.primeAutoInc() != 0)
        return crv::data::errorCode();
    return rows.add();
}

bool asksForLatest(const crv::Number& value)
{
    return value <= crv::Number(1) || value >= crv::Number(888888888) || value == *crv::Number::parse("777.77");
}

} // namespace crvmisc
