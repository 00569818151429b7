#include "crvm2/exports.h"

#include <iterator>

#include "crvm2/filecabinet/file_cabinet.h"
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "platform/siblings/crvgl/browse_glfiscal.h"
#include "platform/siblings/crvgl/check_register.h"
#include "platform/siblings/crvgl/gl_batches.h"

#include "crvm2/frame/module.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/lensgrid/catalog/build_available_queue.h"
#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/designer/designer.h"
#include "crvm2/lensgrid/engine/designer.h"
#include "crvm2/lensgrid/engine/view_report.h"
#include "crvm2/lensgrid/library/library.h"
#include "crvm2/lensgrid/print/print.h"
#include "crvm2/overview/activity/payroll/payroll.h"
#include "crvm2/overview/activity/cash/cash.h"
#include "crvm2/overview/balance/backup/print_balback.h"
#include "crvm2/overview/balance/backup/test_list.h"
#include "crvm2/overview/balance/trouble/trouble_list.h"
#include "crvm2/overview/balance/window/balance_back.h"
#include "crvm2/overview/balance/equipment/equipment.h"
#include "crvm2/overview/balance/ledger/ledger.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "crvm2/overview/jobs/all_jobs.h"
#include "crvm2/overview/jobs/cost_type_graph.h"
#include "crvm2/overview/jobs/po_view.h"
#include "crvm2/overview/jobs/selector.h"
#include "crvm2/overview/jobs/sign_in.h"
#include "crvm2/overview/jobs/subcontract_status.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/statements/financial/financial.h"
#include "crvm2/overview/statements/statement_windows.h"
#include "crvm2/maintenance/maintenance.h"
#include "crvm2/maintenance/force_customer_vendor.h"
#include "crvm2/setup/company/company_setup.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "crvm2/setup/tax/tax_windows.h"
#include "crvm2/reportforms/reportforms.h"
#include "crvm2/setup/options/cs_windows.h"
#include "crvm2/setup/options/direct_deposit.h"
#include "crvm2/setup/options/ledger_options.h"
#include "crvm2/setup/options/setup_options.h"
#include "crvm2/setup/options/office_lookup.h"
#include "crvm2/setup/taximport/tax_import_windows.h"
#include "platform/siblings/crvap/crvap.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvjc/job_reports.h"
#include "platform/siblings/crvmisc/address.h"
#include "platform/siblings/crvmisc/posting_reports.h"
#include "platform/siblings/crvmisc/subcontract.h"
#include "platform/siblings/crvpo/limits_lists.h"
#include "platform/siblings/crvpo/print_purchase_order.h"
#include "platform/siblings/crvap/print_rows.h"
#include "platform/siblings/crvar/print_rows.h"
#include "platform/siblings/crvpo/print_rows.h"
#include "platform/siblings/crvpr/print_rows.h"
#include "platform/siblings/crvap/update_apvendor.h"
#include "platform/siblings/crvar/update_arcust.h"
#include "platform/siblings/crvar/update_cmmaster.h"
#include "platform/siblings/crvar/invoice_forms.h"
#include "platform/siblings/crveq/limits_lists.h"
#include "platform/siblings/crvjc/field_reports.h"
#include "platform/siblings/crveq/update_eqheader.h"
#include "platform/siblings/crvgl/update_glmaster.h"
#include "platform/siblings/crvin/update_inmaster.h"
#include "platform/siblings/crvpr/payroll_setup_windows.h"
#include "platform/siblings/crvpr/update_premp.h"

#define CRVM2_EXPORT extern "C" __attribute__((visibility("default")))

