#include "crvm2/lensgrid/library/view_export.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <fmt/format.h>

#include "crvm2/frame/module_files.h"
#include "crvm2/lensgrid/catalog/build_available_queue.h"
#include "crvm2/lensgrid/library/report_types.h"
#include "platform/runtime/data/layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/line_file.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

constexpr int kHeaderFields = 20, kColumnFields = 19, kElementFields = 14, kValueFields = 3;
constexpr size_t kMaxElements = 255, kMaxValues = 10000; // CRL:Order is a byte
constexpr uintmax_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxColumns = 255; // CRD:Order is a byte

std::string textField(std::string_view s)
{
    s = crv::clipView(s);
    if (s.find_first_of("\t\r\n") == std::string_view::npos && (s.empty() || s[0] != '"'))
        return std::string(s);
    std::string q = "\"";
    for (char c : s) {
        switch (c) {
        case '\\': q += "\\\\"; break;
        case '\t': q += "\\t"; break;
        case '\n': q += "\\n"; break;
        case '\r': q += "\\r"; break;
        case '"': q += "\\\""; break;
        default: q += c;
        }
    }
    return q + "\"";
}

// A quoted field as textField writes it: the whole of `raw`, quotes at both ends.
bool unquote(std::string_view raw, std::string& out)
{
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        return false;
    std::string s;
    for (size_t i = 1; i + 1 < raw.size(); ++i) {
        char c = raw[i];
        if (c == '"')
            return false; // a bare quote inside: plain text that happens to start with one
        if (c == '\\') {
            if (i + 2 >= raw.size())
                return false;
            switch (raw[++i]) {
            case '\\': c = '\\'; break;
            case 't': c = '\t'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case '"': c = '"'; break;
            default: return false;
            }
        }
        s += c;
    }
    out = std::move(s);
    return true;
}

// Splits a line at its TABs; a quoted field's escapes keep TABs of their own out of it.
std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        std::string_view raw(line.data() + start, (tab == std::string::npos ? line.size() : tab) - start);
        std::string text;
        fields.push_back(unquote(raw, text) ? text : std::string(raw));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    return fields;
}

struct Reader {
    const std::vector<std::string>& f;
    int line;
    std::string problem;

    template <class T>
    void number(size_t i, const char* what, T& out)
    {
        const std::string s(crv::trimView(f[i]));
        long long v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < (long long)std::numeric_limits<T>::min() ||
            v > (long long)std::numeric_limits<T>::max()) {
            if (problem.empty())
                problem = fmt::format("line {} has \"{}\" where its {} should be a number", line, s, what);
            return;
        }
        out = T(v);
    }
    void real(size_t i, const char* what, double& out)
    {
        const std::string s(crv::trimView(f[i]));
        char* end = nullptr;
        const double v = s.empty() ? 0 : std::strtod(s.c_str(), &end);
        if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) {
            if (problem.empty())
                problem = fmt::format("line {} has \"{}\" where its {} should be a number", line, s, what);
            return;
        }
        out = v;
    }
    template <size_t N>
    void text(size_t i, const char* what, crv::Str<N>& out)
    {
        const std::string_view s = crv::clipView(f[i]);
        if (s.size() > N) {
            if (problem.empty())
                problem = fmt::format("line {} has a {} of {} characters, more than its {}", line, what, s.size(), N);
            return;
        }
        out = s;
    }
};

