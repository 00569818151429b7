#pragma once
// The statement as a workbook: the balance sheet and the income statement (or one sheet per
// department and the consolidated statement), totals written as formulas over their members'
// cells when asked; and the tab-separated text written when no workbook can be.
#include <filesystem>
#include <functional>
#include <string>

#include "crvm2/overview/statements/statement_layout.h"
#include "platform/kits/sheet/workbook.h"

namespace crvm2::statements {

struct ExportOptions {
    bool expandMasters = true;
    bool formulas = true;
    bool departments = false;        // SYS:IncomeStatementDepartments
    std::string periodDescription;   // the period's GLF:DESCRIPTION, over the amount columns
    size_t accountDigits = 0;        // the account number's width (its segments), cut from "SD" texts
};

// Fills the workbook from the statement and records in each written entry its cells
// (MQMTDCELL, MQYTDCELL). progress, when given, is called with each written row's percentage.
void writeStatementWorkbook(Statement& s, const ExportOptions& o, crv::Workbook& book,
                            const std::function<void(int)>& progress = {});

// The text form: per entry, its description, a tab, the month-to-date amount, a tab and the
// year-to-date amount, the stored (debit-positive) amounts. False with error when it cannot.
bool writeStatementText(const Statement& s, const std::filesystem::path& file, std::string& error);

} // namespace crvm2::statements
