#include "crvm2/bankrec/statement_file.h"

#include <deque>
#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "platform/runtime/values/charset.h"
#include "platform/runtime/values/str.h"

namespace crvm2::bankrec {

namespace {

constexpr std::string_view kNotOfx = "ERROR - This file is not in the correct format.";
constexpr size_t kMaxTagName = 64;
constexpr int64_t kCentsLimit = 1'000'000'000'000'000; // 15 digits with 2 places

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The next line from pos (its end not included); pos moves past the line break.
std::string_view nextLine(std::string_view bytes, size_t& pos)
{
    const size_t start = pos;
    while (pos < bytes.size() && !isLineEnd(bytes[pos]))
        ++pos;
    const std::string_view line = bytes.substr(start, pos - start);
    if (pos < bytes.size() && bytes[pos] == '\r')
        ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n')
        ++pos;
    return line;
}

// The header block: the OFXHEADER line must be among the first eleven lines that are not
// empty. Returns the position after that line, or npos; the header's key/values follow it
// up to the body.
size_t findHeader(std::string_view bytes)
{
    size_t pos = 0;
    int tested = 0;
    while (pos < bytes.size() && tested < 11) {
        std::string_view line = nextLine(bytes, pos);
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        if (trimmed(line).empty())
            continue;
        ++tested;
        if (line.starts_with("OFXHEADER"))
            return pos;
    }
    return std::string_view::npos;
}

bool startsWithNoCase(std::string_view s, std::string_view upperPrefix)
{
    if (s.size() < upperPrefix.size())
        return false;
    for (size_t i = 0; i < upperPrefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != upperPrefix[i])
            return false;
    return true;
}

// The value of name="..." (or '...') inside a processing instruction, "" when absent.
std::string attribute(std::string_view pi, std::string_view upperName)
{
    for (size_t i = 0; i + upperName.size() < pi.size(); ++i) {
        if (!startsWithNoCase(pi.substr(i), upperName) || (i > 0 && !isBlank(pi[i - 1])))
            continue;
        size_t p = i + upperName.size();
        while (p < pi.size() && isBlank(pi[p]))
            ++p;
        if (p >= pi.size() || pi[p] != '=')
            continue;
        ++p;
        while (p < pi.size() && isBlank(pi[p]))
            ++p;
        if (p >= pi.size() || (pi[p] != '"' && pi[p] != '\''))
            continue;
        const size_t close = pi.find(pi[p], p + 1);
        if (close == std::string_view::npos)
            return {};
        return std::string(pi.substr(p + 1, close - p - 1));
    }
    return {};
}

// The later form of the standard: an XML declaration and the "<?OFX OFXHEADER="200" ...?>"
// instruction before the body. The position after that instruction, or npos; utf8 as the XML
// declaration says (UTF-8 unless it names a single-byte set).
size_t findXmlHeader(std::string_view bytes, bool& utf8)
{
    size_t start = 0;
    while (start < bytes.size() && (isBlank(bytes[start]) || isLineEnd(bytes[start])))
        ++start;
    if (!startsWithNoCase(bytes.substr(start), "<?XML") && !startsWithNoCase(bytes.substr(start), "<?OFX"))
        return std::string_view::npos;
    utf8 = true;
    // Both instructions stand in the first few lines; a file that puts them further is not one.
    const std::string_view head = bytes.substr(0, std::min<size_t>(bytes.size(), 4096));
    for (size_t at = start; at < head.size();) {
        const size_t open = head.find("<?", at);
        if (open == std::string_view::npos)
            break;
        const size_t close = head.find("?>", open + 2);
        if (close == std::string_view::npos)
            break;
        const std::string_view pi = head.substr(open + 2, close - open - 2);
        if (startsWithNoCase(pi, "XML")) {
            std::string enc = attribute(pi, "ENCODING");
            for (auto& c : enc)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            if (!enc.empty() && enc != "UTF-8" && enc != "UTF8" && enc != "US-ASCII" && enc != "USASCII")
                utf8 = false;
        } else if (startsWithNoCase(pi, "OFX") && !attribute(pi, "OFXHEADER").empty()) {
            return close + 2;
        }
        at = close + 2;
    }
    return std::string_view::npos;
}

// Whether the header declares UTF-8; anything else (USASCII with CHARSET 1252 or 8859-1) is
// read as Windows-1252, of which ASCII and Latin-1 are subsets.
bool declaresUtf8(std::string_view bytes, size_t pos)
{
    while (pos < bytes.size()) {
        const std::string_view line = trimmed(nextLine(bytes, pos));
        if (line.starts_with("<"))
            break;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string key(trimmed(line.substr(0, colon)));
        std::string value(trimmed(line.substr(colon + 1)));
        for (auto& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
        for (auto& c : value) c = char(std::toupper(static_cast<unsigned char>(c)));
        if ((key == "ENCODING" || key == "CHARSET") && (value == "UTF-8" || value == "UTF8"))
            return true;
    }
    return false;
}

// A value's text as UTF-8: the file's bytes in its character set, then the entities a value
// may carry written out (by name, or by number as XML files write what ASCII lacks).
std::string text(std::string_view raw, bool utf8)
{
    std::string in = utf8 && crv::validUtf8(raw) ? std::string(raw) : crv::windows1252ToUtf8(raw);
    if (in.find('&') == std::string::npos)
        return in;
    static constexpr std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '&') {
            out += in[i];
            continue;
        }
        const std::string_view rest = std::string_view(in).substr(i);
        if (rest.starts_with("&#")) {
            const bool hex = rest.size() > 2 && (rest[2] == 'x' || rest[2] == 'X');
            size_t p = hex ? 3 : 2, digits = 0;
            char32_t cp = 0;
            for (; p < rest.size() && digits < 7; ++p, ++digits) {
                const char c = rest[p];
                const int v = isDigit(c)                        ? c - '0'
                              : hex && c >= 'a' && c <= 'f'     ? c - 'a' + 10
                              : hex && c >= 'A' && c <= 'F'     ? c - 'A' + 10
                                                                : -1;
                if (v < 0)
                    break;
                cp = cp * (hex ? 16 : 10) + char32_t(v);
            }
            if (digits > 0 && p < rest.size() && rest[p] == ';' && cp > 0 && cp < 0x110000 && (cp < 0xD800 || cp > 0xDFFF)) {
                // A control character written as a number (&#7;) is no text a payee holds.
                if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))
                    out += ' ';
                else
                    crv::appendUtf8(out, cp);
                i += p;
                continue;
            }
        }
        bool named = false;
        for (auto [name, c] : entities)
            if (rest.starts_with(name)) {
                out += c;
                i += name.size() - 1;
                named = true;
                break;
            }
        if (!named)
            out += '&';
    }
    return std::string(trimmed(out));
}