// A filter element ("CRL") or a member of the last element's value list ("CLV").
std::string parseElementLine(const std::vector<std::string>& f, int line, ViewDefinition& v)
{
    Reader r{f, line, {}};
    if (f[0] == "CLV") {
        if (v.elements.empty())
            return fmt::format("line {} is a member of a value list before any filter element", line);
        if (f.size() != kValueFields)
            return fmt::format("line {} has {} of a list member's {} fields (the file is damaged or cut short)", line,
                               f.size(), kValueFields);
        if (v.elements.back().values.size() == kMaxValues)
            return fmt::format("a filter element has more than {} list members", kMaxValues);
        LIMLIST_Record m{};
        m.LimitFile = "CRLimits";
        r.text(1, "list value", m.LimitValue);
        r.number(2, "list number", m.NumericValue);
        if (!r.problem.empty())
            return r.problem;
        v.elements.back().values.push_back(m);
        return {};
    }
    if (f.size() != kElementFields)
        return fmt::format("line {} has {} of a filter element's {} fields (the file is damaged or cut short)", line,
                           f.size(), kElementFields);
    if (v.elements.size() == kMaxElements)
        return fmt::format("it has more than {} filter elements", kMaxElements);
    CRLIMITS_Record e{};
    r.number(1, "element position", e.Order);
    r.text(2, "filtered field", e.FieldName);
    r.text(3, "operator", e.OPERATOR);
    r.text(4, "first text value", e.StringValue1);
    r.text(5, "second text value", e.StringValue2);
    r.number(6, "first number", e.NUMERICVALUE1);
    r.number(7, "second number", e.NUMERICVALUE2);
    r.real(8, "first amount", e.REAL1);
    r.real(9, "second amount", e.REAL2);
    r.text(10, "constant", e.CONSTANT);
    r.text(11, "joining word", e.PREFIX);
    r.text(12, "shown value", e.DISPLAY);
    r.text(13, "field picture", e.FieldPicture);
    if (!r.problem.empty())
        return r.problem;
    v.elements.push_back({e, {}});
    return {};
}

// The standard limits record's file description and record.
const crv::data::FileDesc& limitsDesc(bool job) { return job ? JCLIMITS_desc : GLLIMITS_desc; }
void* limitsRecord(StandardLimits& l) { return l.job ? static_cast<void*>(&l.jc) : static_cast<void*>(&l.gl); }
bool isLimitId(const crv::data::FileDesc& d, const crv::data::Column& c)
{
    return crv::data::equalNoCase(d.fields[c.field].name, "LimitID");
}

// "CRX", the file's name, then NAME=value for every stored column of the record but its id,
// which the importing company gives anew.
std::string limitsLine(const StandardLimits& limits)
{
    StandardLimits l = limits;
    const crv::data::FileDesc& d = limitsDesc(l.job);
    std::string line = std::string("CRX\t") + standardLimitsFile(l.job);
    for (const crv::data::Column& c : crv::data::layoutOf(d).columns)
        if (!isLimitId(d, c))
            line += "\t" + textField(c.name + "=" + crv::data::fieldRef(d, limitsRecord(l), c.field, c.element).text());
    return line;
}

std::string parseLimitsLine(const std::vector<std::string>& f, int line, ViewDefinition& v)
{
    if (v.limits)
        return fmt::format("line {} is a second limits record", line);
    const bool job = jobStandardLimits(v.header.ReportType.view());
    if (f.size() < 2 || f[1] != standardLimitsFile(job))
        return fmt::format("line {} holds limits of another kind than its report type's ({})", line,
                           standardLimitsFile(job));
    StandardLimits l;
    l.job = job;
    const crv::data::FileDesc& d = limitsDesc(job);
    const crv::data::Layout& layout = crv::data::layoutOf(d);
    for (size_t i = 2; i < f.size(); ++i) {
        const size_t eq = f[i].find('=');
        const std::string name = f[i].substr(0, eq);
        const crv::data::Column* column = nullptr;
        for (const crv::data::Column& c : layout.columns)
            if (!isLimitId(d, c) && crv::data::equalNoCase(c.name, name))
                column = &c;
        if (eq == std::string::npos || !column)
            return fmt::format("line {} names \"{}\", which is no field of its limits", line, name);
        const crv::VarRef r = crv::data::fieldRef(d, limitsRecord(l), column->field, column->element);
        const std::string value = f[i].substr(eq + 1);
        if (crv::data::isTextKind(r.kind)) {
            if (crv::clipView(value).size() > r.size)
                return fmt::format("line {} has a {} of {} characters, more than its {}", line, name,
                                   crv::clipView(value).size(), r.size);
            r.set(crv::Value(value));
            continue;
        }
        const std::optional<crv::Number> n = crv::Number::parse(std::string(crv::trimView(value)));
        if (!n)
            return fmt::format("line {} has \"{}\" where its {} should be a number", line, value, name);
        try {
            r.set(crv::Value(*n));
        } catch (const crv::DecimalOverflow&) {
            return fmt::format("line {} has {} too large for its {}", line, value, name);
        }
        if (!(r.number() == *n))
            return fmt::format("line {} has {} where its {} cannot hold it", line, value, name);
    }
    v.limits = l;
    return {};
}

} // namespace

