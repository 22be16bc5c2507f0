/*
 * Builds the education page: a manual panel with the typed text and eight score spins, and an
 * automatic panel whose notebook holds the ten areas, both handed to one TextMode. Composition
 * runs from each area's catalogue text plus its expanded own text into one automatic text, then
 * into the source text (the manual or the automatic one), then into the printed text through
 * TextMode::Finish. ComposeEducation does nothing while TextMode::Composed reports its key
 * unchanged. Edits in the areas reach EducationChanged, which stamps a change and asks for the
 * space to be measured again. Keep and PutBack save and restore the composed texts while a walk
 * over the class borrows the controls.
 */
#include "oc/education_page.h"

#include <algorithm>

#include "app/open_class.h"
#include "base/app_state.h"
#include "base/assertion.h"
#include "controls/composer.h"
#include "controls/key_filter.h"
#include "controls/registry.h"
#include "controls/token.h"
#include "klasa/klasa.h"
#include "oc/education_areas.h"

namespace kw {

std::vector<std::unique_ptr<EducationArea>> BuildEducationAreas(
    const CtrBase::Callback& changed, const CtrBase::Callback& ownTextChanged) {
    // The factories are listed in tab order, so index i of areas_ is notebook page i and
    // hasText_[i]; the chart order differs and is found through ChartArea.
    static const AreaFactory kTabOrder[kAreaCount] = {
        MakeSpeakingArea,  MakeListeningArea,     MakeReadingArea,   MakeWritingArea,
        MakeForeignLanguageArea, MakeMathematicsArea, MakeSocialNaturalArea, MakeComputingArea,
        MakeArtsTechnicalArea, MakeMovementArea,
    };
    std::vector<std::unique_ptr<EducationArea>> areas;
    for (AreaFactory make : kTabOrder) areas.push_back(make(changed, ownTextChanged));
    return areas;
}

EducationPage::EducationPage(CtrBase::Callback updateSpace) : updateSpace_(std::move(updateSpace)) {
    page_ = std::make_unique<CtrPanel>(12000, 0, Rect{});
    ParentScope inPage(*page_);
    modes_ = std::make_unique<TextMode>(
        12001, 12002, 12003,
        "Tekst oceny ręcznej z zajęć edukacyjnych jest nieaktualny - ocena generowana "
        "automatycznie, numer klasy, płeć ucznia lub rodzaj oceny - zostało zmienione\n\nZaleca "
        "się sporządzenie nowego - aktualnego - tekstu oceny ręcznej");
    manualPanel_ = std::make_unique<CtrPanel>(12005, 0, Rect{0, 0, 794, 449});
    {
        ParentScope inManual(*manualPanel_);
        manualText_ = std::make_unique<CtrText>(12006, kAssessmentStored, "", Rect{0, 40, 790, 200},
                                                updateSpace_, 10000, 4, kMarkChars, true);
        for (int i = 0; i < kChartAreas; ++i) {
            // Spins 0..3 stand in one column at x 508 and spins 4..7 in one at x 736, with rows 28
            // apart; for example i = 5 gives Rect{736, 320, 50, 21}. Each spin ranges 0..100 and
            // starts at 0.
            const Rect r = i < 4 ? Rect{508, 292 + 28 * i, 50, 21} : Rect{736, 292 + 28 * (i - 4), 50, 21};
            points_[static_cast<size_t>(i)] =
                std::make_unique<CtrSpin>(12020 + i, kPhraseScored, r, 0, 100, 0);
        }
    }
    autoPanel_ = std::make_unique<CtrPanel>(12007, 0, Rect{0, 0, 794, 449});
    {
        ParentScope inAuto(*autoPanel_);
        areaNotebook_ = std::make_unique<CtrNotebook>(12008, kAssessmentContainer, Rect{0, 5, 785, 337});
        ParentScope inNotebook(*areaNotebook_);
        // The callbacks capture this, which holds because the page owns areas_ and so outlives
        // them.
        areas_ = BuildEducationAreas([this] { EducationChanged(); },
                                     [this] { EducationOwnTextChanged(); });
        for (auto& area : areas_)
            areaNotebook_->AddPage(&area->Panel(), wxString::FromUTF8(area->Info().tab));
    }
    // Attach must follow the making of both panels: it keeps them and shows or hides the manual
    // one by the stored mode.
    modes_->Attach(*page_, *autoPanel_, *manualPanel_, [this] { ComposeEducation(); },
                   updateSpace_);
}

EducationArea& EducationPage::ChartArea(int chartIndex) {
    for (auto& area : areas_)
        if (area->Info().chartIndex == chartIndex) return *area;
    // After the failure report the first area is returned, so the caller still gets a reference.
    KW_FAIL("oc", "no area at that chart index");
    return *areas_.front();
}

wxString EducationPage::AutomaticEducationText() {
    wxString text;
    // The areas stand apart by the paragraph mark, or by a space where there is none (an own text
    // may end without a full stop).
    const wxString mark = ParagraphMark();
    for (size_t i = 0; i < areas_.size(); ++i) {
        wxString area = areas_[i]->CatalogueText() + Token::Expand(areas_[i]->OwnText().Text());
        // An area counts as having text only when its plain form is non-empty, so an area whose
        // text yields nothing plain is left out.
        hasText_[i] = !TheToken().Plain(area).empty();
        // When the mark is non-empty it is put before every area, the first one included; when it
        // is empty, areas after the first are joined by one space.
        if (hasText_[i]) text += (mark.empty() && !text.empty() ? wxString(" ") : mark) + area;
    }
    JoinConjunctions(text, -1);
    return text;
}

void EducationPage::ComposeEducation() {
    // Returns at once when nothing the texts depend on has changed since the last composition.
    if (modes_->Composed()) return;
    automaticText_ = AutomaticEducationText();
    // The automatic text is composed in manual mode too, so AutomaticText and the has-text flags
    // stay current.
    sourceText_ = Manual() ? Token::Expand(manualText_->Text()) : automaticText_;
    printText_ = modes_->Finish(sourceText_);
}

const wxString& EducationPage::EducationPrintText() {
    ComposeEducation();
    return printText_;
}

void EducationPage::PutBack(const Kept& kept) {
    automaticText_ = kept.automatic;
    sourceText_ = kept.source;
    printText_ = kept.print;
    hasText_ = kept.hasText;
    modes_->PutBack(kept.modes);
}

int EducationPage::AreaPoints(int chartIndex) {
    Klasa* klasa = OpenClass();
    KW_ASSERT(chartIndex >= 0 && chartIndex < kChartAreas && klasa && klasa->CurrentPupil() &&
                  klasa->CurrentAssessment(),
              "oc");
    // The range is checked again because the assertion may not stop a release build.
    if (chartIndex < 0 || chartIndex >= kChartAreas) return 0;
    // The typed value is clamped to 0..100 before it reaches the chart.
    if (Manual()) return std::clamp(ManualPoints(chartIndex).Value(), 0, 100);
    return ChartArea(chartIndex).Score();
}

void EducationPage::EducationChanged() {
    MarkEducationChanged();
    if (updateSpace_) updateSpace_();
}

void EducationPage::EducationOwnTextChanged() {
    // Unlike EducationChanged, an own-text edit made while loading stamps no change, but the space
    // is still measured.
    if (!Loading()) MarkEducationChanged();
    if (updateSpace_) updateSpace_();
}

void EducationPage::RefreshEducationManual() {
    // The refresh is stamped first, then the manual text is set from the plain automatic text and
    // the spins are set from each chart area's score.
    modes_->MarkRefreshed();
    automaticText_ = AutomaticEducationText();
    wxString manual = TheToken().Plain(automaticText_);
    Respace(manual);
    manualText_->SetText(manual);
    if (updateSpace_) updateSpace_();
    for (int i = 0; i < kChartAreas; ++i) ManualPoints(i).SetValue(ChartArea(i).Score());
}

void EducationPage::ApplyEducationMode() { modes_->Apply(); }
void EducationPage::SwitchToManual() {
    // Only a manual text that is empty or all whitespace is filled from the automatic text; the
    // mode is set to manual first.
    if (manualText_->Text().Strip(wxString::both).empty()) {
        modes_->SetManual(true);
        RefreshEducationManual();
    }
    modes_->SwitchToManual();
}
void EducationPage::SwitchToAutomatic() { modes_->SwitchToAutomatic(); }

}  // namespace kw
