#pragma once
// A company with the widget file, and a way to run a procedure under a script.
#include <gtest/gtest.h>

#include <memory>

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/record_history.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/framework/window/widgets.h"

namespace crv::test {

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        widgetDesc();
        company_ = std::make_unique<TempCompany>();
        ASSERT_EQ(WID.open(), 0);
        history::clear();
        crvdata::STARTX = crvdata::STARTY = 0;
    }
    void TearDown() override
    {
        WID.close();
        company_.reset();
    }

    // Runs proc with the request under the script; the response it leaves.
    int run(Script s, void (*proc)(), int request = 0)
    {
        display_ = std::make_unique<HeadlessDisplay>(std::move(s));
        crvdata::GLOBALREQUEST = uint8_t(request);
        crvdata::GLOBALRESPONSE = 99;
        runMain(proc);
        display_->check();
        return crvdata::GLOBALRESPONSE;
    }
    const std::string& reading(const std::string& name) const { return display_->reading(name); }
    const std::vector<std::string>& transcript() const { return display_->transcript(); }

    // The file as "id number name amount" lines, in id order.
    std::vector<std::string> stored()
    {
        std::vector<std::string> out;
        WID.set(WID.KeyID);
        while (WID.next() == 0)
            out.push_back(std::to_string(WID.rec.ID) + " " + std::to_string(WID.rec.Number) + " " +
                          std::string(WID.rec.Name.clip()) + " " + WID.rec.Amount.number().toString());
        return out;
    }
    void addThree()
    {
        ASSERT_EQ(addWidget(10, "alpha", "1.50"), 0);
        ASSERT_EQ(addWidget(20, "Bravo", "20"), 0);
        ASSERT_EQ(addWidget(30, "beta", "300"), 0);
    }

private:
    std::unique_ptr<TempCompany> company_;
    std::unique_ptr<HeadlessDisplay> display_;
};

} // namespace crv::test
