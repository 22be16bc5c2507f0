/*
 * Holds the two default calibration tables, the checks on a table's values, the reading and
 * writing of calibration files, and the conversion between cell texts and micrometres.
 * DefaultCalibration picks column A or B of kDefaults by the sheet option. ReadCalibrationFile
 * starts from that table, overwrites its numbers with the file's 58 little-endian pairs, and hands
 * the result out only after CalibrationTableProblem finds nothing. WriteCalibrationFile runs the
 * same check, then encodes the pairs in the same order, so a table it writes can be read back. The
 * section functions map the certificate back's text boxes onto entry indices, and SectionRoom
 * measures from the table's y values how many lines each box can hold.
 */
#include "print/calibration.h"

#include <algorithm>
#include <limits>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include <wx/filename.h>

#include "base/assertion.h"
#include "base/atomic_file.h"
#include "base/error_report.h"
#include "base/file_names.h"
#include "base/messages.h"
#include "base/utf8.h"

namespace kw {
namespace {

// One entry of both default tables: the name and position with the sheet option (A) and those
// without it (B). Its index in kDefaults is the entry's index in every table and file.
struct DefaultRow {
    const char* nameA;
    int ax, ay;
    const char* nameB;
    int bx, by;
};

// clang-format off
constexpr DefaultRow kDefaults[kCalibrationEntries] = {
    {"przesunięcie 1. strony", 0, 0, "przesunięcie 1. strony", 0, 0},
    {"przesunięcie 2. strony", 0, 0, "przesunięcie 2. strony", 0, 0},
    {"imię i nazwisko", 37000, 86000, "imię i nazwisko", 40500, 96000},
    {"(urodzon) y/a", 51000, 98000, "data urodzenia", 43000, 110000},
    {"dnia", 69000, 98000, "miejsce urodzenia", 85000, 110000},
    {"roku", 163000, 98000, "PESEL", 140000, 110000},
    {"w", 43000, 108000, "", 0, 0},
    {"województwo", 116000, 108000, "", 0, 0},
    {"(uczęszczał) a", 57000, 118000, "(uczęszczał) a", 53000, 123000},
    {"w roku szkolnym", 93000, 118000, "w roku szkolnym", 94000, 123000},
    {"do klasy", 139000, 118000, "do klasy", 142000, 123000},
    {"prefiks nazwy szkoły", 39000, 127000, "nazwa szkoły 1", 37000, 133000},
    {"sufiks nazwy szkoły", 38000, 136000, "nazwa szkoły 2", 37000, 143000},
    {"Nr szkoły", 43000, 146000, "Nr szkoły", 49000, 153000},
    {"szkoła imienia 1", 71000, 146000, "szkoła imienia 1", 76000, 153000},
    {"szkoła imienia 2", 38000, 155000, "szkoła imienia 2", 37000, 163000},
    {"w", 43000, 165000, "w", 42000, 173000},
    {"województwo", 116000, 165000, "województwo", 105000, 173000},
    {"Rada Pedagogiczna z dnia", 100000, 184000, "", 130000, 237000},
    {"roku", 162000, 184000, "", 0, 0},
    {"nie (otrzymał)", 39000, 194000, "nie (otrzymał)", 64000, 182000},
    {"(otrzymał) a", 65000, 194000, "(otrzymał) a", 87000, 182000},
    {"(promocj) ę", 85000, 194000, "(promocj) ę", 105000, 182000},
    {"do klasy", 116000, 194000, "do klasy", 125000, 182000},
    {"(miejscowość)", 39000, 214000, "(miejscowość)", 39000, 206000},
    {"dnia", 115000, 214000, "dnia", 113000, 206000},
    {"roku", 160000, 214000, "roku", 160000, 206000},
    {"Nr (w dzienniku)", 45000, 228000, "Nr(ewidencyjny ucznia)", 45000, 231000},
    {"zachowanie wiersz 1. (wcięcie)", 50000, 42000, "zachowanie wiersz 1. (wcięcie)", 50000, 42000},
    {"zachowanie wiersz 2.", 30000, 47000, "zachowanie wiersz 2.", 31000, 47000},
    {"zachowanie wiersz 3.", 30000, 52000, "zachowanie wiersz 3.", 31000, 52000},
    {"zachowanie wiersz 4.", 30000, 57000, "zachowanie wiersz 4.", 31000, 57000},
    {"zachowanie wiersz 5.", 30000, 63000, "zachowanie wiersz 5.", 31000, 62000},
    {"zachowanie wiersz 6.", 30000, 68000, "zachowanie wiersz 6.", 31000, 67000},
    {"zachowanie wiersz 7.", 30000, 73000, "zachowanie wiersz 7.", 31000, 72000},
    {"religia / etyka", 125000, 86000, "religia / etyka", 143000, 83000},
    {"obow. zajęcia edu. wiersz 1.", 30000, 92000, "obow. zajęcia edu. wiersz 1.", 31000, 87000},
    {"obow. zajęcia edu. wiersz 2.", 30000, 97000, "obow. zajęcia edu. wiersz 2.", 31000, 92000},
    {"obow. zajęcia edu. wiersz 3.", 30000, 102000, "obow. zajęcia edu. wiersz 3.", 31000, 97000},
    {"obow. zajęcia edu. wiersz 4.", 30000, 107000, "obow. zajęcia edu. wiersz 4.", 31000, 102000},
    {"obow. zajęcia edu. wiersz 5.", 30000, 113000, "obow. zajęcia edu. wiersz 5.", 31000, 107000},
    {"obow. zajęcia edu. wiersz 6.", 30000, 118000, "obow. zajęcia edu. wiersz 6.", 31000, 112000},
    {"obow. zajęcia edu. wiersz 7.", 30000, 124000, "obow. zajęcia edu. wiersz 7.", 31000, 118000},
    {"obow. zajęcia edu. wiersz 8.", 30000, 129000, "obow. zajęcia edu. wiersz 8.", 31000, 123000},
    {"obow. zajęcia edu. wiersz 9.", 30000, 134000, "obow. zajęcia edu. wiersz 9.", 31000, 128000},
    {"obow. zajęcia edu. wiersz 10.", 30000, 139000, "obow. zajęcia edu. wiersz 10.", 31000, 133000},
    {"obow. zajęcia edu. wiersz 11.", 30000, 145000, "obow. zajęcia edu. wiersz 11.", 31000, 138000},
    {"obow. zajęcia edu. wiersz 12.", 30000, 150000, "obow. zajęcia edu. wiersz 12.", 31000, 143000},
    {"dod. zajęcia edu. wiersz 1.", 30000, 161000, "dod. zajęcia edu. wiersz 1.", 31000, 156000},
    {"dod. zajęcia edu. wiersz 2.", 30000, 166000, "dod. zajęcia edu. wiersz 2.", 31000, 161000},
    {"indyw. program nauki wiersz 1.", 30000, 180000, "dod. zajęcia edu. wiersz 3.", 31000, 166000},
    {"indyw. program nauki wiersz 2.", 30000, 185000, "indyw. program nauki wiersz 1.", 31000, 180000},
    {"indyw. program nauki wiersz 3.", 30000, 190000, "indyw. program nauki wiersz 2.", 31000, 185000},
    {"szczególne osiągnięcia wiersz 1.", 30000, 201000, "indyw. program nauki wiersz 3.", 31000, 190000},
    {"szczególne osiągnięcia wiersz 2.", 30000, 206000, "szczególne osiągnięcia wiersz 1.", 31000, 204000},
    {"szczególne osiągnięcia wiersz 3.", 30000, 211000, "szczególne osiągnięcia wiersz 2.", 31000, 209000},
    {"szczególne osiągnięcia wiersz 4.", 30000, 216000, "szczególne osiągnięcia wiersz 3.", 31000, 214000},
    {"imię i nazwisko wychowawcy", 138000, 235000, "imię i nazwisko wychowawcy", 138000, 235000},
};
// clang-format on

// The messages of the window's commands, with why on a second line when that is known.
void ReadError(const wxString& why = wxString()) {
    // An empty why adds no second line, so the message is then the first sentence alone.
    TheMessages().Show(U("Nastąpił błąd odczytu ustawień wydruku") + (why.empty() ? "" : "\n" + why),
                       U("Odczyt ustawień wydruku"), Buttons::Ok, Icon::Warning);
}

void WriteError(const wxString& why) {
    TheMessages().Show(U("Nastąpił błąd zapisu ustawień wydruku") + (why.empty() ? "" : "\n" + why),
                       U("Zapis ustawień wydruku"), Buttons::Ok, Icon::Warning);
}

// Micrometres as millimetres, as a Pole writes them: "40,5", "-100", "2147483,647".
wxString Millimetres(int32_t micrometres) {
    // Three decimals are printed, then trailing zeros and a bare point are dropped. The loop stops
    // at the point, so zeros of the whole part stay: 40500 gives "40.500", then "40.5", then
    // "40,5"; 100000 gives "100.000", then "100.", then "100".
    wxString out = wxString::Format("%.3f", micrometres / 1000.0);
    while (out.EndsWith("0")) out.RemoveLast();
    if (out.EndsWith(".")) out.RemoveLast();
    out.Replace(".", ",");
    return out;
}

// Assembles four bytes least significant first, the order PutLe32 writes: 34 9E 00 00 gives
// 0x9E34, which is 40500, and FF FF FF FF gives -1.
int32_t Le32(const unsigned char* p) {
    const uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(v);
}

// Appends the value's four bytes, lowest first, so Le32 on them gives the value back.
void PutLe32(std::string& out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
}

}  // namespace

// Each entry takes its name and its numbers from the same column of kDefaults, so a table's names
// always belong to the form its positions are for.
CalibrationTable DefaultCalibration(bool sheetOption) {
    CalibrationTable t;
    t.name = U("Domyślne");
    for (int i = 0; i < kCalibrationEntries; ++i) {
        const DefaultRow& r = kDefaults[i];
        CalibrationEntry& e = t.entries[static_cast<size_t>(i)];
        e.name = U(sheetOption ? r.nameA : r.nameB);
        e.x = sheetOption ? r.ax : r.bx;
        e.y = sheetOption ? r.ay : r.by;
    }
    return t;
}

// Entry indices follow kDefaults. Without the option, entry 50 is a third additional-classes row,
// which moves sections 4 and 5 one entry later. An unknown section goes to KW_FAIL and then falls
// back to 28.
int SectionFirstEntry(int section, bool sheetOption) {
    switch (section) {
        case 1: return 28;
        case 2: return 36;
        case 3: return 48;
        case 4: return sheetOption ? 50 : 51;
        case 5: return sheetOption ? 53 : 54;
    }
    KW_FAIL("print", "no such section");
    return 28;
}

// With SectionFirstEntry this gives each section's entries. With the option, section 3 is entries
// 48-49 and section 5 is 53-56; without it, they are 48-50 and 54-56. An unknown section yields 0
// after KW_FAIL.
int SectionRows(int section, bool sheetOption) {
    switch (section) {
        case 1: return 7;
        case 2: return 12;
        case 3: return sheetOption ? 2 : 3;
        case 4: return 3;
        case 5: return sheetOption ? 4 : 3;
    }
    KW_FAIL("print", "no such section");
    return 0;
}

int SectionRoom(const CalibrationTable& table, int section, bool sheetOption) {
    auto y = [&](int entry) { return table.entries[static_cast<size_t>(entry)].y; };
    const int first = SectionFirstEntry(section, sheetOption);
    const int own = SectionRows(section, sheetOption);
    const int last = y(first + own - 1);
    // The spacing is that of the section's last two rows; 5090 is used only for a section of fewer
    // than two rows.
    const int step = own >= 2 ? last - y(first + own - 2) : 5090;
    // next ends as the smallest y among rows below last, taken from other sections and from
    // entries 35 and 57. Rows above last or level with it are ignored.
    int next = std::numeric_limits<int>::max();
    auto consider = [&](int entry) {
        if (y(entry) > last) next = std::min(next, y(entry));
    };
    for (int other = 1; other <= 5; ++other) {
        if (other == section) continue;
        const int from = SectionFirstEntry(other, sheetOption);
        for (int k = 0; k < SectionRows(other, sheetOption); ++k) consider(from + k);
    }
    consider(35);  // religion / ethics
    consider(57);  // the class teacher
    // Each further line needs a full step before next. Table A, section 1: last is y(34) = 73000,
    // step is 73000 - 68000 = 5000 and next is religion's 86000. A line at 78000 fits (83000 <=
    // 86000); one at 83000 does not (88000 > 86000), so the room is 8. A step of zero or less adds
    // nothing. With nothing below, next stays at the int maximum and the cap of 100 ends the loop.
    int room = own;
    if (step > 0)
        for (int at = last + step; at + step <= next && room < 100; at += step) ++room;
    return room;
}

// The row number is entry + 1, the grid row in which the editor shows the entry; an entry without
// a name gets no quoted name.
wxString CalibrationValueProblem(const CalibrationTable& table, int entry, bool y, int32_t value) {
    const wxString& name = table.entries[static_cast<size_t>(entry)].name;
    // The row as the window numbers it, under the headers.
    const wxString row = wxString::Format(U("Wiersz %d"), entry + 1) +
                         (name.empty() ? wxString() : U(" („") + name + U("”)")) + ": ";
    // Entries 0 and 1 are offsets and may be negative, from -50000 to 50000 inclusive; entry 0
    // with y = -60000 is reported as a vertical offset of -60 mm.
    if (entry < 2) {
        if (value >= -kMaxCalibrationOffset && value <= kMaxCalibrationOffset) return wxString();
        return row + (y ? U("przesunięcie w pionie ") : U("przesunięcie w poziomie ")) +
               Millimetres(value) + U(" mm jest większe niż 50 mm w jedną lub drugą stronę.");
    }
    // Every other entry is a position from 0 up to and including the sheet's width for x or its
    // height for y.
    const int32_t limit = y ? kSheetHeight : kSheetWidth;
    if (value >= 0 && value <= limit) return wxString();
    return row + (y ? U("współrzędna pionowa ") : U("współrzędna pozioma ")) + Millimetres(value) +
           U(" mm leży poza arkuszem (od 0 do ") + Millimetres(limit) + U(" mm).");
}

// Entries are checked in order and x before y, so only the first problem is reported even when
// several values are out of range.
wxString CalibrationTableProblem(const CalibrationTable& table) {
    for (int i = 0; i < kCalibrationEntries; ++i) {
        const CalibrationEntry& e = table.entries[static_cast<size_t>(i)];
        wxString problem = CalibrationValueProblem(table, i, false, e.x);
        if (problem.empty()) problem = CalibrationValueProblem(table, i, true, e.y);
        if (!problem.empty()) return problem;
    }
    return wxString();
}

bool ReadCalibrationFile(const wxString& path, bool sheetOption, CalibrationTable& table,
                         wxString* diagnostic) {
    // A failure to open is reported without a reason, and diagnostic is left as it was.
    FILE* f = std::fopen(FileNameBytes(path).c_str(), "rb");
    if (!f) {
        ReadError();
        return false;
    }
    // Only a file of exactly 464 bytes: a device or a file of megabytes is not read at all.
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        ReadError(U("To nie jest plik ustawień wydruku, tylko urządzenie lub folder."));
        return false;
    }
    // Only larger files are refused here; a shorter one is read and then fails on its short count
    // below.
    if (st.st_size > static_cast<off_t>(kCalibrationFileSize)) {
        std::fclose(f);
        ReadError(wxString::Format(U("Plik ma %lld bajtów, a plik ustawień wydruku ma ich "
                                     "dokładnie %d."),
                                   static_cast<long long>(st.st_size),
                                   static_cast<int>(kCalibrationFileSize)));
        return false;
    }
    unsigned char bytes[kCalibrationFileSize];
    const size_t got = std::fread(bytes, 1, sizeof bytes, f);
    // Taken before fclose; it tells whether reading stopped at the end of the file rather than on
    // an error.
    const bool atEnd = std::feof(f) != 0;
    std::fclose(f);
    if (got < kCalibrationFileSize) {
        // Worked case, 13 bytes: value 3 is odd, so the value is a y, of entry 1, with 1 of its
        // bytes read, at end of file, giving " y - 1 - 1 - 1". An empty file gives " x - 0 - 0 -
        // 1".
        if (diagnostic) {
            // Which value was being read when the bytes ran out, and how many of its bytes came.
            const size_t value = got / 4;
            *diagnostic = wxString::Format("%s - %d - %d - %d", value % 2 ? " y" : " x",
                                           static_cast<int>(value / 2),
                                           static_cast<int>(got % 4), atEnd ? 1 : 0);
        }
        ReadError();
        return false;
    }
    // The names and the table name "Domyślne" come from the default table for the sheet option;
    // only the numbers come from the file.
    CalibrationTable read = DefaultCalibration(sheetOption);
    for (size_t i = 0; i < kCalibrationEntries; ++i) {
        // Entry i's x sits at byte 8i and its y at 8i + 4, the order WriteCalibrationFile uses.
        read.entries[i].x = Le32(bytes + 8 * i);
        read.entries[i].y = Le32(bytes + 8 * i + 4);
    }
    // A value no form has would put a field off the sheet, or every field in one corner.
    const wxString problem = CalibrationTableProblem(read);
    if (!problem.empty()) {
        ReadError(problem);
        return false;
    }
    // Only a table that passed the check reaches the caller; on every failure above, table keeps
    // what it had.
    table = read;
    return true;
}

