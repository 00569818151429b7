#include "platform/runtime/values/picture_parts.h"

namespace crv::pictures {

namespace {

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

void append2(std::string& out, int v, char pad)
{
    out += v < 10 ? pad : char('0' + v / 10 % 10);
    out += char('0' + v % 10);
}

void append4(std::string& out, int v)
{
    out += char('0' + v / 1000 % 10);
    out += char('0' + v / 100 % 10);
    out += char('0' + v / 10 % 10);
    out += char('0' + v % 10);
}

void appendPlain(std::string& out, int v)
{
    if (v >= 10)
        appendPlain(out, v / 10);
    out += char('0' + v % 10);
}

} // namespace

std::string formatDate(Date d, const Picture& pic)
{
    const Ymd t = ymd(d);
    if (t.year == 0)
        return blanks(pic);
    const char pad = pic.leadingZero ? '0' : ' ';
    const char sep = pic.separator ? pic.separator : '/';
    std::string out;
    out.reserve(size_t(pic.width));
    auto mm = [&] { append2(out, t.month, pad); };
    auto dd = [&] { append2(out, t.day, pad); };
    auto yy = [&] { append2(out, t.year % 100, '0'); };
    auto yyyy = [&] { append4(out, t.year); };
    auto s = [&] { out += sep; };
    switch (pic.style) {
    case 1: mm(); s(); dd(); s(); yy(); break;
    case 2: mm(); s(); dd(); s(); yyyy(); break;
    case 3: out.append(kMonths[t.month - 1], 3); out += ' '; dd(); out += ", "; yyyy(); break;
    case 4: out += kMonths[t.month - 1]; out += ' '; dd(); out += ", "; yyyy(); break;
    case 5: dd(); s(); mm(); s(); yy(); break;
    case 6: dd(); s(); mm(); s(); yyyy(); break;
    case 7: dd(); out += ' '; out.append(kMonths[t.month - 1], 3); out += ' '; yy(); break;
    case 8: dd(); out += ' '; out.append(kMonths[t.month - 1], 3); out += ' '; yyyy(); break;
    case 9: yy(); s(); mm(); s(); dd(); break;
    case 10: yyyy(); s(); mm(); s(); dd(); break;
    case 11: append2(out, t.year % 100, '0'); append2(out, t.month, '0'); append2(out, t.day, '0'); break;
    case 12: append4(out, t.year); append2(out, t.month, '0'); append2(out, t.day, '0'); break;
    case 13: mm(); s(); yy(); break;
    case 14: mm(); s(); yyyy(); break;
    case 15: yy(); s(); mm(); break;
    case 16: yyyy(); s(); mm(); break;
    case 17: // the system's short date (US): m/d/yyyy
        appendPlain(out, t.month); s(); appendPlain(out, t.day); s(); yyyy();
        break;
    default: // 18, the system's long date (US): Weekday, Month d, yyyy
        out += kWeekdays[weekday(d)];
        out += ", ";
        out += kMonths[t.month - 1];
        out += ' ';
        appendPlain(out, t.day);
        out += ", ";
        yyyy();
        break;
    }
    return out;
}

std::string formatTime(Time tm, const Picture& pic)
{
    if (tm.ticks <= 0)
        return blanks(pic);
    const int h = hours(tm), m = minutes(tm), sec = seconds(tm);
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    const char* xm = h % 24 < 12 ? "AM" : "PM";
    const char pad = pic.leadingZero ? '0' : ' ';
    const char sep = pic.separator ? pic.separator : ':';
    std::string out;
    out.reserve(size_t(pic.width));
    switch (pic.style) {
    case 1: append2(out, h, pad); out += sep; append2(out, m, '0'); break;
    case 2: append2(out, h, '0'); append2(out, m, '0'); break;
    case 3: append2(out, h12, pad); out += sep; append2(out, m, '0'); out += xm; break;
    case 4: append2(out, h, pad); out += sep; append2(out, m, '0'); out += sep; append2(out, sec, '0'); break;
    case 5: append2(out, h, '0'); append2(out, m, '0'); append2(out, sec, '0'); break;
    case 6:
        append2(out, h12, pad); out += sep; append2(out, m, '0'); out += sep; append2(out, sec, '0'); out += xm;
        break;
    case 7: // the system's short time (US): h:mm AM
        appendPlain(out, h12); out += sep; append2(out, m, '0'); out += ' '; out += xm;
        break;
    default: // 8, the system's long time (US): h:mm:ss AM
        appendPlain(out, h12); out += sep; append2(out, m, '0'); out += sep; append2(out, sec, '0');
        out += ' '; out += xm;
        break;
    }
    return out;
}

namespace {

struct Token {
    int value = 0;
    int length = 0; // digits typed
};

int monthFromName(std::string_view w)
{
    if (w.size() < 3)
        return 0;
    for (int i = 0; i < 12; ++i) {
        const std::string_view name(kMonths[i]);
        bool same = w.size() <= name.size();
        for (size_t k = 0; same && k < w.size(); ++k)
            same = lowerAscii(w[k]) == lowerAscii(name[k]);
        if (same)
            return i + 1;
    }
    return 0;
}

int fullYear(const Token& t)
{
    return t.length <= 2 ? centuryWindow(t.value) : t.value;
}

} // namespace

Number deformatDate(std::string_view s, const Picture& pic)
{
    Token nums[4];
    int count = 0, month = 0;
    for (size_t i = 0; i < s.size();) {
        if (isDigit(s[i])) {
            Token t;
            while (i < s.size() && isDigit(s[i]) && t.length < 9) {
                t.value = t.value * 10 + (s[i++] - '0');
                ++t.length;
            }
            if (count == 4)
                return Number();
            nums[count++] = t;
        } else if (lowerAscii(s[i]) >= 'a' && lowerAscii(s[i]) <= 'z') {
            const size_t b = i;
            while (i < s.size() && lowerAscii(s[i]) >= 'a' && lowerAscii(s[i]) <= 'z')
                ++i;
            if (const int m = monthFromName(s.substr(b, i - b)))
                month = m;
        } else {
            ++i;
        }
    }
    if (count == 0)
        return Number();
    // Field order of the picture: m month, d day, y year.
    static const char* const kOrder[19] = {"", "mdy", "mdy", "mdy", "mdy", "dmy", "dmy", "dmy", "dmy", "ymd",
                                           "ymd", "ymd", "ymd", "my", "my", "ym", "ym", "mdy", "mdy"};
    std::string_view order = kOrder[pic.style];
    // Digits typed without separators: split them by the picture's field widths.
    if (count == 1 && month == 0 && nums[0].length >= 3) {
        const Token t = nums[0];
        const int yearDigits = t.length - 2 * int(order.size() - 1);
        if (yearDigits != 2 && yearDigits != 4)
            return Number();
        std::string digits = std::to_string(t.value);
        digits.insert(0, size_t(t.length) - digits.size(), '0');
        count = 0;
        for (size_t pos = 0; char f : order) {
            const int w = f == 'y' ? yearDigits : 2;
            nums[count++] = Token{std::stoi(digits.substr(pos, size_t(w))), w};
            pos += size_t(w);
        }
    }
    if (month != 0) // a month name leaves the day and the year, the year first when it has four digits
        order = nums[0].length == 4 ? "yd" : "dy";
    int m = month, d = 1, y = 0;
    bool haveYear = false;
    for (int k = 0; k < count && k < int(order.size()); ++k) {
        switch (order[size_t(k)]) {
        case 'm': m = nums[k].value; break;
        case 'd': d = nums[k].value; break;
        default: y = fullYear(nums[k]); haveYear = true; break;
        }
    }
    if (!haveYear)
        y = year(today());
    if (m < 1 || m > 12 || d < 1 || d > daysInMonth(m, y) || y < 1801 || y > 9999)
        return Number();
    return Number(int(date(m, d, y)));
}

Number deformatTime(std::string_view s)
{
    int parts[4] = {0, 0, 0, 0}, count = 0, firstLength = 0;
    bool pm = false, am = false;
    for (size_t i = 0; i < s.size();) {
        const char c = lowerAscii(s[i]);
        if (isDigit(c)) {
            int v = 0, len = 0;
            while (i < s.size() && isDigit(s[i]) && len < 9) {
                v = v * 10 + (s[i++] - '0');
                ++len;
            }
            if (count == 0)
                firstLength = len;
            if (count < 4)
                parts[count] = v;
            ++count;
            continue;
        }
        pm = pm || c == 'p';
        am = am || c == 'a';
        ++i;
    }
    if (count == 0 || count > 4)
        return Number();
    int h = parts[0], m = parts[1], sec = parts[2], hs = parts[3];
    if (count == 1 && firstLength > 2) { // hhmm or hhmmss typed without separators
        const int v = parts[0];
        if (firstLength <= 4) {
            h = v / 100;
            m = v % 100;
        } else {
            h = v / 10000;
            m = v / 100 % 100;
            sec = v % 100;
        }
    }
    if (pm && h < 12)
        h += 12;
    else if (am && h == 12)
        h = 0;
    if (h > 23 || m > 59 || sec > 59 || hs > 99)
        return Number();
    return Number(int(timeOf(h, m, sec, hs)));
}

} // namespace crv::pictures
