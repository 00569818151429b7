#pragma once
// The printed request for information: one page per RFI, the company's logo, name and address,
// the RFI number, the "Submitted To" and "Submitted By" blocks and two signature lines.
#include <optional>
#include <string>

#include "crvm2/projectdocs/rfi_addresses.h"
#include "crvm2/setup/formlogo/form_logo.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/str.h"

namespace crvm2::projectdocs {

struct RfiPage {
    std::string number; // blank on a dummy form
    Lines to, by;
};

class RfiForm {
public:
    RfiForm();
    RfiForm(const RfiForm&) = delete;
    RfiForm& operator=(const RfiForm&) = delete;

    crv::report::Report report;
    // The company block and logo, the same on every page from here on.
    void setCompany(const std::string& name, const Lines& lines, const std::optional<setup::FormLogo>& logo);
    void print(const RfiPage& page); // the page of one RFI, finished

private:
    void placeLogo(const std::optional<setup::FormLogo>& logo);

    crv::Str<40> companyName_;
    crv::Str<15> number_;
    std::array<crv::Str<40>, 4> to_;
    std::array<crv::Str<50>, 4> by_;
    std::array<crv::Str<40>, 4> companyLines_;
    crv::report::Band* pageBreak_ = nullptr;
};

} // namespace crvm2::projectdocs
