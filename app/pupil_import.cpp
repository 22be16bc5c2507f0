#include "app/pupil_import.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "base/utf8.h"
#include "klasa/klasa.h"

namespace kw {
namespace {

enum : int {
    kFirstName = 203,
    kSurname = kPupilSurname,
    kBirthPlace = 205,
    kBirthDay = 207,
    kBirthMonth = 208,
    kBirthYear = 209,
    kSex = 210,
    kRegisterNumber = kPupilNumber,
    kRecordNumber = 213,
    kPesel = 218,
};

// One field of the pupils page the table can fill: a text, or a choice (index, -1 for none).
struct FieldValue {
    int id;
    bool choice;
    const char* name;
    wxString text;
    int index = -1;
    bool Empty() const { return choice ? index < 0 : text.empty(); }
    bool operator==(const FieldValue& o) const {
        return choice ? index == o.index : text == o.text;
    }
    wxString Shown() const {
        if (!choice) return text;
        if (id == kSex) return index == 0 ? U("Dziewczynka") : index == 1 ? U("Chłopiec") : wxString();
        const std::vector<wxString>& months = words::Months();
        return index >= 0 && index < static_cast<int>(months.size())
                   ? months[static_cast<size_t>(index)]
                   : wxString();
    }
};

// The row's values, in the order of the page (empty ones included).
std::vector<FieldValue> RowValues(const PupilRow& r, const wxString& number) {
    return {
        {kSurname, false, "Nazwisko", r.surname},
        {kFirstName, false, "Imię", r.firstName},
        {kBirthPlace, false, "Miejsce urodzenia", r.birthPlace},
        {kBirthDay, false, "Dzień urodzenia", r.birthDay},
        {kBirthMonth, true, "Miesiąc urodzenia", wxString(), r.birthMonth},
        {kBirthYear, false, "Rok urodzenia", r.birthYear},
        {kSex, true, "Płeć", wxString(), r.sex},
        {kRegisterNumber, false, "Numer w dzienniku", number},
        {kRecordNumber, false, "Numer ewidencyjny", r.recordNumber},
        {kPesel, false, "PESEL", r.pesel},
    };
}

// The same fields as the pupil's records hold them.
FieldValue Stored(const Uczen& pupil, const FieldValue& like) {
    FieldValue v = like;
    v.text.clear();
    v.index = -1;
    if (like.choice) {
        int32_t n = -1;
        if (pupil.Get_num(like.id, 0, n)) v.index = n;
    } else {
        pupil.Get_txt(PupilStoredKey(like.id), 0, v.text);
    }
    return v;
}

wxString StoredText(const Uczen& pupil, int id) {
    wxString s;
    pupil.Get_txt(PupilStoredKey(id), 0, s);
    s.Trim(true).Trim(false);
    return s;
}

bool SameName(const wxString& a, const wxString& b) { return LowerPolish(a) == LowerPolish(b); }

// The stored birth date as one comparable text, empty when incomplete.
wxString StoredDate(const Uczen& pupil) {
    int32_t month = -1;
    pupil.Get_num(kBirthMonth, 0, month);
    long day = 0, year = 0;
    if (month < 0 || !StoredText(pupil, kBirthDay).ToLong(&day) ||
        !StoredText(pupil, kBirthYear).ToLong(&year))
        return wxString();
    return wxString::Format("%ld-%d-%ld", year, month, day);
}

wxString RowDate(const PupilRow& r) {
    if (!r.HasDate()) return wxString();
    return r.birthYear + "-" + wxString::Format("%d", r.birthMonth) + "-" + r.birthDay;
}

// The class's pupil the row is: the same PESEL, or the same surname, first name and birth
// date (a first name or date that one side lacks does not tell them apart: pupils typed in by
// hand have only a number and a surname). Pupils already taken by an earlier row are passed by.
Uczen* Match(const PupilRow& row, const std::vector<Uczen*>& pupils, const std::set<Uczen*>& taken) {
    if (!row.pesel.empty())
        for (Uczen* p : pupils)
            if (!taken.count(p) && StoredText(*p, kPesel) == row.pesel) return p;
    const wxString date = RowDate(row);
    for (Uczen* p : pupils) {
        if (taken.count(p)) continue;
        if (!SameName(StoredText(*p, kSurname), row.surname)) continue;
        const wxString first = StoredText(*p, kFirstName);
        if (!first.empty() && !row.firstName.empty() && !SameName(first, row.firstName)) continue;
        const wxString pesel = StoredText(*p, kPesel);
        if (!pesel.empty() && !row.pesel.empty()) continue;  // different PESELs: not the same
        const wxString stored = StoredDate(*p);
        if (!stored.empty() && !date.empty() && stored != date) continue;
        return p;
    }
    return nullptr;
}

}  // namespace

int ImportPlan::SkippedCount() const {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const ImportRow& r) { return r.Skipped(); }));
}