// Every exported procedure: its name in capitals, its subsystem, the procedure.
#define CRVM2_PROCEDURE_LIST(X)                  \
    X(OVERVIEW, 2, Overview)                     \
    X(DRAWGRAPHS, 2, DrawGraphs)                 \
    X(PRINTOVERVIEW, 2, PrintOverview)           \
    X(CLOSEALL, 2, CloseAll)                     \
    X(OVBROWSEJCHEADER, 10, OVBrowseJCHeader)     \
    X(LIMITJOBOVERVIEW, 10, LimitJobOverview)     \
    X(MANAGERNAME, 10, ManagerName)              \
    X(SUPERNAME, 10, SuperName)                  \
    X(OVREPORTSELECTOR, 10, OVReportSelector)    \
    X(DRAWGRAPHSJC, 10, DrawGraphsJC)            \
    X(OVSUBSTATUS, 10, OVSubStatus)              \
    X(OVVIEWPO, 10, OVViewPO)                    \
    X(OVSUMMARYSELECTOR, 10, OVSummarySelector)  \
    X(OVBROWSEARCUST, 11, OVBrowseARCust)        \
    X(OVVIEWARCUST, 11, OVViewARCust)            \
    X(OVBROWSEARCUSTBYPERIOD, 11, OVBrowseARCustByPeriod) \
    X(OVVIEWAPVENDOR, 11, OVViewAPVendor)        \
    X(OVBROWSEAPVENDORBYPERIOD, 11, OVBrowseAPVendorByPeriod) \
    X(OVBROWSEAPINV, 11, OVBrowseAPInv)          \
    X(OVVIEWARRCPT, 11, OVViewARRcpt)            \
    X(OVVIEWARINV, 11, OVViewARInv)              \
    X(OVHOLDPAYMENT, 11, OVHoldPayment)          \
    X(OVBROWSEARINV, 11, OVBrowseARInv)          \
    X(OVBROWSEARRCPT, 11, OVBrowseARRcpt)        \
    X(OVVIEWAPINV, 11, OVViewAPInv)              \
    X(OVBROWSEPO, 11, OVBrowsePO)                \
    X(OVPAYROLL, 13, OVPayrollByName)            \
    X(OVVIEWEMP, 13, OVViewEmp)                  \
    X(OVVIEWPRTRANS, 13, OVViewPRTrans)          \
    X(OVVIEWRECENTAR, 13, OVViewRecentAR)        \
    X(OVVIEWRECENTCASH, 13, OVViewRecentCash)    \
    X(OVVIEWEQLOG, 13, OVViewEQLog)              \
    X(BUILDAVAILABLEQUEUE, 4, lensgrid::BuildAvailableQueue) \
    X(BROWSELENSGRID, 3, lensgrid::BrowseLensgrid) \
    X(BROWSEREPORTTYPE, 3, lensgrid::BrowseReportType) \
    X(IMPORTVIEWS, 3, lensgrid::ImportViews)     \
    X(VIEWREPORT, 5, lensgrid::ViewReport)       \
    X(PRINTCUSTOMREPORT, 9, lensgrid::PrintCustomReport) \
    X(EXPORTSETTINGS, 9, lensgrid::ExportSettings) \
    X(SELECTREPORTFIELDS, 3, lensgrid::SelectReportFields) \
    X(UPDATECRLIMITS, 3, lensgrid::UpdateCRLimits) \
    X(CHANGEFIELDATTRIBUTES, 3, lensgrid::ChangeFieldAttributes) \
    X(SETUPFORMULA, 3, lensgrid::SetupFormula)   \
    X(SETUPRUNNINGTOTAL, 3, lensgrid::SetupRunningTotal) \
    X(GETLOGOFILE, 3, lensgrid::GetLogoFile)     \
    X(BROWSESUBMITTALS, 18, BrowseSubmittals)    \
    X(UPDATEPDSUB, 18, UpdatePDSub)              \
    X(UPDATEPDSUBDET, 18, UpdatePDSubDet)        \
    X(BROWSEPUNCHLIST, 18, BrowsePunchList)      \
    X(UPDATEPUNCHLIST, 18, UpdatePunchList)      \
    X(BROWSECALLLOG, 18, BrowseCallLog)          \
    X(UPDATEPDCALLS, 18, UpdatePDCalls)          \
    X(BROWSERFI, 18, BrowseRFI)                  \
    X(UPDATEPDRFI, 18, UpdatePDRFI)              \
    X(LIMITPRINTRFIS, 18, LimitPrintRFIs)        \
    X(PRINTRFI, 18, PrintRFI)                    \
    X(OVVIEWJCHEADER, 10, OVViewJCHeader)         \
    X(OVVIEWJCCOST, 10, OVViewJCCost)             \
    X(OVBROWSEJCCOH, 10, OVBrowseJCCOH)           \
    X(OVVIEWCHANGEORDERS, 10, OVViewChangeOrders) \
    X(OVFINANCIALSTATEMENTTREE, 12, OVFinancialStatementTree) \
    X(OVFINANCIALSTATEMENT, 12, OVFinancialStatement) \
    X(OVPICKSTATEMENT, 12, OVPickStatement)      \
    X(OVMANAGEMENT, 12, OVManagement)            \
    X(SETUPOVERVIEW, 12, SetupOverview)          \
    X(SETUPOVERVIEWPICKGROUP, 12, SetupOverviewPickGroup) \
    X(PRINTBALBACK, 14, PrintBalBack)            \
    X(BROWSETESTQ, 14, BrowseTestQ)              \
    X(OVBALANCEBACK, 14, OVBalanceBack)          \
    X(BROWSETROUBLEQUEUE, 14, BrowseTroubleQueue) \
    X(CONFIRMFINANCIALEXPORT, 12, ConfirmFinancialExport) \
    X(OVVIEWTRANSACTION, 14, OVViewTransaction)  \
    X(OVGLTRANS, 14, OVGLTrans)                  \
    X(OVGLDETAIL, 14, OVGLDetail)                \
    X(OVBROWSEEQHEADER, 14, OVBrowseEQHeader)    \
    X(OVVIEWEQHEADER, 14, OVViewEQHeader)        \
    X(OVVIEWEQCOST, 14, OVViewEQCost)            \
    X(CHANGEGLACCOUNT, 20, ChangeGLAccount)      \
    X(CHANGEGLEXCEPTIONS, 20, ChangeGLExceptions) \
    X(CHANGEGLEXCEPTIONSDETAIL, 20, ChangeGLExceptionsDetail) \
    X(CHANGEJOBNUMBER, 20, ChangeJobNumber)      \
    X(FORCEJCDEFAULTS, 20, ForceJCDefaults)      \
    X(SETUPCOMPANY, 19, SetupCompany)            \
    X(UPDATEBACKUPOPTIONS, 19, UpdateBackupOptions) \
    X(UPDATECOMPANYCOLOR, 19, UpdateCompanyColor) \
    X(TOGGLEACTIVITYLOG, 19, ToggleActivityLog)  \
    X(FORCEARDEFAULTS, 20, ForceARDefaults)      \
    X(FORCEAPDEFAULTS, 20, ForceAPDefaults)      \
    X(UPGRADEACCOUNTNUMBERS, 20, UpgradeAccountNumbers) \
    X(SELECTDICTIONARY, 20, SelectDictionary)    \
    X(FILECABINET, 16, FileCabinet)              \
    X(FILECABINETSETTINGS, 16, FileCabinetSettings) \
    X(VIEWSBINDVARIABLES, 7, lensgrid::ViewsBindVariables) \
    X(BROWSEGLREC, 15, BrowseGLRec)              \
    X(SETMARKRANGE, 15, SetMarkRange)            \
    X(UNBALANCEDBANKRECWARNING, 15, UnbalancedBankRecWarning) \
    X(DISPLAYUNRECONCILED, 15, DisplayUnreconciled) \
    X(BROWSEPRIOR, 15, BrowsePrior)              \
    X(UPDATEPRIOR, 15, UpdatePrior)              \
    X(VIEWTRANSINFO, 15, ViewTransInfo)          \
    X(PRINTAUTOGLMISSING, 15, PrintAutoGLMissing) \
    X(PRINTRECANALYSIS, 15, PrintRecAnalysis)    \
    X(PRINTGLOUTSTANDING, 15, PrintGLOutstanding) \
    X(REPORTMANAGER, 17, ReportManager)          \
    X(REPORTMANAGERCHECKSONLY, 17, ReportManagerChecksOnly) \
    X(GETNEWNAME, 17, GetNewName)                \
    X(RECOVERSTANDARDS, 17, RecoverStandards)    \
    X(MEMORIZEDQUILLMARK, 17, MemorizedQuillmark) \
    X(BROWSEUNIVERSALREPORTLIMITS, 17, BrowseUniversalReportLimits) \
    X(UPDATEUNIVERSALREPORTLIMITS, 17, UpdateUniversalReportLimits) \
    X(BROWSEMEMLIMIT, 17, BrowseMemLimit) \
    X(SETUPOPTIONS, 19, SetupOptions)            \
    X(SETUPOPTIONSPR, 19, SetupOptionsPR)        \
    X(UPDATEPRPOSTINGS, 19, UpdatePRPostings)    \
    X(SETUPOPTIONSSO, 19, SetupOptionsSO)        \
    X(SETUPOPTIONSPO, 19, SetupOptionsPO)        \
    X(SETUPOPTIONSMISC, 19, SetupOptionsMisc)    \
    X(SELECTCHECKFORMAT, 19, SelectCheckFormat)  \
    X(UPDATEDIRECTDEPOSITSETTINGS, 19, UpdateDirectDepositSettings) \
    X(TOGGLEEASYAUTOENTRYM2, 19, TOGGLEEASYAUTOENTRYM2) \
    X(SETUPOPTIONSAR, 19, SetupOptionsAR)        \
    X(SETUPOPTIONSAP, 19, SetupOptionsAP)        \
    X(SETUPOPTIONSCS, 19, SetupOptionsCS)        \
    X(SETUPOPTIONSCC, 19, SetupOptionsCC)        \
    X(SETUPOPTIONSIN, 19, SetupOptionsIN)        \
    X(LIENWAIVERSETUP, 19, LienWaiverSetup)      \
    X(SETUPVAT, 19, SetupVAT)                    \
    X(BROWSETAXCODES, 19, BrowseTaxCodes)        \
    X(UPDATEARTCODE, 19, UpdateARTCode)          \
    X(BROWSEARTITEM, 19, BrowseARTItem)          \
    X(BROWSEPRSTATETAX, 19, BrowsePRStateTax)    \
    X(UPDATETAXSTATES, 19, UpdateTaxStates)      \
    X(BROWSEARZIPTAX, 19, BrowseARZipTax)        \
    X(SETUPOPTIONSGL, 19, SetupOptionsGL)        \
    X(SETUPPAPERTRAIL, 19, SetupPaperTrail)      \
    X(SETUPOPTIONSEQ, 19, SetupOptionsEQ)        \
    X(UPDATEJOURNAL, 19, UpdateJournal)          \
    X(TAILORCURRENTPERIOD, 19, TailorCurrentPeriod) \
    X(LOOKUPGLMASTER2, 19, LookupGLMaster2)      \
    X(SETUPOPTIONSJC, 19, SetupOptionsJC)        \
    X(JOBLIST, 19, JobList)                      \
    X(OFFICELOOKUP, 19, OfficeLookup)            \
    X(BROWSEPLDDEP, 20, BrowsePLDDep)            \
    X(UPDATEPLDDEP, 20, UpdatePLDDep)            \
    X(PRINTACHFILE, 20, PrintACHFile)            \
    X(COMPRESSPOSTINGS, 20, CompressPostings)    \
    X(BROWSEPOSTLOG, 20, BrowsePostLog)          \
    X(VIEWPOSTLOG, 20, ViewPostLog)              \
    X(VIEWBACKUPRESTORE, 20, ViewBackupRestore)