std::string cut(std::string s, size_t width)
{
    s.resize(crv::utf8Fit(s, width));
    return s;
}

// YYYYMMDD at the start of the value; false when those are not the digits of a real day.
bool parseDate(std::string_view v, crv::Date& out)
{
    if (v.size() < 8)
        return false;
    for (size_t i = 0; i < 8; ++i)
        if (!isDigit(v[i]))
            return false;
    auto num = [&](size_t from, size_t n) {
        int r = 0;
        for (size_t i = from; i < from + n; ++i)
            r = r * 10 + (v[i] - '0');
        return r;
    };
    const int y = num(0, 4), m = num(4, 2), d = num(6, 2);
    if (y < 1801 || m < 1 || m > 12 || d < 1 || d > crv::daysInMonth(m, y))
        return false;
    out = crv::date(m, d, y);
    return true;
}

// HHMMSS after the date as one number; 0 unless six digits follow it.
int32_t parseTime(std::string_view v)
{
    if (v.size() < 14)
        return 0;
    int32_t t = 0;
    for (size_t i = 8; i < 14; ++i) {
        if (!isDigit(v[i]))
            return 0;
        t = t * 10 + (v[i] - '0');
    }
    return t;
}

// A signed decimal number kept with two decimals (rounded half away from zero); a point or a
// comma marks the decimals, as the standard allows both. False for anything else, or for an
// amount of more than 15 digits.
bool parseAmount(std::string_view v, int64_t& cents)
{
    bool negative = false;
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    int64_t whole = 0;
    int digits = 0, wholeDigits = 0;
    size_t i = 0;
    for (; i < v.size() && isDigit(v[i]); ++i, ++digits) {
        if (whole == 0 && v[i] == '0')
            continue; // leading zeros hold no digit
        if (++wholeDigits > 13)
            return false;
        whole = whole * 10 + (v[i] - '0');
    }
    int fraction = 0, places = 0;
    bool roundUp = false;
    if (i < v.size() && (v[i] == '.' || v[i] == ',')) {
        for (++i; i < v.size() && isDigit(v[i]); ++i, ++digits) {
            if (places < 2)
                fraction = fraction * 10 + (v[i] - '0');
            else if (places == 2)
                roundUp = v[i] >= '5';
            ++places;
        }
    }
    if (i != v.size() || digits == 0)
        return false;
    while (places < 2) {
        fraction *= 10;
        ++places;
    }
    cents = whole * 100 + fraction + (roundUp ? 1 : 0);
    if (cents >= kCentsLimit)
        return false;
    if (negative)
        cents = -cents;
    return true;
}

