/*
 * Tests the import of a pupil list from a spreadsheet export. ReadPesel and ReadDate parse single
 * values, ColumnOfHeader names a column from its header, and DetectSeparator and SplitTable cut
 * the text into lines and fields. DecodeTableBytes turns file bytes into text and reports the
 * encoding it found, and ReadPupilTable combines all of these into rows that carry either their
 * data or their problem texts. PolishSortKey orders surnames. Helpers build encoded inputs and
 * pick out a single row and its problems.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"
#include "klasa/cp1250.h"
#include "klasa/pesel.h"
#include "klasa/pupil_table.h"
#include "support/test_support.h"

namespace {

using kw::PeselProblem;
using kw::PupilColumn;
using kw::U;

// ---- PESEL

TEST(Pesel, ValidNumbersGiveTheBirthDateAndSex) {
    struct Case {
        const char* pesel;
        // sex is 0 for a girl and 1 for a boy, marked in the case comments by the parity of the
        // sex digit.
        int year, month, day, sex;
    } cases[] = {
        {"16231412323", 2016, 3, 14, 0},   // 2010s: month + 20, girl (even)
        {"15313045671", 2015, 11, 30, 1},  // boy (odd)
        {"09210501143", 2009, 1, 5, 0},    // 2000s, leading zero
        {"08323109932", 2008, 12, 31, 1},
        {"99052000113", 1999, 5, 20, 1},   // 1900s: month as it is
        {"16222900550", 2016, 2, 29, 1},   // leap day
        {" 17270132184 ", 2017, 7, 1, 0},  // spaces around
    };
    // For the first case the digit pairs 16, 23 and 14 give year 2016, month 23 - 20 = 3 and day
    // 14. The last case shows that spaces around the number are trimmed before the eleven digits
    // are counted.
    for (const Case& c : cases) {
        const kw::PeselData p = kw::ReadPesel(c.pesel);
        EXPECT_EQ(p.problem, PeselProblem::None) << c.pesel;
        EXPECT_EQ(p.year, c.year) << c.pesel;
        EXPECT_EQ(p.month, c.month) << c.pesel;
        EXPECT_EQ(p.day, c.day) << c.pesel;
        EXPECT_EQ(p.sex, c.sex) << c.pesel;
    }
}

TEST(Pesel, BadNumbersAreRefusedWithTheirReason) {
    // A letter in place of a digit and an empty text both count as NotElevenDigits; there is no
    // separate reason for them.
    struct Case {
        const char* pesel;
        PeselProblem problem;
    } cases[] = {
        {"1623141232", PeselProblem::NotElevenDigits},
        {"162314123234", PeselProblem::NotElevenDigits},
        {"1623141232x", PeselProblem::NotElevenDigits},
        {"", PeselProblem::NotElevenDigits},
        {"16231412324", PeselProblem::BadCheckDigit},
        {"16231412332", PeselProblem::BadCheckDigit},  // two digits swapped
        {"17222900557", PeselProblem::BadDate},        // 29 February 2017
        {"16330100550", PeselProblem::BadDate},        // month 13
        {"16200012347", PeselProblem::BadDate},        // day 0
    };
    // Both check-digit cases differ from the valid 16231412323 only in their last two digits.
    // Whatever the reason, a refused number leaves sex at -1 and has a non-empty problem text.
    for (const Case& c : cases) {
        const kw::PeselData p = kw::ReadPesel(c.pesel);
        EXPECT_EQ(p.problem, c.problem) << c.pesel;
        EXPECT_EQ(p.sex, -1) << c.pesel;
        EXPECT_FALSE(kw::PeselProblemText(p.problem).empty()) << c.pesel;
    }
}

// ---- dates

TEST(PupilTable, DatesAsSpreadsheetsWriteThem) {
    // Accepted forms are year first with dashes, and day first with dots, dashes or slashes and
    // one- or two-digit day and month, optionally followed by a midnight time or " r.". Two-digit
    // years, month names, impossible days such as 29 February 2017 or 31 April, month 13 and empty
    // text are all refused.
    struct Case {
        const char* text;
        bool ok;
        int year, month, day;
    } cases[] = {
        {"2016-03-14", true, 2016, 3, 14},       {"14.03.2016", true, 2016, 3, 14},
        {"4.3.2016", true, 2016, 3, 4},          {"14-03-2016", true, 2016, 3, 14},
        {"14/03/2016", true, 2016, 3, 14},       {"2016-03-14 00:00:00", true, 2016, 3, 14},
        {"14.03.2016 r.", true, 2016, 3, 14},    {"29.02.2016", true, 2016, 2, 29},
        {"29.02.2017", false, 0, 0, 0},          {"31.04.2016", false, 0, 0, 0},
        {"14.03.16", false, 0, 0, 0},            {"marzec 2016", false, 0, 0, 0},
        {"2016-13-01", false, 0, 0, 0},          {"", false, 0, 0, 0},
    };
    // y, m and d are compared only when the date is accepted; after a refusal the test does not
    // look at what ReadDate left in them.
    for (const Case& c : cases) {
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(kw::ReadDate(U(c.text), y, m, d), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(y, c.year) << c.text;
            EXPECT_EQ(m, c.month) << c.text;
            EXPECT_EQ(d, c.day) << c.text;
        }
    }
}

// ---- headers

TEST(PupilTable, HeadersInTheirVariants) {
    struct Case {
        const char* header;
        PupilColumn column;
    } cases[] = {
        {"Nazwisko", PupilColumn::Surname},
        {"NAZWISKO", PupilColumn::Surname},
        {"Imię", PupilColumn::FirstName},
        {"imie", PupilColumn::FirstName},
        {"Imiona", PupilColumn::FirstName},
        {"Drugie imię", PupilColumn::SecondName},
        {"Nazwisko i imię", PupilColumn::SurnameFirstName},
        {"NAZWISKO I IMIĘ", PupilColumn::SurnameFirstName},
        {"Nazwisko, imię", PupilColumn::SurnameFirstName},
        {"Imię i nazwisko", PupilColumn::FirstNameSurname},
        {"Data urodzenia", PupilColumn::BirthDate},
        {"Data ur.", PupilColumn::BirthDate},
        {"Miejsce urodzenia", PupilColumn::BirthPlace},
        {"PESEL", PupilColumn::Pesel},
        {"Nr PESEL", PupilColumn::Pesel},
        {"Płeć", PupilColumn::Sex},
        {"PŁEĆ", PupilColumn::Sex},
        {"Nr", PupilColumn::RegisterNumber},
        {"Nr.", PupilColumn::RegisterNumber},
        {"Numer w dzienniku", PupilColumn::RegisterNumber},
        {" numer  w   DZIENNIKU ", PupilColumn::RegisterNumber},
        {"Numer ewidencyjny", PupilColumn::RecordNumber},
        {"Nr ewid.", PupilColumn::RecordNumber},
        {"Adres", PupilColumn::Ignored},
        {"Lp.", PupilColumn::Ignored},
        {"", PupilColumn::Ignored},
    };
    // Matching ignores letter case, Polish diacritics ("imie") and extra or surrounding spaces. A
    // combined name column is recognised in either order and with a comma. An unrecognised header,
    // including an empty one, maps to Ignored rather than being an error.
    for (const Case& c : cases) EXPECT_EQ(kw::ColumnOfHeader(U(c.header)), c.column) << c.header;
}

// ---- separators, quotes and encodings

TEST(PupilTable, SeparatorIsFoundInTheHeader) {
    struct Case {
        const char* text;
        char separator;
    } cases[] = {
        {"Nazwisko;Imię\nKowalska;Anna\n", ';'},
        {"Nazwisko,Imię\nKowalska,Anna\n", ','},
        {"Nazwisko\tImię\nKowalska\tAnna\n", '\t'},
        {"\n\nNazwisko\tImię;x\tData\n", '\t'},
        {"\"Nazwisko, imię\";PESEL\n", ';'},  // the comma inside quotes does not count
        {"Nazwisko i imię\nKowalska, Anna\n", ';'},  // one column
    };
    // The separator comes from the header line. In the fourth case the leading empty lines are
    // skipped and the header holds two tabs against one semicolon, so the tab wins. A comma inside
    // quotes is not counted, and a header with no separator at all gives the semicolon even though
    // the data line contains a comma.
    for (const Case& c : cases)
        EXPECT_EQ(kw::DetectSeparator(U(c.text)), wxUniChar(c.separator)) << c.text;
}

TEST(PupilTable, QuotedFieldsHoldSeparatorsQuotesAndLineBreaks) {
    // The input ends its first line with CRLF and its second with a bare CR, while the LF inside
    // quotes stays part of a field. A quoted field keeps its semicolon, a doubled quote becomes
    // one quote, and two separators in a row give an empty field.
    const auto lines = kw::SplitTable(
        U("a;\"b;c\";\"say \"\"hi\"\"\"\r\n\"two\nlines\";;x\rlast"), ';');
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[0][1], "b;c");
    EXPECT_EQ(lines[0][2], "say \"hi\"");
    ASSERT_EQ(lines[1].size(), 3u);
    EXPECT_EQ(lines[1][0], "two\nlines");
    EXPECT_EQ(lines[1][1], "");
    EXPECT_EQ(lines[1][2], "x");
    ASSERT_EQ(lines[2].size(), 1u);
    EXPECT_EQ(lines[2][0], "last");
}

// The result of Encode is not checked here; the table used with this helper holds only Polish
// letters, which the code page can hold.
std::string Cp1250(const char* utf8) {
    std::string out;
    kw::cp1250::Encode(U(utf8), out);
    return out;
}

// Writes the FF FE byte order mark, then two bytes per character with the low byte first. All
// characters of the table used here lie below 0x10000.
std::string Utf16Le(const char* utf8) {
    std::string out = "\xFF\xFE";
    const wxString s = U(utf8);
    for (wxUniChar c : s) {
        out.push_back(static_cast<char>(c.GetValue() & 0xFF));
        out.push_back(static_cast<char>((c.GetValue() >> 8) & 0xFF));
    }
    return out;
}

TEST(PupilTable, EncodingsAreDetected) {
    const char* table = "Nazwisko;Imię\nŻółkiewska;Łucja\n";
    struct Case {
        const char* what;
        std::string bytes;
        kw::TableEncoding encoding;
    } cases[] = {
        {"UTF-8", table, kw::TableEncoding::Utf8},
        {"UTF-8 with BOM", std::string("\xEF\xBB\xBF") + table, kw::TableEncoding::Utf8Bom},
        {"Windows-1250", Cp1250(table), kw::TableEncoding::Windows1250},
        {"UTF-16", Utf16Le(table), kw::TableEncoding::Utf16Bom},
    };
    // Every encoding must yield the same single row with its Polish letters intact and no
    // problems, so a wrong guess between UTF-8 and Windows-1250 would show up as damaged names.
    for (const Case& c : cases) {
        kw::TableEncoding found;
        const wxString text = kw::DecodeTableBytes(c.bytes, &found);
        EXPECT_EQ(found, c.encoding) << c.what;
        const kw::PupilTable t = kw::ReadPupilTable(text);
        ASSERT_EQ(t.rows.size(), 1u) << c.what;
        EXPECT_EQ(t.rows[0].surname, U("Żółkiewska")) << c.what;
        EXPECT_EQ(t.rows[0].firstName, U("Łucja")) << c.what;
        EXPECT_TRUE(t.rows[0].problems.empty()) << c.what;
    }
}

// ---- rows

kw::PupilRow OnlyRow(const char* table) {
    const kw::PupilTable t = kw::ReadPupilTable(U(table));
    EXPECT_TRUE(t.problem.empty()) << table;
    EXPECT_EQ(t.rows.size(), 1u) << table;
    // Returns an empty row when nothing was read, so the callers' field checks fail instead of
    // indexing past the end.
    return t.rows.empty() ? kw::PupilRow() : t.rows[0];
}

TEST(PupilTable, FullNameColumnIsSplit) {
    struct Case {
        const char* table;
        const char* surname;
        const char* first;
    } cases[] = {
        {"Nazwisko i imię\nKowalska Anna\n", "Kowalska", "Anna"},
        {"Nazwisko i imię\nKowalska  Anna Maria\n", "Kowalska", "Anna Maria"},
        {"Nazwisko i imię\nNowak-Kowalska Zofia\n", "Nowak-Kowalska", "Zofia"},
        {"Nazwisko i imię\n\"Kowalska, Anna\"\n", "Kowalska", "Anna"},
        {"Nazwisko i imię\nKowalska\n", "Kowalska", ""},
        {"Imię i nazwisko\nAnna Maria Kowalska\n", "Kowalska", "Anna Maria"},
        {"Nazwisko;Imię;Drugie imię\nKowalska;Anna;Maria\n", "Kowalska", "Anna Maria"},
    };
    // The surname is the first word when the header names the surname first, and the last word
    // when the first name comes first. The remaining words, separated by runs of spaces, become
    // the first name. A comma after the surname is dropped, a hyphenated surname stays whole, and
    // a second-name column is joined to the first name with a space.
    for (const Case& c : cases) {
        const kw::PupilRow r = OnlyRow(c.table);
        EXPECT_EQ(r.surname, U(c.surname)) << c.table;
        EXPECT_EQ(r.firstName, U(c.first)) << c.table;
    }
}

// Whether some problem of the row contains the text.
bool HasProblem(const kw::PupilRow& r, const char* part) {
    // Matches by substring, so a case can name just a distinctive part of a longer message.
    for (const wxString& p : r.problems)
        if (p.Contains(U(part))) return true;
    return false;
}

TEST(PupilTable, RowsGiveTheirDataOrTheirProblems) {
    // Lengths on either side of the 150-character surname limit that the cases below check.
    const std::string name150(150, 'a'), name151(151, 'a');
    struct Case {
        std::string table;
        const char* problem;  // nullptr: none
        const char* day;
        // Zero-based, unlike the PESEL tests: March is 2 and November is 10.
        int month;  // 0..11, -1 none
        const char* year;
        int sex;
    } cases[] = {
        // The PESEL gives date and sex when the table does not.
        {"Nazwisko;PESEL\nKowalska;16231412323", nullptr, "14", 2, "2016", 0},
        {"Nazwisko;PESEL\nNowak;15313045671", nullptr, "30", 10, "2015", 1},
        {"Nazwisko;PESEL\nNowak;09210501143", nullptr, "5", 0, "2009", 0},
        // A PESEL that lost its leading zero in a spreadsheet is repaired.
        {"Nazwisko;PESEL\nNowak;9210501143", nullptr, "5", 0, "2009", 0},
        // Agreeing data.
        {"Nazwisko;PESEL;Data urodzenia;Płeć\nNowak;15313045671;30.11.2015;M", nullptr, "30", 10,
         "2015", 1},
        {"Nazwisko;Data urodzenia;Płeć\nNowak;2016-03-04;dziewczynka", nullptr, "4", 2, "2016", 0},
        {"Nazwisko;Płeć\nNowak;Chłopiec", nullptr, "", -1, "", 1},
        // Disagreeing data.
        {"Nazwisko;PESEL;Data urodzenia\nNowak;15313045671;29.11.2015",
         "PESEL nie zgadza się z datą urodzenia", "29", 10, "2015", 1},
        {"Nazwisko;PESEL;Płeć\nNowak;15313045671;K", "PESEL nie zgadza się z płcią", "30", 10,
         "2015", 0},
        {"Nazwisko;PESEL\nNowak;15313045672", "cyfrę kontrolną", "", -1, "", -1},
        {"Nazwisko;PESEL\nNowak;17222900557", "nieistniejącą datę", "", -1, "", -1},
        {"Nazwisko;Data urodzenia\nNowak;31.02.2016", "błędna data urodzenia", "", -1, "", -1},
        {"Nazwisko;Płeć\nNowak;x", "nieznana płeć", "", -1, "", -1},
        {"Nazwisko;Nr\nNowak;100", "numer w dzienniku", "", -1, "", -1},
        {"Nazwisko;Nr\nNowak;a1", "numer w dzienniku", "", -1, "", -1},
        {"Nazwisko;Imię\n;Anna", "brak nazwiska", "", -1, "", -1},
        // Limits of the fields and of Windows-1250.
        {"Nazwisko\n" + name150, nullptr, "", -1, "", -1},
        {"Nazwisko\n" + name151, "Nazwisko: dłuższe niż 150 znaków", "", -1, "", -1},
        {"Nazwisko;Imię\nNowak;" + std::string(51, 'b'), "Imię: dłuższe niż 50 znaków", "", -1, "", -1},
        {"Nazwisko;Numer ewidencyjny\nNowak;1234567890123456", "Numer ewidencyjny: dłuższe", "", -1,
         "", -1},
        {"Nazwisko\nNguyễn", "znaki, których program nie może zapisać: ễ", "", -1, "", -1},
    };
    for (const Case& c : cases) {
        const kw::PupilRow r = OnlyRow(c.table.c_str());
        // The ten-digit PESEL case is read here although ReadPesel alone refuses ten digits; the
        // row reading restores the lost zero before checking.
        if (c.problem) {
            EXPECT_TRUE(HasProblem(r, c.problem)) << c.table;
        } else {
            EXPECT_TRUE(r.problems.empty())
                << c.table << ": " << (r.problems.empty() ? "" : r.problems[0].utf8_str().data());
        }
        // Day and year are texts, so a missing value is an empty string, while a missing month or
        // sex is -1. Day 5 has no leading zero. A table date or sex stays as written even when the
        // PESEL disagrees. The PESEL fills only what the table lacks, and a refused PESEL fills
        // nothing.
        EXPECT_EQ(r.birthDay, U(c.day)) << c.table;
        EXPECT_EQ(r.birthMonth, c.month) << c.table;
        EXPECT_EQ(r.birthYear, U(c.year)) << c.table;
        EXPECT_EQ(r.sex, c.sex) << c.table;
    }
}

TEST(PupilTable, RegisterNumbersAndLinesAsTheSpreadsheetCountsThem) {
    const kw::PupilTable t = kw::ReadPupilTable(
        U("Nr;Nazwisko;Imię\n01;Adamska;Ola\n\n;;\n5.;Bąk;Jan\n 7 ;Cichy;Piotr\n"));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].registerNumber, "1");
    EXPECT_EQ(t.rows[0].line, 2);
    EXPECT_EQ(t.rows[1].registerNumber, "5");
    EXPECT_EQ(t.rows[1].line, 5);
    EXPECT_EQ(t.rows[2].registerNumber, "7");
    EXPECT_EQ(t.rows[2].line, 6);
}

TEST(PupilTable, ATableWithoutASurnameColumnIsRefused) {
    // An empty text, line breaks alone, a table without a surname column and one whose only column
    // is ignored all set the table's problem.
    for (const char* text : {"", "\n\n", "Imię;PESEL\nAnna;16231412323\n", "Adres\nul. Polna 1\n"})
        EXPECT_FALSE(kw::ReadPupilTable(U(text)).problem.empty()) << text;
}

TEST(PupilTable, PolishAlphabeticalOrder) {
    const char* ordered[] = {"Adamska", "Ąbecka", "Cichy", "Ćwik", "Lis", "Łuczak", "Nowak",
                             "Ńal", "Sowa", "Środa", "Zając", "Źrebiec", "Żak", "żak ola"};
    // Each name must sort strictly before the next: a letter with a diacritic follows its base
    // letter (A, Ą; L, Ł; Z, Ź, Ż), and a name sorts before a longer name it begins.
    for (size_t i = 0; i + 1 < std::size(ordered); ++i)
        EXPECT_LT(kw::PolishSortKey(U(ordered[i])), kw::PolishSortKey(U(ordered[i + 1])))
            << ordered[i] << " < " << ordered[i + 1];
    // Letter case does not change the key.
    EXPECT_EQ(kw::PolishSortKey(U("ŻAK")), kw::PolishSortKey(U("żak")));
}

}  // namespace
