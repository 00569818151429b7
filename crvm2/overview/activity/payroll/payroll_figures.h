#pragma once
// The payroll overview's figures: the company's payroll of the current year by quarter and year
// to date. One module-wide set, computed when the payroll overview opens, partly refreshed from
// the employees its list shows, and printed by the payroll overview report as last computed.
#include <array>
#include <cstdint>
#include <vector>

#include "crvm2/overview/dashboard/money.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/str.h"

namespace crvm2::payroll {

// a / b to two places (rounded), 0 when b is 0: the averages per hour.
Money ratio(const Money& a, const Money& b);

// The four quarters and the year: Q1 .. Q4, YTD.
using Figure = std::array<Money, 5>;
constexpr size_t kYtd = 4;
inline const char* const kPeriods[5] = {"Q1", "Q2", "Q3", "Q4", "YTD"};

struct PayrollFigures {
    Figure PAYROLL, HOURS, RATE, BURDEN, BURDENRATE, FRINGE, FRINGERATE, TOTAL, TOTALRATE;
    Figure FEDWAGE, FEDTAX, SSWAGE, SSTAX, MCWAGE, MCTAX, FUTAWAGE, FUTATAX;
    Figure STATEWAGE, STATETAX, SUTA, SDI, WC, GL;
    Figure REGHR, OVTHR, PREMHR, REGWAGE, OVTWAGE, PREMWAGE, REGRATE, OVTRATE, PREMRATE;
    Figure OTHERPAY;
};
inline PayrollFigures PayrollSet;

// A row of figures as the window and the report show it: its caption and its family.
struct FigureRow {
    const char* caption;
    const char* family;
    Figure PayrollFigures::*figure;
};
struct FigureGroup {
    const char* title; // as stored: "&&" shows one ampersand
    std::vector<FigureRow> rows;
};
// The four tabs of figures, in the window's order.
const std::vector<FigureGroup>& figureGroups();

// The graphs' points besides the module's GQ.
struct HoursRow { uint8_t HQNUMBER = 0; Money HQAMOUNT; crv::Str<20> HQLABEL; };
struct FederalRow { uint8_t FQNUMBER = 0; crv::Str<3> FQPERIOD; Money FQTAX, FQSS, FQMC, FQUNEMP; crv::Str<20> FQLABEL; };
struct StateRow { uint8_t SQNUMBER = 0; crv::Str<3> SQPERIOD; Money SQTAX, SQSUTA, SQWC, SQGL, SQSDI; crv::Str<20> SQLABEL; };
crv::QueueFields queueFields(HoursRow& r);
crv::QueueFields queueFields(FederalRow& r);
crv::QueueFields queueFields(StateRow& r);
struct GraphQueues {
    crv::Queue<HoursRow> HQ;
    crv::Queue<FederalRow> FQ;
    crv::Queue<StateRow> SQ;
};

// The current fiscal year: its paid periods (first to last, both included) and the earnings
// year of its history records.
struct PayrollYear {
    uint16_t first = 0;
    uint16_t last = 0xFFFF;
    int earningsYear = 0;
};
// GLFISCAL must be open.
PayrollYear payrollYear();

// The whole set and the graph points, over every employee. The files of the computation must
// be open (PREMP, PRPRIOR, PREMPS, PRPRIORS, PRTRANS, GLFISCAL, PRUNTRAN).
void computePayroll(GraphQueues& graphs);

// The history figures from the employees a list shows: begin, add the current-year PRPRIOR
// record in the buffer for each listed employee that has one, store.
class HistoryRefresh {
public:
    void begin();
    void addRecord();
    void store();

private:
    std::array<Figure, 8> totals_{};
};

} // namespace crvm2::payroll
