#pragma once
// The trouble scans of the balance back-up: ledger lines that reached a control account by
// another road than its own journal. Each empties TroubleQueue first, fills it pass by pass in
// key order, and ends by opening the suspect list or saying that nothing was found.
#include <cstdint>
#include <string>
#include <string_view>

namespace crvm2 {

// 1 while the scan stops at each suspect line.
inline uint8_t PauseFlag = 0;

// Each returns the stop flag of the window's handler, always false.
bool ScanJobCostTrouble();
bool ScanAPTrouble();
bool ScanARTrouble();
// The "Trouble Scan" button of a group: names the scan ('J', 'P' or 'R'), empties the queue and
// runs the scan.
bool runTroubleScan(char kind);
// Appends the GLTRANS buffer's line to TroubleQueue as a suspect of the type given.
void AddTroubleEntry(uint8_t type);

// The account structure the job-cost passes compare by.
struct AccountSegments {
    int s1 = 0, s2 = 0, s3 = 0;
    int departmentSegment = 0;        // 0 none, 2 or 3
    bool departmentalIncome = false;  // the income statement is departmentalised
};
AccountSegments companySegments(); // from the SYSTEMS buffer

// First job-cost pass: whether a line's account is the control account, its department
// digits set to zeros when a department segment is set (compared without regard to case).
bool onCostControl(std::string_view account, std::string_view control, const AccountSegments& seg);
// Second job-cost pass: the account as compared with its cost type's control account.
std::string comparedCostAccount(std::string_view account, const AccountSegments& seg);
// The control account of a job line's cost type; false for a type that has none (income).
bool costControlOf(char costType, std::string& control, std::string& typeName);


} // namespace crvm2
