#include "crvm2/projectdocs/rfi_form.h"

#include "platform/runtime/report/image_size.h"

namespace crvm2::projectdocs {

using namespace crv::report;

namespace {
Font font(const char* face, int size, bool bold = false)
{
    Font f;
    f.face = face;
    f.size = size;
    f.weight = bold ? 700 : 400;
    return f;
}
Control text(std::string name, int x, int y, std::string literal, Font f, int w = 0, int h = 0)
{
    Control c(std::move(name), ControlType::String, x, y, w, h);
    c.text = std::move(literal);
    c.font = std::move(f);
    return c;
}
Control field(std::string name, int x, int y, crv::VarRef use, std::string picture, Font f, int w = 0, int h = 0)
{
    Control c(std::move(name), ControlType::String, x, y, w, h);
    c.use = use;
    c.picture = std::move(picture);
    c.font = std::move(f);
    return c;
}
Control shape(ControlType type, int x, int y, int w, int h)
{
    return Control({}, type, x, y, w, h);
}

constexpr int kLineY[] = {573, 729, 885, 1042};
constexpr int kBlockY[] = {1740, 1906, 2073, 2240};
} // namespace

RfiForm::RfiForm()
{
    report.jobName = "Request for Information";
    report.form.x = 250;
    report.form.y = 250;
    report.form.w = 8000;
    report.form.h = 10500;
    Band& b = report.form;
    Control logoControl("?Logo", ControlType::Image, 313, 375, 646, 854);
    logoControl.hidden = true;
    b.add(logoControl);
    b.add(text("?Title", 3990, 115, "Request for Information", font("Arial", 24, true)));
    b.add(text("?RFILabel", 5521, 594, "RFI #:", font("Arial", 10, true), 400, 188));
    b.add(field("?RFINumber", 5958, 594, crv::ref(number_), "@s15", font("Arial Narrow", 10, true)));
    b.add(field("?CompanyName", 1021, 406, crv::ref(companyName_), "@s40", font("Arial", 10, true)));
    for (int i = 0; i < 4; ++i) {
        b.add(field("?CompanyLine" + std::to_string(i + 1), 1021, kLineY[i], crv::ref(companyLines_[i]), "@s40",
                    font("Arial", 10)));
    }
    b.add(text("?ToLabel", 531, 1469, "Submitted To:", font("Arial", 10, true)));
    b.add(text("?ByLabel", 4677, 1469, "Submitted By:", font("Arial", 10, true)));
    for (int i = 0; i < 4; ++i) {
        b.add(field("?To" + std::to_string(i + 1), 531, kBlockY[i], crv::ref(to_[i]), "@s40", font("Arial", 10), 2708, 208));
        b.add(field("?By" + std::to_string(i + 1), 4677, kBlockY[i], crv::ref(by_[i]), "@s50", font("Arial", 10)));
    }
    b.add(shape(ControlType::Box, 250, 2635, 7500, 292));
    b.add(text("?NumberLabel", 406, 2688, "Request for Information Number:", font("Arial", 12, true)));
    b.add(field("?Number", 3083, 2688, crv::ref(number_), "@s15", font("Arial Narrow", 12, true)));
    b.add(shape(ControlType::Box, 250, 3031, 7500, 292));
    // The rules keep to the boxes' margins rather than the band's very edges, which lie at the
    // edge of what a printer reaches.
    b.add(shape(ControlType::Line, 250, 8083, 7500, 0));
    b.add(shape(ControlType::Line, 4656, 8094, 0, 542));
    b.add(shape(ControlType::Line, 4656, 8635, 3094, 0));
    const char* signature = "By_________________________________  Date_____________";
    b.add(text("?Signature1", 4698, 9156, signature, font("Arial", 8), 3292, 188));
    b.add(text("?Signature2", 4698, 9708, signature, font("Arial", 8), 3292, 188));

    Band& pb = report.addDetail("?PageBreak");
    pb.add(text("?Blank", 0, 0, " ", font("Arial", 10)));
    pb.pageAfter = true;
    pageBreak_ = &pb;
}

void RfiForm::setCompany(const std::string& name, const Lines& lines, const std::optional<setup::FormLogo>& logo)
{
    companyName_ = name;
    for (int i = 0; i < 4; ++i)
        companyLines_[i] = lines[i];
    placeLogo(logo);
}

void RfiForm::placeLogo(const std::optional<setup::FormLogo>& logo)
{
    // The form's own places first, so that the logo is placed once whatever was placed before.
    Control& c = *report.form.find("?Logo");
    std::vector<Control*> block{report.form.find("?CompanyName")};
    for (int i = 1; i <= 4; ++i)
        block.push_back(report.form.find("?CompanyLine" + std::to_string(i)));
    c.x = 313, c.w = 646, c.h = 854, c.hidden = true;
    for (Control* t : block)
        t->x = 1021, t->hidden = false;
    if (!logo || logo->picture.empty() || logo->placement == 'N')
        return;
    const std::optional<PageSize> natural = imageSize(logo->picture);
    if (!natural || natural->height <= 0)
        return;
    c.text = logo->picture;
    c.hidden = false;
    long w = natural->width, h = natural->height;
    if (h > 850) {
        w = w * 850 / h;
        h = 850;
    }
    c.w = int(w * logo->size / 100);
    c.h = int(h * logo->size / 100);
    if (logo->placement == 'C') {
        c.x -= 270;
        for (Control* t : block)
            t->x += c.w - 920;
    } else if (logo->placement == 'L') {
        for (Control* t : block)
            t->hidden = true; // the logo stands in for the company block
    }
}

void RfiForm::print(const RfiPage& page)
{
    number_ = page.number;
    for (int i = 0; i < 4; ++i) {
        to_[i] = page.to[i];
        by_[i] = page.by[i];
    }
    report.print(*pageBreak_);
}

} // namespace crvm2::projectdocs
