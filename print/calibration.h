#pragma once
// Where the data go on a pre-printed certificate: 58 named positions in micrometres (entries 0
// and 1 are the offsets of the front and the back), the two default tables, the sections of the
// back, and calibration files ("*.kal": the 58 pairs x, y as 32-bit little-endian integers).

#include <array>
#include <cstdint>

#include <wx/string.h>

namespace kw {

constexpr int kCalibrationEntries = 58;
constexpr size_t kCalibrationFileSize = kCalibrationEntries * 8;  // 464 bytes

struct CalibrationEntry {
    int32_t x = 0;
    int32_t y = 0;
    wxString name;
};

struct CalibrationTable {
    wxString name;
    std::array<CalibrationEntry, kCalibrationEntries> entries;
};

// Table A when the class prints the MEN-I/45/1 sheet (option 123), table B otherwise; named
// "Domyślne".
CalibrationTable DefaultCalibration(bool sheetOption);

// The certificate back's text boxes: 1 behaviour, 2 compulsory education, 3 additional and other
// classes, 4 individual programme, 5 special achievements. Line k of a box goes to entry
// first + k.
int SectionFirstEntry(int section, bool sheetOption);
// How many rows the form has for the section (its named entries); a box may have more lines.
int SectionRows(int section, bool sheetOption);
// How many lines a section's texts can take on a pre-printed form: its rows, and below the last
// one more rows as far apart as its last two, as long as each ends above the next row of another
// section (or the religion grade's or the class teacher's field).
int SectionRoom(const CalibrationTable& table, int section, bool sheetOption);

// What a table may hold: the offsets of the two sides (entries 0 and 1) within ±50 mm, every
// position on the A4 sheet (x from 0 to 210 mm, y from 0 to 297 mm).
constexpr int32_t kMaxCalibrationOffset = 50000;
constexpr int32_t kSheetWidth = 210000;
constexpr int32_t kSheetHeight = 297000;

// Why value (micrometres) cannot be entry's x (or y), naming the row as the window numbers it:
// "Wiersz 3 („imię i nazwisko”): współrzędna pozioma 2147483 mm leży poza arkuszem (od 0 do
// 210 mm)."; empty when it can.
wxString CalibrationValueProblem(const CalibrationTable& table, int entry, bool y, int32_t value);
// The first such problem of the table, or empty.
wxString CalibrationTableProblem(const CalibrationTable& table);

// Reads a calibration file into a fresh default table (the names are the table's, the numbers
// the file's). A file that cannot be opened or is too short is reported ("Nastąpił błąd odczytu
// ustawień wydruku") and leaves table unchanged; diagnostic then says where the reading stopped
// (" x - entry - bytes read - end of file"). A file of more than 464 bytes, one that is no
// regular file, or one with a value no table may hold is refused the same way, with a second
// line that says why (naming the row).
bool ReadCalibrationFile(const wxString& path, bool sheetOption, CalibrationTable& table,
                         wxString* diagnostic = nullptr);
// Writes the 464 bytes whole or not at all; a failure is reported ("Nastąpił błąd zapisu
// ustawień wydruku", and on a second line why) and leaves no file behind. A table with a value
// no table may hold is refused so.
bool WriteCalibrationFile(const wxString& path, const CalibrationTable& table);

// A file's name without folder and extension names the table; 31 characters or more are refused
// with these warnings (caption "Ostrzeżenie"), different when reading and when saving.
constexpr size_t kMaxCalibrationName = 30;
wxString CalibrationNameOf(const wxString& path);
wxString CalibrationReadNameTooLong();
wxString CalibrationSaveNameTooLong();

// The window shows whole millimetres (truncated toward zero) and takes back the leading integer
// of a cell (0 when there is none), in millimetres.
wxString CalibrationCell(int32_t micrometres);
int32_t ParseCalibrationCell(const wxString& cell);

}  // namespace kw