std::vector<std::string> exportLines(const ViewDefinition& v)
{
    const CRHEADER_Record& h = v.header;
    std::vector<std::string> lines;
    lines.push_back(fmt::format("CRH\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}",
                                textField(h.ReportType.view()), textField(h.ReportTitle.view()), textField(h.UserID.view()),
                                h.ModifyDate.days, textField(h.LimitFile.view()), h.LimitID, textField(h.Filter.view()),
                                textField(h.Typeface.view()), h.FontSize, h.FontColor, h.FontStyle,
                                textField(h.ORIENTATION.view()), textField(h.PAPER.view()), h.DOUBLESPACE, h.ReadabilityBars,
                                h.LOCKED, h.SUBTOTALSONLY, h.EarningsYear.number().toInt(), h.FILTERTYPE));
    for (const CRDETAIL_Record& c : v.columns)
        lines.push_back(fmt::format("CRD\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}",
                                    textField(c.ColumnName.view()), textField(c.FieldName.view()), c.Order,
                                    textField(c.Formula.view()), textField(c.Picture.view()),
                                    textField(c.Justification.view()), c.DecimalPlaces, textField(c.TrueFalseType.view()),
                                    c.Width, textField(c.UserPicture.view()), textField(c.CharCase.view()), c.Total,
                                    c.DataQPointer, textField(c.SortID.view()), c.Heading, c.Subtotal,
                                    textField(c.Running.view()), textField(c.UserDef.view())));
    // A simple filter is compiled from its elements when the view opens: they travel with it,
    // each followed by the members of its value list.
    for (const FilterElement& el : v.elements) {
        const CRLIMITS_Record& e = el.element;
        lines.push_back(fmt::format("CRL\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}", e.Order,
                                    textField(e.FieldName.view()), textField(e.OPERATOR.view()),
                                    textField(e.StringValue1.view()), textField(e.StringValue2.view()), e.NUMERICVALUE1,
                                    e.NUMERICVALUE2, e.REAL1, e.REAL2, textField(e.CONSTANT.view()),
                                    textField(e.PREFIX.view()), textField(e.DISPLAY.view()), textField(e.FieldPicture.view())));
        for (const LIMLIST_Record& m : el.values)
            lines.push_back(fmt::format("CLV\t{}\t{}", textField(m.LimitValue.view()), m.NumericValue));
    }
    // A standard limit window's record travels whole: without it the view shows every line.
    if (v.limits)
        lines.push_back(limitsLine(*v.limits));
    return lines;
}