bool WriteCalibrationFile(const wxString& path, const CalibrationTable& table) {
    // The check runs before anything is opened, so a table that fails it never touches the path.
    const wxString problem = CalibrationTableProblem(table);
    if (!problem.empty()) {
        WriteError(problem);
        return false;
    }
    std::string bytes;
    // std::array iterates in index order, so entry i lands at byte 8i, as ReadCalibrationFile
    // expects, and the string ends at 464 bytes.
    for (const CalibrationEntry& e : table.entries) {
        PutLe32(bytes, e.x);
        PutLe32(bytes, e.y);
    }
    AtomicFile file;
    // The chain stops at the first step that fails, and the reason shown is what ErrorReport makes
    // of file.Failure().
    if (!file.Open(path) || !file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
        WriteError(ErrorReport::SaveFailureReason(file.Failure()));
        return false;
    }
    return true;
}

// wxFileName drops the folder and only the last extension, so "dir/a.b.kal" names the table "a.b".
wxString CalibrationNameOf(const wxString& path) { return wxFileName(path).GetName(); }

// Unlike the save warning, this one adds a second line asking for a shorter name.
wxString CalibrationReadNameTooLong() {
    return U("Nazwa pliku jest za długa - maksimum 30 znaków.\nNależy zmienić nazwę na krótszą.");
}