ImportPlan PlanPupilImport(const PupilTable& table, bool replace) {
    ImportPlan plan;
    plan.replace = replace;
    plan.problem = table.problem;
    Klasa* klasa = OpenClass();
    if (!klasa) {
        if (plan.problem.empty()) plan.problem = U("Brak otwartej klasy.");
        return plan;
    }
    if (!plan.problem.empty()) return plan;
    // The records must hold what the fields show.
    if (klasa->CurrentPupil()) SavePupilRecords();
    if (klasa->CurrentAssessment()) SaveAssessmentRecords();

    std::vector<Uczen*> pupils;
    for (int i = 0; i < klasa->PupilCount(); ++i) pupils.push_back(klasa->Pupil(i));
    std::set<Uczen*> taken;
    std::map<long, int> firstLineOf;  // for a row that repeats one above it
    // Register numbers of the pupils the import does not renumber, and of the rows so far.
    std::map<long, Uczen*> numbers;
    for (Uczen* p : pupils) {
        const long n = LeadingNumber(StoredText(*p, kRegisterNumber));
        if (n > 0) numbers.emplace(n, p);
    }
    int pupilCount = klasa->PupilCount();
    std::map<Uczen*, int> matchedLine;
    // The new pupils of the rows so far, by PESEL and by surname, first name and birth date.
    std::map<wxString, int> newByPesel, newByName;

    for (const PupilRow& data : table.rows) {
        ImportRow row;
        row.data = data;
        row.problems = data.problems;
        if (!data.surname.empty()) {
            row.pupil = Match(data, pupils, taken);
            if (!row.pupil) {
                // Matched by an earlier row of the table: the table has this pupil twice.
                std::set<Uczen*> none;
                Uczen* again = Match(data, pupils, none);
                if (again && matchedLine.count(again))
                    row.problems.push_back(wxString::Format(
                        U("ten sam uczeń jest już w wierszu %d"), matchedLine[again]));
            }
        }
        const wxString nameKey =
            LowerPolish(data.surname) + "|" + LowerPolish(data.firstName) + "|" + RowDate(data);
        if (!row.pupil && row.problems.empty()) {
            const auto p = data.pesel.empty() ? newByPesel.end() : newByPesel.find(data.pesel);
            const auto n = newByName.find(nameKey);
            if (p != newByPesel.end() || n != newByName.end())
                row.problems.push_back(wxString::Format(U("ten sam uczeń jest już w wierszu %d"),
                                                        p != newByPesel.end() ? p->second
                                                                              : n->second));
        }
        // The number the pupil will have: the pupil's own unless the table's replaces it.
        wxString number = data.registerNumber;
        if (row.pupil) {
            const wxString own = StoredText(*row.pupil, kRegisterNumber);
            if (!own.empty() && (number.empty() || !replace)) number = own;
        }
        if (!number.empty() && row.problems.empty()) {
            const long n = LeadingNumber(number);
            const auto at = numbers.find(n);
            // A number of a new row above is always another pupil's.
            if (at != numbers.end() && (!at->second || at->second != row.pupil)) {
                const auto line = firstLineOf.find(n);
                row.problems.push_back(
                    line != firstLineOf.end()
                        ? wxString::Format(U("numer w dzienniku %s jest już w wierszu %d"), number,
                                           line->second)
                        : wxString::Format(U("numer w dzienniku %s ma już inny uczeń klasy"),
                                           number));
            }
        }
        if (!row.pupil && row.problems.empty() && pupilCount >= kMaxPupils)
            row.problems.push_back(U("klasa ma już 99 uczniów"));
        if (row.problems.empty()) {
            if (row.pupil) {
                taken.insert(row.pupil);
                matchedLine[row.pupil] = data.line;
                // A pupil given another number frees the old one.
                for (auto it = numbers.begin(); it != numbers.end();)
                    it = it->second == row.pupil ? numbers.erase(it) : std::next(it);
            } else {
                ++pupilCount;
                if (!data.pesel.empty()) newByPesel.emplace(data.pesel, data.line);
                newByName.emplace(nameKey, data.line);
            }
            if (!number.empty()) {
                numbers[LeadingNumber(number)] = row.pupil;
                firstLineOf.emplace(LeadingNumber(number), data.line);
            }
            row.registerNumber = number;
        }
        plan.rows.push_back(std::move(row));
    }

    // New pupils without a number get the next free ones in alphabetical order.
    std::vector<ImportRow*> unnumbered;
    for (ImportRow& r : plan.rows)
        if (!r.Skipped() && r.registerNumber.empty() && !r.pupil) unnumbered.push_back(&r);
    std::stable_sort(unnumbered.begin(), unnumbered.end(), [](ImportRow* a, ImportRow* b) {
        const auto ka = PolishSortKey(a->data.surname + " " + a->data.firstName);
        const auto kb = PolishSortKey(b->data.surname + " " + b->data.firstName);
        return ka < kb;
    });
    long next = numbers.empty() ? 1 : numbers.rbegin()->first + 1;
    for (ImportRow* r : unnumbered) {
        if (next > 99) {
            r->problems.push_back(U("brak wolnego numeru w dzienniku (najwyższy to 99)"));
            continue;
        }
        r->registerNumber = wxString::Format("%ld", next++);
        r->numberGiven = true;
    }

    // What the pupils keep of their own data.
    for (ImportRow& r : plan.rows) {
        if (r.Skipped() || !r.pupil || replace) continue;
        for (const FieldValue& v : RowValues(r.data, r.data.registerNumber)) {
            if (v.Empty()) continue;
            const FieldValue own = Stored(*r.pupil, v);
            if (!own.Empty() && !(own == v))
                r.kept.push_back(wxString::Format(U("%s: zostaje „%s”, w tabeli „%s”"), U(v.name),
                                                  own.Shown(), v.Shown()));
        }
    }
    return plan;
}

