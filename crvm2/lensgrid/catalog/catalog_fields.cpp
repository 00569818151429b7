// The catalog of every report type, one block a type, in the order names are compared.
//
//   = Report Type            starts a type's block
//   @pic     A | B | C       a run of rows with one picture, captions in order; a line that
//            D | E           begins with blanks goes on with the run above
//
// Captions never hold braces (formulas write captions in braces), so braces mark the rows made
// at run time: {ProjectManagerTitle}, {SuperintendentTitle}, "Total {UDCostType} Budget",
// "{VacationTitle} Hours" (internal name "Vacation Hours"; also {SickTitle}, {PensionTitle}),
// {Deductions} (a row per PRDED record) and {UserDefined WORD} (the fifteen captions of the
// USERDEF record of master file WORD).
#include <string_view>

namespace crvm2::lensgrid {

extern const std::string_view kCatalogText;
const std::string_view kCatalogText = R"CATALOG(
= Transaction Report
@n_14    Record Number
@s12     Account
@s40     Account Description
@s1      Active
@d1b     Transaction Date
@n-4     Fiscal Period
@s10     Fiscal Period Label
@s3      Journal ID
@n-7     Journal Number
@n-4     Line Number
@s30     Description
@n-21.2  Amount
@s1      Debit/Credit
@n-21.2  Debit Amount | Credit Amount
@s10     Check Number
@s3      User ID
@s1      Subsidiary Type
@s10     Job Number
@s14     Cost Code
@s10     Equipment ID | Cost Category
@s15     Item ID
@s10     Location | Area | Unit Name
@s50     Detailed Description
@n-21.2  Amount Billed
@n_10b   Vendor ID

= Detail by Account
@s12     Account Number
@s40     Account Description
@s1      Active
@n_14    Record Number
@d1b     Transaction Date
@n-4     Fiscal Period
@s10     Fiscal Period Label
@s3      Journal ID
@n-7     Journal Number
@n-4     Line Number
@s30     Description
@n-21.2  Amount
@s1      Debit/Credit
@n-21.2  Debit Amount | Credit Amount
@s10     Check Number
@s3      User ID
@s25     Subsidiary Code
@n-21.2  Quantity
@s10     Unit Name
@s50     Detailed Description
@n-21.2  Amount Billed

= Check Registers
@s12     Account Number
@s40     Account Description
@s1      Active
@s10     Check Number
@d1b     Check Date
@s1      Check Status
@d1b     Cleared Date
@s30     Description
@n-21.2  Amount | Debit Amount | Credit Amount
@s40     Name
@n-4     Fiscal Period
@s10     Fiscal Period Label
@n_5     Vendor ID
@s30     Vendor Name
@s3      User ID
@s10     Job Number
@s30     Job Name
@s3      Journal ID
@n-7     Journal Number
@n-4     Line Number
@n_14    Record Number
@s50     Detailed Description

= Chart of Accounts Listing
@s12     Account Number
@s40     Account Description
@s1      Active | Debit/Credit
@n-21.2  Beginning Balance
@s1      Account Type

= Trial Balance
@s12     Account Number
@s40     Account Description
@s1      Active
@n-21.2  Previous Balance | Debits | Credits | Ending Balance
@n-4     Fiscal Period
@s10     Fiscal Period Label

= Cash Disbursements
@s12     Account Number
@s10     Check Number
@n-4     Fiscal Period
@s10     Fiscal Period Label
@d1b     Check Date
@s1      Check Status
@s30     Description
@s40     Account Description
@s1      Active
@s50     Detailed Description
@n-21.2  Check Amount | Detail Amount
@s40     Disbursement Account | Disbursement Description
@n_5     Vendor ID
@s30     Vendor Name
@s10     Invoice Number
@n_5     Employee ID
@s30     Employee Name | First Name | Last Name | Middle Name
@d1b     Period End Date
@s3      User ID
@s10     Job Number
@s30     Job Name
@s14     Cost Code
@s10     Equipment ID
@s30     Equipment Description
@s10     Cost Category
@s3      Journal ID
@n-7     Journal Number
@n-4     Line Number
@n_14    Record Number

= Posted Invoice Analysis
@n_5     Vendor ID
@s50     Vendor Name
@s20     External ID
@s1      Vendor Type | Active
@s30     Classification
@s20     Terms | Invoice No. | Purchase Order
@d1b     Invoice Date | Due Date
@n-21.2  Approved Amount | Retention | Backcharges | Discount
@s2      Type | Pay Status
@d1b     Paid Date
@s14     Check No.
@s12     Checking Account
@s10     Job ID
@s50     Job Name
@s14     Cost Code
@n-21.2  Payments | Retention Payments | Discount Taken
@n-2     Held
@s30     Hold Reason
@n-2     Posted
@n_10    Posted FP
@s5      Posted FP Label
@n-9     Posted Journal # | Rec #
@n-21.2  Tax | Quantity | WC Surcharge
@d1b     Discount Expires
@s50     Description

= Posted Invoice Detail
@n_5     Vendor ID
@s50     Vendor Name
@s20     External ID
@s1      Vendor Type
@s30     Classification
@s1      Active
@s20     Terms | Invoice No. | Purchase Order
@d1b     Invoice Date | Due Date
@n-21.2  Approved Amount | Retention | Backcharges | Discount
@s2      Type | Pay Status
@d1b     Paid Date
@s14     Check No.
@s12     Checking Account
@s10     Job ID
@s50     Job Name
@s14     Cost Code
@n-21.2  Payments | Retention Payments | Discount Taken
@n-2     Held
@s30     Hold Reason
@n-2     Posted
@n_10    Posted FP
@s5      Posted FP Label
@n-9     Posted Journal # | Rec #
@n-21.2  Tax | Quantity | WC Surcharge
@d1b     Discount Expires
@s50     Description
@s11     Detail Type
@s10     GL Account | Detail Job ID
@s14     Detail Cost Code
@s10     Equipment ID | Cost Category
@s15     Item ID
@s10     Location | Area
@n-21.2  Item Standard Cost | Item Average Cost | Detail Quantity | Unit Cost
@s8      Unit Name
@n-21.2  Detail Amount
@s1      Taxable
@n-21.2  Detail Tax Amount | Detail Total Amount
@s30     Detail Description

= Invoice Payment Detail
@n_5     Vendor ID
@s50     Vendor Name
@s20     External ID
@s1      Vendor Type
@s30     Classification
@s1      Active
@s20     Terms | Invoice No. | Purchase Order
@d1b     Invoice Date | Due Date
@n-21.2  Approved Amount | Retention | Backcharges | Discount
@s2      Type | Pay Status
@d1b     Paid Date
@s14     Check No.
@s12     Checking Account
@s10     Job ID
@s50     Job Name
@s14     Cost Code
@n-21.2  Payments | Retention Payments | Discount Taken
@n-2     Held
@s30     Hold Reason
@n-2     Posted
@n_10    Posted FP
@s5      Posted FP Label
@n-9     Posted Journal # | Rec #
@n-21.2  Tax | Quantity | WC Surcharge
@d1b     Discount Expires
@s50     Description
@d1b     Payment Date
@n_10    Payment FP
@s5      Payment FP Label
@s14     Payment Check No.
@s10     Payment Checking Account
@n-21.2  Payment Amount | Payment Discount | Payment Retention
@n_10    Payment Co-Payee
@s50     Payment Co-Payee Name

= Vendor Lists
@n_5     Vendor ID
@s50     Name
@s20     External ID
@s50     Address 1 | Address 2
@s30     City
@s2      State
@s10     Zip
@s14     Phone | Fax
@s60     Email
@s50     Web Address
@s30     Contact Name
@n-2     DBA
@s30     DBA Name
@s10     Type (Vendor/Sub)
@s30     Classification
@s1      Active
@n-2     Print 1099
@n-21.2  Paid Last Year | Paid This Year
@s20     Federal ID
@n-7.2   Default Retention
@s10     Default Account
@s20     Customer Account
@n-2     WC On File
@d1b     WC Expires
@s30     WC Carrier
@s20     WC Policy #
@n-7.2   WC Surcharge
@n-2     Liab On File
@d1b     Liab Expires
@s30     Liab Carrier
@s20     Liab Policy #
@n-7.2   Liab Surcharge
@n-2     Excess Liab On File
@d1b     Excess Liab Expires
@s30     Excess Liab Carrier
@s20     Excess Liab Policy #
@n-7.2   Excess Liab Surcharge
@n-2     Auto Ins On File
@d1b     Auto Ins Expires
@s30     Auto Ins Carrier
@s20     Auto Ins Policy #
@n-7.2   Auto Ins Surcharge
@n-2     Invoice Warn | 30 Day Warn | CoPayee Req.
@n_5     CoPayee ID
@n-2     Print Lien Waiver | Hold Payments
@s40     {UserDefined APVendor}

= Contact Listing
@s1      Entity Type
@n_10    Entity ID
@s30     Company Name | Address 1 | Address 2 | City
@s2      State
@s10     Zip Code
@s14     Phone | Fax
@s60     Email
@s50     Web Address
@d1b     First Contact Date | Last Activity Date | Last Contact Date | Next Contact Date
@s30     Contact Name
@s20     First Name | Middle Name | Last Name
@s10     Salutation
@s40     {UserDefined CMMaster}

= Activity Listing
@d1b     Activity Date
@t3      Activity Time
@s3      User ID
@s30     Heading | Body
@s1      Activity Type | Entity Type
@n_10    Entity ID
@s30     Company Name | Address 1 | Address 2 | City
@s2      State
@s10     Zip Code
@s14     Phone | Fax
@s60     Email
@s50     Web Address
@d1b     First Contact Date | Last Activity Date | Last Contact Date | Next Contact Date
@s30     Contact Name
@s20     First Name | Middle Name | Last Name
@s10     Salutation
@s40     {UserDefined CMMaster}

= Quote Listing
@n_5     Customer ID
@s50     Customer Name
@s20     Quote No.
@d1b     Quote Date | Required Date | Expiration Date
@n1      Status
@s30     Description | Ship Via
@s1      FOB
@s15     Terms
@s30     Sales Rep
@s20     Purchase Order
@n-21.2  Tax | Freight | Misc. Charge | Amount
@s200    Notes

= Quote Detail
@n_5     Customer ID
@s50     Customer Name
@s20     Quote No.
@d1b     Quote Date | Required Date | Expiration Date
@n1      Status
@s30     Description | Ship Via
@s1      FOB
@s15     Terms
@s30     Sales Rep
@s20     Purchase Order
@n-21.2  Tax | Freight | Misc. Charge | Amount
@s200    Notes
@s15     Item ID
@s60     Detail Description
@n-16.4  Quantity | Unit Price
@s8      Unit Name
@n-21.2  Detail Amount
@s10     Location | Area
@s200    Detail Text
@s1      Detail Text Flag

= Sales Order Listing
@n_5     Customer ID
@s50     Customer Name
@s20     Order No.
@d1b     Order Date | Required Date | Release Date
@n1      Status
@s30     Description | Ship Via
@s1      FOB
@s15     Terms
@s30     Sales Rep
@s20     Purchase Order
@n-21.2  Tax | Freight | Misc. Charge | Amount
@s1      Pick Ticket Printed | Pack Slip Printed
@s200    Notes

= Sales Order Detail
@n_5     Customer ID
@s50     Customer Name
@s20     Order No.
@d1b     Order Date | Required Date | Release Date
@n1      Status
@s30     Description | Ship Via
@s1      FOB
@s15     Terms
@s30     Sales Rep
@s20     Purchase Order
@n-21.2  Tax | Freight | Misc. Charge | Amount
@s1      Pick Ticket Printed | Pack Slip Printed
@s200    Notes
@s15     Item ID
@s60     Detail Description
@n-16.4  Quantity Ordered | Quantity Backordered | Quantity Shipped | Unit Price
@s8      Unit Name
@n-21.2  Detail Amount
@s10     Location | Area
@s200    Detail Text
@s1      Detail Text Flag

= AR Invoice Listing
@n_6     Customer ID
@s50     Customer Name
@s20     External ID
@s1      Active
@n-9     Rec #
@s20     Invoice No.
@d1b     Invoice Date | Due Date
@s20     Purchase Order | Work Order
@s10     Type
@n-2     Posted
@n-4     Posted FP
@s5      Posted FP Label
@n-21.2  Amount | Retention | Discount
@s10     Tax Code
@n-21.2  Total Tax | State Tax | Local Tax 1 | Local Tax 2 | Local Tax 3 | Local Tax 4 | Freight |
         Misc Charge
@s50     Description
@s15     Terms
@s10     Job ID
@s50     Job Name
@s30     {ProjectManagerTitle} | {SuperintendentTitle} | Salesman
@n-18.2  Current Contract
@d1b     Paid Date
@n-4     Paid FP
@s5      Paid FP Label
@s10     Check No.
@n-21.2  Amount Received | Retention Received | Discount Taken
@s30     Ship To Name | Ship To Address 1 | Ship To Address 2 | Ship To City
@s2      Ship To State
@s10     Ship To ZIP | Payment Status
@s40     {UserDefined ARCust}

= AR Invoice Detail Listing
@n_6     Customer ID
@s50     Customer Name
@s20     External ID
@s1      Active
@n-9     Rec #
@s20     Invoice No.
@d1b     Invoice Date | Due Date
@s20     Purchase Order | Work Order
@s10     Type
@n-2     Posted
@n-4     Posted FP
@s5      Posted FP Label
@n-21.2  Amount | Retention | Discount
@s10     Tax Code
@n-21.2  Total Tax | State Tax | Local Tax 1 | Local Tax 2 | Local Tax 3 | Local Tax 4 | Freight |
         Misc Charge
@s50     Description
@s15     Terms
@s10     Job ID
@s50     Job Name
@s30     {ProjectManagerTitle} | {SuperintendentTitle} | Salesman
@d1b     Paid Date
@n-4     Paid FP
@s5      Paid FP Label
@s10     Check No.
@n-21.2  Amount Received | Retention Received | Discount Taken
@s30     Ship To Name | Ship To Address 1 | Ship To Address 2 | Ship To City
@s2      Ship To State
@s10     Ship To ZIP | Payment Status
@s15     Item ID
@s30     Detail Description
@n-21.2  Quantity
@s10     Unit Name
@n-21.4  Unit Price
@n-21.2  Detail Amount
@n1      Taxable | Equipment Rental
@s10     Equipment ID | GL Account
@n1      Text Flag
@s30     Text
@n1      Relieve Inventory
@s10     Location | Area
@n1      Cost Code Billing
@n-21.2  Cost of Goods Sold
@n1      Finance Charge
@s14     Cost Code
@s40     {UserDefined ARCust}

= Receipt Listing
@n_6     Customer ID
@s50     Customer Name
@s20     External ID
@s40     Customer Contact
@s1      Active
@s10     Check Number
@d1b     Receipt Date
@n-21.2  Amount | Retention Paid | Discount Taken
@s15     Deposit Ref.
@s10     Job ID
@s50     Job Name
@s30     {ProjectManagerTitle} | {SuperintendentTitle} | Salesman
@n-2     Posted
@n-4     Posted FP
@s5      Posted FP Label
@s50     Non-Customer Source
@s10     GL Account
@n-2     Misc Receipt
@s40     {UserDefined ARCust}

= Job Status Reports
@s10     Job ID
@s50     Job Name
@s30     {ProjectManagerTitle} | {SuperintendentTitle} | Salesman
@n-21.2  Original Contract | Current Contract | Billed to Date | Received to Date | Retained to Date
@n_10    Customer ID
@s30     Customer Name
@s20     External ID | Invoice No.
@d1b     Invoice Date | Due Date
@s20     Purchase Order
@n-2     Posted
@n-4     Posted FP
@s5      Posted FP Label
@n-21.2  Amount | Retention | Discount
@s10     Tax Code
@n-21.2  Tax | Freight | Misc Charge
@s30     Description
@s15     Terms
@d1b     Paid Date
@n-4     Paid FP
@s5      Paid FP Label
@s10     Check No.
@n-21.2  Amount Received | Retention Received | Discount Taken
@s10     Payment Status
@s40     {UserDefined JCHeader}

= Customer Lists
@n_6     Customer ID
@s20     External ID
@s50     Name | Address 1 | Address 2
@s30     City
@s2      State
@s10     ZIP
@s14     Phone | Fax
@s60     Email
@s50     Web Address
@s30     Contact Name
@s1      Active
@n-21.2  Current Balance | Amount Last Pmt
@d1b     Date Last Pmt
@n-21.2  Credit Limit
@n-2     Price Level
@s50     Ship To Name | Ship To Address 1 | Ship To Address 2
@s30     Ship To City
@s2      Ship To State
@s10     Ship To ZIP
@n-6.2   Sales Tax Rate
@s20     Non-Tax Permit
@d1b     Permit Expires
@s40     {UserDefined ARCust}

= Customer Ship-to Addresses
@n_6     Customer ID
@s50     Name
@s1      Active
@s50     Ship To Name | Ship To Address 1 | Ship To Address 2
@s30     Ship To City
@s2      Ship To State
@s10     Ship To ZIP | Tax Code
@s40     {UserDefined ARCust}

= Employee Listing
@n_5     Employee ID
@s14     External ID
@s30     Full Name | First Name | Last Name | Middle Name
@n-2     Employee is Active
@s11     Social Security No.
@n-2     Federal Exemptions | State Exemptions
@s7      Marital Status
@s14     Phone | Phone 2
@s60     Email | Email 2
@s50     Address 1 | Address 2
@s30     City
@s2      State
@s10     Zip | Workers Comp Code | General Liability Code | Certified Payroll Code
@s2      Liability State | Workers Comp State | Tax State | Unemployment State
@s20     Drivers License
@d1b     Birth Date | Hire Date | Termination Date
@s40     Termination Reason
@d1b     ReHire Date | Last Date Worked
@s20     Classification
@n-2     {ProjectManagerTitle} | {SuperintendentTitle}
@n-3     Fringe Table
@n-2     Pay Periods per Year
@s10     Pay Type
@n-8.2   Regular Rate | Overtime Rate | Premium Rate
@n-21.2  Annual Salary
@n-8.2   Charge Rate 1 | Charge Rate 2 | Charge Rate 3
@s6      Sex
@s15     Ethnic Code
@n-2     Executive
@s30     Emergency Contact
@s20     Emergency Relationship
@s14     Emergency Phone | Emergency Phone 2
@n-10.2  {VacationTitle} Earned | {SickTitle} Earned | {PensionTitle} Earned
@n-8.2   {VacationTitle} Hrs Taken
@n-10.2  {VacationTitle} Amt Taken
@n-8.2   {SickTitle} Hrs Taken
@n-10.2  {SickTitle} Amt Taken
@n-8.2   {PensionTitle} Hrs Taken
@n-10.2  {PensionTitle} Amt Taken
@n-4     Last FP Posted
@n-6     Months Worked | Pay Periods
@s20     Document | Policy Number
@s30     Carrier
@d1b     Expiration Date | Emp Hst Date
@s10     Emp Hst Type
@n-10.2  Emp Hst New Wage
@s30     Emp Hst Desc
@s40     {UserDefined PREmp}

= Earnings Detail
@n_5     Employee ID
@s14     External ID
@s30     Full Name | First Name | Last Name | Middle Name
@s11     Social Security No.
@s20     Classification
@n-2     Employee is Active | Executive | Paid
@d1b     Period End Date
@n-4     Posted FP
@s5      Posted FP Label
@n-10    Posted Journal #
@s10     Check Number
@d1b     Check Date
@n-4     Paid FP
@s5      Paid FP Label
@n-10    Paid Journal #
@n-21.2  Gross Pay | Regular Hours | Overtime Hours | Premium Hours | {VacationTitle} Hours |
         {SickTitle} Hours | {PensionTitle} Hours | Regular Earnings | Overtime Earnings | Premium Earnings |
         Net Pay | Taxable Fringes | Non Taxable Pay | {VacationTitle} Pay | {SickTitle} Pay |
         {PensionTitle} Pay | 401K Amount | 401K Match | Federal Tax Withheld | Social Security Withheld |
         Social Security Accrued | Medicare Withheld | Medicare Accrued | Federal Unemployment Accrued |
         State Tax Withheld | Local Tax Withheld | Workers Comp Withheld | Workers Comp Accrued |
         Gen Liability Withheld | Gen Liability Accrued | State Unemp. Withheld | State Unemp. Accrued |
         State Disability Withheld
@s12     Checking Account
@n-21.2  {Deductions}
@s40     {UserDefined PREmp}

= Deduction Detail
@n_3     Deduction Number
@s40     Description
@s6      Abbreviation
@n-21.2  Amount | Match Amount
@d1b     Period End Date
@s10     Check Number
@d1b     Check Date
@n_5     Employee ID
@s14     External ID
@s30     Full Name | First Name | Last Name | Middle Name
@s11     Social Security
@n-2     Employee is Active
@n-21.2  Regular Rate | Overtime Rate | Premium Rate

= Timesheet Detail
@n_5     Employee ID
@s14     External ID
@s30     Full Name | First Name | Last Name | Middle Name
@s20     Classification
@n-2     Employee is Active | Executive
@s10     Check Number
@d1b     Check Date | Period End Date
@n-4     Posted FP | Paid FP
@s10     Timesheet Type
@n_5     Other Pay Type
@d1b     Date
@s30     Description
@s10     Detail Type | GL Account | Job ID
@s14     Cost Code
@s10     Equipment ID | Cost Category
@s5      Shift
@n-21.2  Regular Hours | Regular Rate | Regular Earnings | Overtime Hours | Overtime Rate |
         Overtime Earnings | Premium Hours | Premium Rate | Premium Earnings | Total Amount
@s10     Certified Code | Work Comp Code | Gen Liability Code
@s2      Work Comp State
@n-21.2  WC Employer Rate | WC Employee Rate | WC Add Emplr Rate | WC Add Emple Rate
@s2      Gen Liability State
@n-21.2  Liab Emplr Rate | Liab Emple Rate
@s2      Tax State
@s10     Locality 1 | Locality 2
@n-3     Fringe Table
@n-21.2  State Withheld | Local 1 Withheld | Local 2 Withheld
@s15     Locality ID Number
@n-21.2  Social Security | Fed Unemp Accrued
@s2      Unemp State
@n-21.2  State Unemp Accrued | State Unemp Withheld | Medicare | Employer Paid WC | Employee Paid WC |
         Employer Paid Liab | Employee Paid Liab | Total Fringes | State Disability | Work Comp Gross |
         Gen Liability Gross | Deduction Amount | Wages for State Unemp
@n-3     Piecework | Paid
@s40     {UserDefined PREmp}

= Federal Earnings
@n_5     Employee ID
@s14     External ID
@s30     Name | First Name | Last Name | Middle Name
@s20     Classification
@n-2     Employee is Active | Executive | Federal Exemptions
@n-21.2  Additional Federal | Q1 Regular Hours | Q2 Regular Hours | Q3 Regular Hours | Q4 Regular Hours |
         YTD Regular Hours | Q1 Overtime Hours | Q2 Overtime Hours | Q3 Overtime Hours | Q4 Overtime Hours |
         YTD Overtime Hours | Q1 Premium Hours | Q2 Premium Hours | Q3 Premium Hours | Q4 Premium Hours |
         YTD Premium Hours | Q1 Federal Gross | Q2 Federal Gross | Q3 Federal Gross | Q4 Federal Gross |
         YTD Federal Gross | Q1 Other Pay | Q2 Other Pay | Q3 Other Pay | Q4 Other Pay | YTD Other Pay |
         Q1 Federal Tax | Q2 Federal Tax | Q3 Federal Tax | Q4 Federal Tax | YTD Federal Tax |
         Q1 Social Security | Q2 Social Security | Q3 Social Security | Q4 Social Security |
         YTD Social Security | Q1 Medicare | Q2 Medicare | Q3 Medicare | Q4 Medicare | YTD Medicare

= State Earnings
@n_5     Employee ID
@s14     External ID
@s30     Name | First Name | Last Name | Middle Name
@s20     Classification
@n-2     Employee is Active | Executive
@s11     Social Security No.
@s2      State ID
@n-2     State Exemptions | State Tax Table #
@n-21.2  Additional State | Q1 State Gross | Q2 State Gross | Q3 State Gross | Q4 State Gross |
         YTD State Gross | Q1 State Tax | Q2 State Tax | Q3 State Tax | Q4 State Tax | YTD State Tax |
         Q1 Other Pay | Q2 Other Pay | Q3 Other Pay | Q4 Other Pay | YTD Other Pay | Q1 Non-Tax Deductions |
         Q2 Non-Tax Deductions | Q3 Non-Tax Deductions | Q4 Non-Tax Deductions | YTD Non-Tax Deductions |
         Q1 Disability | Q2 Disability | Q3 Disability | Q4 Disability | YTD Disability | Q1 Unemployment |
         Q2 Unemployment | Q3 Unemployment | Q4 Unemployment | YTD Unemployment | Q1 Gen Liability |
         Q2 Gen Liability | Q3 Gen Liability | Q4 Gen Liability | YTD Gen Liability | Q1 Workers Comp |
         Q2 Workers Comp | Q3 Workers Comp | Q4 Workers Comp | YTD Workers Comp | Q1 Unemployment Wages |
         Q2 Unemployment Wages | Q3 Unemployment Wages | Q4 Unemployment Wages | YTD Unemployment Wages

= Local Earnings
@n_5     Employee ID
@s14     External ID
@s30     Name | First Name | Last Name | Middle Name
@s20     Classification
@n-2     Employee is Active | Executive
@s5      Locality ID
@n-21.2  Additional Local | Q1 Local Gross | Q2 Local Gross | Q3 Local Gross | Q4 Local Gross |
         YTD Local Gross | Q1 Local Tax | Q2 Local Tax | Q3 Local Tax | Q4 Local Tax | YTD Local Tax |
         Q1 Other Pay | Q2 Other Pay | Q3 Other Pay | Q4 Other Pay | YTD Other Pay | Q1 Non-Tax Deductions |
         Q2 Non-Tax Deductions | Q3 Non-Tax Deductions | Q4 Non-Tax Deductions | YTD Non-Tax Deductions

= State Setup
@s2      State ID
@s20     State Name | Tax ID Number
@s10     Tax Withholding Account
@n-2     Taxes are Withheld
@s1      Tax Base
@n-2     Tables are Cumulative
@s1      Standard Deductions | Subtract Exemptions From
@n-2     Deduct FICA | Deduct Federal
@n-14    Annual Fed Limit
@s10     Unemp Account (Emplr) | Unemp Account (Emple)
@n-8.2   Unemp Rate (Emplr) | Unemp Rate (Emple)
@n-14    Unemp Wage Limit
@s10     Disability Account
@n-14    Disability Wage Limit
@n-8.2   Disability Rate
@s10     WC Account (Emplr) | WC Account (Emple)
@n-2     WC Wage Base
@n-3     WC Deduction
@n-14    WC Wage Limit
@n-8.2   WC Mod Factor
@n-14    WC Pay Period Limit
@s10     Add WC Account (Emplr) | Add WC Account (Emple)
@n-8.2   Add WC Rate (Emplr) | Add WC Rate (Emple)
@n-3     Add WC Deduction
@s10     Liab Account (Emplr) | Liab Account (Emple)
@n-2     Liab Wage Base
@n-3     Liab Deduction
@n-14    Liab Wage Limit
@n-8.2   Liab Mod Factor
@n-21.2  Liab Pay Period Limit

= Deduction Setup
@n-3     Deduction Number
@s30     Deduction Name
@s10     Paycheck Abbreviation
@s12     GL Account
@s10     Type
@n-21.2  Limit
@s10     Limit Base
@n-2     Exempt Fed Tax | Exempt Social Sec | Exempt Medicare | Exempt Fed Unemp | Exempt State Tax |
         Exempt State Unemp | Exempt Work Comp | Exempt Gen Liability | Exempt Local Tax |
         Exempt State Disability | Cert PR Assessment | Direct Deposit | Employer Match
@n-21.2  Match Amount | Match Limit | Match Limit Base
@s10     Match GL Account
@n5      Vendor ID | Match Vendor ID

= Union Transactions
@n_5     Employee ID
@s14     External ID
@s30     Name | First Name | Last Name | Middle Name
@s11     Social Security No.
@s20     Classification
@n-2     Employee is Active | Executive
@d1b     Period End Date
@s15     Check Number
@n_10    Union Table
@s10     Fringe ID
@d1b     Posting Date
@n-21.2  Regular Hours | Regular Rate | Overtime Hours | Overtime Rate | Premium Hours | Premium Rate |
         Amount
@s10     Paid By
@n-2     Paid To Employee | Taxable | Deduction No. | Workers Comp
@s10     Certified Craft

= Union Fringes
@s10     Fringe ID
@s30     Description
@s10     GL Account | Paid By
@n-2     Paid to Employee | Taxable | Workers Comp
@n-3     Deduction No.

= Union Listing
@n_10    Union ID
@s30     Description | Address1 | Address2
@s20     City
@s5      State
@s10     Zip
@s14     Phone | Fax
@s30     Contact

= Union Tables
@n_10    Table ID
@s30     Description
@n_10    Union ID
@s30     Union Desc
@s10     Fringe ID
@s30     Fringe Desc
@s10     GL Account
@s4      Type
@n-12.3  Reg Rate | OT Rate | Prem Rate
@s8      Paid By
@n_10    Paid To Emp
@n3      Taxable | Workers Comp | Pay To Home | Ded Number

= Timesheet Proof Listing
@n-10    Batch ID
@n_10    Employee ID
@s14     External ID
@s30     Full Name | First Name | Last Name | Middle Name
@n-2     Executive
@s10     Timesheet Type
@n_5     Other Pay Type
@d1b     Date
@s30     Description
@s10     Detail Type | GL Account | Job ID
@s14     Cost Code
@s10     Equipment ID | Cost Category
@s5      Shift
@n-21.2  Regular Hours | Regular Rate | Regular Earnings | Overtime Hours | Overtime Rate |
         Overtime Earnings | Premium Hours | Premium Rate | Premium Earnings | Total Amount
@s10     Certified Code | Work Comp Code | Gen Liability Code
@s2      Work Comp State
@n-21.2  WC Employer Rate | WC Employee Rate
@s2      Gen Liability State
@n-21.2  Liab Emplr Rate | Liab Emple Rate
@s2      Tax State
@s10     Locality 1 | Locality 2
@n-3     Fringe Table
@s2      Unemp State
@s40     {UserDefined PREmp}

= Standard Deductions
@n_10    Employee ID
@s14     External ID
@s30     Full Name
@s11     Social Security No.
@n-2     Employee is Active | Executive
@n-3     Deduction Number
@s30     Description
@s10     Abbreviation
@n-21.2  Rate | Month to Date | Quarter 1 | Quarter 2 | Quarter 3 | Quarter 4 | Year to Date | Prior Year |
         Deduction Limit
@n-2     Ignore Exempt Flags
@n-21.2  Not to Exceed Amount | Monthly Limit | Match Amount | Match MTD | Match Quarter1 | Match Quarter2 |
         Match Quarter3 | Match Quarter4 | Match YTD
@d1b     Hire Date
@s10     Pay Type
@s30     First Name | Last Name | Middle Name

= Job Summary Report
@s10     Job Number
@s50     Job Name
@n_10    Customer ID
@s50     Customer Name
@s30     Customer Contact
@n-21.2  Original Contract | Current Contract | Original Budget | Current Budget | Billed to Date |
         Received to Date | Retained to Date | Open Retainage
@d1      Last Invoice Date
@n-18.2  Last Invoice Amount
@s15     Last Invoice Number
@n-21.2  Cost to Date | Latest Cost Estimate | Percent Complete | Projected Costs | Committed Costs |
         Additional Cost to Complete | Total Labor Budget | Total Material Budget | Total Subcontract Budget |
         Total Equipment Budget | Total General Budget | Total {UDCostType} Budget | Total Labor Costs |
         Total Material Costs | Total Subcontract Costs | Total Equipment Costs | Total General Costs |
         Total {UDCostType} Costs | Man Hours | Prior Years Cost | Prior Years Profit | Prior Years Billings
@s30     {ProjectManagerTitle} | {SuperintendentTitle} | Salesman
@s20     Classification
@s1      Job is Active | Job is Closed | Include on Bonding Report
@s12     Income Control Account
@s5      Department
@d1b     Contract Date | Start Date | Estimated Completion Date | Substantial Completion Date |
         Completion Date | Job Closing Date | Last Date Worked
@s2      Default Tax State
@s5      Default Tax Locality
@n-21.2  Square Footage 1 | Square Footage 2 | Square Footage 3 | Pending Change Orders
@n-3     Billing Day of Month
@s25     Certification Contract Number
@S15     Job Category | Billing Type
@s14     Customer Phone
@s50     Customer Address 1 | Customer Address 2
@s40     Customer City
@s2      Customer State
@s10     Customer Zip
@s40     {UserDefined JCHeader}

= Job Cost Analysis Report
@s10     Job Number
@s50     Job Name
@n_10    Customer ID
@s50     Customer Name
@n-21.2  Original Contract | Current Contract | Original Budget | Original Subcontract | Change Orders |
         Current Budget | Billed to Date | Received to Date | Retained to Date | Open Retainage
@s14     Cost Code
@s50     Cost Code Description
@s10     Unit of Measure
@n-21.2  Original Estimated Quantity | Change Order Quantity | Current Estimated Quantity | Quantity to Date |
         Percent Complete | Projected Costs | Additional Cost to Complete | Cost to Date |
         Sub Retainage to Date | Open Sub Retainage | Field Report Value
@s1      Cost Code is Inactive
@n_10    Subcontractor ID
@s30     Subcontractor Name
@s12     Control Account
@n-21.2  Burden Percent | Unit Burden | Committed Cost
@s10     Workers Comp Craft Code | Certified P/R Craft Code | Gen Liability Craft Code
@n_10    Union Fringe Table
@s30     {ProjectManagerTitle} | {SuperintendentTitle} | Salesman
@s1      Job is Active | Job is Closed | Include on Bonding Report
@s5      Department
@d1b     Start Date | Contract Date | Completion Date | Job Closing Date | Last Date Worked
@S15     Job Category | Billing Type
@n-21.2  Billing Unit Price
@s40     {UserDefined JCHeader}

= Job Cost Detail Listing
@s10     Job Number
@s50     Job Name
@s14     Cost Code
@s100    Cost Code Description
@n-21.2  Original Budget | Current Budget
@s1      Cost Code is Inactive
@d1b     Transaction Date | Posting Date
@n-4     Fiscal Period
@s10     Fiscal Period Label
@s3      Journal ID
@n-7     Journal Number
@n-4     Line Number
@s100    Description
@n-21.2  Quantity | Amount
@s10     Unit Name
@s1      Debit/Credit | Job is Active | Job is Closed | Include on Bonding Report
@s5      Department
@S15     Job Category | Billing Type
@n_10    Customer ID
@s60     Customer Name
@n_10    Employee ID
@s30     Employee Name
@n_10    Vendor ID
@s30     Vendor Name
@s100    Detailed Description | Extended Description
@s15     Paid Check Number
@d1b     Start Date | Contract Date | Completion Date | Job Closing Date | Last Date Worked
@n1      Billed
@n-21.2  Billing Unit Price
@d1b     AR Invoice Date
@s15     AR Invoice Number
@s1      AR Invoice Pay Flag
@s15     AP Invoice Number | PO Number
@s40     {UserDefined JCHeader}

= Job Listing
@s10     Job Number
@s50     Job Name | Address | Address 2
@s30     City
@s2      State
@s10     Zip
@s14     Phone | Fax
@s30     {ProjectManagerTitle} | {SuperintendentTitle} | Salesman
@s20     Customer Contact
@n-7     Customer ID
@s30     Customer Name
@s12     Income Control Account
@d1b     Contract Date
@n-15.2  Contract Amount
@n-21.2  Billed to Date | Received to Date | Retained to Date | Open Retainage
@s30     Architect Name
@s20     Classification
@S15     Job Category | Billing Type
@N-3     Billing Frequency | Billing Day
@D1b     Last Billing Date
@S15     Tax Code | Default PO Number
@s1      Job is Active | Job is Closed | Include on Bonding Report | Certified Job
@s5      Department
@d1b     Start Date | Estimated Completion Date | Substantial Completion Date | Completion Date |
         Job Closing Date | Last Date Worked
@s1      Tagged for Closing
@n-21.2  Square Footage 1 | Square Footage 2 | Square Footage 3
@s20     County
@s40     {UserDefined JCHeader}

= Cost Code Listing
@s10     Cost Code
@s50     Description
@s10     Default Workers Comp | Default Gen Liability | Default Certified Craft | Material Unit
@s12     Labor Control Account | Material Control Account | Subcontract Control Account |
         Equipment Control Account | General Control Account | {UDCostType} Control Account
@n-21.2  Labor Burden Percent | Material Burden Percent | Subcontract Burden Percent |
         Equipment Burden Percent | General Burden Percent

= Change Order Listing
@s10     Job Number
@s50     Job Name
@s1      Job is Active | Job is Closed
@S15     Job Category
@s10     Change Order ID
@s5      Status
@s30     Description
@d1b     Origination Date | Submitted Date | Response Needed Date | Response Received Date
@n-21.2  Requested Amount
@n-6     Requested Delay
@n-21.2  Approved Amount
@n-6     Approved Delay
@n-21.2  Budget Change
@s5      Department
@s30     Detailed Description

= Change Order Detail
@s10     Job Number
@s50     Job Name
@s1      Job is Active | Job is Closed
@s5      Department
@S15     Job Category
@s10     Change Order ID
@s8      Status
@s50     Description
@d1b     Origination Date | Submitted Date | Response Needed Date | Response Received Date
@n-21.2  Requested Amount
@n-6     Requested Delay
@n-21.2  Approved Amount
@n-6     Approved Delay
@n-21.2  Budget Change
@s14     Cost Code
@n-21.2  Change Amount | Change Quantity
@s10     Unit Name
@d1b     Sub Submit Date | Sub Response Date | Sub Accepted Date
@s30     Variance Reason
@s50     Detailed Description

= Job Billing Phases
@s10     Job Number
@s50     Job Name
@n_10    Customer ID
@s50     Customer Name
@n-21.2  Original Contract | Current Contract | Billed to Date | Received to Date | Retained to Date |
         Open Retainage
@n_4     Phase Number
@n-21.2  Contract Amount | Estimated Quantity
@s50     Phase Description
@s10     Unit Name
@n-21.2  Unit Price | Current Billed | Current Stored Material | Current Retainage | Current Quantity |
         Pending Billed | Pending Stored Material | Pending Retainage | Pending Quantity | Prior Billed |
         Prior Stored Material | Prior Retainage | Prior Quantity
@s1      Job is Active | Job is Closed
@s30     {ProjectManagerTitle} | {SuperintendentTitle} | Salesman
@S15     Job Category | Billing Type

= Equipment Analysis Reports
@s10     Equipment ID
@s50     Equipment Description
@s10     License Plate
@s1      Active
@s10     Cost Category
@s50     Cost Category Description
@s10     Unit Name
@n-21.2  Cumulative Units | YTD Units | MTD Units | Cumulative Amount | YTD Amount | MTD Amount

= Equipment Detail Reports
@s10     Equipment ID
@s50     Equipment Description
@s10     License Plate
@s1      Active
@s10     Cost Category
@s50     Cost Category Description
@d1b     Transaction Date
@n-4     Fiscal Period
@s10     Fiscal Period Label
@s3      Journal ID
@n-7     Journal Number
@n-4     Line Number
@s30     Description
@n-21.2  Quantity
@s10     Unit Name
@n-21.2  Amount
@s1      Debit/Credit
@s50     Detailed Description

= Equipment Listing
@s10     Equipment ID
@s50     Equipment Description
@s20     Class Code
@s10     License Plate
@s20     License Code
@s30     Vehicle ID (VIN)
@d1b     Purchase Date
@n-21.2  Purchase Value | Salvage Value
@s10     Usage Unit
@n-21.2  Internal Billing Rate | Rental Billing Rate | Cumulative Units | YTD Units | MTD Units |
         Cumulative Internal Units | YTD Internal Units | MTD Internal Units | Cumulative Internal Income |
         YTD Internal Income | MTD Internal Income | Cumulative Rental Units | YTD Rental Units |
         MTD Rental Units | Cumulative Rental Income | YTD Rental Income | MTD Rental Income
@s1      Active
@s40     {UserDefined EQHeader}

= Cost Category Listing
@s10     Cost Category
@s50     Description
@s10     Expense Account | Contra Expense Account | Unit Name

= Usage Log History
@s10     Equipment ID
@s50     Equipment Desc.
@s10     Type
@d1b     Date
@n-12.2  Units
@s10     Charge Type
@n-21.2  Gross Amount | Adjusted Amount
@s10     Detail Type | GL Account | Job ID
@s14     Cost Code
@s10     Cost Category
@s30     Comments
@n_10    Employee ID
@s10     Location
@n_10    Journal Number

= Purchase Order Listing
@n_10    Vendor ID
@s50     Vendor Name
@s30     Prepared By
@d1b     Prepared Date
@s20     PO Number
@d1b     Issue Date | Expected Date | Delivery Date | Deadline Date
@n-21.2  Pre-Tax Amount | Amount | Quantity | Tax
@s10     Job ID
@s50     Ship To Name | Ship To Address 1 | Ship To Address 2 | Ship To City
@s2      Ship To State
@s10     Ship To Zip
@s30     Ship To Contact | Ship Via | Ship To Instructions | Approved Name
@d1b     Approved Date
@n-3     Reconciled
@n-21.2  Amount Reconciled | Quantity Reconciled
@n-10    Record #

= Purchase Order Detail
@n_10    Vendor ID
@s50     Vendor Name
@s30     Prepared By
@d1b     Prepared Date
@s20     PO Number
@d1b     Issue Date | Expected Date | Delivery Date | Deadline Date
@n-21.2  Pre-Tax Amount | Amount | Quantity | Tax
@s10     Job ID
@s50     Ship To Name | Ship To Address 1 | Ship To Address 2 | Ship To City
@s2      Ship To State
@s10     Ship To Zip
@s30     Ship To Contact | Ship Via | Ship To Instructions | Approved Name
@d1b     Approved Date
@n-3     Reconciled
@n-21.2  Amount Reconciled | Quantity Reconciled
@n-10    Record #
@s15     Item ID
@s30     Description
@n-21.2  Quantity Ordered
@n-16.5  Unit Price
@n-21.2  Detail Amount | Quantity Invoiced | Qty Rec w/Pack Slip
@s1      Taxable
@s11     Detail Type
@s10     GL Account | Detail Job ID
@s14     Cost Code
@s10     Equipment ID | Cost Category
@s1      Text Flag
@s30     Text
@n-10    Detail ID
@n-21.2  Item Standard Cost | Item Average Cost

= Item Listing
@s15     Item ID
@s60     Description
@s10     Unit of Measure | Default Location | Default Area
@n-21.2  Last Cost
@s10     Evaluation Method
@s20     Category
@s10     GL Account | Taxable
@s14     Cost Code
@n-21.2  Quantity On Hand | Quantity On Order | Minimum Reorder Level
@n-2     Serialized
@n-21.2  Average Cost | Standard Cost
@n-20    UPC Number
@s1      Active
@n-21.2  In Stock
@n_10    Vendor ID
@s50     Vendor Name
@s20     Vendor Catalog
@s8      Vendor Unit
@n-21.2  Vendor Price
@s40     {UserDefined INMaster}

= Notes
@n_5     Vendor ID | Customer ID | Employee ID
@s10     Job ID | Equipment ID
@s20     Entity ID
@s10     File Name
@s3      User ID
@d1b     Date
@s20     Heading
@s30     Description
@s300    Note

= Post Log
@s3      User ID
@n15b    Journal ID
@n3      Users On Line
@d1      Date
@s10     Confirmation No
@s300    Log Entry

)CATALOG";

} // namespace crvm2::lensgrid
