#pragma once
// The data module's shared globals: the values that procedures hand each other, the
// settings that many of them mirror from the company record, and the shared queues.
//
// Names keep the suite's spelling. A prefix colon, which C++ cannot carry, becomes an
// underscore and nothing else changes: GLO:TEMPPATH is GLO_TEMPPATH, MM:TOADDRESS is
// MM_TOADDRESS, AnyFont:FontName is AnyFont_FontName.
//
// One copy for the whole process, shared by every runtime thread (threads take turns, so
// no locks), except the form request and response, which each thread has for itself so
// that a procedure started on its own thread cannot take another window's request.
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/crvdata/globals/jc_calc_queue.h"
#include "platform/crvdata/globals/line_queue.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvdata {

// ---- Form request and response (one per runtime thread) ----

struct Request {
    static constexpr uint8_t Insert = 1;
    static constexpr uint8_t Change = 2;
    static constexpr uint8_t Delete = 3;
    static constexpr uint8_t Select = 4; // pick a record; it comes back in its file's buffer
    static constexpr uint8_t View = 6;   // read only
};

struct Response {
    static constexpr uint8_t Completed = 1;
    static constexpr uint8_t Cancelled = 2;
};

inline thread_local uint8_t GLOBALREQUEST = 0;  // the action asked of the window being opened (Request)
inline thread_local uint8_t GLOBALRESPONSE = 0; // the outcome the closing window leaves (Response)
inline thread_local uint8_t VCRREQUEST = 0;     // a form's record-navigation request

// ---- Values handed to a procedure ----

inline crv::Str<3000> REPORTFILTER;          // report type, limits id or filter text, owner key, mode text
inline crv::Str<10> JOBFIELD;                // job id, owner kind or mode word
inline crv::Str<10> ACCOUNTFIELD;            // company overview mode: "R", "P" or anything else
inline crv::Decimal<15, 2> DECIMALVARIABLE;  // a number handed on: record id, node key, period, close signal
inline int32_t JCLIMITID = 0;                // job-cost limits id (or ledger record id) for a print
// Wide enough for any limits id: a narrower carrier would open the wrong record for large ids.
inline int32_t GLOBALREPORTLIMIT = 0;        // limits record or view a favourite opens; 7777 hides Close All
inline crv::Str<20> FULLNAME;                // check-format picker: "AP"/"PR" + code in, chosen code out
inline uint8_t FIELDRPTPASSER = 0;           // 1 = field reports are current, for job-cost prints
inline uint8_t UNIVERSALREPORT = 0;          // 1 = the universal job report combines its PDFs
inline double GLO_INCREMENT = 0;             // pick-list position x + y / 1000, or the asking control's number
inline crv::Str<10> CONFIRMATIONNO;          // posting confirmation number of the current posting
inline crv::Str<80> GLTRANSDESC;             // long description of the ledger line in the GLT: buffer
inline uint32_t SELECTEDFISCALPERIOD = 0;    // fiscal period a financial statement is for

// ---- Shared queues ----

inline LineQueue<2000> RXQUEUE;              // report lines for export, attachment paths, picked lines
inline std::vector<crv::Str<10>> JOBLISTQ;   // job ids of a limits record's job list
inline std::vector<crv::Str<3>> GROUPQ;      // cost-code group codes of a limits record
inline std::set<uint32_t> TAGQUE;            // tagged posting record ids, unique and ascending
inline JCCalcQueue JCCALCQUEUE;              // job-cost calculation rows of the job on view

// ---- Paths ----

inline crv::Str<250> DATAPATH;               // the company data folder
inline crv::Str<250> INIPATH;                // folder of this station's settings files
inline crv::Str<250> APPDATAFOLDER;          // the user's application-data folder (attachment working copies)
inline crv::Str<250> GLO_TEMPPATH;           // folder for temporary files
inline crv::Str<250> WINDOWSPATH;            // the system folder, for starting the file browser
inline crv::Str<250> HELPNAME;               // the help file

// ---- Company and user ----

