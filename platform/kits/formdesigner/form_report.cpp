#include "platform/kits/formdesigner/form_report.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/runtime/data/layout.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/expr/name_scope.h"
#include "platform/runtime/files/safe_path.h"
#include "platform/runtime/report/font.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"

namespace crv::forms {
namespace fs = std::filesystem;
namespace rp = crv::report;
namespace dt = crv::data;

namespace {

rp::Paper paperOf(const std::string& name)
{
    if (name == "Legal")
        return rp::Paper::Legal;
    if (name == "A4")
        return rp::Paper::A4;
    if (name == "Executive")
        return rp::Paper::Executive;
    return rp::Paper::Letter;
}

// The relation through which a source record belongs to parent: its index, or -1.
int relationTo(const dt::FileDesc& parent, const dt::FileDesc& source)
{
    for (uint16_t r = 0; r < parent.relationCount; ++r)
        if (dt::equalNoCase(parent.relations[r].child, source.name))
            return r;
    return -1;
}

int keyIndex(const dt::FileDesc& d, const char* name)
{
    for (uint16_t k = 0; k < d.keyCount; ++k)
        if (dt::equalNoCase(d.keys[k].name, name))
            return k;
    return -1;
}

rp::TotalKind totalOf(const std::string& t)
{
    if (t == "sum")
        return rp::TotalKind::Sum;
    if (t == "count")
        return rp::TotalKind::Count;
    if (t == "average")
        return rp::TotalKind::Average;
    if (t == "min")
        return rp::TotalKind::Min;
    if (t == "max")
        return rp::TotalKind::Max;
    return rp::TotalKind::None;
}

bool numeric(Kind k) { return k != Kind::Str && k != Kind::CStr && k != Kind::String; }

// The files a formula names ("ARI:Amount", "ARC:CustomerName"): the source and the files it
// belongs to whose prefix the text uses before a colon.
std::vector<const dt::FileDesc*> formulaFiles(const std::string& text, const dt::FileDesc& source)
{
    std::vector<const dt::FileDesc*> files{&source};
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'')
            quoted = !quoted;
        if (quoted || text[i] != ':')
            continue;
        size_t b = i;
        while (b > 0 && (std::isalnum((unsigned char)text[b - 1]) || text[b - 1] == '_'))
            --b;
        const dt::FileDesc* f = b < i ? dt::findPrefix(text.substr(b, i - b)) : nullptr;
        if (f && f != &source && relationTo(*f, source) >= 0 && std::find(files.begin(), files.end(), f) == files.end())
            files.push_back(f);
    }
    return files;
}

// A formula compiled over the records given for its files: only their fields are names in it.
crv::expr::Expression compileFormula(const std::string& text, const std::vector<const dt::FileDesc*>& files,
                                     const std::vector<void*>& records)
{
    crv::expr::pushBind();
    for (size_t i = 0; i < files.size(); ++i)
        crv::expr::bindRecord(*files[i], records[i]);
    crv::expr::Expression x;
    {
        crv::expr::NameScope scope([&](std::string_view n) {
            for (const dt::FileDesc* f : files) {
                const std::string prefix = std::string(f->prefix) + ":";
                if (n.size() > prefix.size() && dt::equalNoCase(n.substr(0, prefix.size()), prefix))
                    return true;
            }
            return false;
        });
        x = crv::expr::compile(text.substr(1));
    }
    crv::expr::popBind();
    return x;
}

std::mutex computedLock;
std::deque<ComputedField>& computedFields()
{
    static std::deque<ComputedField> fields;
    return fields;
}

} // namespace

void registerComputedField(ComputedField field)
{
    std::lock_guard hold(computedLock);
    for (ComputedField& f : computedFields())
        if (dt::equalNoCase(f.source, field.source) && dt::equalNoCase(f.name, field.name)) {
            f = std::move(field);
            return;
        }
    computedFields().push_back(std::move(field));
}