std::string parseExportLines(const std::vector<std::string>& lines, ViewDefinition& v)
{
    v = ViewDefinition{};
    // Editors that save as UTF-8 put a byte-order mark before the first line; it is no part of it.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    auto text = [&](size_t i) {
        return i == 0 && lines[0].starts_with(kByteOrderMark) ? lines[0].substr(kByteOrderMark.size()) : lines[i];
    };
    size_t first = 0;
    while (first < lines.size() && crv::clipView(text(first)).empty())
        ++first;
    if (first == lines.size())
        return "it holds no view";
    const std::vector<std::string> hf = splitFields(text(first));
    if (hf[0] != "CRH")
        return "it does not begin with a view header";
    if (hf.size() != kHeaderFields)
        return fmt::format("its view header has {} of its {} fields (the file is damaged or cut short)", hf.size(),
                           kHeaderFields);
    CRHEADER_Record& h = v.header;
    Reader r{hf, int(first + 1), {}};
    r.text(1, "report type", h.ReportType);
    r.text(2, "title", h.ReportTitle);
    r.text(3, "owner", h.UserID);
    int32_t date = 0;
    r.number(4, "modify date", date);
    h.ModifyDate = date;
    r.text(5, "limits file", h.LimitFile);
    r.number(6, "limits id", h.LimitID);
    r.text(7, "filter", h.Filter);
    r.text(8, "typeface", h.Typeface);
    r.number(9, "font size", h.FontSize);
    r.number(10, "font colour", h.FontColor);
    r.number(11, "font style", h.FontStyle);
    r.text(12, "orientation", h.ORIENTATION);
    r.text(13, "paper", h.PAPER);
    r.number(14, "double spacing", h.DOUBLESPACE);
    r.number(15, "readability bars", h.ReadabilityBars);
    r.number(16, "lock", h.LOCKED);
    r.number(17, "subtotals-only setting", h.SUBTOTALSONLY);
    uint16_t year = 0; // a four-digit year, 0 when none
    r.number(18, "earnings year", year);
    h.EarningsYear = crv::Number(year);
    r.number(19, "filter type", h.FILTERTYPE);
    if (!r.problem.empty())
        return r.problem;
    if (!isTreeReportType(h.ReportType.clip()))
        return "its view is of the report type \"" + h.ReportType.str() + "\", which this system does not offer";
    for (size_t i = first + 1; i < lines.size(); ++i) {
        if (crv::clipView(lines[i]).empty())
            continue;
        const std::vector<std::string> cf = splitFields(lines[i]);
        if (cf[0] == "CRX") {
            if (std::string why = parseLimitsLine(cf, int(i + 1), v); !why.empty())
                return why;
            continue;
        }
        if (cf[0] == "CRL" || cf[0] == "CLV") {
            if (std::string why = parseElementLine(cf, int(i + 1), v); !why.empty())
                return why;
            continue;
        }
        if (cf[0] != "CRD" || !v.elements.empty() || v.limits)
            return fmt::format("line {} is neither a view header, a column nor a filter element", i + 1);
        if (cf.size() != kColumnFields)
            return fmt::format("line {} has {} of a column's {} fields (the file is damaged or cut short)", i + 1,
                               cf.size(), kColumnFields);
        if (v.columns.size() == kMaxColumns)
            return fmt::format("it has more than {} columns", kMaxColumns);
        CRDETAIL_Record c{};
        Reader cr{cf, int(i + 1), {}};
        cr.text(1, "column heading", c.ColumnName);
        cr.text(2, "field caption", c.FieldName);
        cr.number(3, "position", c.Order);
        cr.text(4, "formula", c.Formula);
        cr.text(5, "picture", c.Picture);
        cr.text(6, "justification", c.Justification);
        cr.number(7, "decimal places", c.DecimalPlaces);
        cr.text(8, "true/false type", c.TrueFalseType);
        cr.number(9, "width", c.Width);
        cr.text(10, "user picture", c.UserPicture);
        cr.text(11, "case", c.CharCase);
        cr.number(12, "total kind", c.Total);
        cr.number(13, "row slot", c.DataQPointer);
        cr.text(14, "sort id", c.SortID);
        cr.number(15, "heading setting", c.Heading);
        cr.number(16, "subtotal setting", c.Subtotal);
        cr.text(17, "running-total source", c.Running);
        cr.text(18, "user-defined name", c.UserDef);
        if (!cr.problem.empty())
            return cr.problem;
        v.columns.push_back(c);
    }
    return {};
}

void ExportView()
{
    ViewDefinition v;
    v.header = CRH;
    std::string path;
    if (!crv::fileDialog("Indicate an Export Filename", path, "Lensgrid Export files (*.lgx)|*.lgx|All Files|*.*",
                         crv::FileMode::Save))
        return;
    // A name typed without an extension is given the export file's own, so Import finds it.
    if (std::filesystem::path(path).extension().empty())
        path += ".lgx";
    PDFFILENAME = path;
    const bool mail = crv::message("Do you wish to send this exported View as an|email attachment?", "Email File?",
                                   crv::Icon::Question, "&No|&Yes") == 2;
    {
        ViewFiles files;
        if (!files.ok() || readColumns(v.header.ReportID, v.columns) != 0) {
            crv::message(files.ok() ? failureText(" Reading CRDetail") : files.failure, "Export", crv::Icon::Exclamation);
            return;
        }
        if (readElements(v.header.ReportID, v.elements) != 0) {
            crv::message(failureText(" Reading CRLimits"), "Export", crv::Icon::Exclamation);
            return;
        }
        if (readStandardLimits(v.header, v.limits) != 0) {
            crv::message(failureText(jobStandardLimits(v.header.ReportType.view()) ? " Reading JCLimits"
                                                                                    : " Reading GLLimits"),
                         "Export", crv::Icon::Exclamation);
            return;
        }
    }
    const crv::IoResult written = crv::writeLines(path, exportLines(v));
    if (!written) {
        // Nothing to mail: say so rather than send a message without its file.
        crv::message(fmt::format("{} ({}) Creating File {}{}{}", written.message, written.code, path,
                                 written.detail.empty() ? "" : "|", written.detail) +
                         (mail ? "||The view was not sent." : ""),
                     "Export", crv::Icon::Exclamation);
        return;
    }
    if (mail)
        crvar::SENDMESSAGE();
}

