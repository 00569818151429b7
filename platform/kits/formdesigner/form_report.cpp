#include "platform/kits/formdesigner/form_report.h"

#include "platform/runtime/data/layout.h"

namespace crv::forms {
namespace fs = std::filesystem;
namespace rp = crv::report;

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

} // namespace

std::string buildFormReport(const FormLayout& l, const crv::data::File& source, const fs::path& folder,
                            rp::Report& r)
{
    r.jobName = l.title;
    r.paper = paperOf(l.paper);
    r.orientation = l.orientation == "Landscape" ? rp::Orientation::Landscape : rp::Orientation::Portrait;
    const rp::PageSize page = r.size();
    // The header band covers the top inch and a half, the footer the last inch.
    r.header.x = 0;
    r.header.y = 0;
    r.header.w = page.width;
    r.header.h = 1500;
    r.footer.x = 0;
    r.footer.y = page.height - 1000;
    r.footer.w = page.width;
    r.footer.h = 1000;
    r.detailArea = {0, 1500, page.width, page.height - 2500};
    rp::Band& detail = r.addDetail(DetailBand, l.detailHeight);
    const crv::data::FileDesc& d = source.desc();
    int n = 0;
    for (const FormItem& i : l.items) {
        ++n;
        rp::Band& band = i.band == Band::Header ? r.header : i.band == Band::Footer ? r.footer : detail;
        rp::Control c("?ITEM" + std::to_string(n), rp::ControlType::String, i.x, i.y, i.w, i.h);
        switch (i.kind) {
        case ItemKind::Text:
            c.text = i.text;
            c.type = i.text.find('\n') != std::string::npos ? rp::ControlType::Text : rp::ControlType::String;
            break;
        case ItemKind::Field: {
            const std::string& name = i.field;
            const size_t colon = name.find(':');
            const std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
            const int f = colon == std::string::npos || !crv::data::equalNoCase(prefix, d.prefix)
                              ? -1
                              : crv::data::findField(d, name.substr(colon + 1));
            if (f < 0)
                return "The form's field " + name + " is not a field of " + d.name + ".";
            c.use = crv::data::fieldRef(d, source.record(), uint16_t(f));
            c.picture = i.picture;
            break;
        }
        case ItemKind::Line: c.type = rp::ControlType::Line; break;
        case ItemKind::Box: c.type = rp::ControlType::Box; break;
        case ItemKind::Picture: {
            c.type = rp::ControlType::Image;
            fs::path p(i.text);
            c.text = p.has_parent_path() ? p.string() : (folder / p).string();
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
        band.add(std::move(c));
    }
    return {};
}

} // namespace crv::forms
