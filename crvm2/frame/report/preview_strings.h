#pragma once
// The previewer's display strings that every report's road shows: its progress window's titles
// and texts, its cancel questions and its "nothing to preview" notes. Loaded from a settings
// file's "DISPLAY STRINGS 2.0" section at the start of every run; one copy for the module.
#include <string>

namespace crvm2 {

struct PreviewStrings {
    std::string ProgWinTitlePrvw, ProgWinTitlePrnt, ProgWinPctText, ProgWinRecText, ProgWinUsrText;
    std::string PrinterDlgTitle, AskPrvwDialogTitle, AskPrvwDialogText;
    std::string CancelAreYouSureTitle, CancelAreYouSureText, CancelPrvwPartialTitle, CancelPrvwPartialText;
    std::string NoDfltPrtrTitle, NoDfltPrtrText;
    std::string NothingToPrvwTitle, NothingToPrvwText, NothingToPrntTitle, NothingToPrntText;
    std::string AsciiOutTitle, AsciiOutMasks, DynLblErrTitle, DynLblErrText1, DynLblErrText2;
    std::string ButtonYesNoCancel, ButtonYesNo, ButtonYes, ButtonYesNoIgnore, ButtonOk;
};

PreviewStrings& previewStrings();

// Reads the strings from settingsFile in INIPATH ("WIN.INI" when blank); a missing key takes its
// default, and the ask texts and the user text default to the caller's.
void LoadPreviewStrings(const std::string& askText, const std::string& askTitle, const std::string& userText,
                        const std::string& settingsFile);

} // namespace crvm2