bool ReadViewExportFile()
{
    const std::string path = PDFFILENAME.str();
    auto refuse = [&](const std::string& why) {
        crv::message("The file " + path + " cannot be imported: " + why + ".||Nothing was imported.",
                     "Invalid Export File", crv::Icon::Exclamation);
        return false;
    };
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return refuse(ec.message());
    if (size > kMaxFileBytes)
        return refuse(fmt::format("it is larger than a view export file can be ({} bytes)", size));
    std::vector<std::string> lines;
    if (const crv::IoResult r = crv::readLines(path, lines); !r)
        return refuse(r.message + (r.detail.empty() ? "" : " (" + r.detail + ")"));
    ViewDefinition v;
    if (std::string why = parseExportLines(lines, v); !why.empty())
        return refuse(why);
    MOD_ReportType = v.header.ReportType;
    MOD_ReportTitle = v.header.ReportTitle;
    // The owner and the lock of a file come from outside: the importing user owns the view.
    v.header.UserID = USERID;
    v.header.LOCKED = 0;

    uint32_t existing = 0;
    {
        ViewFiles files;
        if (!files.ok())
            return refuse(files.failure);
        CRHEADER.clear();
        CRH.ReportTitle = MOD_ReportTitle;
        CRHEADER.set(CRHEADER.KeyReportTitle, CRHEADER.KeyReportTitle);
        while (CRHEADER.next() == 0 && crv::upper(CRH.ReportTitle) == crv::upper(MOD_ReportTitle))
            if (CRH.ReportType == MOD_ReportType) {
                existing = CRH.ReportID;
                break;
            }
    }
    if (existing) {
        MOD_REPLACE = 1;
        ImportWarning();
        if (MOD_REPLACE == 0)
            return false;
        if (MOD_REPLACE == 2)
            existing = 0;
    }
    v.header.ReportType = MOD_ReportType;
    v.header.ReportTitle = MOD_ReportTitle;
    // A file written before the elements travelled holds a simple filter's text alone: kept as
    // an extended filter, the view shows the rows it showed where it was exported.
    const bool filterAsText = v.header.FILTERTYPE == 1 && v.elements.empty() && !v.header.Filter.blank();
    if (filterAsText)
        v.header.FILTERTYPE = 0;
    // The limits id of a file without its limits record names nothing here, or another record.
    const bool limitsLeft = v.header.FILTERTYPE == 2 && v.header.LimitID != 0 && !v.limits;
    if (limitsLeft)
        v.header.LimitID = 0;
    const std::string failure = inViewTransaction([&]() -> std::string {
        if (existing)
            if (std::string f = removeView(existing); !f.empty())
                return f;
        return insertView(v);
    });
    if (!failure.empty()) {
        crv::message(failure + "||Nothing was imported.", "Import", crv::Icon::Exclamation);
        return false;
    }
    if (filterAsText)
        crv::message("The file holds the view's filter as text only, without its filter elements.|The view was "
                     "imported with that text as an extended filter; please check it in the view's designer.",
                     "Import", crv::Icon::Information);
    if (limitsLeft)
        crv::message("The file holds no record of the view's standard limits, so they were not imported.|The view "
                     "shows every line until its limits are set again (Change Limits in its designer).",
                     "Import", crv::Icon::Information);
    BuildAvailableQueue();
    return true;
}

} // namespace crvm2::lensgrid
