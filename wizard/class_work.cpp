// The wizard's work on the class as a whole: pupils from a table, one assessment for every
// pupil, the overview, and what a new class and a new assessment start with.

#include <ctime>
#include <cwctype>

#include "app/class_assessments.h"
#include "app/class_overview.h"
#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "klasa/pupil_table.h"
#include "wizard/wizard_model.h"

namespace kw {
namespace {

// Writes the current pupil's records, and the current assessment's too when there is one, before
// the class-wide step. With no current pupil nothing is saved.
void SaveCurrent(Klasa& klasa) {
    if (!klasa.CurrentPupil()) return;
    SavePupilRecords();
    if (klasa.CurrentAssessment()) SaveAssessmentRecords();
}

}  // namespace

// Splits the trimmed name into a teacher part and a last word holding a class number 1 to 3 with
// at most one letter after it. Example: "abc 3C" gives number 3, suffix "C", teacher "abc"; "3C"
// alone gives an empty teacher. "abc 12" fails because '2' is no letter, and it keeps the whole
// text as teacher, with number and suffix at their defaults.
NewClassName ReadNewClassName(const wxString& name) {
    NewClassName out;
    wxString s = name;
    s.Trim(true).Trim(false);
    out.teacher = s;
    // The last word: a class number 1..3 with an optional letter ("3C", "2", "1 a" is two).
    const int space = s.Find(' ', true);
    const wxString last = space == wxNOT_FOUND ? s : s.Mid(static_cast<size_t>(space) + 1);
    if (last.empty() || last[0] < '1' || last[0] > '3' || last.length() > 2) return out;
    if (last.length() == 2 && !std::iswalpha(static_cast<wint_t>(last[1].GetValue()))) return out;
    out.number = static_cast<int>(last[0].GetValue() - '0');
    out.suffix = last.Mid(1);
    out.teacher = space == wxNOT_FOUND ? wxString() : s.Left(static_cast<size_t>(space));
    out.teacher.Trim(true);
    return out;
}

// tm_mon counts from 0, so 8 is September. A time in March of year Y gives "Y-1/Y", and one in
// October gives "Y/Y+1". The result is that text's index in words::SchoolYears, or -1 when the
// list lacks it.
int SchoolYearAt(long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    const int year = local.tm_year + 1900;
    const int first = local.tm_mon >= 8 ? year : year - 1;  // September starts a new one
    const wxString text = wxString::Format("%d/%d", first, first + 1);
    const std::vector<wxString>& years = words::SchoolYears();
    for (size_t i = 0; i < years.size(); ++i)
        if (years[i] == text) return static_cast<int>(i);
    return -1;
}

void WizardModel::ImportPupils() {
    Klasa* klasa = OpenClass();
    if (!klasa) return;
    SaveCurrent(*klasa);
    // The same planner goes to the dialog and is run again below on the text and flag the dialog
    // returned, so the plan applied comes from the same code.
    const ImportPlanner planner = [](const wxString& text, bool replace) {
        return PlanPupilImport(ReadPupilTable(text), replace);
    };
    wxString text;
    bool replace = false;
    if (!dialogs_.AskPupilTable(planner, text, replace)) return;
    LoadingGuard loading;
    const ImportPlan plan = planner(text, replace);
    const wxString caption = U("Importuj uczniów");
    if (!plan.problem.empty()) {
        TheMessages().Show(plan.problem, caption, Buttons::Ok, Icon::Warning);
        return;
    }
    const int skipped = plan.SkippedCount();
    // An empty table and one where every row would be skipped are refused alike. When only some
    // rows are skipped, the teacher must answer Yes to import the rest.
    if (plan.rows.empty() || skipped == static_cast<int>(plan.rows.size())) {
        TheMessages().Show(U("Żaden wiersz tabeli nie może zostać zaimportowany."), caption,
                           Buttons::Ok, Icon::Warning);
        return;
    }
    if (skipped > 0 &&
        TheMessages().Show(wxString::Format(U("Wiersze z problemami (%d) zostaną pominięte.\n\n"
                                              "Czy zaimportować pozostałe wiersze?"),
                                            skipped),
                           caption, Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    ApplyPupilImport(core_, plan);
    // Read after the import and selected again once the list is refilled, so the wizard stays on
    // that pupil; with none, only Changed is called.
    Uczen* current = klasa->CurrentPupil();
    RefillPupilList();
    if (current) SelectPupil(current);
    else Changed();
}

void WizardModel::NewClassAssessment() {
    Klasa* klasa = OpenClass();
    if (!klasa) return;
    const wxString caption = U("Nowa ocena dla całej klasy");
    if (klasa->PupilCount() == 0) {
        TheMessages().Show(U("Brak uczniów w klasie."), caption, Buttons::Ok, Icon::Warning);
        return;
    }
    SaveCurrent(*klasa);
    ClassAssessmentRequest request;
    // Starting values for the dialog, which may change them before the request is used.
    request.name = U("Ocena roczna");
    request.copyNewest = true;
    if (!dialogs_.AskClassAssessment(request)) return;
    LoadingGuard loading;
    const ClassAssessmentOutcome out = CreateClassAssessment(core_, request);
    if (!out.problem.empty()) {
        TheMessages().Show(out.problem, caption, Buttons::Ok, Icon::Warning);
        return;
    }
    lastKind_ = request.kind;
    lastName_ = request.name;
    // The current pupil may have just been given a new assessment, so its newest-first rows are
    // rebuilt before Changed.
    if (Uczen* pupil = klasa->CurrentPupil()) assessmentRows_ = AssessmentsNewestFirst(*pupil);
    Changed();
    wxString text = wxString::Format(U("Utworzono nowe oceny: %d."), static_cast<int>(out.created.size()));
    // Each skipped pupil adds a line "number. surname - reason", and the summary then carries the
    // warning icon.
    if (!out.skipped.empty()) {
        text += U("\n\nPominięci uczniowie:");
        for (const ClassAssessmentOutcome::Line& l : out.skipped)
            text += "\n" + l.registerNumber + ". " + l.surname + " - " + l.reason;
    }
    TheMessages().Show(text, caption, Buttons::Ok,
                       out.skipped.empty() ? Icon::Information : Icon::Warning);
}

bool WizardModel::ClassOverview() {
    Klasa* klasa = OpenClass();
    if (!klasa) return false;
    if (klasa->PupilCount() == 0) {
        TheMessages().Show(U("Brak uczniów w klasie."), U("Przegląd klasy"), Buttons::Ok,
                           Icon::Warning);
        return false;
    }
    SaveCurrent(*klasa);
    // Runs on every Refill of the dialog, so each reads the class as it is then, reordered by
    // ProblemsFirst when asked.
    const OverviewSource source = [this](int kind, bool problemsFirst) {
        std::vector<OverviewRow> rows = kw::ClassOverview(core_, kind);
        return problemsFirst ? ProblemsFirst(std::move(rows)) : rows;
    };
    Uczen* pupil = nullptr;
    Ocena* assessment = nullptr;
    // A cancel or no pupil returns false with the selection unchanged. A row with a pupil but no
    // assessment selects that pupil and still returns false, so true means both became current.
    if (!dialogs_.AskOverviewPick(source, pupil, assessment) || !pupil) return false;
    LoadingGuard loading;
    SelectPupil(pupil);
    if (!assessment) return false;
    kw::SelectAssessment(assessment);
    assessmentRows_ = AssessmentsNewestFirst(*pupil);
    Changed();
    return true;
}

void WizardModel::CopyFromPupil() {
    Klasa* klasa = OpenClass();
    if (!klasa || !klasa->CurrentAssessment()) return;
    SaveCurrent(*klasa);
    // Every other assessment of the class: pupils in register order, each one's newest first.
    std::vector<Ocena*> sources;
    std::vector<wxString> entries;
    for (Uczen* pupil : core_.PupilsByRegisterNumber()) {
        for (Ocena* a : AssessmentsNewestFirst(*pupil)) {
            // Only the current assessment itself is left out, so the current pupil's other
            // assessments are offered too. entries[i] always describes sources[i].
            if (a == klasa->CurrentAssessment()) continue;
            wxString number, kind, name;
            a->Get_txt(301, 0, number);
            a->Get_txt(302, 0, kind);
            a->Get_txt(303, 0, name);
            sources.push_back(a);
            entries.push_back(pupil->RegisterNumber() + ". " + pupil->Surname() + ": " + number +
                              ". " + name + " (" + kind + ")");
        }
    }
    if (sources.empty()) {
        TheMessages().Show(U("W klasie nie ma innej oceny."), U("Kopiuj od ucznia"), Buttons::Ok,
                           Icon::Warning);
        return;
    }
    int chosen = -1;
    // The index is checked against sources; a cancel or an out-of-range index leaves the
    // assessment untouched.
    if (!dialogs_.AskAssessmentSource(entries, chosen) || chosen < 0 ||
        chosen >= static_cast<int>(sources.size()))
        return;
    CopyAssessmentContent(core_, *sources[static_cast<size_t>(chosen)]);
    Changed();
}

}  // namespace kw
