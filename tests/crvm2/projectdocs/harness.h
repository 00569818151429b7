#pragma once
// A company folder with the suite's files, and procedures run headless from a script.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "crvdata/files.h"
#include "crvm2/frame/clipboard_menu.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/record_history.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace pdtest {

struct Run {
    std::unique_ptr<crv::HeadlessDisplay> display;
    int response = 0;
    const std::string& reading(const std::string& name) const { return display->reading(name); }
    std::string transcript() const
    {
        std::string t;
        for (const std::string& l : display->transcript())
            t += l + "\n";
        return t;
    }
};

// Runs proc on the runtime's first thread with GLOBALREQUEST set to request; the script must be
// used up.
inline Run run(std::function<void()> proc, crv::Script script, int request = 0, std::function<void()> before = {})
{
    Run r;
    r.display = std::make_unique<crv::HeadlessDisplay>(std::move(script));
    crv::runMain([&] {
        if (before)
            before();
        crvdata::GLOBALREQUEST = uint8_t(request);
        proc();
        r.response = crvdata::GLOBALRESPONSE;
    });
    r.display->check();
    return r;
}

class Company : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        crv::test::openAsProgram(company_->path());
        crv::history::clear();
        crvm2::installClipboardMenu(); // as the module's load does for every window
    }
    void TearDown() override
    {
        crvm2::removeClipboardMenu();
        // Files a test left open would carry this company's database into the next test.
        using namespace crvdata;
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{
                 &PDSUB, &PDSUBDET, &PDPUNCH, &PDCALLS, &PDRFI, &POLIMITS, &JCCOST, &JCHEADER, &APVENDOR, &ARCUST,
                 &USERFILE, &USERDEF, &SYSTEMS, &IMAGES})
            while (f->isOpen())
                f->close();
        company_.reset();
    }

    // Adds a record through the file's own buffer on this thread.
    template <class F, class R>
    void add(F& file, R& buffer, const std::function<void(R&)>& fill)
    {
        ASSERT_EQ(file.open(), 0);
        file.clear();
        file.primeAutoInc();
        fill(buffer);
        ASSERT_EQ(file.add(), 0) << crv::data::error();
        file.close();
    }
    template <class F>
    int64_t count(F& file)
    {
        file.open();
        const int64_t n = file.records();
        file.close();
        return n;
    }
    std::unique_ptr<crv::test::TempCompany> company_;
};

// The first line of a reading that starts with start, "" when none.
inline std::string line(const std::string& reading, const std::string& start)
{
    size_t at = reading.rfind(start, 0) == 0 ? 0 : reading.find("\n" + start);
    if (at == std::string::npos)
        return {};
    at += reading[at] == '\n';
    return reading.substr(at, reading.find('\n', at) - at);
}

} // namespace pdtest