std::string checkNumber(std::string_view v)
{
    while (!v.empty() && (isBlank(v.front()) || v.front() == '0'))
        v.remove_prefix(1);
    return v.empty() ? std::string("n/a") : std::string(v);
}

struct Tag {
    std::string_view name; // upper case letters as the file has them
    bool closing = false;
    std::string_view value; // up to the next tag or the end of the line, trimmed
};

// The body as a stream of tags: "<NAME>value" where the value runs to the next "<" or the end
// of its line, so a tag per line and the whole body on one line read alike. A "<" that does not
// open a well-formed tag is text of the value it stands in. XML comments are no part of any
// value; CDATA sections are text as they stand, adjacent ones joined.
class TagReader {
public:
    TagReader(std::string_view bytes, size_t from) : s_(bytes), pos_(from) {}

    // Transaction elements that were written so that no tag could be read from them.
    int unreadTransactions() const { return unreadTransactions_; }

    bool next(Tag& tag)
    {
        for (;;) {
            const size_t lt = s_.find('<', pos_);
            if (lt == std::string_view::npos) {
                pos_ = s_.size();
                return false;
            }
            // An XML comment may hold anything, tags included.
            if (s_.substr(lt).starts_with("<!--")) {
                pos_ = commentEnd(lt);
                continue;
            }
            TagShape shape;
            if (!readTag(lt, shape)) {
                if (namesTransaction(lt))
                    ++unreadTransactions_;
                pos_ = lt + 1;
                continue;
            }
            tag.name = s_.substr(shape.nameStart, shape.nameEnd - shape.nameStart);
            tag.closing = shape.closing;
            if (shape.empty) {
                pos_ = shape.end;
                tag.value = {};
                return true;
            }
            tag.value = value(shape.end);
            return true;
        }
    }

private:
    struct TagShape {
        size_t nameStart = 0, nameEnd = 0, end = 0; // end: just past the '>'
        bool closing = false, empty = false;
    };
    static constexpr size_t kMaxTagLength = 4096;

