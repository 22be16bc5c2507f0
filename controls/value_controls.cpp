/*
 * Implements the value-holding controls. Each keeps its value in a member, and Save and Load move
 * it to and from LevelHolder() under the control's Id and internal key 0; with no holder, Save
 * writes nothing and Load takes an empty or zero value. Program setters store and refresh, while
 * the user paths fit or clamp the value, then call Touch and, for text, OnChange. The combo box
 * also stores its remembered entries in the open class under key 1 (the count) and keys 2 onward.
 */
#include "controls/value_controls.h"

#include <algorithm>

#include "app/open_class.h"
#include "base/app_state.h"
#include "base/assertion.h"
#include "base/messages.h"
#include "klasa/klasa.h"

namespace kw {

// ---- CtrText

CtrText::CtrText(int id, uint32_t flags, const wxString& initial, Rect rect, Callback callback,
                 int maxLength, int filterKind, const wxString& set, bool multiLine)
    : CtrText(id, flags, initial, rect, std::move(callback),
              KeyFilter(maxLength, filterKind, set, true)) {
    // Set after delegating, because the filter-taking constructor has no such parameter.
    multiLine_ = multiLine;
}

CtrText::CtrText(int id, uint32_t flags, const wxString& initial, Rect rect, Callback callback,
                 const KeyFilter& filter)
    : CtrBase(id, flags, rect, std::move(callback)), filter_(filter), text_(filter.Fit(initial)) {}

void CtrText::SetText(const wxString& text) {
    text_ = filter_.Fit(text);
    Refresh();
}

// Touch and OnChange run only when the stored text really changed; typing that fits to the same
// value triggers neither.
void CtrText::UserSetText(const wxString& text) {
    const wxString fitted = filter_.Fit(text);
    const bool changed = fitted != text_;
    text_ = fitted;
    if (changed) Touch();
    if (fitted != text) Refresh();  // the widget must show what was kept
    if (changed) OnChange();
}

void CtrText::Save() {
    if (RecordHolder* h = LevelHolder()) h->Add_txt(Id(), 0, text_);
}

void CtrText::Load() {
    wxString t;
    if (RecordHolder* h = LevelHolder()) h->Get_txt(Id(), 0, t);
    SetText(t);
}

// ---- CtrCombo

CtrCombo::CtrCombo(int id, uint32_t flags, const wxString& initial, Rect rect,
                   std::vector<wxString> entries, Callback callback, int maxLength, int filterKind,
                   const wxString& set)
    : CtrText(id, flags, initial, rect, std::move(callback),
              KeyFilter(maxLength, filterKind, set, false)),
      entries_(std::move(entries)) {}

// At kMaxRemembered entries it warns and adds nothing; otherwise it confirms and appends the
// current text.
void CtrCombo::Remember() {
    if (entries_.size() >= static_cast<size_t>(kMaxRemembered)) {
        TheMessages().Show(wxString::Format(wxString::FromUTF8("Nie można zapamiętać więcej "
                                                               "pozycji - maksimum %d."),
                                            kMaxRemembered),
                           wxString::FromUTF8("Ostrzeżenie"), Buttons::Ok, Icon::Warning);
        return;
    }
    TheMessages().Show(wxString::FromUTF8("Zapamiętano pozycję..."), "Komunikat", Buttons::Ok,
                       Icon::None);
    entries_.push_back(Text());
    Refresh();
}

// Entry i goes under internal key i + 2, so three entries take keys 2, 3 and 4 after the count at
// key 1.
void CtrCombo::SaveList() {
    Klasa* klasa = OpenClass();
    KW_ASSERT(klasa, "controls");
    if (!klasa) return;
    klasa->Add_num(Id(), 1, static_cast<int32_t>(entries_.size()));
    for (size_t i = 0; i < entries_.size(); ++i)
        klasa->Add_txt(Id(), static_cast<int32_t>(i + 2), entries_[i]);
}

// Each entry is fitted to the field's filter again, and entries that fit to empty are dropped, so
// the list can be shorter than the stored count.
void CtrCombo::LoadList() {
    Klasa* klasa = OpenClass();
    KW_ASSERT(klasa, "controls");
    if (!klasa) return;
    int32_t n = 0;
    klasa->Get_num(Id(), 1, n);
    // A damaged file's count is taken only as far as a list can go.
    n = std::clamp(n, 0, kMaxRemembered);
    entries_.clear();
    for (int32_t i = 0; i < n; ++i) {
        wxString entry;
        klasa->Get_txt(Id(), i + 2, entry);
        entry = Filter().Fit(entry);
        if (!entry.empty()) entries_.push_back(entry);
    }
    Refresh();
}

// ---- CtrSpin

CtrSpin::CtrSpin(int id, uint32_t flags, Rect rect, int min, int max, int initial,
                 Callback callback)
    : CtrBase(id, flags, rect, std::move(callback)), min_(min), max_(max), value_(initial) {}

// Stores the value unclamped; only UserSetValue, Load and ComputeScore bound it to 0..100,
// independent of min_ and max_.
void CtrSpin::SetValue(int value) {
    value_ = value;
    Refresh();
}

void CtrSpin::UserSetValue(int value) {
    value_ = std::clamp(value, 0, 100);
    Refresh();
    MarkChanged();  // no page callback: a typed score changes no text
}

void CtrSpin::Save() {
    if (RecordHolder* h = LevelHolder()) h->Add_num(Id(), 0, ComputeScore());
}

void CtrSpin::Load() {
    int32_t v = 0;
    if (RecordHolder* h = LevelHolder()) h->Get_num(Id(), 0, v);
    SetValue(std::clamp(v, 0, 100));  // a damaged file's value, without an assertion
}

// The points field's score goes to the state list like every scored control's.
void CtrSpin::SaveScore() { CtrBase::SaveScore(); }

// For example 120 gives 100 and -5 gives 0; this clamped value is what Save writes.
int CtrSpin::ComputeScore() { return std::clamp(value_, 0, 100); }

// ---- CtrNumber, CtrString

CtrNumber::CtrNumber(int id, uint32_t flags, int32_t initial) : CtrBase(id, flags), value_(initial) {}

void CtrNumber::SetValue(int32_t value) {
    value_ = value;
    Touch();
    MarkChanged();
}

// A restore calls Touch but not MarkChanged, unlike SetValue.
void CtrNumber::PutBack(const CtrValue& v) {
    value_ = v.number;
    Touch();
}

void CtrNumber::Save() {
    if (RecordHolder* h = LevelHolder()) h->Add_num(Id(), 0, value_);
}

// v starts at 0, which is what stays when there is no holder.
void CtrNumber::Load() {
    int32_t v = 0;
    if (RecordHolder* h = LevelHolder()) h->Get_num(Id(), 0, v);
    value_ = v;
    Touch();
}

CtrString::CtrString(int id, uint32_t flags, const wxString& initial)
    : CtrBase(id, flags), text_(initial) {}

void CtrString::SetText(const wxString& text) {
    text_ = text;
    Touch();
    MarkChanged();
}

void CtrString::PutBack(const CtrValue& v) {
    text_ = v.text;
    Touch();
}

void CtrString::Save() {
    if (RecordHolder* h = LevelHolder()) h->Add_txt(Id(), 0, text_);
}

void CtrString::Load() {
    wxString t;
    if (RecordHolder* h = LevelHolder()) h->Get_txt(Id(), 0, t);
    // As long as the longest field a holder copies; what the class file cannot hold is dropped.
    static const KeyFilter fit(kMaxLength, 1);
    text_ = fit.Fit(t);
    Touch();
}

}  // namespace kw
