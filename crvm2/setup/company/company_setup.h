#pragma once
// Company setup: the company information form and its three settings dialogs (backup options,
// the company's own title bar, activity logging).
#include <optional>

namespace crvm2 {

void SetupCompany();        // "Company Information"
void UpdateBackupOptions(); // "Data File Backup Options"
void UpdateCompanyColor();  // "Company Specific Title Bar"
void ToggleActivityLog();   // "Log User Activity"

} // namespace crvm2

namespace crvm2::setup {

// Copies the title-bar settings of the SYSTEMS and SYSTEMS2 buffers into the globals the host
// frame reads and signals it (TIMERBYTE 2) to show them.
void handTitleBarToHost();

// Where the title-bar preview puts the logo and the sample, in the window's units.
struct TitleBarPreview {
    bool logoShown = false, sampleShown = false;
    int logoX = 0, logoWidth = 0, logoHeight = 0;
    int sampleX = 0, sampleWidth = 0;
};
struct ImageSize {
    int width = 0, height = 0;
};
constexpr int kPreviewLeft = 14, kPreviewWidth = 424, kPreviewLogoHeight = 42;
// logo: the logo file's natural size when one is named (an empty size when it cannot be read),
// none when no logo file is named.
TitleBarPreview titleBarPreview(bool colourBar, std::optional<ImageSize> logo, int windowWidth);

} // namespace crvm2::setup