    static bool isNameChar(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '.' || c == '_' || c == '-';
    }
    static bool isSpace(char c) { return isBlank(c) || isLineEnd(c); }
    size_t commentEnd(size_t lt) const
    {
        const size_t end = s_.find("-->", lt + 4);
        return end == std::string_view::npos ? s_.size() : end + 3;
    }
    bool namesTransaction(size_t lt) const
    {
        size_t p = lt + 1;
        if (p < s_.size() && s_[p] == '/')
            ++p;
        return startsWithNoCase(s_.substr(p), "STMTTRN") && (p + 7 >= s_.size() || !isNameChar(s_[p + 7]));
    }
    // "<NAME>", "</NAME>", "<NAME/>", and an XML opening tag with attributes, which are passed
    // over: <STMTTRN a="1">.
    bool readTag(size_t lt, TagShape& t) const
    {
        size_t p = lt + 1;
        t.closing = p < s_.size() && s_[p] == '/';
        if (t.closing)
            ++p;
        t.nameStart = p;
        while (p < s_.size() && p - t.nameStart <= kMaxTagName && isNameChar(s_[p]))
            ++p;
        t.nameEnd = p;
        if (p == t.nameStart || p - t.nameStart > kMaxTagName)
            return false;
        if (!t.closing)
            while (p < s_.size() && isSpace(s_[p]) && p - lt < kMaxTagLength) {
                while (p < s_.size() && isSpace(s_[p]))
                    ++p;
                const size_t name = p;
                while (p < s_.size() && isNameChar(s_[p]))
                    ++p;
                if (p == name) // no attribute: the tag must end here
                    break;
                while (p < s_.size() && isSpace(s_[p]))
                    ++p;
                if (p >= s_.size() || s_[p] != '=')
                    return false;
                ++p;
                while (p < s_.size() && isSpace(s_[p]))
                    ++p;
                if (p >= s_.size() || (s_[p] != '"' && s_[p] != '\''))
                    return false;
                const size_t close = s_.find(s_[p], p + 1);
                if (close == std::string_view::npos || close - lt >= kMaxTagLength ||
                    s_.substr(p + 1, close - p - 1).find('<') != std::string_view::npos)
                    return false;
                p = close + 1;
            }
        if (p < s_.size() && s_[p] == '>') {
            t.end = p + 1;
            return true;
        }
        if (!t.closing && p + 1 < s_.size() && s_[p] == '/' && s_[p + 1] == '>') {
            t.empty = true;
            t.end = p + 2;
            return true;
        }
        return false;
    }
    bool opensTag(size_t lt) const
    {
        TagShape t;
        return readTag(lt, t);
    }
    // The value after a tag: up to the next tag or the end of the line, less the comments,
    // with CDATA sections (which may span lines) as they stand. A value that needs neither is
    // the file's own bytes; one that does is assembled and kept for as long as the reader.
    std::string_view value(size_t from)
    {
        std::string joined;
        bool assembled = false;
        size_t p = from, run = from;
        auto flush = [&](size_t to) { joined.append(s_.substr(run, to - run)); };
        while (p < s_.size() && !isLineEnd(s_[p])) {
            if (s_[p] != '<') {
                ++p;
                continue;
            }
            const std::string_view rest = s_.substr(p);
            if (rest.starts_with("<!--")) {
                flush(p);
                assembled = true;
                p = run = commentEnd(p);
                continue;
            }
            if (rest.starts_with("<![CDATA[")) {
                const size_t end = s_.find("]]>", p + 9);
                if (end == std::string_view::npos)
                    break;
                flush(p);
                assembled = true;
                joined.append(s_.substr(p + 9, end - p - 9));
                p = run = end + 3;
                continue;
            }
            if (opensTag(p))
                break;
            ++p;
        }
        pos_ = p;
        if (!assembled)
            return trimmed(s_.substr(from, p - from));
        flush(p);
        return trimmed(kept_.emplace_back(std::move(joined)));
    }

    std::string_view s_;
    size_t pos_;
    int unreadTransactions_ = 0;
    std::deque<std::string> kept_;
};

bool is(std::string_view name, std::string_view upper)
{
    if (name.size() != upper.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != upper[i])
            return false;
    return true;
}

struct OpenTransaction {
    bool open = false;
    int number = 0; // its place in the file, for messages
    std::string_view type, posted, amount, fitId, checkNo, name, memo;
    bool hasType = false, hasPosted = false, hasAmount = false, hasFitId = false, hasCheckNo = false,
         hasName = false, hasMemo = false;
};

ReadResult refuse(std::string detail)
{
    ReadResult r;
    r.refusal = detail.empty() ? std::string(kNotOfx) : std::string(kNotOfx) + "||" + detail;
    return r;
}

} // namespace

