#include "crvm2/frame/report/preview_strings.h"

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/files/safe_path.h"
#include "platform/runtime/values/text.h"

namespace crvm2 {

PreviewStrings& previewStrings()
{
    static PreviewStrings strings;
    return strings;
}

void LoadPreviewStrings(const std::string& askText, const std::string& askTitle, const std::string& userText,
                        const std::string& settingsFile)
{
    const std::string name = crv::clip(settingsFile).empty() ? "WIN.INI" : crv::clip(settingsFile);
    const crv::InsidePath path = crv::joinInside(std::string(crvdata::INIPATH.clip()), name);
    // Without a usable file every key takes its default.
    crv::IniFile ini(path ? path.path : std::filesystem::path());
    auto get = [&](std::string& into, const char* key, const std::string& fallback, size_t width = 64) {
        into = path ? ini.get("DISPLAY STRINGS 2.0", key, fallback) : fallback;
        if (into.size() > width) {
            while (width > 0 && (static_cast<unsigned char>(into[width]) & 0xC0) == 0x80)
                --width; // never half a character
            into.resize(width);
        }
    };
    PreviewStrings& s = previewStrings();
    get(s.ProgWinTitlePrvw, "ProgWinTitlePrvw", "Generating Report");
    get(s.ProgWinTitlePrnt, "ProgWinTitlePrnt", "Printing Report");
    get(s.ProgWinPctText, "ProgWinPctText", "% Completed");
    get(s.ProgWinRecText, "ProgWinRecText", "Records Read");
    get(s.ProgWinUsrText, "ProgWinUsrText", userText);
    get(s.PrinterDlgTitle, "PrinterDlgTitle", "Report Destination");
    get(s.AskPrvwDialogTitle, "AskPrvwDialogTitle", askTitle);
    get(s.AskPrvwDialogText, "AskPrvwDialogText", askText);
    get(s.CancelAreYouSureTitle, "CancelAreYouSureTitle", "Question");
    get(s.CancelAreYouSureText, "CancelAreYouSureText", "Are you sure you want to CANCEL this Report?");
    get(s.CancelPrvwPartialTitle, "CancelPrvwPartialTitle", "Question");
    get(s.CancelPrvwPartialText, "CancelPrvwPartialText",
        "Report Cancellation Requested!||Preview Report generated so far?", 128);
    get(s.NoDfltPrtrTitle, "NoDfltPrtrTitle", "WARNING!");
    get(s.NoDfltPrtrText, "NoDfltPrtrText",
        "Warning:  No DEFAULT Printer Driver Found!||Printing may not occur correctly (or at all)|without a "
        "Default printer assigned.||Use CONTROL PANEL (PRINTERS) to set a|printer as your Default.||Continue with "
        "report anyway?",
        255);
    get(s.NothingToPrvwTitle, "NothingToPrvwTitle", "NOTE...");
    get(s.NothingToPrvwText, "NothingToPrvwText", "Nothing to Preview.");
    get(s.NothingToPrntTitle, "NothingToPrntTitle", "NOTE...");
    get(s.NothingToPrntText, "NothingToPrntText", "Nothing to Print.");
    get(s.AsciiOutTitle, "AsciiOutTitle", "Save to what Filename?");
    get(s.AsciiOutMasks, "AsciiOutMasks", "Text|*.TXT|All Files|*.*");
    get(s.DynLblErrTitle, "DynLblErrTitle", "Problem!");
    get(s.DynLblErrText1, "DynLblErrText1", "Sorry!||");
    get(s.DynLblErrText2, "DynLblErrText2", "||Does not support paper type:");
    get(s.ButtonYesNoCancel, "ButtonYesNoCancel", "&Yes|&No|&Cancel");
    get(s.ButtonYesNo, "ButtonYesNo", "&Yes|&No");
    get(s.ButtonYes, "ButtonYes", "&Yes");
    get(s.ButtonYesNoIgnore, "ButtonYesNoIgnore", "&Yes|&No|&Ignore");
    get(s.ButtonOk, "ButtonOk", "&Ok");
}

} // namespace crvm2
