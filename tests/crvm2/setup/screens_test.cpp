// The setup hub and every options window of this folder under the Qt display on the smallest
// screen they are made for: laid out without faults, and pictured in the build's screenshots.
#include <QTest>
#include <QTreeWidget>

#include <fstream>

#include "crvdata/GLMASTER.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/PREMP.h"
#include "crvm2/setup/options/direct_deposit.h"
#include "crvm2/setup/options/setup_options.h"
#include "crvm2/setup/taximport/tax_import_windows.h"
#include "harness.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"
#include "platform/siblings/crvmisc/lookups.h"
#include "platform/siblings/crvpr/payroll_setup_windows.h"
#include "tests/platform/display/qt/screens.h"

using namespace crvdata;

namespace {

using crvtest::buttonOf;
using crvtest::press;

// As crvtest::look, and every control shows without scrolling: a form taller than the screen
// would keep its buttons out of view.
void see(crvtest::Driven& d, const std::string& name)
{
    crvtest::look(d, name);
    EXPECT_EQ(crvtest::outOfView(d), "") << name;
}

class Screens : public setuptest::Company {};

TEST_F(Screens, TheHubAndEachOptionsWindowFitTheScreenWithoutFaults)
{
    settings(0, [](SYSTEMS_Record& s) {
        s.PRCHECKFORMAT = "9039";
        s.PRICEQUOTEFORMAT = "Standard";
        s.POFORMAT = "Quillmark";
    });
    struct Window {
        const char* button;
        const char* title;
        const char* shot;
        const char* back;
    };
    crvtest::Driven d(crvm2::SetupOptions);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    see(d, "setup_hub");
    const Window windows[] = {
        {"?SO", "Sales Order Setup Options  (Harbor Builders)", "setup_sales_orders", "&Cancel"},
        {"?PO", "Purchase Order Setup Options  (Harbor Builders)", "setup_purchase_orders", "&Cancel"},
        {"?MISC", "Setup Options", "setup_miscellaneous", "&Cancel"},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.shot);
        press(d, w.button, w.title);
        see(d, w.shot);
        if (std::string_view(w.button) == "?SO") {
            press(d, "?PRICEQUOTELOGO", "Selecting a Price Quote Logo");
            see(d, "setup_form_logo");
            press(d, "&OK", w.title);
        }
        press(d, w.back, "Setup Accounting Options");
    }
    press(d, "?PR", "Payroll Setup");
    see(d, "setup_payroll");
    press(d, "?POSTINGS", "Payroll Posting and Paycheck Settings");
    see(d, "setup_payroll_postings");
    press(d, "?SELECTCHECKFORMAT", "Select a Check Format");
    see(d, "setup_check_format");
    press(d, "&Cancel", "Payroll Posting and Paycheck Settings");
    press(d, "?COLLATE", "PR Check Copies");
    see(d, "setup_check_copies");
    press(d, "OK", "Payroll Posting and Paycheck Settings");
    press(d, "?DIRECTDEPOSIT", "Direct Deposit Setup");
    see(d, "setup_direct_deposit");
    press(d, "OK", "Payroll Posting and Paycheck Settings");
    press(d, "&Cancel", "Payroll Setup");
    press(d, "?CLOSE", "Setup Accounting Options");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "?CLOSE")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

// Each check format chosen through the picker: the paycheck settings show its button texts and
// the controls it brings (a designed format's file) whole.
TEST_F(Screens, ThePaycheckSettingsStayWholeWhateverCheckFormatIsChosen)
{
    settings(0);
    crvtest::Driven d(crvm2::UpdatePRPostings);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    const std::string title = d.form().window()->title;
    for (int row = 0;; ++row) {
        press(d, "?SELECTCHECKFORMAT", "Select a Check Format");
        auto* list = qobject_cast<QTreeWidget*>(d.form().widgetOf(crvtest::controlOf(d, "?LIST")));
        ASSERT_NE(list, nullptr);
        QTreeWidgetItem* item = list->topLevelItem(row);
        if (!item) {
            press(d, "&Cancel", title);
            break;
        }
        const std::string code = item->text(0).trimmed().toStdString();
        SCOPED_TRACE(code);
        list->scrollToItem(item);
        d.act([&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center()); });
        press(d, "&Select", title);
        EXPECT_EQ(d.form().window()->ctl(buttonOf(d, "?SELECTCHECKFORMAT")).text, "Select Check Format (" + code + ")");
        see(d, "setup_payroll_postings_" + code);
    }
    crvtest::close(d, "&Cancel");
}

