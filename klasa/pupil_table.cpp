/*
 * Reads a teacher's pupil table, as delimited text from a spreadsheet, into rows ready to become
 * pupils. ReadTableFile loads at most kMaxTableBytes, and DecodeTableBytes picks the encoding.
 * ReadPupilTable then drops a BOM, guesses the separator, splits quoted fields, maps the first
 * non-empty line's headers to columns and makes a PupilRow from each later non-empty line. ReadRow
 * fills and normalises names, date, sex and register number and cross-checks them against the
 * PESEL, collecting Polish problem texts rather than failing. Headers and sex words are compared
 * after PlainHeader, and PolishSortKey gives text a key in Polish alphabetical order.
 */
#include "klasa/pupil_table.h"

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <fstream>
#include <map>

#include <wx/strconv.h>

#include "base/utf8.h"
#include "klasa/cp1250.h"
#include "klasa/pesel.h"

namespace kw {
namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

wxString Trimmed(wxString s) {
    s.Trim(true).Trim(false);
    return s;
}

// Polish letters to their plain Latin ones; the other characters as they are.
wxUniChar Plain(wxUniChar c) {
    // Only lowercase letters are listed because PlainHeader lowers the text before calling Plain.
    static const std::map<wxUniChar::value_type, char> kPlain = {
        {0x105, 'a'}, {0x107, 'c'}, {0x119, 'e'}, {0x142, 'l'}, {0x144, 'n'},
        {0xF3, 'o'},  {0x15B, 's'}, {0x17A, 'z'}, {0x17C, 'z'},
    };
    const auto it = kPlain.find(c.GetValue());
    return it == kPlain.end() ? c : wxUniChar(it->second);
}

// A date's parts, or false.
bool Numbers(const wxString& s, std::vector<long>& parts, std::vector<size_t>& lengths) {
    // Splits on '-', '.' or '/' and records each piece's digit count so that ReadDate can
    // recognise a four-digit year. Any other character, or an empty piece such as the one in
    // "1..2", fails the whole date.
    wxString piece;
    auto push = [&]() {
        if (piece.empty()) return false;
        long v = 0;
        if (!piece.ToLong(&v)) return false;
        parts.push_back(v);
        lengths.push_back(piece.length());
        piece.clear();
        return true;
    };
    for (wxUniChar c : s) {
        if (IsDigit(c)) piece += c;
        else if (c == '-' || c == '.' || c == '/') {
            if (!push()) return false;
        } else {
            return false;
        }
    }
    // The last piece has no separator after it; if it is empty (the text ends in a separator), the
    // date fails.
    return push();
}

// Headers as they are written; they are compared plain (PlainHeader).
struct NamedColumn {
    const char* name;
    PupilColumn column;
};

// Both sides go through PlainHeader, so case, Polish letters and punctuation do not matter: "Nr."
// matches "nr", and "urodzony(a)" matches "urodzony a".
const NamedColumn kHeaders[] = {
    {"nazwisko", PupilColumn::Surname},
    {"nazwisko ucznia", PupilColumn::Surname},
    {"Imię", PupilColumn::FirstName},
    {"imiona", PupilColumn::FirstName},
    {"Imię ucznia", PupilColumn::FirstName},
    {"Pierwsze imię", PupilColumn::FirstName},
    {"Imię pierwsze", PupilColumn::FirstName},
    {"Imię 1", PupilColumn::FirstName},
    {"Drugie imię", PupilColumn::SecondName},
    {"Imię drugie", PupilColumn::SecondName},
    {"Imię 2", PupilColumn::SecondName},
    {"Nazwisko i imię", PupilColumn::SurnameFirstName},
    {"nazwisko i imiona", PupilColumn::SurnameFirstName},
    {"Nazwisko imię", PupilColumn::SurnameFirstName},
    {"nazwisko imiona", PupilColumn::SurnameFirstName},
    {"Nazwisko i imię ucznia", PupilColumn::SurnameFirstName},
    {"Uczeń", PupilColumn::SurnameFirstName},
    {"Imię i nazwisko", PupilColumn::FirstNameSurname},
    {"imiona i nazwisko", PupilColumn::FirstNameSurname},
    {"Imię nazwisko", PupilColumn::FirstNameSurname},
    {"Imię i nazwisko ucznia", PupilColumn::FirstNameSurname},
    {"data urodzenia", PupilColumn::BirthDate},
    {"data ur", PupilColumn::BirthDate},
    {"urodzony", PupilColumn::BirthDate},
    {"urodzona", PupilColumn::BirthDate},
    {"urodzony a", PupilColumn::BirthDate},
    {"miejsce urodzenia", PupilColumn::BirthPlace},
    {"miejsce ur", PupilColumn::BirthPlace},
    {"Miejscowość urodzenia", PupilColumn::BirthPlace},
    {"pesel", PupilColumn::Pesel},
    {"nr pesel", PupilColumn::Pesel},
    {"numer pesel", PupilColumn::Pesel},
    {"Płeć", PupilColumn::Sex},
    {"nr", PupilColumn::RegisterNumber},
    {"numer", PupilColumn::RegisterNumber},
    {"nr w dzienniku", PupilColumn::RegisterNumber},
    {"numer w dzienniku", PupilColumn::RegisterNumber},
    {"nr dziennika", PupilColumn::RegisterNumber},
    {"nr z dziennika", PupilColumn::RegisterNumber},
    {"numer z dziennika", PupilColumn::RegisterNumber},
    {"numer ewidencyjny", PupilColumn::RecordNumber},
    {"nr ewidencyjny", PupilColumn::RecordNumber},
    {"nr ewid", PupilColumn::RecordNumber},
    {"Numer w księdze uczniów", PupilColumn::RecordNumber},
    {"Nr w księdze uczniów", PupilColumn::RecordNumber},
};

// The problems of one text field: its length and the characters a class file cannot hold.
void CheckField(const wxString& value, size_t max, const char* name, PupilRow& row) {
    // max counts wxString characters: with max 30, a 31-character surname adds one problem.
    if (value.length() > max)
        row.problems.push_back(wxString::Format(U("%s: dłuższe niż %u znaków"), U(name),
                                                static_cast<unsigned>(max)));
    wxString foreign;
    // Each character the code page cannot hold is listed once, in the order it is first met.
    for (wxUniChar c : value)
        if (!cp1250::CanHold(c) && foreign.Find(c) == wxNOT_FOUND) foreign += c;
    if (!foreign.empty())
        row.problems.push_back(wxString::Format(
            U("%s: znaki, których program nie może zapisać: %s"), U(name), foreign));
}

// "Kowalska Anna Maria" or "Kowalska, Anna": the first word (or what stands before a comma)
// and the rest.
void SplitName(const wxString& whole, bool surnameFirst, wxString& surname, wxString& first) {
    // Traces: "Kowalska Anna Maria" with surnameFirst gives surname "Kowalska" and first name
    // "Anna Maria". "Anna Maria Kowalska" without it splits at the last space. A lone word
    // "Kowalska" ends up as the surname in either order, because of the swap below.
    wxString s = Trimmed(whole);
    const int comma = s.Find(',');
    wxString a, b;
    if (comma != wxNOT_FOUND) {
        a = Trimmed(s.Left(static_cast<size_t>(comma)));
        b = Trimmed(s.Mid(static_cast<size_t>(comma) + 1));
    } else if (surnameFirst) {
        const int space = s.Find(' ');
        a = space == wxNOT_FOUND ? s : s.Left(static_cast<size_t>(space));
        b = space == wxNOT_FOUND ? wxString() : Trimmed(s.Mid(static_cast<size_t>(space)));
    } else {
        // "Anna Maria Kowalska": the surname is the last word.
        const int space = s.Find(' ', true);
        a = space == wxNOT_FOUND ? s : s.Left(static_cast<size_t>(space));
        b = space == wxNOT_FOUND ? wxString() : Trimmed(s.Mid(static_cast<size_t>(space)));
        if (space == wxNOT_FOUND) std::swap(a, b);
    }
    // With a comma, the part before it is the surname even in a first-name-first column.
    if (surnameFirst || comma != wxNOT_FOUND) {
        surname = a;
        first = b;
    } else {
        first = a;
        surname = b;
    }
    // Inner runs of spaces are one space.
    for (wxString* t : {&surname, &first})
        while (t->Replace("  ", " ")) {
        }
}

// known is set true before the search and false only when no word matched. The words also go
// through PlainHeader, so "M." and "Mężczyzna" both give 1.
int SexOf(const wxString& value, bool& known) {
    const wxString p = PlainHeader(value);
    known = true;
    static const char* kGirl[] = {"k", "d", "kobieta", "dziewczynka", "żeńska", "dziewczyna"};
    static const char* kBoy[] = {"m", "c", "mężczyzna", "chłopiec", "męska", "chłopak"};
    for (const char* g : kGirl)
        if (p == PlainHeader(U(g))) return 0;
    for (const char* b : kBoy)
        if (p == PlainHeader(U(b))) return 1;
    known = false;
    return -1;
}

PupilRow ReadRow(const std::vector<PupilColumn>& columns, const std::vector<wxString>& fields,
                 int line) {
    PupilRow row;
    row.line = line;
    wxString secondName, date, sex;
    // Cells beyond the columns, or columns beyond the cells, are skipped. Empty cells never
    // overwrite, so among columns of one kind the last non-empty cell wins.
    for (size_t i = 0; i < columns.size() && i < fields.size(); ++i) {
        const wxString value = Trimmed(fields[i]);
        if (value.empty()) continue;
        switch (columns[i]) {
            case PupilColumn::Ignored: break;
            case PupilColumn::Surname: row.surname = value; break;
            case PupilColumn::FirstName: row.firstName = value; break;
            case PupilColumn::SecondName: secondName = value; break;
            case PupilColumn::SurnameFirstName:
                SplitName(value, true, row.surname, row.firstName);
                break;
            case PupilColumn::FirstNameSurname:
                SplitName(value, false, row.surname, row.firstName);
                break;
            case PupilColumn::BirthDate: date = value; break;
            case PupilColumn::BirthPlace: row.birthPlace = value; break;
            case PupilColumn::Pesel: row.pesel = value; break;
            case PupilColumn::Sex: sex = value; break;
            case PupilColumn::RegisterNumber: row.registerNumber = value; break;
            case PupilColumn::RecordNumber: row.recordNumber = value; break;
        }
    }
    // A separate second name is appended to the first: "Anna" and "Maria" give "Anna Maria".
    if (!secondName.empty())
        row.firstName = row.firstName.empty() ? secondName : row.firstName + " " + secondName;

    // A missing surname is only a problem: the row is still checked further and returned.
    if (row.surname.empty()) row.problems.push_back(U("brak nazwiska"));
    CheckField(row.surname, kMaxSurname, "Nazwisko", row);
    CheckField(row.firstName, kMaxFirstName, "Imię", row);
    CheckField(row.birthPlace, kMaxBirthPlace, "Miejsce urodzenia", row);
    CheckField(row.recordNumber, kMaxRecordNumber, "Numer ewidencyjny", row);

    // Example: "07." becomes "07" and then "7". "100" or "7a" is reported and cleared.
    if (!row.registerNumber.empty()) {
        wxString n = row.registerNumber;
        if (n.EndsWith(".")) n.RemoveLast();
        long v = 0;
        // At most three ASCII digits, so nothing else, and nothing that could overflow, reaches
        // ToLong.
        bool digits = !n.empty() && n.length() <= 3;
        for (wxUniChar c : n) digits = digits && IsDigit(c);
        if (digits && n.ToLong(&v) && v >= 1 && v <= 99) {
            row.registerNumber = wxString::Format("%ld", v);
        } else {
            row.problems.push_back(wxString::Format(
                U("numer w dzienniku „%s” nie jest liczbą od 1 do 99"), row.registerNumber));
            row.registerNumber.clear();
        }
    }

    int year = 0, month = 0, day = 0;
    bool dateGiven = false;
    if (!date.empty()) {
        if (ReadDate(date, year, month, day)) {
            dateGiven = true;
            row.birthDay = wxString::Format("%d", day);
            // birthMonth is zero-based, so March is stored as 2.
            row.birthMonth = month - 1;
            row.birthYear = wxString::Format("%d", year);
        } else {
            row.problems.push_back(wxString::Format(U("błędna data urodzenia „%s”"), date));
        }
    }
    bool sexGiven = false;
    if (!sex.empty()) {
        row.sex = SexOf(sex, sexGiven);
        if (!sexGiven) row.problems.push_back(wxString::Format(U("nieznana płeć „%s”"), sex));
    }

    if (!row.pesel.empty()) {
        // A spreadsheet that took the PESEL for a number dropped its leading zero (births of
        // 2000-2009); the check digit tells whether the zero belongs there.
        wxString pesel = row.pesel;
        PeselData p = ReadPesel(pesel);
        // The zero is tried only on a ten-character number and kept only if the result is fully
        // valid. Otherwise the original problem is reported with the number as the teacher gave
        // it.
        if (p.problem == PeselProblem::NotElevenDigits && Trimmed(pesel).length() == 10) {
            const PeselData padded = ReadPesel("0" + Trimmed(pesel));
            if (padded.problem == PeselProblem::None) {
                p = padded;
                pesel = "0" + Trimmed(pesel);
            }
        }
        if (p.problem != PeselProblem::None) {
            row.problems.push_back(PeselProblemText(p.problem) + " („" + row.pesel + "”)");
        } else {
            row.pesel = pesel;
            // The PESEL's date fills a missing date; a date the teacher did give must agree with
            // it.
            if (!dateGiven) {
                row.birthDay = wxString::Format("%d", p.day);
                row.birthMonth = p.month - 1;
                row.birthYear = wxString::Format("%d", p.year);
            } else if (p.year != year || p.month != month || p.day != day) {
                row.problems.push_back(U("PESEL nie zgadza się z datą urodzenia"));
            }
            // Sex is handled the same way: taken from the PESEL when not given, compared with it
            // when given.
            if (!sexGiven) row.sex = p.sex;
            else if (p.sex != row.sex) row.problems.push_back(U("PESEL nie zgadza się z płcią"));
        }
    }
    return row;
}

// A line whose cells are all blank or spaces counts as empty and is skipped.
bool Empty(const std::vector<wxString>& fields) {
    for (const wxString& f : fields)
        if (!Trimmed(f).empty()) return false;
    return true;
}

}  // namespace