wxString CalibrationSaveNameTooLong() {
    return U("Nazwa pliku jest za długa - maksimum 30 znaków");
}

wxString CalibrationCell(int32_t micrometres) {
    // Integer division truncates toward zero: 40500 shows as "40" and -999 as "0". The fraction is
    // not shown, and it is lost when Commit parses the cell back.
    return wxString::Format("%d", static_cast<int>(micrometres / 1000));
}

int32_t ParseCalibrationCell(const wxString& cell) {
    const std::string s = cell.ToStdString();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    // strtol reads an optional sign and digits and stops at the first other character, so "12,5"
    // gives 12 and "abc" gives 0.
    const char* start = s.c_str() + i;
    char* end = nullptr;
    errno = 0;
    long mm = std::strtol(start, &end, 10);
    if (end == start) return 0;
    // The table holds 32-bit micrometres.
    const long limit = INT32_MAX / 1000;
    // 2147483 mm is the largest whole number whose micrometres, 2147483000, still fit in int32_t.
    // Larger values are clamped to it and smaller ones to its negative, so the multiplication
    // below cannot overflow.
    if (errno == ERANGE || mm > limit) mm = limit;
    if (mm < -limit) mm = -limit;
    return static_cast<int32_t>(mm * 1000);
}

}  // namespace kw