// The least forms a company is set up with, each list and its form of one record.
TEST_F(Screens, TheLeastFormsOfTheSetUpFitTheScreenWithoutFaults)
{
    struct Form {
        void (*list)();
        const char* listTitle;
        const char* formTitle;
        const char* shot;
    };
    const Form forms[] = {
        {crvmisc::SETUPGLACCOUNTS, "Chart of Accounts", "Adding an Account", "least_account"},
        {crvmisc::LOOKUPGLFISCAL, "Select a Fiscal Period", "Adding a Fiscal Period", "least_fiscal_period"},
        {crvmisc::LOOKUPJCCODE, "Cost Code Dictionary", "Adding a Cost Code", "least_cost_code"},
        {crvm2::JobList, "Select a Job", "Adding a Job", "least_job"},
        {crvpr::BROWSEPRDED, "Standard Deductions", "Adding a Deduction", "least_deduction"},
        {crvpr::BROWSEPRSTATE, "State & Local Taxes", "Adding a State", "least_state"},
        {crvpr::BROWSEPRFRINGE, "Fringe Benefit Dictionary", "Adding a Fringe Benefit", "least_fringe"},
        {crvpr::BROWSEPRUNHD, "Unions", "Adding a Union", "least_union"},
        {crvpr::BROWSEPRSHIFT, "Shift Differentials", "Adding a Shift Differential", "least_shift"},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.shot);
        crvtest::Driven d(f.list);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        see(d, std::string(f.shot) + "_list");
        press(d, "&Insert", f.formTitle);
        see(d, f.shot);
        press(d, "&Cancel", f.listTitle);
        crvtest::close(d, "&Close");
    }
}

// The employee's direct-deposit form and a checking account's bank details, as the direct-deposit
// setup opens them.
TEST_F(Screens, TheDirectDepositFormsFitTheScreenWithoutFaults)
{
    settings(0, [&](SYSTEMS_Record& s) {
        s.PRDDCash = "1000-00";
        s.ACHFOLDER = company_->path();
    });
    ASSERT_EQ(PREMP.open(), 0);
    PREMP.clear();
    PRE.EmployeeID = 5;
    PRE.FullName = "Paid Bycheck";
    PRE.FirstName = "Paid";
    PRE.LastName = "Bycheck";
    ASSERT_EQ(PREMP.add(), 0);
    PREMP.close();
    ASSERT_EQ(GLMASTER.open(), 0);
    GLMASTER.clear();
    GLM.AccountNumber = "1000-00";
    GLM.Description = "Operating Cash";
    GLM.CheckingAccount = "1";
    ASSERT_EQ(GLMASTER.add(), 0);
    GLMASTER.close();
    crvtest::Driven d(crvm2::UpdateDirectDepositSettings);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    press(d, "?INSERTEMPLOYEE", "Select an Employee");
    press(d, "&Select", "Employee Direct Deposit");
    see(d, "least_direct_deposit_employee");
    press(d, "&Cancel", "Direct Deposit Setup");
    press(d, "?CHANGEACCOUNT", "Adding Bank Information");
    see(d, "least_bank_information");
    press(d, "&Cancel", "Direct Deposit Setup");
    crvtest::close(d, "OK");
}

TEST_F(Screens, TheTaxImportWindowsFitTheScreenWithoutFaults)
{
    settings(0);
    const std::string rates = company_->path() + "/rates.txt";
    std::ofstream(rates) << "94107,CNTY,6.5,1.2,7.7\n,CNTY,6,0,6\n94109,CITY,7.25,0,7.25\n";
    ASSERT_EQ(JCLIMITS.open(), 0);
    JCLIMITS.clear();
    ASSERT_EQ(JCLIMITS.primeAutoInc(), 0);
    JCL.Report = "ZipTax Import";
    JCL.ReportTitle = "California Board of Equalization";
    JCL.PrintOrder = "C";
    JCL.ZipFieldList = "Z00C00S00100T00";
    JCL.JobFrom = "CA";
    JCL.NameFrom = rates;
    ASSERT_EQ(JCLIMITS.add(), 0);
    JCLIMITS.close();
    crvtest::Driven d(crvm2::ImportZipTax);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    see(d, "tax_import");
    press(d, "&Change", "AR Tax by Zip Code  Import Source  (California Board of Equalization)");
    see(d, "tax_import_layout");
    press(d, "&Insert", "Changing an Import Item");
    see(d, "tax_import_item");
    press(d, "&Cancel", "AR Tax by Zip Code  Import Source  (California Board of Equalization)");
    press(d, "&Cancel", "Import Taxes by Zip Code");
    press(d, "&Preview", "Errors Were Encountered");
    see(d, "tax_import_errors");
    press(d, "&Proceed", "Import Taxes by Zip Code");
    see(d, "tax_import_preview");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "&Close")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
