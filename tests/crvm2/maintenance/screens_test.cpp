// The maintenance windows under the Qt display on the smallest screen they are made for, with
// their progress bars as a run leaves them: laid out without faults and pictured in the build
// folder's screenshots.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "crvm2/maintenance/maintenance.h"
#include "tests/crvm2/maintenance/company.h"
#include "tests/platform/display/qt/screens.h"

namespace mttest {
namespace {

using crvtest::buttonOf;

class Screens : public SmallCompany {
protected:
    void SetUp() override
    {
        const fs::path folder = copy("screens");
        crvdata::resetGlobals();
        crv::test::openAsProgram(folder.string());
    }
    // Pictures the window under each message as it comes up and answers it with the button
    // that answer(text) names.
    void pressAndAnswer(crvtest::Driven& d, const std::string& button, const std::function<std::string(const QString&)>& answer,
                        const std::string& shot)
    {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            const std::string choice = answer(box->text());
            if (choice.empty())
                return;
            if (choice != "&Yes" && !shot.empty()) {
                EXPECT_EQ(d.layoutFaults(), "");
                EXPECT_TRUE(d.screenshot(shot));
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove('&') == QString::fromStdString(choice).remove('&'))
                    b->click();
        });
        poll.start(20);
        const int feq = buttonOf(d, button);
        ASSERT_NE(feq, 0) << button;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
        d.until([&] { return d.display.top() == nullptr; }, 3000);
        poll.stop();
    }
    void look(crvtest::Driven& d, const std::string& shot)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        crvtest::look(d, shot);
    }
};

TEST_F(Screens, TheAccountChangeAndItsBars)
{
    // The settings buffer is the runtime thread's own.
    crvtest::Driven d([] {
        prepareAccountChange(5);
        crvm2::ChangeGLAccount();
    });
    look(d, "maintenance_change_gl_account");
    pressAndAnswer(
        d, "Proceed",
        [](const QString& text) { return text.contains("Do you wish to continue") ? "&Yes" : text.contains("successfully") ? "OK" : ""; },
        "maintenance_change_gl_account_done");
    d.finish();
    EXPECT_EQ(crvm2::maint::ConversionDone, 1);
}

TEST_F(Screens, TheJobChangeAndItsBarWhileItAsks)
{
    crvtest::Driven d([] {
        prepareJobChange(9, 8);
        crvm2::ChangeJobNumber();
    });
    look(d, "maintenance_change_job_number");
    pressAndAnswer(
        d, "Proceed", [](const QString& text) { return text.contains("permanently updated") ? "&Undo" : ""; },
        "maintenance_change_job_number_asking");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "Cancel")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(crvm2::maint::ConversionDone, 0);
}

TEST_F(Screens, TheExceptionsAndTheForcingOfDefaults)
{
    crvm2::maint::ExceptionQueue = {{"00", "123"}, {"9", "90"}};
    {
        crvtest::Driven d(crvm2::ChangeGLExceptions);
        look(d, "maintenance_exceptions");
        d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "Close")), Qt::LeftButton); });
        d.finish();
    }
    {
        crvm2::maint::ExceptionAction = 'I';
        crvtest::Driven d(crvm2::ChangeGLExceptionsDetail);
        look(d, "maintenance_exception_detail");
        d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "Cancel")), Qt::LeftButton); });
        d.finish();
    }
    {
        crvtest::Driven d([] {
            prepareJobChange(7, 6); // reads the settings into the thread's buffer
            crvm2::ForceJCDefaults();
        });
        look(d, "maintenance_force_jc_defaults");
        d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "&Cancel")), Qt::LeftButton); });
        d.finish();
    }
    crvm2::maint::ExceptionQueue.clear();
}

TEST_F(Screens, TheDictionaryChoice)
{
    removeBudgets(); // the dictionary is replaced only while no job has a budget
    crvtest::Driven d([] {
        prepareJobChange(7, 6);
        crvm2::SelectDictionary();
    });
    look(d, "maintenance_select_dictionary");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "Cancel")), Qt::LeftButton); });
    d.finish();
}

} // namespace
} // namespace mttest
