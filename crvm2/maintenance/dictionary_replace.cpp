#include "crvm2/maintenance/dictionary_replace.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "crvdata/JCCODE.h"
#include "crvdata/JCCODELINK.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/maintenance/dictionary_links.h"
#include "crvm2/maintenance/force_jc_defaults.h"
#include "crvm2/maintenance/module_values.h"
#include "crvm2/maintenance/rules.h"
#include "crvm2/maintenance/settings_write.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/files/temp_name.h"

namespace crvm2::maint {

namespace fs = std::filesystem;
namespace data = crv::data;
using namespace crvdata;

const char* dictionaryTemplate(DictionaryChoice c)
{
    switch (c) {
    case ExpandedCsi: return "JCCode (Extended CSI).tpl";
    case XactimateCodes: return "JCCode (Xactware).tpl";
    default: return "JCCode (Standard CSI).tpl";
    }
}

uint8_t dictionaryCodeDigits(DictionaryChoice c) { return c == ExpandedCsi ? 6 : c == XactimateCodes ? 3 : 5; }

std::string programFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&programFolder), &info) && info.dli_fname) {
        std::error_code ec;
        const fs::path here = fs::canonical(fs::path(info.dli_fname), ec).parent_path();
        if (!ec && fs::exists(here / dictionaryTemplate(StandardCsi), ec))
            return here.string();
    }
    return CRV_PROGRAM_DIR;
}

namespace {

// A dictionary larger than any real one is not read whole into memory.
constexpr size_t kMostCodes = 100000;
constexpr uintmax_t kMostBytes = 256u << 20;

std::string ioText(const crv::IoResult& r) { return r.message + (r.detail.empty() ? "" : " (" + r.detail + ")"); }

// The template's records, read from a private copy: the template itself is never opened for
// writing, and a file another program changes meanwhile cannot change the copy.
bool readTemplate(const fs::path& file, std::vector<JCCODE_Record>& out, std::string& why)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        why = "File Not Found (2): " + file.string();
        return false;
    }
    if (const auto size = fs::file_size(file, ec); ec || size > kMostBytes) {
        why = ec ? ec.message() : "the file is too large for a cost code dictionary";
        return false;
    }
    fs::path work;
    if (crv::IoResult r = crv::makeWorkFolder("dictionary-", work); !r) {
        why = ioText(r);
        return false;
    }
    struct Gone {
        fs::path p;
        ~Gone()
        {
            std::error_code e;
            fs::remove_all(p, e);
        }
    } gone{work};
    if (crv::IoResult r = crv::copyFile(file, work / "company.db"); !r) {
        why = ioText(r);
        return false;
    }
    int err = 0;
    auto s = data::openOtherCompany(work.string(), err);
    bool ready = false;
    if (!s || s->tableReady(JCCODE_desc, ready) != 0) {
        why = data::errorWithCode();
        return false;
    }
    if (!ready) {
        why = "the file holds no cost code dictionary";
        return false;
    }
    auto c = s->cursor(JCCODE_desc, -1);
    c->toStart();
    JCCODE_Record r{};
    data::RowPos pos;
    int e;
    while ((e = c->next(&r, pos)) == data::Ok) {
        if (out.size() == kMostCodes) {
            why = "the file holds more than " + std::to_string(kMostCodes) + " cost codes";
            return false;
        }
        out.push_back(r);
    }
    if (e != data::NoRecordErr) {
        why = data::errorWithCode();
        return false;
    }
    return true;
}

// Every record of the held file removed; false with the reason.
bool removeAll(WorkFile& f, std::string& why)
{
    data::File& file = f.file();
    if (file.set() != 0) {
        why = data::errorWithCode();
        return false;
    }
    int e;
    while ((e = file.next()) == data::Ok)
        if (file.remove() != 0) {
            why = data::errorWithCode();
            return false;
        }
    if (e != data::NoRecordErr) {
        why = data::errorWithCode();
        return false;
    }
    return true;
}

// The stored settings record given the new cost-code length, inside the run's transaction. The
// options window's other edits stay in its buffer, unsaved: the window may yet be cancelled, and
// a raised job length stored without its conversion would no longer describe the jobs.
std::string writeCostCodeDigits(uint8_t digits)
{
    const SYSTEMS_Record edited = SYS;
    if (SYSTEMS.open() != 0)
        return data::errorWithCode();
    const bool had = SYSTEMS.set() == 0 && SYSTEMS.next() == 0;
    if (!had)
        SYS = edited; // no settings yet: the window's record is the first
    SYS.CostCodeDigits = digits;
    const int err = had ? SYSTEMS.put() : SYSTEMS.add();
    std::string why = err ? data::errorWithCode() : std::string();
    SYSTEMS.close();
    SYS = edited;
    if (why.empty())
        SYS.CostCodeDigits = digits;
    return why;
}

} // namespace

RunResult replaceDictionary(DictionaryChoice choice, const std::string& templateFolder, const SYSTEMS_Record& settings)
{
    RunResult result;
    std::vector<JCCODE_Record> codes;
    std::string why;
    if (!readTemplate(fs::path(templateFolder) / dictionaryTemplate(choice), codes, why)) {
        result.outcome = RunOutcome::Failed;
        result.file = std::string("Copying ") + dictionaryTemplate(choice);
        result.reason = why;
        return result;
    }

    Conversion run;
    WorkFile& dictionary = run.add("JCCODE", "JCCode");
    WorkFile& links = run.add("JCCODELINK", "JCCodeLink");
    if (!run.holdAll() || !run.begin())
        return run.stopped(RunOutcome::Refused);
    const SYSTEMS_Record before = SYS;
    auto failed = [&](const char* step, const std::string& reason) {
        run.release(); // rolls the whole replacement back
        restoreSettingsBuffer(before);
        RunResult r;
        r.outcome = RunOutcome::Failed;
        r.file = step;
        r.reason = reason;
        return r;
    };

    if (!removeAll(dictionary, why))
        return failed("Removing JCCode", why);
    auto& code = *static_cast<JCCODE_Record*>(dictionary.record());
    for (const JCCODE_Record& r : codes) {
        code = r;
        forceDictionaryDefaults(dictionary, true, true, true, settings);
        if (dictionary.file().add() != 0)
            return failed("Saving JCCode", data::errorWithCode());
    }

    if (!removeAll(links, why))
        return failed("Deleting JCCodeLink", why);
    auto& link = *static_cast<JCCODELINK_Record*>(links.record());
    for (const DictionaryLink& l : dictionaryLinks()) {
        links.file().clear();
        link.Source = "Xactimate";
        link.SourceCode = l.category;
        link.CostCode = choice == XactimateCodes ? l.category : choice == ExpandedCsi ? l.expanded : l.standard;
        if (links.file().add() != 0)
            return failed("Saving JCCodeLink", data::errorWithCode());
    }

    // The settings go with the dictionary: a company never has codes of one length and
    // settings of another.
    if (std::string e = writeCostCodeDigits(dictionaryCodeDigits(choice)); !e.empty())
        return failed("Saving Systems", e);
    if (!run.commit())
        return failed("Saving JCCode", run.reason());

    // The length of the first code in record order, as the options take it for the company's.
    uint8_t length = 0;
    if (dictionary.file().set() == 0 && dictionary.file().next() == 0)
        length = uint8_t(clipped(std::string(code.CostCode.clip())).size());
    run.release();
    DictionaryCodeLen = length;
    COSTCODELEN = SYS.CostCodeDigits;
    result.written = int64_t(codes.size() + dictionaryLinks().size());
    return result;
}

} // namespace crvm2::maint