// Each is a real symbol of the library under its capital name, as other modules call it.
#define CRVM2_DEFINE(name, subsystem, procedure) \
    CRVM2_EXPORT void name() { crvm2::procedure(); }
CRVM2_PROCEDURE_LIST(CRVM2_DEFINE)

namespace {

#define CRVM2_ROW(name, subsystem, procedure) {#name, subsystem, &name},
const crvm2::ExportedProcedure kProcedures[] = {
    CRVM2_PROCEDURE_LIST(CRVM2_ROW){nullptr, 0, nullptr},
};

// The library's load and unload: the module's objects live exactly as long as the library.
struct ModuleLifetime {
    ModuleLifetime()
    {
        crvm2::moduleLoad();
        crvm2::lensgrid::registerDesigner(crvm2::lensgrid::SelectReportFields);
        for (const auto& p : kProcedures)
            if (p.name)
                crvm2::registerProcedure(p.name, p.run);
        // The sibling modules' procedures that windows open by name.
        crvm2::registerProcedure("SENDMESSAGE", crvar::SENDMESSAGE);
        crvm2::registerProcedure("SENDEMAILMESSAGE", crvar::SENDEMAILMESSAGE);
        crvm2::registerProcedure("BROWSEJCDETAILLIMITS", crvjc::BROWSEJCDETAILLIMITS);
        crvm2::registerProcedure("VIEWPOSTINGREPORTS", crvmisc::VIEWPOSTINGREPORTS);
        crvm2::registerProcedure("UPDATEAPSUBREV", crvmisc::UPDATEAPSUBREV);
        crvm2::registerProcedure("PRINTPURCHASEORDERSERVER", crvpo::PRINTPURCHASEORDERSERVER);
        crvm2::registerProcedure("BROWSEPOLISTLIMITS", crvpo::BROWSEPOLISTLIMITS);
        crvm2::registerProcedure("BROWSEGLFISCAL", crvgl::BROWSEGLFISCAL);
        // The ledger's batches, their look-ups and the check register the reconciliation opens.
        crvm2::registerProcedure("BROWSEGLBATCH", crvgl::BROWSEGLBATCH);
        crvm2::registerProcedure("LOOKUPGLBATCH", crvgl::LOOKUPGLBATCH);
        crvm2::registerProcedure("BROWSEGLMASTERALIAS", crvgl::BROWSEGLMASTERALIAS);
        crvm2::registerProcedure("BROWSECHECKREGISTERLIMITS", crvgl::BROWSECHECKREGISTERLIMITS);
        // The sample-data procedures that fill the forms' print rows.
        crvm2::registerProcedure("CREATEAPCPRINT", crvap::CREATEAPCPRINT);
        crvm2::registerProcedure("CREATEPRCPRINT", crvpr::CREATEPRCPRINT);
        crvm2::registerProcedure("CREATEARINVPRT", crvar::CREATEARINVPRT);
        crvm2::registerProcedure("CREATEORPRINT", crvar::CREATEORPRINT);
        crvm2::registerProcedure("CREATEQUOTEPRINT", crvar::CREATEQUOTEPRINT);
        crvm2::registerProcedure("CREATEPOPRINT", crvpo::CREATEPOPRINT);
        // The other ledgers' batch windows the reconciliation's Create Transactions opens.
        crvm2::registerProcedure("BROWSEAPBATCH", crvap::BROWSEAPBATCH);
        crvm2::registerProcedure("BROWSEARBATCH", crvar::BROWSEARBATCH);
        crvm2::registerProcedure("BROWSEARRECPT", crvar::BROWSEARRECPT);
        // The master-record forms the file cabinet's View Record opens.
        crvm2::registerProcedure("UPDATEAPVENDOR", crvap::UPDATEAPVENDOR);
        crvm2::registerProcedure("UPDATEARCUST", crvar::UPDATEARCUST);
        crvm2::registerProcedure("UPDATECMMASTER", crvar::UPDATECMMASTER);
        crvm2::registerProcedure("UPDATEPREMP", crvpr::UPDATEPREMP);
        // The payroll setup hub's lists.
        crvm2::registerProcedure("BROWSEPRDED", crvpr::BROWSEPRDED);
        crvm2::registerProcedure("BROWSEPRSTATE", crvpr::BROWSEPRSTATE);
        crvm2::registerProcedure("BROWSEPRFRINGE", crvpr::BROWSEPRFRINGE);
        crvm2::registerProcedure("BROWSEPRUNHD", crvpr::BROWSEPRUNHD);
        crvm2::registerProcedure("UPDATEJCHEADER", crvjc::UPDATEJCHEADER);
        crvm2::registerProcedure("UPDATEEQHEADER", crveq::UPDATEEQHEADER);
        // The equipment reports' limits lists, each printing its report.
        crvm2::registerProcedure("BROWSEEQLISTINGLIMITS", crveq::BROWSEEQLISTINGLIMITS);
        crvm2::registerProcedure("BROWSEEQANALYSISLIMITS", crveq::BROWSEEQANALYSISLIMITS);
        crvm2::registerProcedure("BROWSEEQDETAILLIMITS", crveq::BROWSEEQDETAILLIMITS);
        crvm2::registerProcedure("BROWSEEQCATEGORYLISTLIMITS", crveq::BROWSEEQCATEGORYLISTLIMITS);
        crvm2::registerProcedure("DISPLAYMAP", crvmisc::DISPLAYMAP);
        crvm2::registerProcedure("UPDATEARINVC", crvar::UPDATEARINVC);
        crvm2::registerProcedure("ARINVOICESERVER", crvar::ARINVOICESERVER);
        crvm2::registerProcedure("LIMITPRINTNOTES", crvar::LIMITPRINTNOTES);
        crvm2::registerProcedure("BROWSEFIELDREPORT", crvjc::BROWSEFIELDREPORT);
        crvm2::registerProcedure("UPDATEINMASTER", crvin::UPDATEINMASTER);
        crvm2::registerProcedure("UPDATEGLMASTER", crvgl::UPDATEGLMASTER);
        // Opened by the sales-tax code list's "Import Zip Codes" button.
        crvm2::registerProcedure("IMPORTZIPTAX", crvm2::ImportZipTax);
    }
    ~ModuleLifetime() { crvm2::moduleUnload(); }
} lifetime;

} // namespace

CRVM2_EXPORT void CRVM2_INIT(crv::ErrorClass* errors, crv::IniClass* settings) { crvm2::Crvm2Init(errors, settings); }
CRVM2_EXPORT void CRVM2_KILL() { crvm2::Crvm2Kill(); }

CRVM2_EXPORT const crvm2::ExportedProcedure* CRVM2_PROCEDURES(int* count)
{
    *count = int(std::size(kProcedures)) - 1; // the last row only ends the table
    return kProcedures;
}
