#pragma once
// A custom form's layout: the page, the data file whose records the detail band prints, and
// the items (texts, fields, lines, boxes, pictures) placed on the header, detail and footer
// bands in thousandths of an inch. Stored as a text file (README.md gives the format).
#include <filesystem>
#include <string>
#include <vector>

namespace crv::forms {

enum class ItemKind { Text, Field, Line, Box, Picture };
enum class Band { Header, Detail, Footer };

struct FormItem {
    ItemKind kind = ItemKind::Text;
    Band band = Band::Detail;
    int x = 0, y = 0, w = 0, h = 0;
    std::string face = "Arial";
    int size = 10;
    bool bold = false, italic = false;
    std::string text;    // Text: the words; Picture: the image file
    std::string field;   // Field: "PRE:LastName", a field of the source file
    std::string picture; // Field: its display picture ("@n-12.2"); blank: the field's own
    friend bool operator==(const FormItem&, const FormItem&) = default;
};

struct FormLayout {
    std::string type;        // report-type key ("PrintAPCheckFM")
    std::string title;       // what the form manager shows for it
    std::string source;      // data file of the detail records ("APVENDOR")
    std::string paper = "Letter";
    std::string orientation = "Portrait";
    int detailHeight = 300;  // of one detail band
    int maxRecords = 50;     // detail records a print takes at most
    bool readOnly = false;
    std::string device;      // printer stored with the form; blank: none
    std::vector<FormItem> items;
    friend bool operator==(const FormLayout&, const FormLayout&) = default;
};

const char* kindName(ItemKind k);
const char* bandName(Band b);

// The file's text; a layout read back from it is equal to this one.
std::string formatFormLayout(const FormLayout& layout);
// An empty text on success, else the line and what is wrong with it.
std::string parseFormLayout(const std::string& text, FormLayout& layout);

// Files bigger than this are refused: a form is a few kilobytes.
constexpr size_t MaxFormFileBytes = 1 << 20;

// An empty text on success, else why the file could not be read or written. Writing goes
// through a temporary file beside the target, so a failed write leaves the old form whole.
std::string readFormFile(const std::filesystem::path& file, FormLayout& layout);
std::string writeFormFile(const std::filesystem::path& file, const FormLayout& layout);

} // namespace crv::forms
