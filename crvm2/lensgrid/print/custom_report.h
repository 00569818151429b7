#pragma once
// The printed report of a built view: one fixed layout (page header, detail, totals, space and
// subtotals-only bands, page footer) whose columns, paper, fonts and logo are set from the view
// before the first row prints, then the rows with their breaks, level subtotals and the report
// total. PrintCustomReport drives it from its progress window; tests drive it directly.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/str.h"

namespace crvm2::lensgrid {

class CustomReport {
public:
    CustomReport();
    CustomReport(const CustomReport&) = delete;
    CustomReport& operator=(const CustomReport&) = delete;

    crv::report::Report report;

    // Before the first row: page set-up, fonts, logo, columns, filter line, counters and the
    // header lines of the report's export (RXQUEUE).
    void prepare();
    // Prints up to `count` rows; false once every row is printed.
    bool printRows(int count);
    // The closing footers of every subtotal level and the report total, for the rows printed.
    void finish();
    // One blank line (the space band), as the run prints after its rows without a bar step.
    void spaceLine(bool barStepFirst = false);
    // The lines that end the report's export: report type, filter, formulas, credit.
    void exportTrailer();

    int rowCount() const { return rowCount_; }
    int rowsPrinted() const { return rowIndex_; }

    // The report's variables, as its controls show them (index = the control's number).
    std::array<crv::Str<50>, 43> H;
    std::array<crv::Str<100>, 21> PRINTSTRING;
    std::array<double, 21> PRINTNUMERIC{};
    crv::Str<300> PRINTMEMO;
    std::array<uint8_t, 11> CHECK{};
    std::array<double, 21> T{};
    crv::Str<50> TOTALTEXT;
    crv::Str<40> REPORTTITLE;
    crv::Date REPORTRUNDATE;
    crv::Time REPORTRUNTIME;
    crv::Str<1000> LIMIT1;
    std::array<crv::Str<256>, 5> FORMULA;

private:
    // A control whose text this report formats and fits to the control's width before each
    // band prints, so that no value runs into its neighbour or off the paper.
    struct Shown {
        std::string band, control;
        crv::VarRef source;
        std::string picture;
        std::string text;
    };
    void buildLayout();
    crv::report::Control& shown(crv::report::Band& band, crv::report::Control c, crv::VarRef source,
                                std::string picture);
    crv::report::Control& ctl(std::string_view name);
    void setPicture(std::string_view control, const std::string& picture);
    void printBand(const std::string& name);

    void setupPaper();
    void applyReportFonts();
    void placeReportLogo();
    void assignColumns();
    void assignReportSlots(int position);
    void placeCheckBox();
    void sizeReadabilityBars();
    void makeRoomForHeadings();
    void place(std::string_view control, int x, int width, bool withPicture);
    void justify(std::string_view control, bool rightOffset = false);

    void printRow();
    void levelFooter(int level, int slot);
    void captionAt(int x);
    void showTotals(size_t level); // T as the window shows a level's totals line (41: the report's)
    void barStep();
    void exportDetailLine();
    void exportTotalLine();
    int levelSlot(int level) const; // the slot of the sort level's column, 0 when none

    std::deque<Shown> shown_; // stable: the controls show their texts by reference
    // Per slot (1 to 42).
    std::array<uint8_t, 43> slotHasSubtotal_{}, slotShowsOnChange_{};
    std::array<int, 43> slotX_{};
    std::array<std::string, 43> slotPicture_;
    std::array<std::array<double, 42>, 21> levelTotals_{}; // [k][slot], [k][41] the report total
    std::vector<std::string> slotCode_;                     // by column position, from 1
    std::array<uint8_t, 11> checkSlot_{};
    int checkCount_ = 0;
    int columnX_ = 10;
    double widthScale_ = 1.0; // below 1 when the columns are wider than the page
    int printedWidth(); // the current UsedQueue column's width on paper
    int neededWidth();  // the least a true/false column needs, 0 for other columns
    bool hasTotalsRow_ = false;
    int totalsOnlyLevel_ = 0;
    int totalsFlag_ = 0;
    int totalTextSlot_ = 0;
    int barCount_ = 0;
    int rowIndex_ = 0, rowCount_ = 0;
    bool subtotalsOnly_ = false, doubleSpace_ = false;
    int barColour_ = -1;
    int totalsBarHeight_ = 104; // ?TBAR's height with the caption beside the figures
    DataRow previous_;
    std::string creditLine_;
};

// The view's logo file: the picture the view's IMAGES record names, while it is there; blank
// when there is none.
std::string extractViewLogo();

} // namespace crvm2::lensgrid
