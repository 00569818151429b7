#pragma once
// The available-field catalog of every report type, as data: each type's rows in their fixed
// order, with the rows whose captions come from the company's settings kept as templates.
// BuildAvailableQueue fills AvailableQueue from it; the engine, the binding and the tests read
// the same rows here without touching the queue.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crvm2::lensgrid {

enum class CatalogRowKind : uint8_t {
    Fixed,               // a literal caption
    ProjectManagerTitle, // GLO:PROJECTMANAGERTITLE as it stands
    SuperintendentTitle, // GLO:SUPERINTENDENTTITLE as it stands
    CostType,            // before + clipped UDCOSTTYPE + after
    PayrollTitle,        // clipped vacation, sick or pension title + after; a fixed internal name
    Deductions,          // one row per deduction record
    UserDefined,         // the fifteen user-defined captions of one master file
};

enum class PayrollTitle : uint8_t { Vacation, Sick, Pension };

// One line of a report type's catalog as stored: a row, or for Deductions and UserDefined the
// place of a run of rows.
struct CatalogEntry {
    CatalogRowKind kind = CatalogRowKind::Fixed;
    std::string picture;
    std::string before; // the caption of a fixed row; the literal before a cost type
    std::string after;  // the literal after a cost type or a payroll title (" Hours")
    PayrollTitle title = PayrollTitle::Vacation;
    std::string masterFile; // UserDefined: the USERDEF word ("JCHeader")
};

struct ReportCatalog {
    std::string reportType;
    std::vector<CatalogEntry> entries;
};

// The catalog rows as AvailableQueue carries them.
struct CatalogRow {
    std::string caption;
    std::string picture;
    std::string internalName; // empty but for user-defined, payroll-title and deduction rows
    bool operator==(const CatalogRow&) const = default;
};

struct DeductionName {
    uint16_t number = 0;
    std::string description;
};

// Where the settings-named captions come from.
struct CatalogSources {
    std::string projectManagerTitle, superintendentTitle; // taken unchanged
    std::string udCostType;                               // clipped where joined
    std::string vacationTitle, sickTitle, pensionTitle;   // clipped where joined
    // The fifteen captions of a master file (not yet cut to caption width); unset gives the defaults.
    std::function<std::array<std::string, 15>(std::string_view masterFile)> userDefined;
    // The deductions in record order; unset gives none.
    std::function<std::vector<DeductionName>()> deductions;
};

// Every report type with a catalog, in the order names are compared.
const std::vector<ReportCatalog>& reportCatalogs();
// The catalog of a type name: exact case, trailing blanks ignored; null when there is none.
const ReportCatalog* findReportCatalog(std::string_view reportType);

// The rows of a type's catalog with the captions made from sources; empty for an unknown type.
// Captions and internal names are cut to the queue's 30 characters, pictures to 12.
std::vector<CatalogRow> catalogRows(std::string_view reportType, const CatalogSources& sources);
std::vector<CatalogRow> catalogRows(const ReportCatalog& catalog, const CatalogSources& sources);

// The sources of the open company: the CRVDATA title globals and UDCOSTTYPE, the SYSTEMS record's
// payroll titles, USERDEF and PRDED, read quietly (a file that cannot be read gives the defaults).
CatalogSources companyCatalogSources();

// "User Defined 1" to "User Defined 15": the internal names, and the captions when a master file
// has no record of its own.
std::string userDefinedName(int number);
// The fixed internal name of a payroll-title row: "Vacation Hours", "Sick Pay" ...
std::string payrollTitleName(const CatalogEntry& entry);

} // namespace crvm2::lensgrid