ImportOutcome ApplyPupilImport(Core& core, const ImportPlan& plan) {
    ImportOutcome out;
    Klasa* klasa = OpenClass();
    if (!klasa) return out;
    LoadingGuard loading;
    Uczen* before = klasa->CurrentPupil();
    if (before) {
        SavePupilRecords();
        if (klasa->CurrentAssessment()) SaveAssessmentRecords();
    }
    PupilFields& fields = core.PupilPage();
    bool changed = false;
    for (const ImportRow& r : plan.rows) {
        ImportOutcome::Line line{r.data.line, r.data.surname, r.data.firstName, r.registerNumber,
                                 r.Skipped() ? r.problems : r.kept};
        if (r.Skipped()) {
            out.skipped.push_back(line);
            continue;
        }
        Uczen* pupil = r.pupil;
        if (pupil) {
            klasa->SetCurrentPupil(pupil);
            klasa->SetCurrentAssessment(nullptr);
            LoadPupilRecords();
        } else {
            pupil = klasa->AddPupil();
            if (!pupil) {  // out of memory, already told
                line.reasons = {U("brak pamięci")};
                out.skipped.push_back(line);
                continue;
            }
            klasa->SetCurrentPupil(pupil);
            klasa->SetCurrentAssessment(nullptr);
            core.ResetPupilFields();
        }
        bool differs = false;
        for (const FieldValue& v : RowValues(r.data, r.registerNumber)) {
            if (v.Empty()) continue;
            if (v.choice) {
                CtrChoice& c = fields.Choice(v.id);
                if (r.pupil && c.Selection() >= 0 && !plan.replace) continue;
                if (c.Selection() != v.index) differs = true;
                c.Select(v.index);
            } else {
                CtrText& t = fields.Text(v.id);
                if (r.pupil && !t.Text().empty() && !plan.replace) continue;
                if (t.Text() != v.text) differs = true;
                t.SetText(v.text);
            }
        }
        SavePupilRecords();
        LoadPupilEarly();  // the cached number and surname of the lists
        if (!r.pupil) out.added.push_back(line);
        else if (differs) out.updated.push_back(line);
        else out.unchanged.push_back(line);
        changed = changed || differs || !r.pupil;
    }
    klasa->SetCurrentPupil(nullptr);
    klasa->SetCurrentAssessment(nullptr);
    if (!before) {
        const std::vector<Uczen*> order = core.PupilsByRegisterNumber();
        if (!order.empty()) before = order.front();
    }
    if (before) SelectPupil(before);
    else core.ResetPupilFields();
    if (changed) SetModified();
    return out;
}

}  // namespace kw
