#include "platform/framework/services/standard_warnings.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/data/errors.h"

namespace crv {

namespace {

std::string_view rtrim(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

// One warning: its pieces with "{E}", "{1}" and "{2}" standing for the error and the texts.
struct Row {
    const char* text;
    const char* caption;
    Icon icon;
    int buttons;
    int defaultButton;
    const char* endText;
};

constexpr int Ok = button::Ok, Yes = button::Yes, No = button::No, Retry = button::Retry, Cancel = button::Cancel;
constexpr Icon Ex = Icon::Exclamation, Qu = Icon::Question;

const Row rows[] = {
    /* 1 */ {"Error: ({E}) accessing {1}.  Press OK to end this application.", "Invalid File", Ex, Ok, Ok, "Invalid File!"},
    /* 2 */ {"{1} key file is invalid.  Do you want to rebuild the key?", "Invalid Key", Qu, Yes | No, Yes, "Invalid Key!"},
    /* 3 */ {"Error: ({E}) repairing key for {1}.  Press OK to end this application.", "Key Rebuild Error", Ex, Ok, Ok, "Error Rebuilding Key!"},
    /* 4 */ {"Error: ({E}) creating {1}.  Press OK to end this application.", "File Creation Error", Ex, Ok, Ok, "File Creation Error!"},
    /* 5 */ {"Error: ({E}) opening created file:{1}.  Press OK to end this application.", "File Creation Error", Ex, Ok, Ok, "File Creation Error!"},
    /* 6 */ {"The Procedure {1} has not been defined.", "Procedure not defined", Ex, Ok, Ok, ""},
    /* 7 */ {"Unable to read keyed record.  Error: {E}.  Insert Aborted", "Record Retrieval Error", Ex, Ok, 0, ""},
    /* 8 */ {"The value of {1} must be lower than {2}.", "Range Error", Ex, Ok, Ok, ""},
    /* 9 */ {"The value of {1} must be higher than {2}.", "Range Error", Ex, Ok, Ok, ""},
    /* 10 */ {"The value of {1} must be between {2}.", "Range Error", Ex, Ok, Ok, ""},
    /* 11 */ {"The value for {1} must be found in the {2} file.", "Field Contents Error", Ex, Ok, Ok, ""},
    /* 12 */ {"This record is referenced from the file {1}.  Linking field(s) have been restricted from change and have been reset to original values.", "Referential Integrity Update Error", Ex, Ok, Ok, ""},
    /* 13 */ {"This record is referenced from the file {1}.  This record cannot be deleted while these references exist.", "Referential Integrity Delete Error", Ex, Ok, Ok, ""},
    /* 14 */ {"An error was experienced during the update of record.  Error: {E}.", "Record Insert Error", Ex, Ok, Ok, ""},
    /* 15 */ {"An error ({E}) was experienced when attempting to update a record from the file.  Probable Cause: {1}.", "Update Operation Error", Ex, Ok, Ok, ""},
    /* 16 */ {"An error was experienced changing this record.  Do you want to try to save again?", "Record Update Error", Ex, Yes | No | Cancel, Cancel, ""},
    /* 17 */ {"An error ({E}) was experienced when attempting to delete a record from the file {1}.", "Delete Operation Error", Ex, Ok, Ok, ""},
    /* 18 */ {"An error was experienced deleting this record.  Do you want to try to save again?", "Record Update Error", Ex, Yes | No | Cancel, Cancel, ""},
    /* 19 */ {"This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to return to the calling procedure", "Invalid Request", Ex, Ok, Ok, ""},
    /* 20 */ {"This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK to return to the calling procedure", "Invalid Request", Ex, Ok, Ok, ""},
    /* 21 */ {"This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK to return to the calling procedure", "Invalid Request", Ex, Ok, Ok, ""},
    /* 22 */ {"The File {1} was not found, and creation of the file is not allowed.  Press OK to end this application.", "File Creation Not Allowed", Ex, Ok, Ok, "File Creation Error!"},
    /* 23 */ {"Are you sure you want to cancel?", "Update Cancelled", Qu, Yes | No, No, ""},
    /* 24 */ {"Adding this record creates a duplicate entry for the key:{1}", "Duplicate Key Error", Ex, Ok, Ok, ""},
    /* 25 */ {"Attempts to automatically number this record have failed.  Error: {E}.", "Auto Increment Error", Ex, Retry | Cancel, Cancel, ""},
    /* 26 */ {"{1} File Load Error.  Error: {E}.", "File Load Error", Ex, Ok, Ok, ""},
    /* 27 */ {"Are you certain you want to stop loading {1}?", "Cancel Request", Qu, Ok | Cancel, Cancel, ""},
    /* 28 */ {"{1} File Load Error.  The file you've requested contains no text.", "File Load Error", Ex, Ok, Ok, ""},
    /* 29 */ {"The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?", "Beginning of File Error", Qu, Yes | No, Yes, ""},
    /* 30 */ {"File ({1}) could not be opened.  Error: {E}.", "File Access Error", Ex, Ok, Ok, ""},
    /* 31 */ {"An error was experienced when deleting a record from the {2} file.  Error: {E}", "Process DELETE Error", Ex, Ok, Ok, ""},
    /* 32 */ {"You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", "Confirm Delete", Qu, Ok | Cancel, Cancel, ""},
    /* 33 */ {"Do you want to save the changes to this record?", "Update Cancelled", Qu, Yes | No | Cancel, No, ""},
    /* 34 */ {"Error: ({E}) attempting to frame the {L} transaction on {2}.  {1} transaction cancelled.", "Transaction Framing Error", Ex, Ok, Ok, ""},
    /* 35 */ {"Error: ({E}) attempting to access a record from the {1} file.  Returning to previous window.", "Record Retrieval Error", Ex, Ok, Ok, ""},
    /* 36 */ {"Error: ({E}) attempting to open the current VIEW. Filter and Range Limits ignored.", "View Open Error", Ex, Ok, Ok, ""},
    /* 37 */ {"This record has been added to the file. Do you want to add another record?", "Record Added", Qu, Yes | No, Yes, ""},
    /* 38 */ {"This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or Ctrl+' to recall your changes.", "Record Was Not Updated", Ex, Ok, Ok, ""},
};

std::string fill(std::string_view pattern, std::string_view t1, std::string_view t2)
{
    std::string lower(t1);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
            switch (pattern[i + 1]) {
            case 'E': out += lastErrorText(); i += 2; continue;
            case '1': out += t1; i += 2; continue;
            case '2': out += t2; i += 2; continue;
            case 'L': out += lower; i += 2; continue;
            default: break;
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace

std::string lastErrorText()
{
    std::string e = data::errorWithCode();
    if (e.size() > 150)
        e.resize(150);
    return std::string(rtrim(e));
}

std::optional<StandardWarning> standardWarning(int number, std::string_view t1, std::string_view t2)
{
    if (number < 1 || number > int(std::size(rows)))
        return std::nullopt;
    t1 = rtrim(t1);
    t2 = rtrim(t2);
    const Row& r = rows[number - 1];
    StandardWarning w;
    w.text = fill(r.text, t1, t2);
    w.caption = r.caption;
    w.icon = r.icon;
    w.buttons = r.buttons;
    w.defaultButton = r.defaultButton;
    w.endText = r.endText;
    w.endsOnNo = number == 2;
    switch (number) {
    case 15:
        if (data::errorCode() == data::Ok || data::errorCode() == data::RecordChangedWatchErr)
            w.text = "This record was changed by another station.";
        break;
    case 29:
        if (t1 == "Down") {
            w.text = "The end of the viewed file was encountered.  Do you want to start again from the beginning?";
            w.caption = "End of File Error";
        }
        break;
    case 31:
        if (t1 == "Put") {
            w.text = fill("An error was experienced when making changes to the {2} file.  Error: {E}", t1, t2);
            w.caption = "Process PUT Error";
        }
        break;
    default: break;
    }
    return w;
}

} // namespace crv
