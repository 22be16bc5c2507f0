// The default calibration tables and calibration files.

#include <gtest/gtest.h>

#include "base/utf8.h"
#include "print/calibration.h"
#include "support/test_support.h"

namespace {

using kw::U;

// Le encodes a value as four little-endian bytes, low byte first, the layout the calibration file
// uses. Going through uint32_t gives a negative value its two's-complement bytes, so Le(-7) is
// 0xF9 followed by three 0xFF bytes.
std::string Le(int32_t v) {
    std::string s;
    // The shift is done on the unsigned copy, so a negative value never has its sign shifted in;
    // each pass keeps one byte, for k = 0 to 3.
    for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xff));
    return s;
}

// 58 pairs: the front's offset -7, -3; then x = 1000 * i + 7, y = 1000 * i + 3.
std::string FileBytes() {
    // Entry 0 is written first and the loop starts at 1, so the file holds kCalibrationEntries
    // pairs of 8 bytes each. That is 464 bytes, the size every read test expects. For example,
    // entry 3 becomes x = 3007, y = 3003.
    std::string s = Le(-7) + Le(-3);
    for (int i = 1; i < kw::kCalibrationEntries; ++i) s += Le(1000 * i + 7) + Le(1000 * i + 3);
    return s;
}

// The file with entry's x (or y) replaced.
std::string WithValue(int entry, bool y, int32_t value) {
    std::string s = FileBytes();
    // Entry n's x lies at byte 8 * n and its y four bytes later. WithValue(57, true, v) therefore
    // overwrites bytes 460 to 463, the file's last four bytes.
    s.replace(static_cast<size_t>(8 * entry + (y ? 4 : 0)), 4, Le(value));
    return s;
}

TEST(CalibrationTable, DefaultTablesByTheClassOption) {
    // Table A is built with the class option on and table B with it off. Both carry the same name,
    // and the rows below show where their positions differ.
    const kw::CalibrationTable a = kw::DefaultCalibration(true), b = kw::DefaultCalibration(false);
    EXPECT_EQ(a.name, U("Domyślne"));
    EXPECT_EQ(b.name, U("Domyślne"));
    const struct {
        bool tableA;
        int index;
        const char* name;
        int x, y;
    } rows[] = {
        {true, 0, "przesunięcie 1. strony", 0, 0},
        {true, 2, "imię i nazwisko", 37000, 86000},
        {false, 2, "imię i nazwisko", 40500, 96000},
        {true, 3, "(urodzon) y/a", 51000, 98000},
        {false, 5, "PESEL", 140000, 110000},
        {false, 6, "", 0, 0},
        {false, 18, "", 130000, 237000},
        {false, 27, "Nr(ewidencyjny ucznia)", 45000, 231000},
        {true, 28, "zachowanie wiersz 1. (wcięcie)", 50000, 42000},
        {true, 32, "zachowanie wiersz 5.", 30000, 63000},
        {false, 32, "zachowanie wiersz 5.", 31000, 62000},
        {true, 36, "obow. zajęcia edu. wiersz 1.", 30000, 92000},
        {true, 47, "obow. zajęcia edu. wiersz 12.", 30000, 150000},
        {false, 50, "dod. zajęcia edu. wiersz 3.", 31000, 166000},
        {true, 53, "szczególne osiągnięcia wiersz 1.", 30000, 201000},
        {false, 56, "szczególne osiągnięcia wiersz 3.", 31000, 214000},
        {true, 57, "imię i nazwisko wychowawcy", 138000, 235000},
    };
    for (const auto& r : rows) {
        // Each row names its table, so one list checks entries of both tables.
        const kw::CalibrationEntry& e = (r.tableA ? a : b).entries[static_cast<size_t>(r.index)];
        // The index is streamed into each failure, so a mismatch names the entry it came from.
        EXPECT_EQ(e.name, U(r.name)) << r.index;
        EXPECT_EQ(e.x, r.x) << r.index;
        EXPECT_EQ(e.y, r.y) << r.index;
    }
}

