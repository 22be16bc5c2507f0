/*
 * Gives each control model its registry slot, its change stamp and its share in marking the open
 * class as modified. Construction registers the control with the registry under its id, and each
 * Touch stamps the control from one counter shared by all controls. OnChange runs the control's
 * callback and then MarkChanged, which marks the class modified for stored or scored controls
 * while nothing is loading. The base forms of Clear, Save, Load, SaveList, LoadList and
 * ComputeScore fail an assertion. SaveScore writes ComputeScore's result into the current
 * assessment.
 */
#include "controls/ctr_base.h"

#include <algorithm>

#include "app/open_class.h"
#include "base/app_state.h"
#include "base/assertion.h"
#include "controls/registry.h"
#include "klasa/klasa.h"

namespace kw {

namespace {
// The shared change clock: each Touch takes the next value, so a later change always has a greater
// stamp than an earlier one on any control.
uint64_t g_clock = 0;
}  // namespace

void CtrBase::Touch() const { lastChange_ = ++g_clock; }

// The list is taken once, here, so a control registered under root after this watch was made is
// not watched.
ChangeWatch::ChangeWatch(const CtrBase& root) {
    controls_.push_back(&root);
    for (CtrBase* c : TheRegistry().Walk(root)) controls_.push_back(c);
}

// The greatest stamp of the watched controls; with none touched since start this stays 0.
uint64_t ChangeWatch::Latest() const {
    uint64_t latest = 0;
    for (const CtrBase* c : controls_) latest = std::max(latest, c->LastChange());
    return latest;
}

CtrBase::CtrBase(int id, uint32_t flags, Rect rect, Callback callback)
    : id_(id), flags_(flags), rect_(rect), callback_(std::move(callback)) {
    index_ = TheRegistry().Register(this, id);
}

void CtrBase::OnChange() {
    if (callback_) callback_();
    MarkChanged();
}

void CtrBase::MarkChanged() const {
    // Controls that are neither stored nor scored never mark the class, and changes made while
    // loading do not either.
    if ((flags_ & (kStored | kScored)) && !Loading()) SetModified();
}

RecordHolder* CtrBase::LevelHolder() const {
    Klasa* klasa = OpenClass();
    RecordHolder* holder = nullptr;
    // Only the level bits choose the holder; any value there other than the three levels fails the
    // assertion and gives null.
    switch (flags_ & kLevelMask) {
        case kLevelClass: holder = klasa; break;
        case kLevelPupil: holder = klasa ? klasa->CurrentPupil() : nullptr; break;
        case kLevelAssessment: holder = klasa ? klasa->CurrentAssessment() : nullptr; break;
        default: KW_FAIL("controls", "a stored control needs exactly one level"); return nullptr;
    }
    KW_ASSERT_MSG(holder, "controls", "the control's entity does not exist");
    return holder;
}

// Returns 0 so that ComputeScore still has a score to return after the assertion fails.
int CtrBase::NotApplicable(const char* operation) const {
    KW_FAIL("controls", operation);
    return 0;
}

void CtrBase::Clear() { NotApplicable("Clear() does not apply"); }
void CtrBase::Save() { NotApplicable("Save() does not apply"); }
void CtrBase::Load() { NotApplicable("Load() does not apply"); }
void CtrBase::SaveList() { NotApplicable("SaveList() does not apply"); }
void CtrBase::LoadList() { NotApplicable("LoadList() does not apply"); }
int CtrBase::ComputeScore() { return NotApplicable("ComputeScore() does not apply"); }

void CtrBase::SaveScore() {
    Klasa* klasa = OpenClass();
    Ocena* assessment = klasa ? klasa->CurrentAssessment() : nullptr;
    KW_ASSERT_MSG(assessment, "controls", "SaveScore() without a current assessment");
    // Guarded again because the assertion above may not stop the call.
    if (assessment) assessment->Add_state(id_, 1, ComputeScore());
}

void CtrBase::Enable(bool enabled) {
    // Kept even without a view, so that a view attached later can take it from Enabled().
    enabled_ = enabled;
    if (view_) view_->SetEnabled(enabled);
}

}  // namespace kw