ReadResult refusedAsTooLarge()
{
    return refuse(fmt::format("The file is larger than {} MB, more than a bank statement holds.", kMaxStatementBytes >> 20));
}

ReadResult readStatement(std::string_view bytes)
{
    if (bytes.size() > kMaxStatementBytes)
        return refusedAsTooLarge();
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    bool utf8 = false;
    size_t body = findHeader(bytes);
    if (body != std::string_view::npos)
        utf8 = declaresUtf8(bytes, body);
    else
        body = findXmlHeader(bytes, utf8);
    if (body == std::string_view::npos)
        return refuse("");

    ReadResult result;
    // A file may carry the statements of several accounts, each read whole.
    std::vector<Statement> done;
    Statement st;
    size_t lineCount = 0;
    bool hasAcctId = false, hasAcctType = false, hasStart = false, hasEnd = false;
    bool inLedger = false, ledgerDone = false, hasBalAmt = false, hasAsOf = false;
    int statements = 0;
    OpenTransaction t;
    std::string problem;
    // A status block: an ERROR from the bank (a wrong password, no such account) means the file
    // holds no statement, whatever else it holds.
    bool inStatus = false;
    std::string statusCode, statusSeverity, statusMessage;
    std::string bankRefusal;

    auto dateOf = [&](std::string_view what, std::string_view v, crv::Date& out) {
        if (v.empty())
            return; // an empty element is an absent one
        if (!parseDate(v, out) && problem.empty())
            problem = fmt::format("The {} \"{}\" is not a date.", what, v);
    };
    auto finish = [&] {
        if (!t.open || !problem.empty())
            return;
        t.open = false;
        StatementLine line;
        const std::string fit = text(t.fitId, utf8);
        const std::string which = fit.empty() ? fmt::format("Transaction {}", t.number)
                                              : fmt::format("Transaction {} (FITID {})", t.number, fit);
        if (t.posted.empty()) {
            problem = which + " has no posting date.";
            return;
        }
        if (!parseDate(t.posted, line.date)) {
            problem = fmt::format("{} has the posting date \"{}\", which is not a date.", which, t.posted);
            return;
        }
        line.time = parseTime(t.posted);
        if (t.amount.empty()) {
            problem = which + " has no amount.";
            return;
        }
        if (!parseAmount(t.amount, line.amountCents)) {
            problem = fmt::format("{} has the amount \"{}\", which is not an amount of money.", which, t.amount);
            return;
        }
        if (lineCount >= kMaxStatementLines) {
            problem = fmt::format("The file holds more than {} transactions.", kMaxStatementLines);
            return;
        }
        line.transType = cut(text(t.type, utf8), 10);
        line.fitId = cut(fit, 60);
        line.checkNo = cut(checkNumber(text(t.checkNo, utf8)), 15);
        line.name = cut(text(t.name, utf8), 50);
        line.memo = cut(text(t.memo, utf8), 50);
        st.lines.push_back(std::move(line));
        ++lineCount;
    };
    auto take = [](bool& has, std::string_view& into, std::string_view v) {
        if (!has) {
            has = true;
            into = v;
        }
    };

    TagReader reader(bytes, body);
    Tag tag;
    int transactions = 0;
    auto endStatus = [&] {
        if (!inStatus)
            return;
        inStatus = false;
        std::string severity = statusSeverity;
        for (auto& c : severity)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (severity == "ERROR" && bankRefusal.empty())
            bankRefusal = fmt::format("The bank did not send a statement in this file. It answered:||{}{}(error {}).",
                                      statusMessage, statusMessage.empty() ? "" : " ", statusCode.empty() ? "?" : statusCode);
    };
    while (problem.empty() && bankRefusal.empty() && reader.next(tag)) {
        const std::string_view n = tag.name;
        const bool statementTag = is(n, "STMTRS") || is(n, "CCSTMTRS");
        if (inStatus && !tag.closing) {
            if (is(n, "CODE"))
                statusCode = text(tag.value, utf8);
            else if (is(n, "SEVERITY"))
                statusSeverity = text(tag.value, utf8);
            else if (is(n, "MESSAGE"))
                statusMessage = cut(text(tag.value, utf8), 500);
            else
                endStatus(); // a status without its closing tag ends at the next element
            if (inStatus)
                continue;
        }
        if (is(n, "STATUS")) {
            if (tag.closing) {
                endStatus();
            } else {
                inStatus = true;
                statusCode.clear();
                statusSeverity.clear();
                statusMessage.clear();
            }
            continue;
        }
        if (tag.closing) {
            if (is(n, "STMTTRN") || is(n, "BANKTRANLIST")) {
                finish();
            } else if (is(n, "LEDGERBAL")) {
                if (inLedger)
                    ledgerDone = true;
                inLedger = false;
            } else if (statementTag) {
                finish();
            }
            continue;
        }
        if (statementTag) {
            if (++statements > 1) {
                finish();
                done.push_back(std::move(st));
                st = Statement{};
                hasAcctId = hasAcctType = hasStart = hasEnd = false;
                inLedger = ledgerDone = hasBalAmt = hasAsOf = false;
            }
            continue;
        }
        if (is(n, "STMTTRN")) {
            finish();
            t = OpenTransaction{};
            t.open = true;
            t.number = ++transactions;
            continue;
        }
        if (t.open) {
            if (is(n, "TRNTYPE")) take(t.hasType, t.type, tag.value);
            else if (is(n, "DTPOSTED")) take(t.hasPosted, t.posted, tag.value);
            else if (is(n, "TRNAMT")) take(t.hasAmount, t.amount, tag.value);
            else if (is(n, "FITID")) take(t.hasFitId, t.fitId, tag.value);
            else if (is(n, "CHECKNUM")) take(t.hasCheckNo, t.checkNo, tag.value);
            else if (is(n, "NAME")) take(t.hasName, t.name, tag.value);
            else if (is(n, "MEMO")) take(t.hasMemo, t.memo, tag.value);
            continue;
        }
        if (is(n, "LEDGERBAL")) {
            inLedger = !ledgerDone;
            continue;
        }
        if (inLedger) {
            if (is(n, "BALAMT") && !hasBalAmt && !tag.value.empty()) {
                hasBalAmt = true;
                if (!parseAmount(tag.value, st.balanceCents))
                    problem = fmt::format("The ledger balance \"{}\" is not an amount of money.", tag.value);
                st.hasLedgerBalance = problem.empty();
            } else if (is(n, "DTASOF") && !hasAsOf) {
                hasAsOf = true;
                dateOf("ledger balance date", tag.value, st.dtAsOf);
            }
            continue;
        }
        if (is(n, "ACCTID") && !hasAcctId) {
            hasAcctId = true;
            st.accountId = cut(text(tag.value, utf8), 20);
        } else if (is(n, "ACCTTYPE") && !hasAcctType) {
            hasAcctType = true;
            st.accountType = cut(text(tag.value, utf8), 20);
        } else if (is(n, "DTSTART") && !hasStart) {
            hasStart = true;
            dateOf("statement start date", tag.value, st.dtStart);
        } else if (is(n, "DTEND") && !hasEnd) {
            hasEnd = true;
            dateOf("statement end date", tag.value, st.dtEnd);
        }
    }
    endStatus();
    if (problem.empty() && bankRefusal.empty() && reader.unreadTransactions() > 0)
        problem = fmt::format("{} transaction element{} could not be read.", reader.unreadTransactions(),
                              reader.unreadTransactions() == 1 ? "" : "s");
    if (!bankRefusal.empty()) {
        ReadResult refused;
        refused.refusal = bankRefusal;
        refused.title = "The Bank Sent No Statement";
        return refused;
    }
    finish();
    if (!problem.empty())
        return refuse(problem);
    done.push_back(std::move(st));
    result.statement = std::move(done.front());
    result.others.assign(std::make_move_iterator(done.begin() + 1), std::make_move_iterator(done.end()));
    result.ok = true;
    return result;
}

} // namespace crvm2::bankrec