TEST(CalibrationTable, SectionsOfTheBack) {
    // The two tables agree on the first three sections and differ from section 4 on. A's fourth
    // section starts at 50, B's at 51.
    const int firstA[] = {28, 36, 48, 50, 53}, firstB[] = {28, 36, 48, 51, 54};
    const int rowsA[] = {7, 12, 2, 3, 4}, rowsB[] = {7, 12, 3, 3, 3};
    // Sections are numbered 1 to 5, and the arrays are indexed from 0.
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(kw::SectionFirstEntry(s, true), firstA[s - 1]) << s;
        EXPECT_EQ(kw::SectionFirstEntry(s, false), firstB[s - 1]) << s;
        EXPECT_EQ(kw::SectionRows(s, true), rowsA[s - 1]) << s;
        EXPECT_EQ(kw::SectionRows(s, false), rowsB[s - 1]) << s;
    }
}

TEST(CalibrationTable, RoomOfASectionEndsAboveAnotherSectionsRow) {
    // Rows, then rows 5 mm further down while each ends above the next row of another field.
    const int roomA[] = {8, 13, 3, 4, 6}, roomB[] = {8, 13, 4, 4, 6};
    const kw::CalibrationTable a = kw::DefaultCalibration(true), b = kw::DefaultCalibration(false);
    for (int s = 1; s <= 5; ++s) {
        // Each room is at least the section's row count. Section 1 of table A has 7 rows and room
        // for 8.
        EXPECT_EQ(kw::SectionRoom(a, s, true), roomA[s - 1]) << s;
        EXPECT_EQ(kw::SectionRoom(b, s, false), roomB[s - 1]) << s;
    }
    // The individual programme's first row moved up to 172 mm: the additional classes have only
    // their two rows.
    kw::CalibrationTable moved = a;
    // Entry 50 is table A's first row of section 4. With it at 172 mm, section 3 (entries 48 and
    // 49) has no room beyond its two rows.
    moved.entries[50].y = 172000;
    EXPECT_EQ(kw::SectionRoom(moved, 3, true), 2);
}

