/*
 * Builds the wizard's three pages of data fields as control objects with fixed ids, flags and
 * rectangles: class page ids 100–123, pupil page 200–218 and assessment page 300–307. Each
 * constructor first creates the page panel, then keeps a ParentScope on it for the rest of the
 * constructor while the controls are made. It wires the WizardHandlers callbacks (quietCheck after
 * edits, contextChanged for choices that change the context) into chosen fields. Most class and
 * pupil fields sit in fields_ and are found by id through Choice and Text. Holders and option123_
 * live in their own members.
 */
#include "wizard/wizard_fields.h"

#include <stdexcept>

#include "base/app_state.h"
#include "base/utf8.h"
#include "controls/registry.h"

namespace kw {
namespace {

// Level and storage flags ORed together once so each field below carries the same combination for
// its page.
constexpr uint32_t kClassStored = kLevelClass | kStored;
constexpr uint32_t kPupilStored = kLevelPupil | kStored;
constexpr uint32_t kPupilEarly = kLevelPupil | kStored | kEarly;

// Converts literal UTF-8 items through U, keeping their order.
Phrases List(std::initializer_list<const char*> items) {
    Phrases out;
    for (const char* s : items) out.push_back(U(s));
    return out;
}

struct TextSpec {
    int id;
    Rect rect;
    int max;
    // true passes h.quietCheck as the field's callback, false passes an empty Callback.
    bool quiet;  // runs the quiet check after an edit
    bool multiLine;
};

// Linear search by id over fields_. A missing id throws std::logic_error. A field of another type
// makes the reference dynamic_cast throw std::bad_cast, so Text on a choice's id fails loudly.
template <class T>
T& Get(const std::vector<std::unique_ptr<CtrBase>>& fields, int id) {
    for (const auto& f : fields)
        if (f->Id() == id) return dynamic_cast<T&>(*f);
    throw std::logic_error("no such field");
}

}  // namespace

// ---- class page (ids 100-123)

ClassFields::ClassFields(const WizardHandlers& h) {
    // The page panel exists before the scope, and the scope lasts to the end of the constructor,
    // so every control below is created within it.
    page_ = std::make_unique<CtrPanel>(100, 0, Rect{});
    ParentScope inPage(*page_);
    auto choice = [&](int id, Rect r, Phrases items, CtrBase::Callback cb = {}) {
        fields_.push_back(std::make_unique<CtrChoice>(id, kClassStored, r, std::move(items), cb));
    };
    auto text = [&](const TextSpec& s) {
        fields_.push_back(std::make_unique<CtrText>(s.id, kClassStored, "", s.rect,
                                                    s.quiet ? h.quietCheck : CtrBase::Callback(),
                                                    s.max, 1, "", s.multiLine));
    };
    choice(101, {96, 8, 78, -1}, words::SchoolYears());
    // Only this choice among the class page's choices reports contextChanged. The others have no
    // callback.
    choice(102, {244, 8, 66, -1}, List({"pierwsza", "druga", "trzecia"}), h.contextChanged);
    text({118, {405, 8, 30, -1}, 3, true, false});
    text({103, {529, 8, 70, -1}, 10, true, false});
    text({104, {96, 40, 215, -1}, 70, true, false});
    text({105, {404, 40, 196, -1}, 70, true, false});
    text({106, {95, 72, 215, -1}, 70, true, false});
    text({107, {404, 72, 196, -1}, 70, true, false});
    text({108, {96, 104, 215, -1}, 70, true, false});
    // A combo, not a text, so Text(109) would throw. It offers the voivodeship list but has its
    // own maximum of 50.
    fields_.push_back(std::make_unique<CtrCombo>(109, kClassStored, "", Rect{404, 104, 195, -1},
                                                 words::Voivodeships(), h.quietCheck, 50, 1));
    text({110, {212, 148, 21, -1}, 2, false, false});
    choice(111, {316, 148, 90, -1}, words::Months());
    choice(112, {464, 148, 65, -1}, words::Years());
    text({113, {212, 184, 194, -1}, 40, true, false});
    // The class teacher, printed on the certificate's back, the grade sheet and the report.
    text({119, {484, 184, 129, -1}, 60, false, false});
    text({114, {212, 216, 21, -1}, 2, false, false});
    choice(115, {316, 216, 90, -1}, words::Months());
    choice(116, {464, 216, 65, -1}, words::Years());
    text({120, {212, 244, 21, -1}, 2, false, false});
    choice(121, {316, 244, 90, -1}, words::Months());
    choice(122, {464, 244, 65, -1}, words::Years());
    // The only multi-line class field, with a maximum of 2000 and a full-width height.
    text({117, {4, 292, 609, 125}, 2000, false, true});
    // Kept outside fields_, so Choice and Text never find id 123.
    option123_ = std::make_unique<CtrCheck>(
        123, kClassStored, U("Zaznacz opcję by drukować arkusz MEN-I/45/1 dla klasy 1."),
        Rect{212, 273, 220, 15});
}

CtrChoice& ClassFields::Choice(int id) const { return Get<CtrChoice>(fields_, id); }
CtrText& ClassFields::Text(int id) const { return Get<CtrText>(fields_, id); }

// ---- pupils page (ids 200-218)

PupilFields::PupilFields(const WizardHandlers& h) {
    page_ = std::make_unique<CtrPanel>(200, 0, Rect{});
    ParentScope inPage(*page_);
    // The two holders are kept apart from fields_ and carry the early flag in addition to the
    // stored one.
    numberHolder_ = std::make_unique<CtrString>(201, kPupilEarly);
    surnameHolder_ = std::make_unique<CtrString>(202, kPupilEarly);
    auto text = [&](const TextSpec& s) {
        fields_.push_back(std::make_unique<CtrText>(s.id, kPupilStored, "", s.rect,
                                                    s.quiet ? h.quietCheck : CtrBase::Callback(),
                                                    s.max, 1, "", s.multiLine));
    };
    auto choice = [&](int id, Rect r, Phrases items, CtrBase::Callback cb = {}) {
        fields_.push_back(std::make_unique<CtrChoice>(id, kPupilStored, r, std::move(items), cb));
    };
    // Carries kList and starts with an empty item vector, so its items are not taken from a fixed
    // word list here.
    fields_.push_back(std::make_unique<CtrCombo>(203, kPupilStored | kList, "",
                                                 Rect{100, 8, 139, -1}, std::vector<wxString>{},
                                                 h.quietCheck, 50, 1));
    text({204, {100, 40, 142, -1}, 150, true, false});
    fields_.push_back(std::make_unique<CtrCombo>(205, kPupilStored | kList, "",
                                                 Rect{100, 72, 141, -1}, std::vector<wxString>{},
                                                 h.quietCheck, 50, 1));
    fields_.push_back(std::make_unique<CtrCombo>(206, kPupilStored, "", Rect{84, 100, 145, -1},
                                                 words::Voivodeships(), h.quietCheck, 15, 1));
    text({218, {320, 8, 77, -1}, 150, true, false});
    text({207, {65, 132, 21, -1}, 2, false, false});
    choice(208, {144, 132, 90, -1}, words::Months());
    text({209, {332, 132, 59, -1}, 4, false, false});
    // Changing the sex reports contextChanged, just like the class page's choice 102.
    choice(210, {65, 164, 120, -1}, List({"Dziewczynka", "Chłopiec"}), h.contextChanged);
    choice(211, {241, 164, 150, -1}, List({"Otrzymał/a promocję", "Nie otrzymał/a promocji"}));
    text({212, {144, 196, 40, -1}, 2, false, false});
    text({213, {332, 196, 60, -1}, 15, false, false});
    text({216, {144, 224, 40, -1}, 4, false, false});
    text({217, {331, 224, 61, -1}, 4, false, false});
    text({214, {64, 256, 250, -1}, 30, false, false});
    // The notes field is multi-line with a maximum of 2000, like the class page's field 117.
    text({215, {4, 304, 413, 113}, 2000, false, true});
}

CtrChoice& PupilFields::Choice(int id) const { return Get<CtrChoice>(fields_, id); }
CtrText& PupilFields::Text(int id) const { return Get<CtrText>(fields_, id); }

// ---- assessments page (ids 300-307)

AssessmentFields::AssessmentFields(const WizardHandlers& h) {
    page_ = std::make_unique<CtrPanel>(300, 0, Rect{});
    ParentScope inPage(*page_);
    // Holders get ids 301, 302 and 303 in order.
    for (int i = 0; i < 3; ++i) holders_[i] = std::make_unique<CtrString>(301 + i, kAssessmentEarly);
    number_ = std::make_unique<CtrText>(304, kAssessmentStored, "", Rect{84, 12, 21, -1},
                                        CtrBase::Callback(), 2, 2);
    kind_ = std::make_unique<CtrChoice>(305, kAssessmentStored, Rect{392, 12, 220, -1},
                                        words::AssessmentKinds(), h.contextChanged);
    // Starts with the first kind selected, so a kind is always set before any data arrives.
    kind_->Select(0);
    name_ = std::make_unique<CtrText>(306, kAssessmentStored, "", Rect{84, 40, 220, -1},
                                      CtrBase::Callback(), 30, 1);
    notes_ = std::make_unique<CtrText>(307, kAssessmentStored, "", Rect{4, 348, 609, 69},
                                       CtrBase::Callback(), 5000, 1, "", true);
}

}  // namespace kw