const ComputedField* findComputedField(const std::string& source, const std::string& name)
{
    std::lock_guard hold(computedLock);
    for (const ComputedField& f : computedFields())
        if (dt::equalNoCase(f.source, source) && dt::equalNoCase(f.name, name))
            return &f;
    return nullptr;
}

std::vector<const ComputedField*> computedFieldsOf(const std::string& source)
{
    std::lock_guard hold(computedLock);
    std::vector<const ComputedField*> out;
    for (const ComputedField& f : computedFields())
        if (dt::equalNoCase(f.source, source))
            out.push_back(&f);
    return out;
}

std::string resolveField(const std::string& name, const dt::FileDesc& source, ResolvedField& out)
{
    out = ResolvedField{};
    if (isPrintValue(name) || isFormula(name) || findComputedField(source.name, name))
        return {};
    const size_t colon = name.find(':');
    if (colon == std::string::npos || colon == 0)
        return "The form's field " + name + " names no data file (it must be PREFIX:Field, or PAGE, DATE or TIME).";
    const std::string prefix = name.substr(0, colon);
    std::string field = name.substr(colon + 1);
    int element = 0;
    if (const size_t open = field.find('['); open != std::string::npos) {
        const size_t close = field.find(']', open);
        const std::string digits = close == std::string::npos ? std::string() : field.substr(open + 1, close - open - 1);
        if (close != field.size() - 1 || digits.empty() || digits.size() > 4 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return "The form's field " + name + " has a bad element number.";
        element = std::stoi(digits);
        field = field.substr(0, open);
    }
    const dt::FileDesc* file = dt::equalNoCase(prefix, source.prefix) ? &source : dt::findPrefix(prefix);
    if (!file || (file != &source && relationTo(*file, source) < 0))
        return "The form's field " + name + " is not a field of " + source.name + " or of a file it belongs to.";
    const int f = dt::findField(*file, field);
    if (f < 0)
        return "The form's field " + name + " is not a field of " + file->name + ".";
    const dt::FieldDesc& fd = file->fields[f];
    const int elements = int(fd.dim) * int(fd.dim2);
    if (elements > 1 && element == 0)
        return "The form's field " + name + " is a list of " + std::to_string(elements) + ": name one, as " + name +
               "[1].";
    if (element > elements || (elements == 1 && element > 1))
        return "The form's field " + name + " has no element " + std::to_string(element) + ".";
    out.file = file;
    out.field = f;
    out.element = uint16_t(element > 0 ? element - 1 : 0);
    return {};
}

std::vector<std::string> filesOfLayout(const FormLayout& layout)
{
    std::vector<std::string> files{layout.source};
    const dt::FileDesc* source = dt::findFile(layout.source);
    if (!source)
        return files;
    auto add = [&](const dt::FileDesc* f) {
        if (std::find(files.begin(), files.end(), f->name) == files.end())
            files.push_back(f->name);
    };
    for (const FormItem& i : layout.items) {
        if (i.kind != ItemKind::Field)
            continue;
        if (isFormula(i.field)) {
            for (const dt::FileDesc* f : formulaFiles(i.field, *source))
                add(f);
            continue;
        }
        ResolvedField r;
        if (resolveField(i.field, *source, r).empty() && r.file)
            add(r.file);
    }
    return files;
}

std::string checkLayout(const FormLayout& l)
{
    const dt::FileDesc* source = dt::findFile(l.source);
    if (!source)
        return "The form prints over the data file \"" + l.source + "\", which the program does not know.";
    for (const FormItem& i : l.items) {
        if (i.kind != ItemKind::Field)
            continue;
        if (isFormula(i.field)) {
            const std::vector<const dt::FileDesc*> files = formulaFiles(i.field, *source);
            std::vector<std::vector<char>> scratch;
            std::vector<void*> records;
            for (const dt::FileDesc* f : files) {
                scratch.emplace_back(f->recordSize);
                f->clearRecord(scratch.back().data());
                records.push_back(scratch.back().data());
            }
            const crv::expr::Expression x = compileFormula(i.field, files, records);
            if (!x.ok())
                return "The form's formula " + i.field.substr(1) + " cannot be worked out: " + x.error() + ".";
            continue;
        }
        ResolvedField r;
        if (std::string e = resolveField(i.field, *source, r); !e.empty())
            return e;
        const ComputedField* computed = findComputedField(source->name, i.field);
        if (!i.total.empty() && i.total != "count" && !(computed && computed->number) &&
            (!r.file || !numeric(r.file->fields[r.field].kind)))
            return "The form's field " + i.field + " is not a number, so it has no " + i.total + ".";
    }
    if (!l.sort.empty() && keyIndex(*source, l.sort.c_str()) < 0)
        return "The form's order " + l.sort + " is not a key of " + source->name + ".";
    if (!l.group.empty()) {
        ResolvedField r;
        if (std::string e = resolveField(l.group, *source, r); !e.empty() || !r.file)
            return e.empty() ? "The form's group " + l.group + " is not a data field." : e;
    }
    if (!l.filter.empty()) {
        std::vector<char> record(source->recordSize);
        crv::expr::pushBind();
        crv::expr::bindRecord(*source, record.data());
        std::string e;
        {
            const std::string prefix = std::string(source->prefix) + ":";
            crv::expr::NameScope scope([&](std::string_view n) {
                return n.size() > prefix.size() && dt::equalNoCase(n.substr(0, prefix.size()), prefix);
            });
            const crv::expr::Expression x = crv::expr::compile(l.filter);
            if (!x.ok())
                e = "The form's filter " + l.filter + " cannot be used: " + x.error() + ".";
        }
        crv::expr::popBind();
        if (!e.empty())
            return e;
    }
    return {};
}

void FormBinding::prepare()
{
    for (Related& r : related_) {
        r.parent->clear();
        for (size_t i = 0; i < r.from.size(); ++i)
            r.to[i].set(r.from[i].get());
        if (r.parent->fetch(r.parentKey) != 0)
            r.parent->clear();
    }
    for (Formula& f : formulas_)
        f.value = crv::clip(f.expression.evaluate().text());
    for (Computed& c : computed_) {
        const crv::Value v = c.field->value(c.record);
        if (c.field->number)
            c.number = v.number();
        else
            c.text = crv::clip(v.text());
    }
    for (Cut& c : cuts_) {
        c.shown = crv::clip(c.picture.empty() ? c.value.get().text() : crv::format(c.value.get(), c.picture));
        // Whole characters come off the end until the text fits: it never runs over what lies beside it.
        while (!c.shown.empty() && rp::textWidth(c.shown, c.font) > c.width) {
            size_t end = c.shown.size() - 1;
            while (end > 0 && (static_cast<unsigned char>(c.shown[end]) & 0xC0) == 0x80)
                --end;
            c.shown.erase(end);
        }
    }
}

fs::path picturePath(const std::string& text, const fs::path& folder)
{
    // A name from the form file: inside the company folder, through no link that leads out.
    const crv::InsidePath p = crv::joinInside(folder, text);
    return p ? p.path : fs::path();
}

std::string buildFormReport(const FormLayout& l, const dt::File& source, const fs::path& folder, rp::Report& r,
                            FormBinding& binding, const FindFile& findFile)
{
    if (std::string e = checkLayout(l); !e.empty())
        return e;
    r.jobName = l.title;
    r.paper = paperOf(l.paper);
    r.orientation = l.orientation == "Landscape" ? rp::Orientation::Landscape : rp::Orientation::Portrait;
    const rp::PageSize page = r.size();
    const int header = std::min(l.headerHeight, page.height), footer = std::min(l.footerHeight, page.height - header);
    if (page.height - header - footer < std::max(l.detailHeight, 1))
        return "The form's detail band does not fit between its page header and footer.";
    r.header.x = r.header.y = 0;
    r.header.w = page.width;
    r.header.h = header;
    r.footer.x = 0;
    r.footer.y = page.height - footer;
    r.footer.w = page.width;
    r.footer.h = footer;
    r.detailArea = {0, header, page.width, page.height - header - footer};
    rp::Band& detail = r.addDetail(DetailBand, l.detailHeight);
    // Labels: each record's band as wide as its share of the page, side by side.
    if (l.across > 1)
        detail.w = page.width / l.across;
    const dt::FileDesc& d = source.desc();
    binding.related_.clear();
    binding.formulas_.clear();
    binding.cuts_.clear();
    binding.computed_.clear();
    rp::Break* group = nullptr;
    auto refOf = [&](const ResolvedField& f) -> VarRef {
        if (f.file == &d)
            return dt::fieldRef(d, source.record(), uint16_t(f.field), f.element);
        for (const FormBinding::Related& rel : binding.related_)
            if (&rel.parent->desc() == f.file)
                return dt::fieldRef(*f.file, rel.parent->record(), uint16_t(f.field), f.element);
        return {};
    };
    // Each related file the fields name is fetched once a record, through its relation's keys.
    for (const std::string& name : filesOfLayout(l)) {
        const dt::FileDesc* p = dt::findFile(name);
        if (!p || p == &d)
            continue;
        dt::File* parent = findFile ? findFile(p->name) : nullptr;
        if (!parent)
            return std::string("The form reads the data file ") + p->name + ", which cannot be opened here.";
        const dt::RelationDesc& rel = p->relations[relationTo(*p, d)];
        const int ck = keyIndex(d, rel.childKey), pk = keyIndex(*p, rel.parentKey);
        if (ck < 0 || pk < 0 || d.keys[ck].partCount != p->keys[pk].partCount)
            return std::string("The form cannot reach ") + p->name + " from " + d.name + ".";
        FormBinding::Related related{parent, dt::KeyRef{pk}, {}, {}};
        for (uint16_t i = 0; i < d.keys[ck].partCount; ++i) {
            const dt::KeyPart& cp = d.keys[ck].parts[i];
            const dt::KeyPart& pp = p->keys[pk].parts[i];
            related.from.push_back(dt::fieldRef(d, source.record(), cp.field, cp.element));
            related.to.push_back(dt::fieldRef(*p, parent->record(), pp.field, pp.element));
        }
        binding.related_.push_back(std::move(related));
    }
    if (!l.group.empty()) {
        ResolvedField g;
        resolveField(l.group, d, g);
        group = &r.addBreak(GroupBreak, refOf(g));
        group->header.h = l.groupHeaderHeight;
        group->footer.h = l.groupFooterHeight;
        group->header.pageBefore = l.groupNewPage;
    }
    int n = 0;
    for (const FormItem& i : l.items) {
        ++n;
        rp::Band* band = &detail;
        switch (i.band) {
        case Band::Header: band = &r.header; break;
        case Band::Footer: band = &r.footer; break;
        case Band::GroupHeader: band = group ? &group->header : nullptr; break;
        case Band::GroupFooter: band = group ? &group->footer : nullptr; break;
        case Band::Detail: break;
        }
        if (!band)
            continue;
        rp::Control c("?ITEM" + std::to_string(n), rp::ControlType::String, i.x, i.y, i.w, i.h);
        c.align = i.align == Align::Right ? rp::Align::Right : i.align == Align::Center ? rp::Align::Center : rp::Align::Left;
        switch (i.kind) {
        case ItemKind::Text:
            c.text = i.text;
            c.type = i.text.find('\n') != std::string::npos ? rp::ControlType::Text : rp::ControlType::String;
            break;
        case ItemKind::Field: {
            c.picture = i.picture;
            // A field given a height taller than a line wraps inside it (a memo, a description).
            if (i.h > 0 && i.total.empty() && crv::report::lineHeight(crv::report::Font{i.face, i.size}) * 2 <= i.h)
                c.type = rp::ControlType::Text;
            if (i.field == "PAGE") {
                c.type = rp::ControlType::PageNo;
                if (c.picture.empty())
                    c.picture = "@n3";
            } else if (i.field == "DATE") {
                c.use = crv::ref(binding.printDate);
                if (c.picture.empty())
                    c.picture = "@d2";
            } else if (i.field == "TIME") {
                c.use = crv::ref(binding.printTime);
                if (c.picture.empty())
                    c.picture = "@t3";
            } else if (i.field == "COMPANY") {
                c.use = crv::ref(binding.company);
            } else if (const ComputedField* computed = findComputedField(d.name, i.field)) {
                FormBinding::Computed& v = binding.computed_.emplace_back();
                v.field = computed;
                v.record = source.record();
                c.use = computed->number ? crv::ref(v.number) : crv::ref(v.text);
            } else if (isFormula(i.field)) {
                const std::vector<const dt::FileDesc*> files = formulaFiles(i.field, d);
                std::vector<void*> records{source.record()};
                for (size_t k = 1; k < files.size(); ++k)
                    for (const FormBinding::Related& rel : binding.related_)
                        if (&rel.parent->desc() == files[k])
                            records.push_back(rel.parent->record());
                if (records.size() != files.size())
                    return "The form's formula " + i.field.substr(1) + " reads a file that cannot be opened here.";
                FormBinding::Formula& f = binding.formulas_.emplace_back();
                f.expression = compileFormula(i.field, files, records);
                c.use = crv::ref(f.value);
            } else {
                ResolvedField f;
                resolveField(i.field, d, f);
                c.use = refOf(f);
            }
            if (!i.total.empty() && !isPrintValue(i.field)) {
                c.total = totalOf(i.total);
                c.tally = {DetailBand};
                // A group's total is the group's; any other runs through the whole print.
                if (i.band == Band::GroupHeader || i.band == Band::GroupFooter)
                    c.reset = GroupBreak;
            }
            break;
        }
        case ItemKind::Line:
            c.type = rp::ControlType::Line;
            c.penWidth = i.weight;
            break;
        case ItemKind::Box:
            c.type = rp::ControlType::Box;
            c.penWidth = i.weight;
            break;
        case ItemKind::Picture: {
            c.type = rp::ControlType::Image;
            const fs::path p = picturePath(i.text, folder);
            if (p.empty())
                return "The form's picture " + i.text + " is outside the company folder.";
            c.text = p.string();
            break;
        }
        }
        if (i.kind == ItemKind::Text || i.kind == ItemKind::Field) {
            rp::Font font;
            font.face = i.face;
            font.size = i.size;
            font.weight = i.bold ? 700 : 400;
            font.italic = i.italic;
            c.font = font;
        }
        // A one-line text field of a set width is cut to it. Numbers are not: an amount cut short
        // would print a wrong figure (check forms refuse one that does not fit instead). The
        // group's field keeps its own road, which prints the closing group's value in its footer.
        const bool wordsPicture = i.picture.empty() || i.picture.rfind("@s", 0) == 0 || i.picture.rfind("@S", 0) == 0;
        if (i.kind == ItemKind::Field && c.type == rp::ControlType::String && i.w > 0 && c.total == rp::TotalKind::None &&
            c.use.valid() && !numeric(c.use.kind) && wordsPicture && !isFormula(i.field) &&
            !findComputedField(d.name, i.field) && i.field != l.group) {
            FormBinding::Cut& cut = binding.cuts_.emplace_back();
            cut.value = c.use;
            cut.picture = c.picture;
            cut.font = *c.font;
            cut.width = i.w;
            c.use = crv::ref(cut.shown);
            c.picture.clear();
        }
        band->add(std::move(c));
    }
    return {};
}

} // namespace crv::forms
