#pragma once
// The small demo company in a private folder, opened as the program opens it, with the owner
// signed on; procedures run headless from a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "crvdata/catalog.h"
#include "crvdata/MEMLIMIT.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/module_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace formstest {

namespace fs = std::filesystem;

inline std::string shell(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

struct Ran {
    std::unique_ptr<crv::HeadlessDisplay> display;
    const std::string& reading(const std::string& name) const { return display->reading(name); }
    std::string transcript() const
    {
        std::string t;
        for (const std::string& l : display->transcript())
            t += l + "\n";
        return t;
    }
};

inline Ran run(const std::function<void()>& proc, crv::Script script)
{
    Ran r;
    r.display = std::make_unique<crv::HeadlessDisplay>(std::move(script));
    crv::runMain([&] {
        crvdata::GLOBALREQUEST = 0;
        proc();
    });
    r.display->check();
    return r;
}

// The texts of the pages printed while it lives, in order (the previewer's Print taken by it).
class PrintedTexts {
public:
    PrintedTexts()
    {
        crv::previewer::setPrintHook([this](const crv::report::PageQueue& q, const std::string&) {
            for (const std::string& file : q) {
                ++pages;
                const crv::report::Page page = crv::report::readPageFile(file);
                for (const crv::report::PageOp* op : page.texts()) {
                    texts.push_back(op->text);
                    lefts.push_back(op->x);
                }
            }
            return std::string();
        });
    }
    ~PrintedTexts() { crv::previewer::setPrintHook(nullptr); }
    PrintedTexts(const PrintedTexts&) = delete;
    PrintedTexts& operator=(const PrintedTexts&) = delete;
    bool has(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }

    std::vector<std::string> texts;
    std::vector<int> lefts; // each text's left edge, thousandths of an inch
    size_t pages = 0;
};

class DemoCompany : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        root_ = fs::path(testing::TempDir()) / ("forms-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        demo::Options o;
        o.folder = root_.string();
        o.size = demo::Size::Small;
        // Every date a form prints stands still on the books' last day.
        crv::setTestClock(crv::test::demoToday(), crv::timeOf(9, 30));
        std::string error;
        ASSERT_EQ(crv::test::generateDemo(o, error), 0) << error;
        crvdata::resetGlobals();
        ASSERT_NO_THROW(crv::test::openAsProgram(root_.string()));
        crvdata::USERID = "ADM";
    }
    void TearDown() override
    {
        // Files a failed script left open would carry this company into the next test.
        for (crv::FileManager* m : crvm2::moduleFileManagers())
            while (m->file().isOpen())
                m->file().close();
        std::error_code ec;
        fs::remove_all(root_, ec);
        crv::clearTestClock();
    }
    fs::path data() const { return root_; }

    // Changes the rights of a user of the demo company.
    void rights(const std::string& user, const std::function<void(crvdata::USERFILE_Record&)>& change)
    {
        crv::runMain([&] {
            using namespace crvdata;
            ASSERT_EQ(USERFILE.open(), 0);
            USERFILE.clear();
            USR.UserID = user;
            ASSERT_EQ(USERFILE.fetch(USERFILE.KeyUserID), 0);
            change(USR);
            ASSERT_EQ(USERFILE.put(), 0);
            USERFILE.close();
        });
    }

    fs::path root_;
};

} // namespace formstest
