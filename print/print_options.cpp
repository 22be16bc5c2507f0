/*
 * Builds the print preview's three class-level stored controls, with the shrink option ticked by
 * default through a check that ticks itself when cleared or loaded without a stored value.
 */
#include "print/print_options.h"

#include "klasa/record_list.h"

namespace kw {
namespace {

// Ticked unless the class says otherwise: new classes and classes saved before the option
// existed have it.
class CheckOnByDefault : public CtrCheck {
public:
    using CtrCheck::CtrCheck;
    // Clearing ticks the box instead of unticking it.
    void Clear() override { SetOn(true); }
    void Load() override {
        CtrCheck::Load();
        // Load runs first. If the class holds no value for this id, the box is then ticked.
        if (!Stored()) SetOn(true);
    }

private:
    bool Stored() const {
        int32_t v;
        // A number stored under this control's id at index 0 counts as stored; a missing level
        // holder counts as not stored.
        return LevelHolder() && LevelHolder()->Get_num(Id(), 0, v);
    }
};

}  // namespace

PrintOptions::PrintOptions() {
    noChart_ = std::make_unique<CtrCheck>(1000, kLevelClass | kStored, "Bez wykresu",
                                          Rect{356, 40, 90, 15});
    fontSize_ = std::make_unique<CtrChoice>(1001, kLevelClass | kStored, Rect{440, 65, 45, 15},
                                            Phrases{"9", "10", "11", "12", "13"});
    shrink_ = std::make_unique<CheckOnByDefault>(
        1002, kLevelClass | kStored, wxString::FromUTF8("Zmniejszaj czcionkę, gdy tekst się nie mieści"),
        Rect{4, 94, 250, 15});
    // Ticked at construction as well, before any Load or Clear.
    shrink_->SetOn(true);
}

}  // namespace kw