// A BOM decides first. Otherwise the bytes are taken as UTF-8 when they decode as such, and as
// Windows-1250 when they do not.
wxString DecodeTableBytes(const std::string& bytes, TableEncoding* found) {
    auto say = [found](TableEncoding e) {
        if (found) *found = e;
    };
    const auto u = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
        say(TableEncoding::Utf8Bom);
        return wxString::FromUTF8(bytes.data() + 3, bytes.size() - 3);
    }
    if (bytes.size() >= 2 && ((u(0) == 0xFF && u(1) == 0xFE) || (u(0) == 0xFE && u(1) == 0xFF))) {
        say(TableEncoding::Utf16Bom);
        // An odd last byte is dropped so that the converter sees only whole UTF-16 units.
        const size_t n = (bytes.size() - 2) & ~size_t(1);
        if (u(0) == 0xFF) return wxString(bytes.data() + 2, wxMBConvUTF16LE(), n);
        return wxString(bytes.data() + 2, wxMBConvUTF16BE(), n);
    }
    // FromUTF8 returns an empty string for invalid UTF-8. So a non-empty result, or empty input,
    // means UTF-8, and pure ASCII counts as UTF-8.
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty() || bytes.empty()) {
        say(TableEncoding::Utf8);
        return utf8;
    }
    say(TableEncoding::Windows1250);
    return cp1250::Decode(bytes);
}

