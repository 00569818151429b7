#include "platform/kits/formdesigner/form_store.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/text.h"

namespace crv::forms {
namespace fs = std::filesystem;

std::string NLS(const std::string& english, const std::string& second, const std::string&, const std::string&)
{
    return crv::clip(FRB::LIBLANGUAGE) == "Russian" && !second.empty() ? second : english;
}

std::string checkFormName(const std::string& name)
{
    if (name.empty())
        return "The form has no file name.";
    if (name.size() > 80)
        return "The form's file name is longer than 80 characters.";
    if (name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos ||
        name.find('\0') != std::string::npos)
        return "A form's name cannot name a folder: " + name;
    return {};
}

fs::path formPath(const fs::path& folder, const std::string& name)
{
    if (!checkFormName(name).empty())
        return {};
    return folder / name;
}

fs::path freeCopyPath(const fs::path& folder, const std::string& fileName)
{
    std::error_code ec;
    fs::path p = folder / ("Copy of " + fileName);
    for (int n = 2; fs::exists(p, ec) && n < 10000; ++n)
        p = folder / ("Copy (" + std::to_string(n) + ") of " + fileName);
    return p;
}

namespace {

void stampOf(const fs::path& p, TreeRow& r)
{
    std::error_code ec;
    const auto t = fs::last_write_time(p, ec);
    if (ec)
        return;
    // GCC 12 has no clock_cast: the file clock's distance from now carries over.
    const auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        t - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t tt = std::chrono::system_clock::to_time_t(sys);
    std::tm tm{};
    localtime_r(&tt, &tm);
    r.fileDate = int32_t(crv::date(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900));
    r.fileTime = int32_t(crv::timeOf(tm.tm_hour, tm.tm_min, tm.tm_sec));
    r.fileSize = int32_t(std::min<uintmax_t>(fs::file_size(p, ec), INT32_MAX));
}

bool isForm(const fs::directory_entry& e)
{
    std::error_code ec;
    if (!e.is_regular_file(ec))
        return false;
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    return ext == ".rpt";
}

// The type a form names on its "type" line, read loosely from a file that cannot be read whole.
std::string sniffType(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::string line;
    for (int n = 0; n < 20 && std::getline(in, line); ++n) {
        if (line.rfind("type \"", 0) != 0)
            continue;
        const size_t end = line.find('"', 6);
        return end == std::string::npos ? std::string() : line.substr(6, end - 6);
    }
    return {};
}

const char* const UnreadableFolder = "Forms That Cannot Be Read";

} // namespace

int CReportManager::RPTDIRECTORY(const std::string& folder, const std::string&)
{
    forms_.clear();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isForm(*it))
            continue;
        FormLayout l;
        TreeRow r;
        r.fileName = it->path().filename().string();
        r.shortName = r.fileName.substr(0, 12);
        stampOf(it->path(), r);
        if (std::string e = readFormFile(it->path(), l); !e.empty()) {
            // Shown, so that the user learns why it does not print when choosing it.
            r.fault = std::move(e);
            r.display = it->path().stem().string() + " (cannot be read)";
            r.icon = 3;
            r.level = 2;
            r.reportType = sniffType(it->path());
            forms_.push_back(std::move(r));
            continue;
        }
        r.display = l.title.empty() ? it->path().stem().string() : l.title;
        r.icon = 3;
        r.level = 2;
        r.reportType = l.type;
        r.deviceName = l.device;
        r.readOnly = l.readOnly ? 1 : 0;
        forms_.push_back(std::move(r));
    }
    return ec ? 1 : 0;
}

