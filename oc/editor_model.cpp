/*
 * Builds the editor's control tree and coordinates the measurement of its texts. The constructor
 * nests the notebook in the panel and adds the seven pages in tab order. Every page shares one
 * update callback that runs UpdateSpace. UpdateSpace composes the texts through the space check,
 * or directly when no check is set or it fails. It then notifies the listener, shows due stale
 * warnings and passes any messages to the report. ApplyModes and ContextChanged prepare both mode
 * pages and then measure once.
 */
#include "oc/editor_model.h"

#include "base/app_state.h"
#include "base/utf8.h"
#include "controls/registry.h"

namespace kw {

EditorModel::EditorModel() {
    panel_ = std::make_unique<CtrPanel>(10001, 0, Rect{});
    // The scopes stay open for the rest of the constructor, so each page's controls end up inside
    // the notebook, which sits inside the panel.
    ParentScope inPanel(*panel_);
    notebook_ = std::make_unique<CtrNotebook>(10002, kAssessmentContainer, Rect{0, 32, 794, 453});
    ParentScope inNotebook(*notebook_);
    auto update = [this] { UpdateSpace(); };
    behaviour_ = std::make_unique<BehaviourPage>(update);
    notebook_->AddPage(&behaviour_->Page(), U("Zachowanie"));
    marks_ = std::make_unique<MarksPage>();
    notebook_->AddPage(&marks_->Page(), U("Religia/Etyka"));
    education_ = std::make_unique<EducationPage>(update);
    notebook_->AddPage(&education_->Page(), U("Zajęcia edukacyjne"));
    additional_ = std::make_unique<FreeTextPage>(23000, 23001, U("Dodatkowe zajęcia edukacyjne"),
                                                 update);
    notebook_->AddPage(&additional_->Page(), U("Dodatkowe zajęcia edukacyjne"));
    other_ = std::make_unique<FreeTextPage>(27000, 27001, U("Inne zajęcia"), update);
    notebook_->AddPage(&other_->Page(), U("Inne zajęcia"));
    individual_ = std::make_unique<FreeTextPage>(24000, 24001,
                                                 U("Indywidualny program lub tok nauki"), update);
    notebook_->AddPage(&individual_->Page(), U("Indywidualny program"));
    achievements_ = std::make_unique<FreeTextPage>(22000, 22001, U("Szczególne osiągnięcia"),
                                                   update);
    notebook_->AddPage(&achievements_->Page(), U("Szczególne osiągnięcia"));
}

void EditorModel::UpdateSpace(bool shown) {
    // Returns early while loading and while ApplyModes is applying, so the page callbacks fired
    // then cause no measurement.
    if (Loading() || applyingModes_) return;
    std::vector<wxString> messages;
    // Without a check, or when it returns false, the print texts are still composed so the pages
    // stay current.
    if (!spaceCheck_ || !spaceCheck_(shown, messages)) {
        behaviour_->BehaviourPrintText();
        education_->EducationPrintText();
    }
    if (spaceListener_) spaceListener_();
    // The due warnings come after the listener, so the views already show the state the warning
    // talks about.
    behaviour_->Modes().ShowDueWarning();
    education_->Modes().ShowDueWarning();
    if (!messages.empty() && spaceReport_) spaceReport_(messages);
}

void EditorModel::ApplyModes() {
    behaviour_->Modes().ShowPanels();
    education_->Modes().ShowPanels();
    {
        // One measurement for both pages, after both are applied.
        applyingModes_ = true;
        behaviour_->ApplyBehaviourMode();
        education_->ApplyEducationMode();
        applyingModes_ = false;
    }
    // shown is true here, so this measurement reports the missing texts.
    UpdateSpace(true);
}

void EditorModel::ContextChanged() {
    // Both pages are marked before the measurement, so it composes their texts anew.
    behaviour_->MarkBehaviourChanged();
    education_->MarkEducationChanged();
    UpdateSpace();
}

}  // namespace kw