// Exactly 464 bytes of values a form can have, or refused: a short file as the window always
// told it (where reading stopped in the title), anything else with a second line saying why.
TEST(CalibrationFile, OnlyA464ByteFileOfValuesOnTheSheetIsRead) {
    kwtest::TempDir dir;
    // Every refused read shows this line first; each case lists only the text that follows it.
    const wxString error = U("Nastąpił błąd odczytu ustawień wydruku");
    const struct {
        const char* what;
        std::string bytes;
        bool ok;
        wxString message;  // after the first line
        const char* diagnostic;
    } cases[] = {
        {"exactly 464 bytes", FileBytes(), true, "", ""},
        {"463 bytes: the last y is short", FileBytes().substr(0, 463), false, "", " y - 57 - 3 - 1"},
        {"empty", "", false, "", " x - 0 - 0 - 1"},
        {"ends after an x", FileBytes().substr(0, 12), false, "", " y - 1 - 0 - 1"},
        {"465 bytes", FileBytes() + "x", false,
         U("\nPlik ma 465 bajtów, a plik ustawień wydruku ma ich dokładnie 464."), ""},
        {"10 MB", FileBytes() + std::string(10 * 1000 * 1000, '\0'), false,
         U("\nPlik ma 10000464 bajtów, a plik ustawień wydruku ma ich dokładnie 464."), ""},
        {"a position near INT32_MAX", WithValue(2, false, INT32_MAX), false,
         U("\nWiersz 3 („imię i nazwisko”): współrzędna pozioma 2147483,647 mm leży poza arkuszem "
           "(od 0 do 210 mm)."),
         ""},
        {"an offset near INT32_MIN", WithValue(1, true, INT32_MIN + 1), false,
         U("\nWiersz 2 („przesunięcie 2. strony”): przesunięcie w pionie -2147483,647 mm jest "
           "większe niż 50 mm w jedną lub drugą stronę."),
         ""},
        {"a position of -100 mm", WithValue(57, true, -100000), false,
         U("\nWiersz 58 („imię i nazwisko wychowawcy”): współrzędna pionowa -100 mm leży poza "
           "arkuszem (od 0 do 297 mm)."),
         ""},
        {"10^9 µm", WithValue(30, true, 1000000000), false,
         U("\nWiersz 31 („zachowanie wiersz 3.”): współrzędna pionowa 1000000 mm leży poza "
           "arkuszem (od 0 do 297 mm)."),
         ""},
        {"a position a micrometre below the sheet", WithValue(20, true, 297001), false,
         U("\nWiersz 21 („nie (otrzymał)”): współrzędna pionowa 297,001 mm leży poza arkuszem (od "
           "0 do 297 mm)."),
         ""},
        {"an offset of 50.5 mm", WithValue(0, false, 50500), false,
         U("\nWiersz 1 („przesunięcie 1. strony”): przesunięcie w poziomie 50,5 mm jest większe "
           "niż 50 mm w jedną lub drugą stronę."),
         ""},
        {"a row without a name, the empty row 7 of table B", WithValue(6, false, -1), false,
         U("\nWiersz 7: współrzędna pozioma -0,001 mm leży poza arkuszem (od 0 do 210 mm)."), ""},
        {"the edges: offsets of ±50 mm, the sheet's far corner",
         WithValue(0, false, -50000).substr(0, 4) + Le(50000) + FileBytes().substr(8, 448) +
             Le(210000) + Le(297000),
         true, "", ""},
    };
    // Every case writes over the same t.kal, so no case sees another's file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages shown during the read are collected in messages.shown instead of being
        // displayed.
        kwtest::ScriptedMessages messages;
        const std::string path = dir.File("t.kal");
        kwtest::WriteBytes(path, c.bytes);
        // Entry 5's x is set to 4242 as a marker. A refused read must leave it in place, while a
        // successful read overwrites it.
        kw::CalibrationTable table = kw::DefaultCalibration(true);
        table.entries[5].x = 4242;
        wxString diagnostic;
        // Passing false reads the file under table B's names. This is why entry 5 is then named
        // "PESEL", as in table B's defaults.
        EXPECT_EQ(kw::ReadCalibrationFile(path, false, table, &diagnostic), c.ok);
        if (c.ok) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(table.name, U("Domyślne"));
            // 1000 * 3 + 7 from FileBytes: the file's values replace the table's.
            EXPECT_EQ(table.entries[3].x, 3007);
            // The numbers of the file under the names of the class's table (here B).
            EXPECT_EQ(table.entries[5].name, U("PESEL"));
        } else {
            // A refused file produces exactly one message.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, error + c.message);
            EXPECT_EQ(messages.shown[0].caption, U("Odczyt ustawień wydruku"));
            EXPECT_EQ(table.entries[5].x, 4242);  // unchanged
            // In these cases only the files shorter than 464 bytes leave a diagnostic. Size and
            // range refusals leave it empty.
            EXPECT_EQ(diagnostic, c.diagnostic);
        }
    }
    // What is no file: the file never read.
    for (const char* path : {"/dev/zero", "/tmp"}) {
        SCOPED_TRACE(path);
        kwtest::ScriptedMessages messages;
        kw::CalibrationTable table = kw::DefaultCalibration(true);
        // Neither a device nor a folder is a regular file, so the read is refused with its own
        // sentence. The diagnostic argument is left out here.
        EXPECT_FALSE(kw::ReadCalibrationFile(path, false, table));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  error + U("\nTo nie jest plik ustawień wydruku, tylko urządzenie lub folder."));
    }
}

