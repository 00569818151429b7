#pragma once
// A custom form's layout: the page, the data file whose records the detail band prints, the
// order and filter the records come in, and the items (texts, fields, lines, boxes, pictures)
// placed on the page header, group header, detail, group footer and page footer bands in
// thousandths of an inch. Stored as a text file (README.md gives the format).
#include <filesystem>
#include <string>
#include <vector>

namespace crv::forms {

enum class ItemKind { Text, Field, Line, Box, Picture };
enum class Band { Header, Detail, Footer, GroupHeader, GroupFooter };
enum class Align { Left, Center, Right };

struct FormItem {
    ItemKind kind = ItemKind::Text;
    Band band = Band::Detail;
    int x = 0, y = 0, w = 0, h = 0;
    std::string face = "Arial";
    int size = 10;
    bool bold = false, italic = false;
    Align align = Align::Left;
    std::string text;    // Text: the words; Picture: the image file
    // Field: "PRE:LastName", "ARIPR:LineAmount[3]", a value of the print (PAGE, DATE, TIME,
    // COMPANY), or a formula over the fields, "=ARI:Amount - ARI:AmountReconciled"
    std::string field;
    std::string picture; // Field: its display picture ("@n-12.2"); blank: the field's own
    std::string total;   // Field: "sum", "count", "average", "min" or "max" of the detail records; blank: none
    int weight = 0;      // Line, Box: the pen's width; 0 the thinnest line
    friend bool operator==(const FormItem&, const FormItem&) = default;
};

struct FormLayout {
    std::string type;        // report-type key ("PrintAPCheckFM")
    std::string title;       // what the form manager shows for it
    std::string source;      // data file of the detail records ("APVENDOR")
    std::string paper = "Letter";
    std::string orientation = "Portrait";
    int headerHeight = 1500; // the page header, from the top of the page
    int footerHeight = 1000; // the page footer, at the bottom of the page
    int detailHeight = 300;  // of one detail band
    int across = 1;          // detail bands a row: labels print several across the page
    std::string sort;        // the key the records print in ("KeyCheckNumber"); blank: file order
    std::string filter;      // which records print, an expression over the fields; blank: all
    std::string group;       // a field whose every value starts a group; blank: no groups
    int groupHeaderHeight = 0, groupFooterHeight = 0;
    bool groupNewPage = false; // each group starts a page
    bool readOnly = false;
    std::string device;      // printer stored with the form; blank: none
    std::vector<FormItem> items;
    friend bool operator==(const FormLayout&, const FormLayout&) = default;
};

const char* kindName(ItemKind k);
const char* bandName(Band b);
const char* alignName(Align a);

// Values of the print itself that a field item may show in place of a data field: the page
// number, the date and time of the print, the company's name.
bool isPrintValue(const std::string& field); // "PAGE", "DATE", "TIME", "COMPANY"
// A field item's formula: "=" and an expression over the fields.
bool isFormula(const std::string& field);

// The largest position or size on a page: 17 by 17 inches.
constexpr int MaxPosition = 17000;
constexpr int MaxWeight = 250;

// The file's text; a layout read back from it is equal to this one.
std::string formatFormLayout(const FormLayout& layout);
// An empty text on success, else the line and what is wrong with it.
std::string parseFormLayout(const std::string& text, FormLayout& layout);

// Files bigger than this are refused: a form is a few kilobytes.
constexpr size_t MaxFormFileBytes = 1 << 20;

// An empty text on success, else why the file could not be read or written. Writing goes
// through a temporary file beside the target, so a failed write leaves the old form whole; a
// failure names the folder whose disk refused it.
std::string readFormFile(const std::filesystem::path& file, FormLayout& layout);
std::string writeFormFile(const std::filesystem::path& file, const FormLayout& layout);
// Removes the temporaries that saves of ended processes left beside the forms of a folder
// (".NAME.rpt.PID.tmp"); how many went.
int removeStaleFormTemps(const std::filesystem::path& folder);

} // namespace crv::forms
