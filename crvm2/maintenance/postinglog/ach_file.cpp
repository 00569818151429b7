#include "crvm2/maintenance/postinglog/ach_file.h"

#include <fmt/format.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/runtime/files/safe_write.h"
#include "platform/siblings/crvpr/routing_number.h"

namespace crvm2::postinglog {

namespace {

// Columns as the format counts them, from 1.
std::string_view field(const std::string& line, size_t from, size_t to)
{
    return std::string_view(line).substr(from - 1, to - from + 1);
}

bool digits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Every field we add up holds at most 12 digits, so the sums fit in 64 bits.
uint64_t number(std::string_view s)
{
    uint64_t v = 0;
    for (char c : s)
        v = v * 10 + uint64_t(c - '0');
    return v;
}

struct Totals {
    uint64_t entries = 0; // entry and addenda records
    uint64_t hash = 0;
    uint64_t debit = 0, credit = 0;
};

constexpr uint64_t HashModulus = 10'000'000'000ull; // the hash keeps its last ten digits

bool routingChecks(std::string_view nine) { return crvpr::routingNumberChecks(nine); }

std::string at(size_t i, std::string_view what) { return fmt::format("Line {}: {}", i + 1, what); }

} // namespace

std::optional<std::string> achProblem(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return "There are no ACH lines to export.";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() != AchLineLength)
            return at(i, fmt::format("{} characters where the bank expects {}.", lines[i].size(), AchLineLength));
        for (unsigned char c : lines[i])
            if (c < 0x20 || c > 0x7e)
                return at(i, "holds a character the ACH format does not allow.");
    }
    size_t i = 0;
    if (lines[0][0] != '1')
        return at(0, "the file must begin with the file header record (type 1).");
    if (field(lines[0], 35, 37) != "094" || field(lines[0], 38, 39) != "10")
        return at(0, "the file header must give record size 094 and blocking factor 10.");
    // The immediate destination is the receiving bank's routing number, after a blank.
    if (lines[0][3] == ' ' && digits(field(lines[0], 5, 13)) && !routingChecks(field(lines[0], 5, 13)))
        return at(0, fmt::format("the immediate destination {} fails its routing number's check digit.", field(lines[0], 5, 13)));
    ++i;
    Totals file;
    uint64_t batches = 0;
    while (i < lines.size() && lines[i][0] == '5') {
        const std::string& header = lines[i];
        const size_t headerAt = i++;
        Totals batch;
        bool addendaAllowed = false;
        for (; i < lines.size() && (lines[i][0] == '6' || lines[i][0] == '7'); ++i) {
            const std::string& l = lines[i];
            if (l[0] == '7') {
                if (!addendaAllowed)
                    return at(i, "an addenda record (type 7) must follow an entry that announces it.");
                ++batch.entries;
                continue;
            }
            if (!digits(field(l, 2, 3)) || !digits(field(l, 4, 12)) || !digits(field(l, 30, 39)))
                return at(i, "the entry's transaction code, routing number and amount must be digits.");
            if (!routingChecks(field(l, 4, 12)))
                return at(i, fmt::format("the routing number {} fails its check digit.", field(l, 4, 12)));
            ++batch.entries;
            batch.hash += number(field(l, 4, 11));
            const char kind = l[2]; // second digit of the transaction code: 2-4 credit, 7-9 debit
            const uint64_t amount = number(field(l, 30, 39));
            if (kind >= '2' && kind <= '4')
                batch.credit += amount;
            else if (kind >= '7' && kind <= '9')
                batch.debit += amount;
            else
                return at(i, fmt::format("transaction code {} is neither a credit nor a debit.", field(l, 2, 3)));
            addendaAllowed = l[78] == '1';
        }
        if (i == lines.size() || lines[i][0] != '8')
            return at(i < lines.size() ? i : lines.size() - 1, "the batch has no batch control record (type 8).");
        const std::string& control = lines[i];
        if (!digits(field(control, 5, 10)) || !digits(field(control, 11, 20)) || !digits(field(control, 21, 44)))
            return at(i, "the batch control's counts and totals must be digits.");
        if (field(control, 2, 4) != field(header, 2, 4))
            return at(i, fmt::format("the batch control's service class differs from its header on line {}.", headerAt + 1));
        if (field(control, 88, 94) != field(header, 88, 94))
            return at(i, fmt::format("the batch control's batch number differs from its header on line {}.", headerAt + 1));
        if (number(field(control, 5, 10)) != batch.entries)
            return at(i, fmt::format("the batch control counts {} entries and addenda; the batch holds {}.",
                                     number(field(control, 5, 10)), batch.entries));
        if (number(field(control, 11, 20)) != batch.hash % HashModulus)
            return at(i, fmt::format("the batch control's entry hash {} differs from the entries' {:010}.",
                                     field(control, 11, 20), batch.hash % HashModulus));
        if (number(field(control, 21, 32)) != batch.debit)
            return at(i, fmt::format("the batch control's debit total differs from the entries' {:012}.", batch.debit));
        if (number(field(control, 33, 44)) != batch.credit)
            return at(i, fmt::format("the batch control's credit total differs from the entries' {:012}.", batch.credit));
        ++i;
        ++batches;
        file.entries += batch.entries;
        file.hash += batch.hash;
        file.debit += batch.debit;
        file.credit += batch.credit;
    }
    if (i == lines.size() || lines[i][0] != '9')
        return at(i < lines.size() ? i : lines.size() - 1,
                  "expected a batch header (type 5) or the file control record (type 9).");
    const std::string& control = lines[i];
    if (!digits(field(control, 2, 55)))
        return at(i, "the file control's counts and totals must be digits.");
    if (number(field(control, 2, 7)) != batches)
        return at(i, fmt::format("the file control counts {} batches; the file holds {}.", number(field(control, 2, 7)), batches));
    const uint64_t blocks = (lines.size() + 9) / 10;
    if (number(field(control, 8, 13)) != blocks)
        return at(i, fmt::format("the file control counts {} blocks; the file fills {}.", number(field(control, 8, 13)), blocks));
    if (number(field(control, 14, 21)) != file.entries)
        return at(i, fmt::format("the file control counts {} entries and addenda; the batches hold {}.",
                                 number(field(control, 14, 21)), file.entries));
    if (number(field(control, 22, 31)) != file.hash % HashModulus)
        return at(i, "the file control's entry hash differs from the sum of the batches'.");
    if (number(field(control, 32, 43)) != file.debit)
        return at(i, "the file control's debit total differs from the sum of the batches'.");
    if (number(field(control, 44, 55)) != file.credit)
        return at(i, "the file control's credit total differs from the sum of the batches'.");
    // What follows the file control only fills the last block: records of nines.
    for (++i; i < lines.size(); ++i)
        if (lines[i] != std::string(AchLineLength, '9'))
            return at(i, "only filler records of nines may follow the file control record.");
    return std::nullopt;
}

std::optional<std::string> writeAchFile(const std::vector<std::string>& lines, const std::filesystem::path& target)
{
    if (auto problem = achProblem(lines))
        return problem;
    std::string bytes;
    bytes.reserve(lines.size() * (AchLineLength + 2));
    for (const std::string& l : lines)
        bytes.append(l).append("\r\n");
    crv::SafeWrite out;
    if (crv::IoResult r = out.begin(target, crv::NewFileMode::Private); !r)
        return crv::reasonOf(r);
    // Every employee's bank account and net pay: the user's alone, also where it replaces a
    // file others could read.
    if (::fchmod(out.fd(), 0600) != 0)
        return std::string("the file's permissions could not be set: ") + std::strerror(errno);
    if (crv::IoResult r = out.write(bytes); !r)
        return crv::reasonOf(r);
    if (crv::IoResult r = out.commit(); !r)
        return crv::reasonOf(r);
    return std::nullopt;
}

} // namespace crvm2::postinglog
