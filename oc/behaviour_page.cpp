/*
 * Holds the behaviour page's controls and the texts composed from them. The constructor nests the
 * mode switcher, the manual panel (manual text and points) and the automatic panel (catalogue and
 * own text) under one page panel, and wires their callbacks back into this class. Edits in the
 * catalogue or the own text mark the automatic text changed and run the editor's space
 * measurement. ComposeBehaviour turns the current controls into the automatic, source and print
 * texts, which BehaviourPrintText, Keep and PutBack then read or restore.
 */
#include "oc/behaviour_page.h"

#include <algorithm>

#include "app/open_class.h"
#include "base/app_state.h"
#include "base/assertion.h"
#include "controls/composer.h"
#include "controls/key_filter.h"
#include "controls/registry.h"
#include "controls/token.h"
#include "klasa/klasa.h"

namespace kw {

namespace {
// Passed as the limit of both text controls on this page.
constexpr int kTextLimit = 10000;
}  // namespace

BehaviourPage::BehaviourPage(CtrBase::Callback updateSpace) : updateSpace_(std::move(updateSpace)) {
    // The page panel exists before the scope below, so every control made in this constructor
    // becomes its child.
    page_ = std::make_unique<CtrPanel>(11004, 0, Rect{});
    ParentScope inPage(*page_);
    modes_ = std::make_unique<TextMode>(
        11001, 11002, 11003,
        "Tekst oceny ręcznej z zachowania jest nieaktualny - ocena generowana automatycznie, "
        "numer klasy, płeć ucznia lub rodzaj oceny - zostało zmienione\n\nZaleca się "
        "sporządzenie nowego - aktualnego - tekstu oceny ręcznej");

    // The manual and automatic panels share the same rectangle; the mode switcher attached below
    // decides which one is shown.
    manualPanel_ = std::make_unique<CtrPanel>(11005, 0, Rect{0, 0, 794, 449});
    {
        ParentScope inManual(*manualPanel_);
        // Edits here call updateSpace_ directly: they are measured, but unlike the own text they
        // do not mark the automatic text changed.
        manualText_ = std::make_unique<CtrText>(11006, kAssessmentStored, "", Rect{0, 40, 790, 200},
                                                updateSpace_, kTextLimit, 4, kMarkChars, true);
        // The points spin is limited to 0 to 100 and starts at 0.
        points_ = std::make_unique<CtrSpin>(11013, kPhraseScored, Rect{726, 252, 50, 21}, 0, 100, 0);
    }
    autoPanel_ = std::make_unique<CtrPanel>(11007, 0, Rect{0, 0, 794, 449});
    {
        ParentScope inAuto(*autoPanel_);
        catalogue_ = std::make_unique<BehaviourCatalogue>([this] { BehaviourChanged(); });
        ownText_ = std::make_unique<CtrText>(11008, kAssessmentStored, "", Rect{0, 308, 785, -1},
                                             [this] { OwnTextChanged(); }, kTextLimit, 4,
                                             kMarkChars);
    }
    // Attached last, once both panels and the catalogue exist, so the compose callback can read
    // all of them.
    modes_->Attach(*page_, *autoPanel_, *manualPanel_, [this] { ComposeBehaviour(); },
                   updateSpace_);
}

void BehaviourPage::ComposeBehaviour() {
    // Returns early when the mode switcher reports the texts already composed, so repeated calls
    // from BehaviourPrintText cost nothing.
    if (modes_->Composed()) return;
    automaticText_ = catalogue_->Text();
    // Manual mode uses the manual text alone; automatic mode appends the expanded own text to the
    // catalogue's text.
    sourceText_ = Manual() ? Token::Expand(manualText_->Text())
                           : automaticText_ + Token::Expand(ownText_->Text());
    printText_ = modes_->Finish(sourceText_);
}

const wxString& BehaviourPage::BehaviourPrintText() {
    ComposeBehaviour();
    return printText_;
}

// Restores the composed texts exactly as kept, without recomposing them from the controls.
void BehaviourPage::PutBack(const Kept& kept) {
    automaticText_ = kept.automatic;
    sourceText_ = kept.source;
    printText_ = kept.print;
    modes_->PutBack(kept.modes);
}

int BehaviourPage::BehaviourPoints() {
    Klasa* klasa = OpenClass();
    // Points are only asked for with an open class that has a current pupil and assessment.
    KW_ASSERT(klasa && klasa->CurrentPupil() && klasa->CurrentAssessment(), "oc");
    // A typed value outside 0 to 100 is clamped, so the chart never receives anything beyond that
    // range.
    if (Manual()) return std::clamp(points_->Value(), 0, 100);
    return catalogue_->Score();
}

void BehaviourPage::MarkBehaviourChanged() { modes_->MarkChanged(); }

void BehaviourPage::BehaviourChanged() {
    MarkBehaviourChanged();
    if (updateSpace_) updateSpace_();
}

void BehaviourPage::OwnTextChanged() {
    // While Loading() the stored own text is only measured and is not counted as a change.
    if (!Loading()) MarkBehaviourChanged();
    if (updateSpace_) updateSpace_();
}

bool BehaviourPage::CheckBehaviourStale() { return modes_->CheckStale(); }

void BehaviourPage::RefreshBehaviourManual() {
    // Marked refreshed first, so the manual text written below counts as up to date with the
    // automatic one.
    modes_->MarkRefreshed();
    automaticText_ = catalogue_->Text();
    // The own text is added without Token::Expand, and Plain turns the whole into the form the
    // manual field holds.
    wxString manual = TheToken().Plain(automaticText_ + ownText_->Text());
    Respace(manual);
    manualText_->SetText(manual);
    if (updateSpace_) updateSpace_();
    // The points are reset to the catalogue's score, so the manual mode starts from the automatic
    // values.
    points_->SetValue(catalogue_->Score());
}

void BehaviourPage::ApplyBehaviourMode() { modes_->Apply(); }
void BehaviourPage::SwitchToManual() {
    // Only an empty or whitespace-only manual text is filled from the automatic one; text the
    // teacher wrote is left as it is.
    if (manualText_->Text().Strip(wxString::both).empty()) {
        // Manual is set before the refresh, so the mode is already manual when the refreshed text
        // is stored.
        modes_->SetManual(true);
        RefreshBehaviourManual();
    }
    modes_->SwitchToManual();
}
void BehaviourPage::SwitchToAutomatic() { modes_->SwitchToAutomatic(); }

}  // namespace kw