inline crv::Str<40> COMPANYNAME;             // the company's name
inline crv::Str<3> USERID;                   // the signed-on user
inline crv::Str<40> GNAME;                   // the signed-on user's name, for lock-failure messages
inline crv::Str<15> COUNTRY;                 // "United States" or "Canada"
inline uint32_t CURRENTFISCALPERIOD = 0;     // the current fiscal period number
inline crv::Str<5> CURRENTFPLABEL;           // its label
inline crv::Str<10> UDCOSTTYPE;              // the company's name for the user-defined cost type B
inline crv::Str<20> GLO_PROJECTMANAGERTITLE; // the company's title for project managers
inline crv::Str<20> GLO_SUPERINTENDENTTITLE; // the company's title for superintendents
inline crv::Str<20> GLO_VACATIONTITLE;       // the company's name for vacation hours
inline crv::Str<20> GLO_SICKTITLE;           // the company's name for sick hours
inline uint8_t GLO_CURRENCY = 0;             // currency symbol choice
inline uint8_t MULTIPLESTATEMENTS = 0;       // 1 = several financial statement layouts
inline uint8_t DEPARTMENTSEGMENT = 0;        // which account segment is the department, 0 none
inline uint8_t TRACKPREMIUM = 0;             // 1 = payroll tracks premium hours
inline uint8_t ADVISEPOSTING = 0;            // notify other stations of postings
inline uint8_t ADVISEBACKUP = 0;             // notify other stations of backups
inline uint8_t ADVISERESTORE = 0;            // notify other stations of restores
inline uint8_t BACKUPTYPE = 0;               // 0 standard, 1 enhanced backup
inline uint8_t GLO_LOGUSERACTIVITY = 0;      // 2 = write the activity log; anything else writes nothing
inline uint8_t GLO_EASYAUTOENTRY = 0;        // remembered entries on (not 0) or off

// ---- Lengths ----

inline uint8_t JOBIDLEN = 0;                 // characters of a job id
inline uint8_t COSTCODELEN = 0;              // characters of a cost code, before its type letter
inline std::array<uint8_t, 3> ACCNUMLEN{};   // digits of account segments 1, 2 and 3
inline uint8_t KEYINMODE = 0;                // 1: percentages are keyed without their point (525 is 5.25)

// ---- Report plumbing ----

inline uint8_t GLO_PRINTPREVIEW = 1;         // 1 = reports go to the previewer, 0 straight to the printer (one print)
inline uint8_t GLO_PREVIEWZOOM = 0;          // previewer zoom preset
inline uint8_t PREVIEWPOSTINGREPORTS = 0;    // 1 = posting reports are previewed (paperless)
inline uint8_t PREVIEWCONFIRMATION = 0;      // 1 = the posting confirmation sheet is previewed
inline uint8_t PREVIEWCHECKS = 0;            // 1 = checks are previewed
inline uint8_t EMAILME = 0;                  // 1 = e-mail the report's PDF
inline uint8_t EXPORTME = 0;                 // 1 = export the report's lines
inline crv::Str<250> PDFFILENAME;            // the report's PDF file; also a picked or extracted file
inline uint8_t CLOSEALL = 0;                 // 1 overview windows close, 9 views hide Close All, 0 normal
inline uint8_t TIMERBYTE = 0;                // signal to the host frame: 1 rebuild the menu, 2 re-read the title bar

// ---- Mail ----

inline crv::Str<250> MM_TOADDRESS;           // recipient address of a mailed report
inline crv::Str<100> MM_TONAME;              // recipient name
inline crv::Str<250> MM_SUBJECT;             // subject

// ---- Fonts and title bar ----

inline uint8_t AnyFont_Disable = 0;          // 1 = windows keep their designed fonts
inline crv::Str<32> AnyFont_FontName;        // the user's typeface
inline int32_t AnyFont_FontSize = 0;         // points
inline int32_t AnyFont_FontColor = 0;        // colour
inline int32_t AnyFont_FontCharset = 0;      // character set
inline int32_t AnyFont_FontStyle = 0;        // weight and style bits
inline uint8_t CSPECIFICCOLOR = 0;           // 1 = the company's own title-bar colours
inline int32_t CBOXCOLOR = 0;                // title-bar box colour
inline int32_t CTEXTCOLOR = 0;               // title-bar text colour
inline crv::Str<30> CTYPEFACE;               // title-bar typeface
inline int32_t CFONTSIZE = 0;                // title-bar font size
inline int32_t CFONTSTYLE = 0;               // title-bar font style

// ---- Window placement ----

inline int32_t STARTX = 0;                   // where windows open
inline int32_t STARTY = 0;
inline uint8_t OPENMAX = 0;                  // 1 = tall windows open at MAXHEIGHT
inline int32_t MAXHEIGHT = 0;                // the height they then take
inline uint16_t GLO_IMAGEX = 0;              // designed box of the attachment preview of the window opened last
inline uint16_t GLO_IMAGEY = 0;
inline uint16_t GLO_IMAGEWIDTH = 0;
inline uint16_t GLO_IMAGEHEIGHT = 0;

// Blanks and zeroes every global, and the calling thread's request and response, so that a
// test starts from the state the module is loaded in. A new global belongs in it too.
void resetGlobals();

} // namespace crvdata
