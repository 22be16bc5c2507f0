#pragma once
// A table of pupils as a school's spreadsheet or electronic register exports it (CSV, or a table
// copied to the clipboard), read into rows of pupil data with each row's problems. Nothing here
// touches a class: matching the rows with the class's pupils is the import's work.

#include <string>
#include <vector>

#include <wx/string.h>

namespace kw {

enum class TableEncoding { Utf8, Utf8Bom, Utf16Bom, Windows1250 };

// Text of a file's bytes: UTF-8 with or without its byte-order mark, UTF-16 with its mark (the
// "Unicode text" of spreadsheets), otherwise Windows-1250 when the bytes are not UTF-8.
wxString DecodeTableBytes(const std::string& bytes, TableEncoding* found = nullptr);

// The largest table the import reads: thousands of times a class's table.
constexpr size_t kMaxTableBytes = 16 * 1024 * 1024;
enum class TableFileRead { Read, CannotOpen, CannotRead, TooLarge };
// The bytes of a table file (path as bytes), at most kMaxTableBytes of them.
TableFileRead ReadTableFile(const std::string& path, std::string& bytes);

// The separator of a table: ';', '\t' or ',', whichever occurs most often outside quotes in its
// first non-empty line; ';' (the Polish spreadsheets' own) on a tie, so also for one column.
wxUniChar DetectSeparator(const wxString& text);

// Splits a table into its lines and fields: fields in double quotes may hold separators, line
// breaks and doubled quotes; lines end with LF, CR LF or CR.
std::vector<std::vector<wxString>> SplitTable(const wxString& text, wxUniChar separator);

// What a column holds, found by its header.
enum class PupilColumn {
    Ignored,
    Surname,
    FirstName,
    SecondName,
    SurnameFirstName,  // "Nazwisko i imię": the surname first
    FirstNameSurname,  // "Imię i nazwisko"
    BirthDate,
    BirthPlace,
    Pesel,
    Sex,
    RegisterNumber,
    RecordNumber,
};

// The column a header names: case, diacritics and punctuation ignored, common variants known.
PupilColumn ColumnOfHeader(const wxString& header);

// Lower case without diacritics, each run of other characters than letters and digits one space.
wxString PlainHeader(const wxString& header);

// The longest texts the pupils page keeps in each field.
constexpr size_t kMaxFirstName = 50, kMaxSurname = 150, kMaxBirthPlace = 50, kMaxRegisterNumber = 2,
                 kMaxRecordNumber = 15;

struct PupilRow {
    int line = 0;  // the line of the table (the header is line 1)
    wxString surname, firstName, birthPlace, pesel, registerNumber, recordNumber;
    // Birth date: day and year as the pupils page keeps them, month 0..11; empty / -1 when
    // the table gives none.
    wxString birthDay, birthYear;
    int birthMonth = -1;
    int sex = -1;  // 0 girl, 1 boy, -1 not given
    std::vector<wxString> problems;
    bool HasDate() const { return birthMonth >= 0; }
};

struct PupilTable {
    std::vector<PupilColumn> columns;  // one for each column of the header
    std::vector<PupilRow> rows;        // the lines after the header that hold anything
    wxString problem;                  // why the table cannot be used at all; empty when it can
    bool HasColumn(PupilColumn c) const;
};

// Reads a table's text (the first non-empty line is the header).
PupilTable ReadPupilTable(const wxString& text);
// The same from a file's bytes.
PupilTable ReadPupilTableBytes(const std::string& bytes);

// A date as spreadsheets write it: 2016-03-14, 14.03.2016, 14-03-2016, 14/03/2016, with an
// optional time or " r." after it. False when it is none or no calendar date.
bool ReadDate(const wxString& text, int& year, int& month, int& day);

// Lower case of Polish text whatever the locale (the C locale leaves "Ż" as it is).
wxString LowerPolish(const wxString& text);

// Key that orders names alphabetically as Polish does (ą after a, ł after l, ...), case ignored.
std::u32string PolishSortKey(const wxString& text);

}  // namespace kw
