// The wizard's work on the class as a whole: pupils from a table and one assessment for every
// pupil.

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

void SaveCurrent(Klasa& klasa) {
    if (!klasa.CurrentPupil()) return;
    SavePupilRecords();
    if (klasa.CurrentAssessment()) SaveAssessmentRecords();
}

}  // namespace

void WizardModel::ImportPupils() {
    Klasa* klasa = OpenClass();
    if (!klasa) return;
    SaveCurrent(*klasa);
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
    request.name = U("Ocena roczna");
    request.copyNewest = true;
    if (!dialogs_.AskClassAssessment(request)) return;
    LoadingGuard loading;
    const ClassAssessmentOutcome out = CreateClassAssessment(core_, request);
    if (!out.problem.empty()) {
        TheMessages().Show(out.problem, caption, Buttons::Ok, Icon::Warning);
        return;
    }
    if (Uczen* pupil = klasa->CurrentPupil()) assessmentRows_ = AssessmentsNewestFirst(*pupil);
    Changed();
    wxString text = wxString::Format(U("Utworzono nowe oceny: %d."), static_cast<int>(out.created.size()));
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
    const OverviewSource source = [this](int kind, bool problemsFirst) {
        std::vector<OverviewRow> rows = kw::ClassOverview(core_, kind);
        return problemsFirst ? ProblemsFirst(std::move(rows)) : rows;
    };
    Uczen* pupil = nullptr;
    Ocena* assessment = nullptr;
    if (!dialogs_.AskOverviewPick(source, pupil, assessment) || !pupil) return false;
    LoadingGuard loading;
    SelectPupil(pupil);
    if (!assessment) return false;
    kw::SelectAssessment(assessment);
    assessmentRows_ = AssessmentsNewestFirst(*pupil);
    Changed();
    return true;
}

}  // namespace kw
