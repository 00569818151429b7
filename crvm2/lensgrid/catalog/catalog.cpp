#include "crvm2/lensgrid/catalog/catalog.h"
#include "crvm2/lensgrid/catalog/catalog_files.h"

#include <cstdio>
#include <cstdlib>

#include "crvdata/PRDED.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/USERDEF.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/str.h"

namespace crvm2::lensgrid {

extern const std::string_view kCatalogText;

namespace {

constexpr size_t kCaptionWidth = 30; // AVFIELDNAME, AVUSERDEF
constexpr size_t kPictureWidth = 12; // AVPICTURE

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string clipped(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

// The queue's fields are fixed-width: what does not fit is cut, as assignment to them cuts.
template <size_t N>
std::string fit(std::string_view s)
{
    crv::Str<N> cut;
    cut = s;
    return cut.str();
}

[[noreturn]] void badCatalog(std::string_view why, std::string_view line)
{
    // The text is compiled in: a fault here is the program's own, found by every test run.
    std::fprintf(stderr, "field catalog: %.*s: %.*s\n", int(why.size()), why.data(), int(line.size()), line.data());
    std::abort();
}

CatalogEntry parseCaption(std::string_view picture, std::string_view caption, std::string_view line)
{
    CatalogEntry e;
    e.picture = std::string(picture);
    const size_t open = caption.find('{');
    if (open == std::string_view::npos) {
        e.before = std::string(caption);
        return e;
    }
    const size_t close = caption.find('}', open);
    if (close == std::string_view::npos)
        badCatalog("unclosed brace", line);
    const std::string_view marker = caption.substr(open + 1, close - open - 1);
    const std::string_view before = caption.substr(0, open), after = caption.substr(close + 1);
    auto whole = [&] {
        if (!before.empty() || !after.empty())
            badCatalog("text around a whole-row marker", line);
    };
    if (marker == "ProjectManagerTitle") {
        whole();
        e.kind = CatalogRowKind::ProjectManagerTitle;
    } else if (marker == "SuperintendentTitle") {
        whole();
        e.kind = CatalogRowKind::SuperintendentTitle;
    } else if (marker == "UDCostType") {
        e.kind = CatalogRowKind::CostType;
        e.before = std::string(before);
        e.after = std::string(after);
    } else if (marker == "VacationTitle" || marker == "SickTitle" || marker == "PensionTitle") {
        if (!before.empty() || after.empty() || after.front() != ' ')
            badCatalog("a payroll title takes a suffix only", line);
        e.kind = CatalogRowKind::PayrollTitle;
        e.title = marker == "VacationTitle" ? PayrollTitle::Vacation
                  : marker == "SickTitle"   ? PayrollTitle::Sick
                                            : PayrollTitle::Pension;
        e.after = std::string(after);
    } else if (marker == "Deductions") {
        whole();
        e.kind = CatalogRowKind::Deductions;
    } else if (marker.starts_with("UserDefined ")) {
        whole();
        e.kind = CatalogRowKind::UserDefined;
        e.masterFile = std::string(trim(marker.substr(12)));
    } else {
        badCatalog("unknown marker", line);
    }
    return e;
}

std::vector<ReportCatalog> parseCatalog(std::string_view text)
{
    std::vector<ReportCatalog> all;
    std::string picture;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        std::string_view line = trim(raw);
        if (line.empty())
            continue;
        if (line.starts_with("= ")) {
            all.push_back({std::string(trim(line.substr(2))), {}});
            picture.clear();
            continue;
        }
        if (all.empty())
            badCatalog("rows before the first type", raw);
        const bool continued = raw.front() == ' ';
        if (!continued) {
            const size_t gap = line.find_first_of(" \t");
            if (line.front() != '@' || gap == std::string_view::npos)
                badCatalog("a run starts with its picture", raw);
            picture = std::string(line.substr(0, gap));
            line = trim(line.substr(gap));
        } else if (picture.empty()) {
            badCatalog("a continued run without a picture", raw);
        }
        if (line.ends_with('|'))
            line = trim(line.substr(0, line.size() - 1));
        while (!line.empty()) {
            const size_t bar = line.find('|');
            const std::string_view caption = trim(line.substr(0, bar));
            if (caption.empty())
                badCatalog("an empty caption", raw);
            all.back().entries.push_back(parseCaption(picture, caption, raw));
            line = bar == std::string_view::npos ? std::string_view() : trim(line.substr(bar + 1));
        }
    }
    return all;
}

std::string_view titleOf(const CatalogSources& s, PayrollTitle t)
{
    switch (t) {
    case PayrollTitle::Vacation: return s.vacationTitle;
    case PayrollTitle::Sick: return s.sickTitle;
    case PayrollTitle::Pension: return s.pensionTitle;
    }
    return {};
}

} // namespace

const std::vector<ReportCatalog>& reportCatalogs()
{
    static const std::vector<ReportCatalog> all = parseCatalog(kCatalogText);
    return all;
}

const ReportCatalog* findReportCatalog(std::string_view reportType)
{
    const std::string name = clipped(reportType);
    for (const ReportCatalog& c : reportCatalogs())
        if (c.reportType == name)
            return &c;
    return nullptr;
}

std::string userDefinedName(int number) { return "User Defined " + std::to_string(number); }

std::string payrollTitleName(const CatalogEntry& entry)
{
    static constexpr std::string_view names[] = {"Vacation", "Sick", "Pension"};
    return std::string(names[size_t(entry.title)]) + entry.after;
}

std::vector<CatalogRow> catalogRows(const ReportCatalog& catalog, const CatalogSources& sources)
{
    std::vector<CatalogRow> rows;
    auto add = [&](std::string caption, const std::string& picture, std::string internal = {}) {
        rows.push_back({fit<kCaptionWidth>(caption), fit<kPictureWidth>(picture), fit<kCaptionWidth>(internal)});
    };
    for (const CatalogEntry& e : catalog.entries) {
        switch (e.kind) {
        case CatalogRowKind::Fixed: add(e.before, e.picture); break;
        case CatalogRowKind::ProjectManagerTitle: add(sources.projectManagerTitle, e.picture); break;
        case CatalogRowKind::SuperintendentTitle: add(sources.superintendentTitle, e.picture); break;
        case CatalogRowKind::CostType: add(e.before + clipped(sources.udCostType) + e.after, e.picture); break;
        case CatalogRowKind::PayrollTitle:
            add(clipped(titleOf(sources, e.title)) + e.after, e.picture, payrollTitleName(e));
            break;
        case CatalogRowKind::Deductions:
            if (sources.deductions)
                for (const DeductionName& d : sources.deductions())
                    add(d.description, e.picture, std::to_string(d.number));
            break;
        case CatalogRowKind::UserDefined: {
            std::array<std::string, 15> captions;
            if (sources.userDefined)
                captions = sources.userDefined(e.masterFile);
            else
                for (int i = 0; i < 15; ++i)
                    captions[size_t(i)] = userDefinedName(i + 1);
            for (int i = 0; i < 15; ++i)
                add(captions[size_t(i)], e.picture, userDefinedName(i + 1));
            break;
        }
        }
    }
    return rows;
}

std::vector<CatalogRow> catalogRows(std::string_view reportType, const CatalogSources& sources)
{
    const ReportCatalog* c = findReportCatalog(reportType);
    return c ? catalogRows(*c, sources) : std::vector<CatalogRow>{};
}

namespace {
std::array<crv::Str<40>*, 15> captionFields(crvdata::USERDEF_Record& r)
{
    return {&r.U1, &r.U2, &r.U3, &r.U4, &r.U5, &r.U6, &r.U7, &r.U8, &r.U9, &r.U10, &r.U11, &r.U12, &r.U13, &r.U14, &r.U15};
}
} // namespace

std::array<std::string, 15> loadUserDefined(std::string_view masterFile)
{
    using crvdata::USD;
    crvdata::USERDEF.clear();
    USD.File = masterFile;
    const auto fields = captionFields(USD);
    if (crvdata::USERDEF.fetch(crvdata::USERDEF.KeyFile) != 0)
        for (int i = 0; i < 15; ++i)
            *fields[size_t(i)] = userDefinedName(i + 1);
    std::array<std::string, 15> captions;
    for (size_t i = 0; i < 15; ++i)
        captions[i] = fields[i]->str();
    return captions;
}

std::vector<DeductionName> loadDeductions()
{
    using crvdata::PRD;
    std::vector<DeductionName> list;
    crvdata::PRDED.clear();
    if (crvdata::PRDED.set() == 0)
        while (crvdata::PRDED.next() == 0)
            list.push_back({PRD.DedNumber, PRD.Description.str()});
    return list;
}

CatalogSources companyCatalogSources()
{
    using namespace crvdata;
    CatalogSources s;
    s.projectManagerTitle = GLO_PROJECTMANAGERTITLE.str();
    s.superintendentTitle = GLO_SUPERINTENDENTTITLE.str();
    s.udCostType = UDCOSTTYPE.str();
    // Each read goes through the thread's buffer and puts it back: callers keep what theirs hold.
    if (SYSTEMS.open() == 0) {
        const SYSTEMS_Record saved = SYS;
        SYSTEMS.clear();
        if (SYSTEMS.set() == 0 && SYSTEMS.next() == 0) {
            s.vacationTitle = SYS.VacationTitle.str();
            s.sickTitle = SYS.SickTitle.str();
            s.pensionTitle = SYS.PensionTitle.str();
        }
        SYS = saved;
        SYSTEMS.close();
    }
    s.userDefined = [](std::string_view word) {
        const USERDEF_Record saved = USD;
        const bool opened = USERDEF.open() == 0;
        std::array<std::string, 15> captions = loadUserDefined(word); // defaults when not open
        if (opened)
            USERDEF.close();
        USD = saved;
        return captions;
    };
    s.deductions = [] {
        std::vector<DeductionName> list;
        if (PRDED.open() != 0)
            return list;
        const PRDED_Record saved = PRD;
        list = loadDeductions();
        PRD = saved;
        PRDED.close();
        return list;
    };
    return s;
}

} // namespace crvm2::lensgrid
