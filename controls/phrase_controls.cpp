/*
 * Implements the phrase controls' state, composing, scoring and storage. Each control keeps an
 * index, a bit set or an on flag. The program's setters (Select, SetBits, SetOn) change that state
 * and Refresh, while the User* methods also run OnChange, so the teacher's actions reach the
 * callback. Save and Load write and read one number under (Id(), 0) in the level's holder, and
 * Keep and PutBack carry the same number. Radio buttons share one group list, so that turning one
 * on turns the others off.
 */
#include "controls/phrase_controls.h"

#include "base/assertion.h"
#include "controls/composer.h"
#include "controls/token.h"
#include "klasa/record_list.h"

namespace kw {
namespace {

constexpr int kMaxOptions = 32;
constexpr int kMaxChoiceOptions = 50;

std::vector<wxString> Labels(const Phrases& phrases) {
    std::vector<wxString> out;
    out.reserve(phrases.size());
    for (const wxString& p : phrases) out.push_back(TheToken().Label(p));
    return out;
}

// Value of the control under (id, 0) in its level's numeric list; false when missing.
bool LoadNum(RecordHolder* holder, int id, int32_t& value) {
    value = 0;
    // A null holder counts as missing, with value already reset to 0.
    return holder && holder->Get_num(id, 0, value);
}

}  // namespace

// ---- CtrRadioGroup

CtrRadioGroup::CtrRadioGroup(int id, uint32_t flags, const wxString& caption, Rect rect,
                             Phrases options, Callback callback)
    : CtrBase(id, flags, rect, std::move(callback)), options_(std::move(options)) {
    // The off option is appended last, so HasChoice recognises it as index Count()-1. The
    // assertion counts it among the 32 options.
    if (flags & kOffOption) options_.push_back(wxString::FromUTF8("WYŁĄCZ"));
    KW_ASSERT(!options_.empty() && options_.size() <= kMaxOptions, "controls");
    caption_ = TheToken().Label(caption);
    captions_ = Labels(options_);
}

Rect CtrRadioGroup::OptionRect(int i) const {
    // Option rows are 15 pixels apart starting at y 15, inset 5 from the left: option 2 lies at y
    // 45.
    return Rect{5, 15 + 15 * i, Geometry().w - 8, 15};
}

bool CtrRadioGroup::HasChoice() const {
    // Choosing the off option counts as no choice: with three phrases plus WYŁĄCZ, chosen_ 3 gives
    // false.
    return chosen_ >= 0 && !(Has(kOffOption) && chosen_ == Count() - 1);
}

wxString CtrRadioGroup::ChosenPhrase() const {
    return chosen_ >= 0 ? options_[static_cast<size_t>(chosen_)] : wxString();
}

void CtrRadioGroup::Select(int index) {
    KW_ASSERT(index >= -1 && index < Count(), "controls");
    // If the assertion lets execution continue, an index out of range still ends as -1.
    chosen_ = index >= -1 && index < Count() ? index : -1;
    Refresh();
}

void CtrRadioGroup::UserSelect(int index) {
    // Clicking the chosen option again, or an index out of range, changes nothing and fires no
    // OnChange.
    if (index == chosen_ || index < 0 || index >= Count()) return;
    chosen_ = index;
    Refresh();
    OnChange();
}

// Wide literals: the separators are appended on every composition.
wxString CtrRadioGroup::JoinChoice() const {
    return HasChoice() ? ChosenPhrase() + wxS("& ") : wxString();
}
wxString CtrRadioGroup::SentenceChoice() const {
    return HasChoice() ? ChosenPhrase() + wxS(". ") : wxString();
}
wxString CtrRadioGroup::BareChoice() const { return HasChoice() ? ChosenPhrase() : wxString(); }

void CtrRadioGroup::Save() {
    // The off option is saved as -1, so it loads back as no choice rather than as the off option.
    if (RecordHolder* h = LevelHolder()) h->Add_num(Id(), 0, HasChoice() ? chosen_ : -1);
}

// Stored values come from files, which may be damaged: one out of range is no choice, without an
// assertion (likewise in the Load of every control).
void CtrRadioGroup::Load() {
    int32_t v;
    const bool found = LoadNum(LevelHolder(), Id(), v);
    Select(found && v >= -1 && v < Count() ? v : -1);
}

int CtrRadioGroup::ComputeScore() {
    return HasChoice() ? TheToken().Score(ChosenPhrase(), 0) : 0;
}

// ---- CtrCheckGroup

CtrCheckGroup::CtrCheckGroup(int id, uint32_t flags, const wxString& caption, Rect rect,
                             Phrases options, Callback callback, int rowHeight)
    : CtrBase(id, flags, rect, std::move(callback)),
      options_(std::move(options)),
      rowHeight_(rowHeight < 0 ? 15 : rowHeight) {
    KW_ASSERT(!options_.empty() && options_.size() <= kMaxOptions, "controls");
    caption_ = TheToken().Label(caption);
    captions_ = Labels(options_);
}

Rect CtrCheckGroup::OptionRect(int i) const {
    return Rect{5, 15 + rowHeight_ * i, Geometry().w - 8, rowHeight_};
}

void CtrCheckGroup::SetBits(int32_t value) {
    // The mask holds Count() low bits; shifting 1u by 32 is undefined, so a full group takes the
    // whole word. With three phrases the mask is 7, and SetBits(-1) ticks all three.
    const uint32_t all = Count() >= 32 ? 0xFFFFFFFFu : ((1u << Count()) - 1);
    const uint32_t v = static_cast<uint32_t>(value);
    KW_ASSERT(value == -1 || (v & ~all) == 0, "controls");
    bits_ = v & all;
    Refresh();
}

void CtrCheckGroup::SetTicked(int i, bool on) {
    if (i < 0 || i >= Count()) return;
    if (on) bits_ |= 1u << i;
    else bits_ &= ~(1u << i);
    Refresh();
}

void CtrCheckGroup::UserToggle(int i) {
    if (i < 0 || i >= Count()) return;
    // XOR flips only option i, and OnChange runs on every toggle, on or off.
    bits_ ^= 1u << i;
    Refresh();
    OnChange();
}

wxString CtrCheckGroup::List(const wxChar* separator) const {
    wxString out;
    out.reserve(200);
    for (int i = 0; i < Count(); ++i) {
        if (!IsTicked(i)) continue;
        out += Phrase(i);
        // The separator follows every ticked phrase, the last one included: ticked "a" and "c"
        // give "a& c& ".
        out += separator;
    }
    return out;
}

wxString CtrCheckGroup::JoinList() const { return List(wxS("& ")); }
wxString CtrCheckGroup::SentenceList() const { return List(wxS(". ")); }
wxString CtrCheckGroup::OptionAt(int i) const {
    // Returns phrase i whether or not i itself is ticked, as long as some option is.
    return AnyTicked() && i >= 0 && i < Count() ? Phrase(i) : wxString();
}

void CtrCheckGroup::Save() {
    if (RecordHolder* h = LevelHolder()) h->Add_num(Id(), 0, static_cast<int32_t>(bits_));
}

void CtrCheckGroup::Load() {
    int32_t v;
    if (!LoadNum(LevelHolder(), Id(), v)) v = 0;
    // Bits beyond the group's phrases are dropped.
    const uint32_t all = Count() >= 32 ? 0xFFFFFFFFu : ((1u << Count()) - 1);
    // Masking before SetBits keeps a damaged stored value from tripping SetBits' assertion.
    SetBits(static_cast<int32_t>(static_cast<uint32_t>(v) & all));
}

int CtrCheckGroup::ComputeScore() {
    ScoreAccumulator acc;
    for (int i = 0; i < Count(); ++i)
        if (IsTicked(i)) acc.Add(TheToken().Score(Phrase(i), 0));
    return acc.Packed();
}

// ---- CtrCheck, CtrRadio

CtrCheck::CtrCheck(int id, uint32_t flags, const wxString& phrase, Rect rect, Callback callback)
    : CtrBase(id, flags, rect, std::move(callback)),
      phrase_(phrase),
      caption_(TheToken().Label(phrase)) {}

void CtrCheck::SetOn(bool on) {
    on_ = on;
    Refresh();
}

void CtrCheck::UserToggle() {
    on_ = !on_;
    Refresh();
    OnChange();
}

wxString CtrCheck::JoinBox() const { return on_ ? phrase_ + wxS("& ") : wxString(); }
wxString CtrCheck::SentenceBox() const { return on_ ? phrase_ + wxS(". ") : wxString(); }

void CtrCheck::Save() {
    if (RecordHolder* h = LevelHolder()) h->Add_num(Id(), 0, on_ ? 1 : 0);
}

void CtrCheck::Load() {
    int32_t v;
    const bool found = LoadNum(LevelHolder(), Id(), v);
    SetOn(found && v != 0);
}

int CtrCheck::ComputeScore() { return on_ ? TheToken().Score(phrase_, 0) : 0; }

void CtrRadio::UserRadioEvent(bool on) {
    // wasOn_ holds the state from the previous event or SetOn, so OnChange runs only on the
    // off-to-on transition, never when the button turns off.
    const bool turnedOn = on && !wasOn_;
    wasOn_ = on;
    on_ = on;
    if (on) TurnOthersOff();
    Refresh();
    if (turnedOn) OnChange();
}

void CtrRadio::SetOn(bool on) {
    CtrCheck::SetOn(on);
    // Updating wasOn_ here means a following toolkit event reporting the same on state is not
    // taken as a fresh change.
    wasOn_ = on;
    if (on) TurnOthersOff();
}

void CtrRadio::JoinGroup(CtrRadio& other) {
    // The first join creates the shared list with other as its first member. Later buttons joining
    // any member append to that same list, which every member holds through shared_ptr.
    if (!other.group_) other.group_ = std::make_shared<std::vector<CtrRadio*>>(1, &other);
    group_ = other.group_;
    group_->push_back(this);
}

std::vector<CtrRadio*> CtrRadio::Group() const {
    if (group_) return *group_;
    return {const_cast<CtrRadio*>(this)};
}

bool CtrRadio::AnyOnInGroup() const {
    for (const CtrRadio* r : Group())
        if (r->on_) return true;
    return false;
}

void CtrRadio::TurnOthersOff() {
    if (!group_) return;
    for (CtrRadio* r : *group_) {
        if (r == this || !r->on_) continue;
        // The base SetOn is called directly, because CtrRadio::SetOn would call TurnOthersOff
        // again. Clearing wasOn_ lets a later event turning this button on fire OnChange.
        r->CtrCheck::SetOn(false);
        r->wasOn_ = false;
    }
}

// ---- CtrChoice

CtrChoice::CtrChoice(int id, uint32_t flags, Rect rect, Phrases options, Callback callback)
    : CtrBase(id, flags, rect, std::move(callback)), options_(std::move(options)) {
    KW_ASSERT(options_.size() <= kMaxChoiceOptions, "controls");
    captions_ = Labels(options_);
}

void CtrChoice::Select(int index) {
    KW_ASSERT(index >= -1 && index < Count(), "controls");
    selection_ = index >= -1 && index < Count() ? index : -1;
    Refresh();
}

void CtrChoice::UserSelect(int index) {
    // Unlike the radio group, -1 is accepted, and reselecting the current index still runs
    // OnChange.
    if (index < -1 || index >= Count()) return;
    selection_ = index;
    Refresh();
    OnChange();
}

bool CtrChoice::SelectByCaption(const wxString& caption) {
    for (int i = 0; i < Count(); ++i) {
        // Matches display captions, not phrases. The first equal caption wins, and an unknown
        // caption leaves the selection as it was.
        if (captions_[static_cast<size_t>(i)] == caption) {
            Select(i);
            return true;
        }
    }
    return false;
}

wxString CtrChoice::SelectedCaption() const {
    return selection_ >= 0 ? captions_[static_cast<size_t>(selection_)] : wxString();
}

void CtrChoice::Save() {
    if (RecordHolder* h = LevelHolder()) h->Add_num(Id(), 0, selection_);
}

void CtrChoice::Load() {
    int32_t v;
    // A missing stored value clears the selection.
    if (!LoadNum(LevelHolder(), Id(), v)) {
        Select(-1);
        return;
    }
    Select(v >= -1 && v < Count() ? v : -1);
}

int CtrChoice::ComputeScore() {
    return selection_ >= 0 ? TheToken().Score(Phrase(selection_), 0) : 0;
}

// ---- containers

CtrBox::CtrBox(int id, uint32_t flags, const wxString& caption, Rect rect)
    : CtrBase(id, flags, rect), caption_(TheToken().Label(caption)) {}

CtrPanel::CtrPanel(int id, uint32_t flags, Rect rect) : CtrBase(id, flags, rect) {}

void CtrPanel::Show(bool shown) {
    shown_ = shown;
    Refresh();
}

CtrNotebook::CtrNotebook(int id, uint32_t flags, Rect rect) : CtrBase(id, flags, rect) {}

void CtrNotebook::AddPage(CtrPanel* page, const wxString& label) {
    // Pages and labels are kept in step, so PageLabel(i) names Page(i).
    pages_.push_back(page);
    labels_.push_back(label);
}

}  // namespace kw