void CReportManager::sortForms()
{
    const int col = SORTORDER ? SORTORDER : 2;
    const bool down = SORTDIRECTION == 1;
    std::stable_sort(forms_.begin(), forms_.end(), [&](const TreeRow& a, const TreeRow& b) {
        int c = 0;
        switch (col) {
        case 1: c = a.display.compare(b.display); break;
        case 3: c = a.fileDate < b.fileDate ? -1 : a.fileDate > b.fileDate; break;
        case 4: c = a.fileTime < b.fileTime ? -1 : a.fileTime > b.fileTime; break;
        case 5: c = a.deviceName.compare(b.deviceName); break;
        default: c = a.fileName.compare(b.fileName); break;
        }
        return down ? c > 0 : c < 0;
    });
}

void CReportManager::REFRESHTREE()
{
    if (!REPORTTREEQUEUE)
        return;
    std::vector<bool> open;
    for (const ReportType& t : REPORTTYPES) {
        bool expanded = false;
        for (const TreeRow& r : *REPORTTREEQUEUE)
            if (r.icon == 2 && r.reportType == t.key)
                expanded = r.level > 0;
        open.push_back(expanded);
    }
    bool unreadableOpen = false;
    for (const TreeRow& r : *REPORTTREEQUEUE)
        if (r.icon == 2 && r.display == UnreadableFolder)
            unreadableOpen = r.level > 0;
    removeStaleFormTemps(FINDPATH);
    RPTDIRECTORY(FINDPATH, "*.rpt");
    sortForms();
    REPORTTREEQUEUE->clear();
    for (size_t i = 0; i < REPORTTYPES.size(); ++i) {
        const ReportType& t = REPORTTYPES[i];
        TreeRow folder;
        folder.display = t.display;
        folder.icon = 2;
        folder.level = open[i] ? 1 : -1;
        folder.reportType = t.key;
        REPORTTREEQUEUE->push_back(folder);
        for (const TreeRow& f : forms_)
            if (f.reportType == t.key)
                REPORTTREEQUEUE->push_back(f);
    }
    // Unreadable forms whose type cannot be told have a folder of their own.
    bool folderMade = false;
    for (const TreeRow& f : forms_) {
        if (f.fault.empty() || !f.reportType.empty())
            continue;
        if (!folderMade) {
            TreeRow folder;
            folder.display = UnreadableFolder;
            folder.icon = 2;
            folder.level = unreadableOpen ? 1 : -1;
            REPORTTREEQUEUE->push_back(folder);
            folderMade = true;
        }
        REPORTTREEQUEUE->push_back(f);
    }
    if (target > REPORTTREEQUEUE->size())
        target = 0;
}

void CReportManager::EXPANDALL()
{
    if (REPORTTREEQUEUE)
        for (TreeRow& r : *REPORTTREEQUEUE)
            r.level = std::abs(r.level);
}

void CReportManager::CONTRACTALL()
{
    if (REPORTTREEQUEUE)
        for (TreeRow& r : *REPORTTREEQUEUE)
            if (r.icon == 2)
                r.level = -std::abs(r.level);
}

void CReportManager::SETSORTORDER(int column)
{
    if (column < 1 || column > 5)
        return;
    if (SORTORDER == column)
        SORTDIRECTION = SORTDIRECTION ? 0 : 1;
    else {
        SORTORDER = uint8_t(column);
        SORTDIRECTION = 0;
    }
    REFRESHTREE();
}

std::string CReportManager::removeTarget()
{
    if (!REPORTTREEQUEUE || target < 1 || target > REPORTTREEQUEUE->size())
        return "No form is selected.";
    const TreeRow r = (*REPORTTREEQUEUE)[target - 1];
    const fs::path p = formPath(FINDPATH, r.fileName);
    if (r.icon != 3 || p.empty())
        return "No form is selected.";
    std::error_code ec;
    if (!fs::remove(p, ec))
        return "The form " + r.fileName + " could not be deleted: " + (ec ? ec.message() : "it is not there");
    REPORTTREEQUEUE->erase(REPORTTREEQUEUE->begin() + long(target - 1));
    if (target > REPORTTREEQUEUE->size())
        target = REPORTTREEQUEUE->size();
    return {};
}

