// Every radio button of the assessment editor clicked with the mouse: what each button shows must
// be what its control holds, after the click, for an assessment with nothing chosen, and after
// going back to an assessment with choices.

#include <gtest/gtest.h>

#include <functional>

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/core.h"
#include "base/utf8.h"
#include "controls/phrase_controls.h"
#include "controls/registry.h"
#include "oc/editor_frame.h"
#include "window_fixture.h"

namespace {

using kw::U;

class EditorRadios : public kwtest::WizardWindow {
protected:
    kw::EditorFrame& editor() { return *program->Editor(); }
    kw::EditorModel& model() { return program->GetCore().Editor(); }

    // A radio control with the buttons it shows.
    struct Radios {
        kw::CtrBase* control;
        std::vector<wxRadioButton*> buttons;
        // What the model says button i should show.
        bool On(size_t i) const {
            if (auto* group = dynamic_cast<kw::CtrRadioGroup*>(control))
                return group->Chosen() == static_cast<int>(i);
            return dynamic_cast<kw::CtrRadio*>(control)->IsOn();
        }
    };
    std::vector<Radios> EveryRadio() {
        std::vector<Radios> out;
        for (kw::CtrBase* c : kw::TheRegistry().All()) {
            std::vector<wxRadioButton*> buttons = editor().Views().RadioButtons(c->Id());
            if (!buttons.empty()) out.push_back({c, buttons});
        }
        return out;
    }
    // The widgets that differ from their models, by control id and option.
    static std::vector<std::string> Differences(const std::vector<Radios>& all) {
        std::vector<std::string> out;
        for (const Radios& r : all)
            for (size_t i = 0; i < r.buttons.size(); ++i)
                if (r.buttons[i]->GetValue() != r.On(i))
                    out.push_back(std::to_string(r.control->Id()) + "/" + std::to_string(i) +
                                  (r.buttons[i]->GetValue() ? " shown on" : " shown off"));
        return out;
    }

    // Brings a widget's page forward in every notebook above it.
    static void Uncover(wxWindow* w) {
        for (wxWindow* child = w; child && child->GetParent(); child = child->GetParent()) {
            auto* nb = dynamic_cast<wxNotebook*>(child->GetParent());
            if (!nb) continue;
            const int page = nb->FindPage(child);
            if (page != wxNOT_FOUND && nb->GetSelection() != page) nb->SetSelection(page);
        }
        Pump();
    }
    // A click with the mouse, through the X server, on the left of a widget (where a radio
    // button's circle or a check box's square is).
    void ClickOn(wxWindow* w) {
        Uncover(w);
        wxGetTopLevelParent(w)->Raise();
        Pump();
        const wxRect r = w->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(r.x + std::min(8, r.width / 2), r.y + r.height / 2);
        Pump();
        mouse.MouseClick();
        for (int i = 0; i < 10; ++i) Pump();
    }
    wxCheckBox* CheckBox(const char* caption) {
        std::function<wxWindow*(wxWindow*)> find = [&](wxWindow* w) -> wxWindow* {
            for (wxWindow* c : w->GetChildren()) {
                if (dynamic_cast<wxCheckBox*>(c) && c->GetLabel() == U(caption)) return c;
                if (wxWindow* found = find(c)) return found;
            }
            return nullptr;
        };
        return dynamic_cast<wxCheckBox*>(find(&editor()));
    }
    // Two pupils, each with an empty assessment; the second is current.
    void TwoPupils() {
        NewClassWithOneAssessment();
        dialogs.pupils = {{"2", "Zając"}};
        Click(12);
        dialogs.assessments = {{"1", 0, "Roczna"}};
        Click(14);
        Click(16);
        ASSERT_TRUE(editor().IsShown());
    }
};

TEST_F(EditorRadios, EveryButtonShowsWhatItsControlHolds) {
    TwoPupils();
    const std::vector<Radios> all = EveryRadio();
    ASSERT_GT(all.size(), 50u) << "the radio controls of every page";
    EXPECT_EQ(Differences(all), std::vector<std::string>{}) << "nothing is chosen yet";

    // Each group's options from the last to the first, so that every group ends with a phrase
    // chosen ("WYŁĄCZ", the last, chooses none once loaded again).
    bool clicksPass = true;
    int clicks = 0;
    for (const Radios& r : all) {
        for (size_t k = r.buttons.size(); k-- > 0 && clicksPass;) {
            const size_t i = k;
            ClickOn(r.buttons[i]);
            if (!r.On(i)) {
                // Only the very first click can show that the display passes no clicks.
                clicksPass = clicks > 0;
                EXPECT_TRUE(!clicksPass) << r.control->Id() << "/" << i << " not chosen";
                continue;
            }
            ++clicks;
            const std::vector<std::string> wrong = Differences(all);
            EXPECT_EQ(wrong, std::vector<std::string>{}) << "after " << r.control->Id() << "/" << i;
            if (!wrong.empty()) return;
        }
    }
    if (!clicksPass) GTEST_SKIP() << "the display passes no mouse clicks";

    // The other pupil's assessment has nothing chosen; coming back shows the last clicks again.
    wxChoice* pupils = editor().Header().Pupils();
    Choose(pupils, 0);
    for (const Radios& r : all)
        for (size_t i = 0; i < r.buttons.size(); ++i) ASSERT_FALSE(r.On(i)) << r.control->Id();
    EXPECT_EQ(Differences(all), std::vector<std::string>{}) << "an empty assessment";
    Choose(pupils, 1);
    EXPECT_EQ(Differences(all), std::vector<std::string>{}) << "the choices loaded back";
    size_t chosen = 0;
    for (const Radios& r : all)
        for (size_t i = 0; i < r.buttons.size(); ++i) chosen += r.On(i) ? 1 : 0;
    EXPECT_GT(chosen, all.size() / 2) << "the last click of each group is back";
}

TEST_F(EditorRadios, ATickUnderTheListeningButtonChoosesIt) {
    TwoPupils();
    kw::CtrRadio& listening = model().Education().Area(1).Controls().RadioButton(14101);
    wxRadioButton* button = editor().Views().RadioButtons(14101).at(0);
    wxCheckBox* understands = CheckBox("rozumie je");
    ASSERT_NE(understands, nullptr);
    Uncover(understands);
    EXPECT_FALSE(button->GetValue()) << "an empty assessment shows the button off";

    ClickOn(understands);
    if (!model().Education().Area(1).Controls().Checks(14103).AnyTicked())
        GTEST_SKIP() << "the display passes no mouse clicks";
    EXPECT_TRUE(listening.IsOn());
    EXPECT_TRUE(button->GetValue());
    EXPECT_TRUE(understands->GetValue()) << "the tick stays";
    EXPECT_EQ(model().Education().PreviewText(), U("Słuchając wypowiedzi innych, rozumie je."));

    // The other button takes the choice and the tick goes.
    ClickOn(editor().Views().RadioButtons(14102).at(0));
    EXPECT_FALSE(listening.IsOn());
    EXPECT_FALSE(button->GetValue());
    EXPECT_FALSE(understands->GetValue());
    EXPECT_EQ(model().Education().PreviewText(), U("Nieuważnie słucha wypowiedzi innych."));
}

}  // namespace
