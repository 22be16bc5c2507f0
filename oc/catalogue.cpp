/*
 * Builds a table of phrase controls from catalogue entries and looks them up by id. Build makes
 * one control per entry, in entry order. It places each control inside the box entry it names,
 * joins consecutive radio buttons into one group, and lets a check group that follows such a group
 * select the group's first button. Every control is owned here and recorded by id; all but boxes
 * are also listed as phrase controls. Two helpers edit the composed sentences: one adds an
 * optional prefixed sentence, and one keeps only the first occurrence of a word.
 */
#include "oc/catalogue.h"

#include "base/utf8.h"
#include "controls/composer.h"
#include "controls/registry.h"

namespace kw {

// A box must come before the entries placed in it: byId_.at throws for a box id not yet built.
void Catalogue::Build(const std::vector<CatalogueEntry>& entries, const CtrBase::Callback& changed) {
    std::unique_ptr<ParentScope> inBox;
    int openBox = 0;
    // Radio buttons next to each other in a table form one exclusive group.
    CtrRadio* lastRadio = nullptr;
    int lastRadioBox = 0;
    for (const CatalogueEntry& e : entries) {
        if (e.box != openBox) {
            // The previous box's scope is closed before a new one opens, so an entry with box 0
            // goes back to the enclosing parent.
            inBox.reset();
            openBox = 0;
            if (e.box) {
                inBox = std::make_unique<ParentScope>(*byId_.at(e.box));
                openBox = e.box;
            }
        }
        Phrases options;
        for (const char* o : e.options) options.push_back(U(o));
        const wxString caption = U(e.caption);
        // An entry with kDefaultFlags gets the flags usual for its kind; any other value is used
        // as given.
        auto flags = [&e](uint32_t normal) { return e.flags == kDefaultFlags ? normal : e.flags; };
        std::unique_ptr<CtrBase> c;
        switch (e.kind) {
            case CtrKind::Checks: {
                auto checks = std::make_unique<CtrCheckGroup>(e.id, flags(kPhraseScored), caption,
                                                              e.rect, options, changed,
                                                              e.rowHeight);
                // Options listed right after a group of radio buttons, in their box, complete
                // the sentence of the group's first button: a tick there chooses that button.
                if (lastRadio && e.box == lastRadioBox) {
                    // The group's first button is the one the tick selects, whichever button the
                    // teacher chose last.
                    CtrRadio* owner = lastRadio->Group().front();
                    CtrCheckGroup* group = checks.get();
                    // This callback replaces the plain changed callback, so it runs changed itself
                    // after selecting the owner.
                    checks->SetCallback([owner, group, changed] {
                        if (group->AnyTicked() && !owner->IsOn()) owner->SetOn(true);
                        if (changed) changed();
                    });
                }
                c = std::move(checks);
                break;
            }
            case CtrKind::Radio:
                c = std::make_unique<CtrRadioGroup>(e.id, flags(kPhraseScoredOff), caption, e.rect,
                                                    options, changed);
                break;
            case CtrKind::Box:
                c = std::make_unique<CtrBox>(e.id, flags(kAssessmentContainer), caption, e.rect);
                break;
            case CtrKind::Check:
                c = std::make_unique<CtrCheck>(e.id, flags(kPhraseScored), options.at(0), e.rect,
                                               changed);
                break;
            case CtrKind::RadioButton: {
                auto r = std::make_unique<CtrRadio>(e.id, flags(kPhraseScored), options.at(0),
                                                    e.rect, changed);
                if (lastRadio) r->JoinGroup(*lastRadio);
                lastRadio = r.get();
                lastRadioBox = e.box;
                c = std::move(r);
                break;
            }
            case CtrKind::Choice:
                c = std::make_unique<CtrChoice>(e.id, flags(kPhraseScored), e.rect, options,
                                                changed);
                break;
        }
        // Cleared after the Checks case has read lastRadio, so only check groups placed right
        // after radio buttons are linked to them.
        if (e.kind != CtrKind::RadioButton) lastRadio = nullptr;
        // Boxes are containers and add no phrase, so they are kept out of phraseControls_ but stay
        // reachable by id.
        if (e.kind != CtrKind::Box) phraseControls_.push_back(c.get());
        byId_[e.id] = c.get();
        owned_.push_back(std::move(c));
    }
}

// Each typed lookup throws std::bad_cast when the id belongs to a control of another kind.
CtrRadioGroup& Catalogue::Radio(int id) const { return dynamic_cast<CtrRadioGroup&>(Control(id)); }
CtrCheckGroup& Catalogue::Checks(int id) const { return dynamic_cast<CtrCheckGroup&>(Control(id)); }
CtrCheck& Catalogue::Check(int id) const { return dynamic_cast<CtrCheck&>(Control(id)); }
CtrRadio& Catalogue::RadioButton(int id) const { return dynamic_cast<CtrRadio&>(Control(id)); }
CtrChoice& Catalogue::Choice(int id) const { return dynamic_cast<CtrChoice&>(Control(id)); }

void AppendPrefixed(wxString& part, const wxString& prefix, const wxString& contribution) {
    // An empty contribution adds nothing, not even the prefix.
    if (contribution.empty()) return;
    wxString sentence = prefix + contribution;
    EndSentence(sentence);
    part += sentence;
}

void KeepFirstOccurrence(const wxString& word, wxString& text) {
    const size_t first = text.find(word);
    // Nothing happens when the word is absent, empty, or first found at position 0.
    if (first == wxString::npos || first == 0 || word.empty()) return;
    // The first occurrence is masked with 'x' so that the erase loop cannot find it. For example,
    // word "ab" in "cab ab ab" becomes "cxb ab ab". Both later occurrences are erased, giving "cxb
    // ", and the restore gives "cab  ".
    text[first] = 'x';
    // After an erase the search resumes at the same position, so occurrences that follow directly
    // are also removed.
    for (size_t at = text.find(word); at != wxString::npos; at = text.find(word, at))
        text.erase(at, word.length());
    text[first] = word[0];
}

}  // namespace kw