TEST(CalibrationFile, NegativeOffsetsSurviveWritingAndReading) {
    kwtest::TempDir dir;
    kwtest::ScriptedMessages messages;
    kw::CalibrationTable table = kw::DefaultCalibration(true);
    // Only the positions change, and the names are kept. Offsets of -50000 and 50000 are the edges
    // of the allowed ±50 mm, and y = 0 is the sheet's top.
    table.entries[0] = {-1500, -250, table.entries[0].name};
    table.entries[1] = {-50000, 50000, table.entries[1].name};
    table.entries[57].y = 0;
    const std::string path = dir.File("moja.kal");
    ASSERT_TRUE(kw::WriteCalibrationFile(path, table));
    const std::string bytes = kwtest::ReadBytes(path);
    // The written file has the read format: 464 bytes, with entry 0's x and then y at the start.
    ASSERT_EQ(bytes.size(), 464u);
    EXPECT_EQ(bytes.substr(0, 8), Le(-1500) + Le(-250));
    kw::CalibrationTable back = kw::DefaultCalibration(true);
    // Reading back under table A's names, the table's own option, must give every x and y that was
    // written.
    ASSERT_TRUE(kw::ReadCalibrationFile(path, true, back));
    for (size_t i = 0; i < back.entries.size(); ++i) {
        EXPECT_EQ(back.entries[i].x, table.entries[i].x) << i;
        EXPECT_EQ(back.entries[i].y, table.entries[i].y) << i;
    }
    EXPECT_TRUE(messages.shown.empty());
    // A table no form can have is not written.
    table.entries[1].x = INT32_MIN;
    EXPECT_FALSE(kw::WriteCalibrationFile(dir.File("zla.kal"), table));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.StartsWith(
        U("Nastąpił błąd zapisu ustawień wydruku\nWiersz 2 („przesunięcie 2. strony”): "
          "przesunięcie w poziomie -2147483,648 mm")))
        << messages.shown[0].text;
    // The refused write leaves no zla.kal behind; only the earlier file remains.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"moja.kal"});
}

TEST(CalibrationFile, AFileThatCannotBeWrittenIsToldAndNotLeftBehind) {
    kwtest::TempDir dir;
    kwtest::ScriptedMessages messages;
    // The folder is never created, so opening the file fails.
    const std::string path = dir.File("missing-folder/x.kal");
    EXPECT_FALSE(kw::WriteCalibrationFile(path, kw::DefaultCalibration(false)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              U("Nastąpił błąd zapisu ustawień wydruku\nTaki folder nie istnieje."));
    EXPECT_EQ(messages.shown[0].caption, U("Zapis ustawień wydruku"));
    // The failed write leaves nothing in the directory.
    EXPECT_TRUE(dir.Entries().empty());
}

TEST(CalibrationFile, NamesAndCells) {
    // The name is the base name with the .kal extension taken off.
    EXPECT_EQ(kw::CalibrationNameOf(U("/a/b/Szkoła nr 5.kal")), U("Szkoła nr 5"));
    // A 30-character base name is exactly kMaxCalibrationName long, the 30 characters the messages
    // state as the maximum.
    EXPECT_EQ(kw::CalibrationNameOf("/a/" + std::string(30, 'n') + ".kal").length(),
              kw::kMaxCalibrationName);
    EXPECT_EQ(kw::CalibrationReadNameTooLong(),
              U("Nazwa pliku jest za długa - maksimum 30 znaków.\nNależy zmienić nazwę na krótszą."));
    EXPECT_EQ(kw::CalibrationSaveNameTooLong(), U("Nazwa pliku jest za długa - maksimum 30 znaków"));
    // A default of 40500 µm shows as 40 and comes back as 40000.
    EXPECT_EQ(kw::CalibrationCell(40500), "40");
    EXPECT_EQ(kw::CalibrationCell(-40500), "-40");
    const struct {
        const char* cell;
        int32_t micrometres;
    } cells[] = {{"40", 40000}, {"-12abc", -12000}, {" 7", 7000}, {"abc", 0}, {"", 0},
                 {"99999999999", 2147483000}};
    // The leading whole millimetres are parsed and multiplied by 1000. A leading space is
    // accepted, trailing text is ignored and no digits give 0. An overflowing number gives
    // 2147483000, the largest whole millimetre value that fits in an int32_t.
    for (const auto& c : cells) EXPECT_EQ(kw::ParseCalibrationCell(c.cell), c.micrometres) << c.cell;
}

}  // namespace