std::string CReportManager::REMOVEENTRY() { return removeTarget(); }

namespace {
std::string setDevice(const std::string& folder, const std::string& file, const std::string& device)
{
    const fs::path p = formPath(folder, file);
    if (p.empty())
        return checkFormName(file);
    FormLayout l;
    std::string e = readFormFile(p, l);
    if (!e.empty())
        return e;
    l.device = device;
    return writeFormFile(p, l);
}
} // namespace

std::string CReportManager::DELETEDEVMODE(const std::string& folder, const std::string& file)
{
    return setDevice(folder, file, "");
}

std::string CReportManager::LOADDEVMODE(const std::string& folder, const std::string& file)
{
    FormLayout l;
    const fs::path p = formPath(folder, file);
    if (p.empty())
        return checkFormName(file);
    return readFormFile(p, l);
}

std::string CReportManager::SAVEDEVMODE(const std::string& folder, const std::string& file)
{
    return setDevice(folder, file, pendingDevice_);
}

std::string CReportManager::UPDATEDEVMODE(int choose, const std::string& printer)
{
    if (!REPORTTREEQUEUE || target < 1 || target > REPORTTREEQUEUE->size())
        return "No form is selected.";
    TreeRow& r = (*REPORTTREEQUEUE)[target - 1];
    if (r.fileName.empty())
        return "No form is selected.";
    std::string e;
    if (choose == 1) {
        pendingDevice_ = printer;
        e = SAVEDEVMODE(FINDPATH, r.fileName);
        if (e.empty())
            r.deviceName = printer;
    } else {
        e = DELETEDEVMODE(FINDPATH, r.fileName);
        if (e.empty())
            r.deviceName.clear();
    }
    return e;
}

namespace {
bool shown(const std::vector<TreeRow>& q, size_t i) // 0-based; under an expanded folder
{
    if (q[i].icon != 3)
        return true;
    for (size_t k = i; k-- > 0;)
        if (q[k].icon == 2)
            return q[k].level > 0;
    return true;
}
} // namespace

void CReportManager::NEXTRECORD()
{
    if (!REPORTTREEQUEUE)
        return;
    for (size_t i = selected; i < REPORTTREEQUEUE->size(); ++i)
        if (shown(*REPORTTREEQUEUE, i)) {
            selected = i + 1;
            return;
        }
}

void CReportManager::PREVIOUSRECORD()
{
    if (!REPORTTREEQUEUE)
        return;
    for (size_t i = selected > 1 ? selected - 1 : 0; i-- > 0;)
        if (shown(*REPORTTREEQUEUE, i)) {
            selected = i + 1;
            return;
        }
}

void CReportManager::NEXTPARENT()
{
    if (!REPORTTREEQUEUE)
        return;
    for (size_t i = selected; i < REPORTTREEQUEUE->size(); ++i)
        if ((*REPORTTREEQUEUE)[i].icon == 2) {
            selected = i + 1;
            return;
        }
}

void CReportManager::PREVIOUSPARENT()
{
    if (!REPORTTREEQUEUE)
        return;
    for (size_t i = selected > 1 ? selected - 1 : 0; i-- > 0;)
        if ((*REPORTTREEQUEUE)[i].icon == 2) {
            selected = i + 1;
            return;
        }
}

void CReportManager::NEXTLEVEL()
{
    if (REPORTTREEQUEUE && selected >= 1 && selected < REPORTTREEQUEUE->size() &&
        (*REPORTTREEQUEUE)[selected - 1].icon == 2) {
        (*REPORTTREEQUEUE)[selected - 1].level = 1;
        if ((*REPORTTREEQUEUE)[selected].icon == 3)
            ++selected;
    }
}

void CReportManager::PREVIOUSLEVEL()
{
    if (REPORTTREEQUEUE && selected >= 1 && (*REPORTTREEQUEUE)[selected - 1].icon == 3)
        PREVIOUSPARENT();
}

} // namespace crv::forms
