/*
 * Keeps a page's mode and its changed and refreshed stamps in three hidden number controls, judges
 * staleness from the two stamps, and makes a warning due once for each changed stamp. Compositions
 * are remembered by a key of the page's change watch, grade, kind, sex and syntax failure. Finish
 * renders a source once into the printed text and, in automatic mode, into a pending preview that
 * PreviewText builds only when asked. Attach must come before Apply, ShowPanels or a switch, which
 * use its panels and callbacks.
 */
#include "oc/text_mode.h"

#include "base/app_state.h"
#include "base/messages.h"
#include "controls/composer.h"
#include "controls/token.h"

namespace kw {

// For example now 100 and refreshed 100 give 101, so Stale holds; now 105 gives 105.
long ChangeStamp(long now, long refreshedAt) { return now <= refreshedAt ? refreshedAt + 1 : now; }

TextMode::TextMode(int modeId, int changedId, int refreshedId, const char* staleWarning)
    : mode_(std::make_unique<CtrNumber>(modeId, kAssessmentEarly, 0)),
      changedAt_(std::make_unique<CtrNumber>(changedId, kAssessmentEarly, 0)),
      refreshedAt_(std::make_unique<CtrNumber>(refreshedId, kAssessmentEarly, 0)),
      staleWarning_(staleWarning) {}

void TextMode::MarkChanged() {
    changedAt_->SetValue(static_cast<int32_t>(ChangeStamp(Now(), refreshedAt_->Value())));
}

void TextMode::MarkRefreshed() {
    staleLabel_ = false;
    // A change stamped ahead within this second must not outlive the refresh.
    refreshedAt_->SetValue(static_cast<int32_t>(std::max<long>(Now(), changedAt_->Value())));
}

bool TextMode::CheckStale() {
    staleLabel_ = Stale();
    // insert reports true only for a stamp not seen before, so each changed stamp makes the
    // warning due once.
    if (staleLabel_ && warnedFor_.insert(changedAt_->Value()).second) warningDue_ = true;
    return staleLabel_;
}

void TextMode::ShowDueWarning() {
    if (!warningDue_) return;
    warningDue_ = false;
    TheMessages().Show(wxString::FromUTF8(staleWarning_), wxString::FromUTF8("Ostrzeżenie"),
                       Buttons::Ok, Icon::Warning);
}

void TextMode::Attach(const CtrBase& page, CtrPanel& automatic, CtrPanel& manual,
                      std::function<void()> compose, std::function<void()> updateSpace) {
    watch_ = ChangeWatch(page);
    automatic_ = &automatic;
    manual_ = &manual;
    compose_ = std::move(compose);
    updateSpace_ = std::move(updateSpace);
    // Only the manual panel is set here; ShowPanels sets both.
    manual_->Show(Manual());
}

void TextMode::ShowPanels() {
    automatic_->Show(!Manual());
    manual_->Show(Manual());
}

void TextMode::Apply() {
    ShowPanels();
    if (!Manual()) {
        compose_();
        return;
    }
    CheckStale();
    // Without a measuring step the due warning is shown here directly.
    if (updateSpace_) updateSpace_();
    else ShowDueWarning();
}

void TextMode::SwitchToManual() {
    SetManual(true);
    Apply();
}

void TextMode::SwitchToAutomatic() {
    SetManual(false);
    // The automatic text is composed before Apply shows its panel.
    compose_();
    Apply();
    // The automatic text is printed from now on: the space it takes is measured at once, not
    // at the next edit.
    if (updateSpace_) updateSpace_();
}

TextMode::ComposeKey TextMode::Key() const {
    const Token& token = TheToken();
    const TokenContext ctx = token.Context();
    ComposeKey key;
    key.change = watch_.Latest();
    key.grade = ctx.grade;
    key.kind = ctx.kind;
    key.male = ctx.male;
    key.failed = token.Failed();
    return key;
}

wxString TextMode::Finish(const wxString& source) {
    const wxString plain = TheToken().Plain(source);
    // The printed text is respaced, while the pending preview keeps the plain form.
    wxString print = plain;
    Respace(print);
    if (!Manual()) {
        pendingPlain_ = plain;
        previewPending_ = true;
    }
    MarkComposed();
    return print;
}

const wxString& TextMode::PreviewText() const {
    if (previewPending_) {
        previewPending_ = false;
        // ChangeRange compares the new preview with the one shown before, giving the range to
        // mark.
        const wxString text = WithoutParagraphs(pendingPlain_);
        previewMark_ = ChangeRange(previewText_, text);
        previewText_ = text;
        pendingPlain_.clear();
    }
    return previewText_;
}

std::pair<int, int> TextMode::PreviewMark() const {
    PreviewText();
    return previewMark_;
}

void TextMode::MarkComposed() {
    composed_ = Key();
    hasComposed_ = true;
}

bool TextMode::Composed() const { return hasComposed_ && composed_ == Key(); }

void TextMode::PutBack(const Kept& kept) {
    previewPending_ = false;
    previewText_ = kept.previewText;
    previewMark_ = kept.previewMark;
    // A composed state is marked again against the current key, which holds once the controls are
    // back as they were.
    if (kept.composed) MarkComposed();
    else hasComposed_ = false;
}

}  // namespace kw
