#pragma once
// The store of custom forms: the ".rpt" files of one folder, shown as a tree with a folder per
// report type, and the request globals through which a form-print procedure learns what to
// print or design.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kits/formdesigner/form_layout.h"
#include "platform/runtime/values/str.h"

namespace crv::forms {

// Request globals, one copy for the process; written just before a form-print procedure starts.
namespace FRB {
inline crv::Str<80> REPORTFILENAME;    // the form file, without folder; blank for a new form
inline crv::Str<128> REPORTSEARCHPATH; // its folder
inline uint8_t REPORTEDITACTION = 0;   // 1 design, 0 print
inline int32_t REPORTMANAGERTHREAD = 0;
inline uint8_t USESAVEDDEVMODE = 1;    // print with the form's stored printer
inline crv::Str<20> LIBLANGUAGE;
} // namespace FRB

// The text in the language FRB::LIBLANGUAGE: the second text for "Russian", else the English.
std::string NLS(const std::string& english, const std::string& second, const std::string& key, const std::string& section);

// One row of the tree, as the form manager's list shows it.
struct TreeRow {
    std::string fileName;  // FILENAME; empty for a folder
    std::string shortName;
    int32_t fileDate = 0, fileTime = 0; // runtime day number and time
    int32_t fileSize = 0;
    uint8_t fileAttrib = 0;
    std::string display;   // DISPLAY
    int16_t icon = 0;      // 1 root, 2 report-type folder, 3 form
    int32_t level = 0;     // 1 folder, 2 form; negative while contracted
    std::string reportType;
    int32_t sortField = 0;
    std::string deviceName;
    uint8_t readOnly = 0;
    std::string fault;     // why the form file cannot be read; empty when it can
};

struct ReportType {
    std::string key, display;
    uint8_t flag = 1;
};

// A name a user typed for a form file: only a plain file name (no folder, no "..") of at most
// 80 characters is taken; an empty text when it is fine, else the reason.
std::string checkFormName(const std::string& name);
// The path of a form in folder; empty when the name is not a plain file name.
std::filesystem::path formPath(const std::filesystem::path& folder, const std::string& name);

// A free name for a copy of fileName in folder: "Copy of NAME", else "Copy (2) of NAME" and
// so on, so that a copy never replaces a file.
std::filesystem::path freeCopyPath(const std::filesystem::path& folder, const std::string& fileName);

class CReportManager {
public:
    virtual ~CReportManager() = default;

    std::vector<TreeRow>* REPORTTREEQUEUE = nullptr;
    std::string ROOTLEVELNAME = "Reports";
    std::vector<ReportType> REPORTTYPES;
    std::string FINDPATH;
    uint8_t SORTORDER = 0, SORTDIRECTION = 0;
    size_t target = 0; // the row operations' row (from 1); 0: none

    // Folders in REPORTTYPES order, each with its forms by file name, from the ".rpt" files
    // of FINDPATH. A form whose type is not listed gets no folder and is not shown. A file that
    // cannot be read is shown with its fault, under its type when that can be told, else in a
    // folder of its own. Temporaries that ended saves left are removed first.
    void REFRESHTREE();
    void EXPANDALL();
    void CONTRACTALL();
    // A header click on column (1 Report, 2 File, 3 Date, 4 Time, 5 Printer): sorts the forms
    // of every folder by it, the second click on the same column reversing the order.
    void SETSORTORDER(int column);
    // Stores (choose 1) the printer for the target form, or removes it (0). An empty text on
    // success, else why not.
    std::string UPDATEDEVMODE(int choose, const std::string& printer = {});
    void NEXTPARENT(), PREVIOUSPARENT(), NEXTLEVEL(), PREVIOUSLEVEL(), NEXTRECORD(), PREVIOUSRECORD();
    size_t selected = 0; // where the navigation moved the selection

    virtual int RPTDIRECTORY(const std::string& folder, const std::string& mask);
    // Deletes the target form's file and row; an empty text on success, else why not.
    virtual std::string REMOVEENTRY();
    virtual std::string DELETEDEVMODE(const std::string& folder, const std::string& file);
    virtual std::string LOADDEVMODE(const std::string& folder, const std::string& file);
    virtual std::string SAVEDEVMODE(const std::string& folder, const std::string& file);
    virtual void UPDATEPERMISSIONS() {}

    std::string lastError;

protected:
    std::string removeTarget();
    std::string pendingDevice_;

private:
    void sortForms();
    std::vector<TreeRow> forms_;
};

} // namespace crv::forms
