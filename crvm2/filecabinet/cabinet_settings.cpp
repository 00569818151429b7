#include "crvm2/filecabinet/cabinet_settings.h"

#include <filesystem>

#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/module_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/ini_class.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/text.h"

namespace crvm2 {

using namespace crvdata;

namespace {
constexpr const char* kSection = "Wexmoor Corvana";

crv::IniClass& stationIni(crv::IniClass& ini)
{
    ini.init(std::filesystem::path(std::string(crv::clip(INIPATH))) / "Corvana.ini");
    return ini;
}

struct SortLetter {
    crv::Str<1> CabinetSettingsValues::*member;
    char fallback;
};
constexpr SortLetter kSorts[] = {
    {&CabinetSettingsValues::CustSort, 'A'},      {&CabinetSettingsValues::VendorSort, 'A'},
    {&CabinetSettingsValues::EmployeeSort, 'A'},  {&CabinetSettingsValues::JobSort, 'N'},
    {&CabinetSettingsValues::EquipmentSort, 'N'}, {&CabinetSettingsValues::ItemSort, 'N'},
    {&CabinetSettingsValues::AccountSort, 'N'},
};

std::string optionsText()
{
    std::string s(SYS.CabinetOptions.view());
    s.resize(20, ' ');
    return s;
}

// The eight letters into a copy of the stored options, the other twelve characters as stored.
std::string withLetters(std::string stored)
{
    stored.resize(20, ' ');
    const CabinetSettingsValues& c = CabinetSettings();
    stored[0] = c.ViewChange.blank() ? ' ' : c.ViewChange.view()[0];
    for (size_t i = 0; i < std::size(kSorts); ++i) {
        const crv::Str<1>& v = c.*kSorts[i].member;
        stored[i + 1] = v.blank() ? ' ' : v.view()[0];
    }
    return stored;
}
} // namespace

std::string CabinetSettingsValues::treeLetters() const
{
    std::string s = std::string(ShowPhotos.view()) + "|" + std::string(ShowNotes.view());
    for (const SortLetter& l : kSorts)
        s += "|" + std::string((this->*l.member).view());
    return s;
}

CabinetSettingsValues& CabinetSettings()
{
    static CabinetSettingsValues s;
    return s;
}

void loadRestraints()
{
    crv::IniClass ini;
    std::string r = stationIni(ini).fetch(kSection, "FileCabinetRestraints", "111110");
    r.resize(6, '0');
    CabinetSettingsValues& c = CabinetSettings();
    auto digit = [&](size_t i) { return uint8_t(r[i] == '1' ? 1 : 0); };
    c.IncludeInactive = digit(0);
    c.IncludeClosed = digit(1);
    c.IncludeTerminated = digit(2);
    c.IncludeEmpty = digit(3);
    c.ShowPhotos = std::string(1, r[4]);
    c.ShowNotes = std::string(1, r[5]);
}

bool saveRestraints(std::string& why)
{
    const CabinetSettingsValues& c = CabinetSettings();
    std::string r;
    for (uint8_t v : {c.IncludeInactive, c.IncludeClosed, c.IncludeTerminated, c.IncludeEmpty})
        r += v ? '1' : '0';
    r += c.ShowPhotos.blank() ? "0" : std::string(c.ShowPhotos.view());
    r += c.ShowNotes.blank() ? "0" : std::string(c.ShowNotes.view());
    crv::IniClass ini;
    if (!stationIni(ini).update(kSection, "FileCabinetRestraints", crv::Value(r))) {
        why = ini.error();
        return false;
    }
    return true;
}

void loadCompanyOptions()
{
    CabinetSettingsValues& c = CabinetSettings();
    crv::FileManager& systems = *moduleFile("SYSTEMS");
    if (systems.open() != 0)
        return;
    SYSTEMS.clear();
    const bool found = SYSTEMS.set() == 0 && SYSTEMS.next() == 0;
    c.AccountWidth = int(SYS.Segment1Digits) + int(SYS.Segment2Digits) + int(SYS.Segment3Digits) - 1;
    std::string o = optionsText();
    c.ViewChange = std::string(1, o[0]);
    bool defaulted = false;
    for (size_t i = 0; i < std::size(kSorts); ++i) {
        char letter = o[i + 1];
        if (letter == ' ' || letter == '0') {
            letter = kSorts[i].fallback;
            o[i + 1] = letter;
            defaulted = true;
        }
        c.*kSorts[i].member = std::string(1, letter);
    }
    if (found && defaulted) {
        SYS.CabinetOptions = o;
        (void)SYSTEMS.put(); // the defaults apply whether or not they could be stored
    }
    systems.close();
}

bool saveCompanyOptions(std::string& why)
{
    crv::FileManager& systems = *moduleFile("SYSTEMS");
    if (systems.open() != 0) {
        why = std::string(crv::clipView(crv::data::error())) + " Saving Systems";
        return false;
    }
    int err = 0;
    // Read fresh, so that only the cabinet's letters replace what is stored; a record changed
    // by another station between this read and the write is read again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SYSTEMS.clear();
        if ((err = SYSTEMS.set()) == 0)
            err = SYSTEMS.next();
        if (err == crv::data::NoRecordErr) {
            SYSTEMS.clear();
            SYS.CabinetOptions = withLetters({});
            err = SYSTEMS.add();
            break;
        }
        if (err != 0)
            break;
        SYS.CabinetOptions = withLetters(optionsText());
        if ((err = SYSTEMS.put()) == 0)
            break;
    }
    if (err != 0)
        why = std::string(crv::clipView(crv::data::error())) + " Saving Systems";
    systems.close();
    return err == 0;
}

} // namespace crvm2