// Counts separators outside quotes on the first line with content; blank lines before it are
// skipped, and a quoted line break does not end that line.
wxUniChar DetectSeparator(const wxString& text) {
    int semicolons = 0, tabs = 0, commas = 0;
    bool quoted = false, content = false;
    for (wxUniChar c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') {
            if (content) break;
            continue;
        }
        if (c != ' ') content = true;
        if (c == ';') ++semicolons;
        else if (c == '\t') ++tabs;
        else if (c == ',') ++commas;
    }
    // Ties go to ';' and then to tab: "a;b,c" gives ';', and a line with no separator at all also
    // gives ';'.
    if (semicolons >= tabs && semicolons >= commas) return ';';
    return tabs >= commas ? wxUniChar('\t') : wxUniChar(',');
}

// Quoted fields may hold separators, line breaks and doubled quotes. Each line becomes one vector
// of fields, in order.
std::vector<std::vector<wxString>> SplitTable(const wxString& text, wxUniChar separator) {
    std::vector<std::vector<wxString>> lines;
    std::vector<wxString> fields;
    wxString field;
    bool quoted = false, any = false;
    auto endField = [&] {
        fields.push_back(field);
        field.clear();
    };
    auto endLine = [&] {
        endField();
        lines.push_back(std::move(fields));
        fields.clear();
        any = false;
    };
    for (auto it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        // Inside quotes, "" is one literal quote and a single " closes the quoted part. Everything
        // else, line breaks included, belongs to the field.
        if (quoted) {
            if (c == '"') {
                auto next = it;
                ++next;
                if (next != text.end() && *next == '"') {
                    field += '"';
                    it = next;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        any = true;
        // A quote opens a quoted part only when nothing but spaces precedes it in the field; those
        // spaces are dropped. Elsewhere a quote is an ordinary character, as in 5" or "ab"cd,
        // which gives abcd.
        if (c == '"' && Trimmed(field).empty()) {
            field.clear();
            quoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r') {
                auto next = it;
                ++next;
                if (next != text.end() && *next == '\n') it = next;
            }
            endLine();
        } else {
            field += c;
        }
    }
    // A last line without a line break is kept, while a text ending in a line break adds no empty
    // line, because endLine reset any. Empty text gives no lines.
    if (any || !field.empty() || !fields.empty()) endLine();
    return lines;
}

// Polish capitals are mapped by their position in kUpper, so the two strings must keep the same
// order.
wxString LowerPolish(const wxString& text) {
    static const wxString kUpper = U("ĄĆĘŁŃÓŚŹŻ"), kLower = U("ąćęłńóśźż");
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        // ASCII characters skip the search, and the mapped Polish capitals are never ASCII.
        const int at = c.IsAscii() ? wxNOT_FOUND : kUpper.Find(c);
        if (at != wxNOT_FOUND) out += kLower[static_cast<size_t>(at)];
        else if (c.IsAscii()) out += static_cast<char>(std::tolower(static_cast<int>(c.GetValue())));
        else out += wxUniChar(static_cast<wxUniChar::value_type>(std::towlower(static_cast<wint_t>(c.GetValue()))));
    }
    return out;
}

// Lowers the text, strips Polish marks and keeps runs of letters and digits joined by single
// spaces. "Imię (2)" gives "imie 2", and punctuation at either end vanishes.
wxString PlainHeader(const wxString& header) {
    wxString out;
    bool space = false;
    for (wxUniChar c : LowerPolish(header)) {
        c = Plain(c);
        if (iswalnum(static_cast<wint_t>(c.GetValue()))) {
            if (space && !out.empty()) out += ' ';
            space = false;
            out += c;
        } else {
            space = true;
        }
    }
    return out;
}

// An unknown header gives Ignored, so extra columns in the table do no harm.
PupilColumn ColumnOfHeader(const wxString& header) {
    const wxString plain = PlainHeader(header);
    for (const NamedColumn& n : kHeaders)
        if (plain == PlainHeader(U(n.name))) return n.column;
    return PupilColumn::Ignored;
}

bool PupilTable::HasColumn(PupilColumn c) const {
    return std::find(columns.begin(), columns.end(), c) != columns.end();
}

PupilTable ReadPupilTable(const wxString& rawText) {
    PupilTable table;
    wxString text = rawText;
    // Removes a BOM a decoder kept, so that it does not become part of the first header.
    if (!text.empty() && text[0] == wxUniChar(0xFEFF)) text.Remove(0, 1);
    const auto lines = SplitTable(text, DetectSeparator(text));
    size_t header = 0;
    while (header < lines.size() && Empty(lines[header])) ++header;
    if (header == lines.size()) {
        table.problem = U("Tabela jest pusta.");
        return table;
    }
    for (const wxString& h : lines[header]) table.columns.push_back(ColumnOfHeader(h));
    // Any one of the three surname-bearing columns suffices; without one, no rows are read.
    if (!table.HasColumn(PupilColumn::Surname) &&
        !table.HasColumn(PupilColumn::SurnameFirstName) &&
        !table.HasColumn(PupilColumn::FirstNameSurname)) {
        table.problem = U("W pierwszym wierszu tabeli nie ma kolumny „Nazwisko” ani "
                          "„Nazwisko i imię”.");
        return table;
    }
    // Line numbers count the lines of the table as a spreadsheet shows them.
    for (size_t i = header + 1; i < lines.size(); ++i) {
        if (Empty(lines[i])) continue;
        table.rows.push_back(ReadRow(table.columns, lines[i], static_cast<int>(i) + 1));
    }
    return table;
}

PupilTable ReadPupilTableBytes(const std::string& bytes) {
    return ReadPupilTable(DecodeTableBytes(bytes));
}

// Accepts year-first (four digits, then up to two for month and for day) or day-first (up to two
// for day and for month, then four digits), with any of - . / as separators. A two-digit year is
// refused.
bool ReadDate(const wxString& raw, int& year, int& month, int& day) {
    wxString s = Trimmed(raw);
    // "2016-03-14 00:00:00", "2016-03-14T00:00", "14.03.2016 r."
    const size_t cut = s.find_first_of(" T");
    if (cut != wxString::npos) s = s.Left(cut);
    // Handles "r." written without a space, as in "14.03.2016r.".
    if (s.EndsWith("r.")) s = Trimmed(s.Left(s.length() - 2));
    if (s.EndsWith(".")) s.RemoveLast();
    std::vector<long> parts;
    std::vector<size_t> lengths;
    if (!Numbers(s, parts, lengths) || parts.size() != 3) return false;
    // Only the digit counts decide the order, so "2016-3-14" and "14/3/2016" both read as 14 March
    // 2016.
    if (lengths[0] == 4 && lengths[1] <= 2 && lengths[2] <= 2) {
        year = static_cast<int>(parts[0]);
        month = static_cast<int>(parts[1]);
        day = static_cast<int>(parts[2]);
    } else if (lengths[2] == 4 && lengths[0] <= 2 && lengths[1] <= 2) {
        day = static_cast<int>(parts[0]);
        month = static_cast<int>(parts[1]);
        year = static_cast<int>(parts[2]);
    } else {
        return false;
    }
    // Range checks are left to IsCalendarDate, so "2016-02-30" or month 13 fails here.
    return IsCalendarDate(year, month, day);
}

// Letters in kOrder get keys from 0x100 in Polish alphabet order, so 'ą' sorts between 'a' and
// 'b'.
std::u32string PolishSortKey(const wxString& text) {
    static const wxString kOrder = U("aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż");
    std::u32string key;
    for (wxUniChar c : LowerPolish(text)) {
        const int at = kOrder.Find(c);
        // A space (1) or hyphen (2) sorts before any letter, and other characters sort after all
        // letters, at 0x1000 plus their code.
        if (at != wxNOT_FOUND) key.push_back(static_cast<char32_t>(0x100 + at));
        else if (c == ' ' || c == '-') key.push_back(static_cast<char32_t>(c == ' ' ? 1 : 2));
        else key.push_back(static_cast<char32_t>(0x1000 + c.GetValue()));
    }
    return key;
}

// Reads in 64 KiB pieces. The gcount test keeps the final short piece, for which read returns
// false.
TableFileRead ReadTableFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return TableFileRead::CannotOpen;
    char piece[64 * 1024];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        // Tested before each append, so bytes never exceeds kMaxTableBytes. On TooLarge it keeps
        // what was read so far.
        if (bytes.size() + static_cast<size_t>(in.gcount()) > kMaxTableBytes)
            return TableFileRead::TooLarge;
        bytes.append(piece, static_cast<size_t>(in.gcount()));
    }
    // bad() tells a read error from the ordinary end of file, which sets only eof and fail.
    return in.bad() ? TableFileRead::CannotRead : TableFileRead::Read;
}

}  // namespace kw
