// The assessment editor as a teacher uses it: phrases ticked with the mouse, the preview and the
// gauges following, the manual mode with its stale warning, the selectors in step with the
// wizard, the copy for the e-register, and the way back to the wizard.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/core.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "base/program.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "oc/editor_frame.h"
#include "oc/gauges_view.h"
#include "oc/register_texts.h"
#include "oc/text_mode_view.h"
#include "print/preview_frame.h"
#include "window_fixture.h"

namespace {

using kw::U;
using kwtest::WizardWindow;

// The check's message caption: the title macro joined at compile time to the Polish text.
// CheckTexts picks the check's boxes out of every shown message by this caption alone.
const char kCheckCaption[] = KWERLO_TITLE " - Problem z napisami na wydruku.";

// Helpers that act on the editor's widgets, either by real mouse clicks or by command buttons, and
// then read the result back from the editor model, so each test compares what is shown with what
// is held.
class EditorWindow : public WizardWindow {
protected:
    // editor() is the widget side and model() the model side of the same editor. The frame pointer
    // is dereferenced on each call with no null check.
    kw::EditorFrame& editor() { return *program->Editor(); }
    kw::EditorModel& model() { return program->GetCore().Editor(); }

    // The first widget below w that pred accepts.
    static wxWindow* Find(wxWindow* w, const std::function<bool(wxWindow*)>& pred) {
        // The search is depth-first: a child is tested before its own children, and the whole
        // subtree of an earlier sibling before any later sibling. w itself is never tested, and
        // the result is nullptr when nothing matches.
        for (wxWindow* c : w->GetChildren()) {
            if (pred(c)) return c;
            if (wxWindow* found = Find(c, pred)) return found;
        }
        return nullptr;
    }
    wxCheckBox* CheckBox(const char* caption) {
        // Labels are compared with the caption decoded from UTF-8, so Polish captions match. The
        // first matching check box in the editor's tree wins. Finding nothing gives nullptr.
        return dynamic_cast<wxCheckBox*>(Find(&editor(), [&](wxWindow* w) {
            return dynamic_cast<wxCheckBox*>(w) && w->GetLabel() == U(caption);
        }));
    }
    // A click with the mouse, through the X server, in the middle of a widget on the screen.
    void ClickOn(wxWindow* w) {
        // Only the widget's direct parent is raised. The pumps let the window manager restack the
        // window and settle before the screen rectangle is read.
        w->GetParent()->Raise();
        Pump();
        const wxRect r = w->GetScreenRect();
        wxUIActionSimulator mouse;
        // The pointer goes at most 8 pixels in from the left edge, vertically centred. A
        // 200-pixel-wide check box is hit at x+8; a 10-pixel widget is hit at x+5, its middle.
        mouse.MouseMove(r.x + std::min(8, r.width / 2), r.y + r.height / 2);
        Pump();
        mouse.MouseClick();
        // Ten rounds of the event loop let the click, the model's reaction and the repaint all run
        // before the test reads any state.
        for (int i = 0; i < 10; ++i) Pump();
    }
    // A button of the editor's command table, pressed.
    void Press(int id) {
        // The button must exist and be visible before ClickIn sends the command, so a panel that
        // hides a mode's button is reported with that button's id.
        wxWindow* button = editor().FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->IsShownOnScreen()) << id;
        ClickIn(&editor(), id);
    }
    // Gives nullptr when the view id has no widget or the widget is not a text control.
    wxTextCtrl* Field(int id) { return dynamic_cast<wxTextCtrl*>(editor().Views().Widget(id)); }
    void SelectTab(int page) {
        // The notebook is looked up by its view id. The tests select page 2 before acting on the
        // education area and page 0 to come back to behaviour.
        auto* nb = dynamic_cast<wxNotebook*>(editor().Views().Widget(10002));
        ASSERT_NE(nb, nullptr);
        nb->SetSelection(static_cast<size_t>(page));
        Pump();
    }
    // The characters of a preview drawn in the colour of a marked change, as [from, to).
    static std::pair<long, long> MarkedRange(wxTextCtrl* preview) {
        // Scans each character and keeps the first and the last marked ones, so the result is
        // half-open. Marks at characters 3 to 7 give {3, 8}. Any unmarked gap in between would
        // still fall inside the range. With no mark at all, both ends stay -1.
        long from = -1, to = -1;
        for (long i = 0; i < preview->GetLastPosition(); ++i) {
            wxTextAttr attr;
            // A character is skipped when its style cannot be read, when it has no background
            // colour, or when its background is not the mark colour.
            if (!preview->GetStyle(i, attr) || !attr.HasBackgroundColour() ||
                attr.GetBackgroundColour() != kw::TextModeView::MarkBackground())
                continue;
            if (from < 0) from = i;
            to = i + 1;
        }
        return {from, to};
    }
    // The texts come in the order they were shown, so back() is the newest check.
    std::vector<wxString> CheckTexts() const {
        std::vector<wxString> out;
        for (const kwtest::ShownMessage& m : messages.shown)
            if (m.caption == U(kCheckCaption)) out.push_back(m.text);
        return out;
    }
};

TEST_F(EditorWindow, OpeningTheEditorListsWhatIsMissing) {
    NewClassWithOneAssessment();
    // The log is cleared so that only the boxes raised by opening the editor are counted.
    messages.shown.clear();
    Click(16);
    ASSERT_TRUE(editor().IsShown());
    EXPECT_FALSE(frame().IsShown());
    const std::vector<wxString> checks = CheckTexts();
    ASSERT_EQ(checks.size(), 1u) << "one box when the editor is shown";
    // Each missing item is searched for as a substring. The first two include their newline, so
    // each must end a line of the list.
    for (const char* missing : {"Brak oceny z zachowania.\n", "Brak oceny z zajęć edukacyjnych.\n",
                                "Brak oceny z religii - wybierz"})
        EXPECT_NE(checks[0].Find(U(missing)), wxNOT_FOUND) << missing;

    // A phrase ticked afterwards is no reason to list the missing ones again.
    model().Behaviour().Catalogue().Checks(11100).UserToggle(1);
    Pump();
    // The tick is made through the model. It must not raise the check's box a second time.
    EXPECT_EQ(CheckTexts().size(), 1u);
}

TEST_F(EditorWindow, AClickOnAPhraseUpdatesThePreviewAndTheGauge) {
    NewClassWithOneAssessment();
    Click(16);
    wxCheckBox* box = CheckBox("pracowity/a");
    ASSERT_NE(box, nullptr);
    wxGauge* gauge = editor().Gauges().Gauge(0);
    EXPECT_EQ(gauge->GetValue(), 0);

    ClickOn(box);
    // The model is read, not the widget. If the X server never delivered the click, nothing is
    // ticked and the test is skipped rather than failed.
    if (!model().Behaviour().Catalogue().Checks(11100).IsTicked(1))
        GTEST_SKIP() << "the display passes no mouse clicks";
    EXPECT_TRUE(box->GetValue());
    EXPECT_TRUE(kw::IsModified());
    // The preview is the multi-line, read-only text control below panel 11007. The conditional
    // keeps Find from being called on a missing panel.
    wxTextCtrl* preview = editor().Views().Widget(11007)
                              ? dynamic_cast<wxTextCtrl*>(
                                    Find(editor().Views().Widget(11007), [](wxWindow* w) {
                                        auto* t = dynamic_cast<wxTextCtrl*>(w);
                                        return t && t->IsMultiLine() && !t->IsEditable();
                                    }))
                              : nullptr;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetValue(), U("Jest pracowita."));
    const std::pair<int, int> mark = model().Behaviour().PreviewMark();
    // PreviewMark gives an inclusive end, so 1 is added to compare it with the half-open
    // MarkedRange. A mark of {0, 14} must cover characters {0, 15}.
    EXPECT_EQ(MarkedRange(preview), std::make_pair(long{mark.first}, long{mark.second} + 1))
        << "the place of the change";
    EXPECT_LT(MarkedRange(preview).first, MarkedRange(preview).second);
    long from = 0, to = 0;
    preview->GetSelection(&from, &to);
    // Equal ends mean nothing is selected: the change is shown by background colour alone.
    EXPECT_EQ(from, to) << "marked by colour, not selected";
    const int first = gauge->GetValue();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 100);
    EXPECT_FALSE(kw::GaugeShownRed(gauge));
    // The gauge is strictly between empty and full, blue, and equal to the model's behaviour
    // value.
    EXPECT_EQ(first, model().Gauges().behaviour) << "the gauge shows the check's value";

    // A second phrase makes the text longer and the bar with it.
    ClickOn(CheckBox("samodzielny/a"));
    EXPECT_EQ(preview->GetValue(), U("Jest pracowita i samodzielna."));
    EXPECT_GT(gauge->GetValue(), first);
}

// Marking the change takes no selection: both previews keep their marks, and what another
// program put into the PRIMARY selection stays there.
TEST_F(EditorWindow, BothPreviewsKeepTheirMarksAndNoneTakesThePrimarySelection) {
    NewClassWithOneAssessment();
    Click(16);
    auto previewOf = [this](int panel) {
        return dynamic_cast<wxTextCtrl*>(Find(editor().Views().Widget(panel), [](wxWindow* w) {
            auto* t = dynamic_cast<wxTextCtrl*>(w);
            return t && t->IsMultiLine() && !t->IsEditable();
        }));
    };
    wxTextCtrl* behaviour = previewOf(model().Behaviour().AutomaticPanel().Id());
    wxTextCtrl* education = previewOf(model().Education().AutomaticPanel().Id());
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(education, nullptr);
    // With a text, writes it to the PRIMARY selection. With nullptr, reads back the PRIMARY
    // selection's Unicode text. Both paths switch back to the ordinary clipboard afterwards. The
    // result is empty when the clipboard cannot be opened or holds no Unicode text.
    auto primary = [](const wxString* put) {
        wxTheClipboard->UsePrimarySelection(true);
        wxString text;
        if (wxTheClipboard->Open()) {
            if (put) {
                wxTheClipboard->SetData(new wxTextDataObject(*put));
            } else if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
                wxTextDataObject data;
                wxTheClipboard->GetData(data);
                text = data.GetText();
            }
            wxTheClipboard->Close();
        }
        wxTheClipboard->UsePrimarySelection(false);
        return text;
    };
    const wxString other = U("tekst innego programu");
    // Stands in for another program's selection. The mark must never overwrite it.
    primary(&other);
    Pump();

    model().Behaviour().Catalogue().Checks(11100).UserToggle(1);
    Pump();
    // Switching pages puts the education change on a panel other than the one shown, and page 0
    // comes back before the marks are read. Each preview keeps its own mark.
    SelectTab(2);
    model().Education().Area(0).Controls().Radio(13101).UserSelect(0);
    Pump();
    SelectTab(0);
    EXPECT_LT(MarkedRange(behaviour).first, MarkedRange(behaviour).second);
    EXPECT_LT(MarkedRange(education).first, MarkedRange(education).second);
    EXPECT_EQ(primary(nullptr), other);

    // A later change moves the mark: the old place is drawn plain again.
    model().Behaviour().Catalogue().Checks(11100).UserToggle(3);
    Pump();
    const std::pair<int, int> mark = model().Behaviour().PreviewMark();
    // The whole marked range now equals the new mark, so no character of the earlier mark is still
    // coloured.
    EXPECT_EQ(MarkedRange(behaviour), std::make_pair(long{mark.first}, long{mark.second} + 1));
    EXPECT_GT(mark.first, 0);
}

TEST_F(EditorWindow, AFullBoxTurnsItsGaugeRedAndAnEmptiedOneBlueAgain) {
    NewClassWithOneAssessment();
    Click(16);
    wxTextCtrl* own = Field(11008);
    ASSERT_NE(own, nullptr);
    wxString lots;
    while (lots.length() < 3000) lots += U("Bardzo lubi zajęcia plastyczne i muzyczne. ");
    // The loop stops after 70 copies of the 43-character sentence, which is 3010 characters, more
    // than any font size can fit.
    own->SetValue(lots);
    Pump();
    wxGauge* behaviour = editor().Gauges().Gauge(0);
    EXPECT_EQ(behaviour->GetValue(), 100);
    EXPECT_TRUE(kw::GaugeShownRed(behaviour));
    // Only the behaviour gauge turns red. Gauge 1 is left as it was.
    EXPECT_FALSE(kw::GaugeShownRed(editor().Gauges().Gauge(1)));
    ASSERT_FALSE(CheckTexts().empty());
    EXPECT_EQ(CheckTexts().back(), U("Za długa ocena z zachowania.\nTekst nie zmieści się przy "
                                     "żadnej wielkości czcionki (9 - 13).\n"));

    own->SetValue("");
    Pump();
    EXPECT_EQ(behaviour->GetValue(), 0);
    // Emptying the box brings the same gauge back to 0 and to its normal colour.
    EXPECT_FALSE(kw::GaugeShownRed(behaviour));
}

TEST_F(EditorWindow, TheLetterFillsItsOwnGauge) {
    NewClassWithOneAssessment();
    // The kind is chosen on the assessment page before the editor opens, so the editor starts with
    // that kind's gauge.
    program->GetCore().AssessmentPage().Kind().UserSelect(2);
    Click(16);
    wxString text;
    while (text.length() < 1500) text += U("Bardzo lubisz zajęcia plastyczne i muzyczne. ");
    // The text is 34 copies of the 45-character sentence, 1530 characters. That is enough to show
    // on gauge 3 but not enough to fill it.
    Field(11008)->SetValue(text);
    Pump();
    EXPECT_GT(editor().Gauges().Gauge(3)->GetValue(), 10);
    EXPECT_LT(editor().Gauges().Gauge(3)->GetValue(), 100);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(editor().Gauges().Gauge(i)->GetValue(), 0) << i;
}

TEST_F(EditorWindow, AManualTextIsReportedStaleOnceAndUntilRefreshed) {
    NewClassWithOneAssessment();
    Click(16);
    model().Behaviour().Catalogue().Checks(11100).UserToggle(1);
    Pump();
    // Cleared after the tick, so only boxes raised by changing mode count.
    messages.shown.clear();

    Press(6);  // "Przejście do edycji ręcznej"
    EXPECT_TRUE(model().Behaviour().Manual());
    EXPECT_TRUE(Field(11006)->IsShownOnScreen()) << "the manual panel is shown";
    // Manual mode starts from the automatic text as it is at the moment of switching.
    EXPECT_EQ(Field(11006)->GetValue(), U("Jest pracowita.")) << "it starts from the automatic text";
    EXPECT_TRUE(messages.shown.empty()) << "nothing is stale";
    // The stale label is found by its text under panel 11005. It exists but is hidden until the
    // manual text falls behind.
    wxWindow* stale = Find(editor().Views().Widget(11005), [](wxWindow* w) {
        return w->GetLabel() == U("Tekst oceny ręcznej jest nieaktualny");
    });
    ASSERT_NE(stale, nullptr);
    EXPECT_FALSE(stale->IsShown());

    // Typing in the manual text never makes it stale; a phrase ticked in the background does,
    // reported when the manual panel is shown next.
    Field(11006)->SetValue(U("Jest bardzo pracowita."));
    Pump();
    EXPECT_FALSE(stale->IsShown());
    // The tick is made while in automatic mode. It leaves the manual text behind the phrases, and
    // that is reported on the next switch to manual.
    Press(5);  // back to automatic
    model().Behaviour().Catalogue().Checks(11100).UserToggle(3);
    Pump();
    messages.shown.clear();
    Press(6);
    EXPECT_TRUE(stale->IsShownOnScreen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, U("Ostrzeżenie"));
    EXPECT_TRUE(messages.shown[0].text.StartsWith(U("Tekst oceny ręcznej z zachowania jest "
                                                    "nieaktualny")));
    EXPECT_EQ(Field(11006)->GetValue(), U("Jest bardzo pracowita.")) << "the manual text stays";

    // Back in the wizard and in the editor again: the label still tells, the box does not.
    auto warnings = [this] {
        // Counts every warning since the last clear, including the one just checked, so reopening
        // the editor must leave the count at 1.
        return std::count_if(messages.shown.begin(), messages.shown.end(),
                             [](const kwtest::ShownMessage& m) {
                                 return m.caption == U("Ostrzeżenie");
                             });
    };
    // Going back to the wizard and reopening the editor keeps the stale label shown, but raises no
    // second box.
    Press(kw::EditorFrame::kBack);
    Click(16);
    EXPECT_TRUE(stale->IsShownOnScreen());
    EXPECT_EQ(warnings(), 1);

    // Refreshing replaces the manual text with the automatic one and hides the label, again
    // without a box.
    Press(7);  // "Uaktualnij ocenę ręczną na podstawie oceny automatycznej"
    EXPECT_FALSE(stale->IsShown());
    EXPECT_TRUE(Field(11006)->GetValue().StartsWith(U("Jest pracowita")));
    EXPECT_EQ(warnings(), 1);
}

// Every message of the check or of a stale manual text is shown over views that already show the
// assessment it is about.
TEST_F(EditorWindow, MessagesComeAfterTheViewsShowTheNewAssessment) {
    NewClassWithOneAssessment();  // pupil 1 Nowak, nothing ticked
    dialogs.pupils = {{"2", "Zając"}};
    Click(12);
    dialogs.assessments = {{"1", 0, "Roczna"}};
    Click(14);
    Click(16);
    model().Behaviour().Catalogue().Checks(11100).UserToggle(1);
    Pump();
    // Zając's behaviour text in manual mode, made stale by another phrase.
    Press(6);
    Field(11006)->SetValue(U("Jest bardzo pracowita."));
    Pump();
    Press(5);
    model().Behaviour().Catalogue().Checks(11100).UserToggle(3);
    Pump();
    // Manual again without the panel applied: the stale text is found when Zając is chosen.
    model().Behaviour().Modes().SetManual(true);
    wxTextCtrl* preview = dynamic_cast<wxTextCtrl*>(
        Find(editor().Views().Widget(11007), [](wxWindow* w) {
            auto* t = dynamic_cast<wxTextCtrl*>(w);
            return t && t->IsMultiLine() && !t->IsEditable();
        }));
    ASSERT_NE(preview, nullptr);
    wxWindow* stale = Find(editor().Views().Widget(11005), [](wxWindow* w) {
        return w->GetLabel() == U("Tekst oceny ręcznej jest nieaktualny");
    });
    ASSERT_NE(stale, nullptr);
    wxGauge* gauge = editor().Gauges().Gauge(0);

    struct Seen {
        wxString caption, manualText;
        bool manualShown, staleShown;
        int gauge;
    };
    std::vector<Seen> seen;
    // The hook runs as each box is shown and copies what the views display at that moment. This
    // proves the views were updated before the message, not after it. The manual panel counts as
    // shown only when both the field and its parent are shown.
    messages.onShow = [&](const kwtest::ShownMessage& m) {
        seen.push_back({m.caption, Field(11006)->GetValue(), Field(11006)->IsShown() &&
                        Field(11006)->GetParent()->IsShown(), stale->IsShown(), gauge->GetValue()});
    };
    wxChoice* pupils = editor().Header().Pupils();
    Choose(pupils, 0);  // Nowak: nothing written, automatic mode
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
        EXPECT_EQ(s.caption, U(kCheckCaption)) << "no stale text in Nowak's assessment";
        EXPECT_FALSE(s.manualShown) << "Nowak's automatic panel";
        EXPECT_FALSE(s.staleShown);
        EXPECT_EQ(s.gauge, 0) << "Nowak's empty gauge";
    }
    // Nowak's preview is empty because nothing is ticked in Nowak's assessment.
    EXPECT_EQ(preview->GetValue(), "");

    seen.clear();
    Choose(pupils, 1);  // Zając again: the stale manual text
    ASSERT_FALSE(seen.empty());
    // When both boxes appear, the stale warning comes first and the check's list follows.
    EXPECT_EQ(seen.front().caption, U("Ostrzeżenie")) << "the warning before the check's list";
    for (const Seen& s : seen) {
        EXPECT_EQ(s.manualText, U("Jest bardzo pracowita."));
        EXPECT_TRUE(s.manualShown);
        EXPECT_TRUE(s.staleShown);
        EXPECT_GT(s.gauge, 0) << "Zając's text is measured before the message";
    }
    // The hook captures local variables by reference, so it is removed before they go out of
    // scope.
    messages.onShow = nullptr;
}

TEST_F(EditorWindow, TheEducationModesUseTheirOwnButtons) {
    NewClassWithOneAssessment();
    Click(16);
    SelectTab(2);
    // The education area has its own mode buttons, 9 and 8. They leave the behaviour mode
    // untouched.
    Press(9);  // to manual
    EXPECT_TRUE(model().Education().Manual());
    EXPECT_FALSE(model().Behaviour().Manual());
    EXPECT_TRUE(Field(12006)->IsShownOnScreen());
    Field(12006)->SetValue(U("Czyta płynnie."));
    Pump();
    EXPECT_GT(editor().Gauges().Gauge(1)->GetValue(), 0) << "the manual text is measured";
    Press(8);  // to automatic
    EXPECT_FALSE(model().Education().Manual());
    EXPECT_EQ(editor().Gauges().Gauge(1)->GetValue(), 0) << "nothing ticked";
}

TEST_F(EditorWindow, ThePupilChosenInTheEditorIsChosenEverywhere) {
    NewClassWithOneAssessment();  // pupil 1 Nowak, a girl
    dialogs.pupils = {{"2", "Zając"}};
    Click(12);
    dialogs.assessments = {{"1", 0, "Roczna"}};
    Click(14);
    // The sex is set through the pupil page before the editor opens. The preview's masculine form
    // "pracowity" shows the choice reached the editor.
    program->GetCore().PupilPage().Sex().UserSelect(1);  // a boy
    Click(16);
    model().Behaviour().Catalogue().Checks(11100).UserToggle(1);
    Pump();
    EXPECT_EQ(model().Behaviour().PreviewText(), U("Jest pracowity."));

    wxChoice* pupils = editor().Header().Pupils();
    ASSERT_EQ(pupils->GetCount(), 2u);
    // Choosing in the editor moves the open class's current pupil and the selectors of the wizard
    // and the preview, while the editor stays in front.
    Choose(pupils, 0);
    EXPECT_EQ(kw::OpenClass()->CurrentPupil()->Surname(), U("Nowak"));
    EXPECT_EQ(frame().Header().Pupils()->GetSelection(), 0);
    EXPECT_EQ(program->Preview()->Header().Pupils()->GetSelection(), 0);
    EXPECT_TRUE(editor().IsShown()) << "the editor stays";
    EXPECT_EQ(model().Behaviour().PreviewText(), "") << "Nowak's assessment has nothing ticked";

    Choose(pupils, 1);
    EXPECT_EQ(model().Behaviour().PreviewText(), U("Jest pracowity.")) << "nothing lost";
    EXPECT_EQ(frame().Header().Pupils()->GetSelection(), 1);
}

TEST_F(EditorWindow, TheCloseBoxLeadsBackToTheWizardWithNothingLost) {
    NewClassWithOneAssessment();
    Click(16);
    model().Behaviour().Catalogue().Checks(11100).UserToggle(1);
    Field(11008)->SetValue(U("Lubi rysować."));
    Pump();
    // Close() takes the same path as the window's close box.
    editor().Close();
    Pump();
    EXPECT_TRUE(frame().IsShown());
    EXPECT_FALSE(editor().IsShown());
    EXPECT_FALSE(program->Closed()) << "the editor's close box does not end the program";
    EXPECT_TRUE(kw::IsModified());
    // The wizard reappears where the editor stood.
    EXPECT_EQ(editor().GetPosition(), frame().GetPosition()) << "in the editor's place";

    Click(16);
    EXPECT_TRUE(model().Behaviour().Catalogue().Checks(11100).IsTicked(1));
    EXPECT_EQ(Field(11008)->GetValue(), U("Lubi rysować."));
    // The preview joins the ticked phrase and the pupil's own text.
    EXPECT_EQ(model().Behaviour().PreviewText(), U("Jest pracowita. Lubi rysować."));
}

TEST_F(EditorWindow, CopyTextPutsTheFinishedTextsOnTheClipboard) {
    NewClassWithOneAssessment();
    Click(16);
    model().Behaviour().Catalogue().Checks(11100).UserToggle(1);
    Pump();
    Press(kw::EditorFrame::kCopyText);
    wxString copied;
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    // If the clipboard holds no Unicode text, data stays empty and the comparisons below fail.
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    copied = data.GetText();
    EXPECT_EQ(copied, kw::RegisterText(kw::CurrentPrintTexts(model())));
    // Only sections that have a text are copied, each under its heading.
    EXPECT_EQ(copied, U("Zachowanie\nJest pracowita.")) << "the sections with a text";
    EXPECT_EQ(editor().StatusLine()->GetLabel(), U("Tekst oceny skopiowany do schowka"))
        << "told in the status line, not in a box";
    EXPECT_TRUE(editor().StatusLine()->IsShownOnScreen());
    // Passes when no box was shown at all or the last one is not an information box. The status
    // line, not a message box, tells the teacher.
    EXPECT_TRUE(messages.shown.empty() || messages.shown.back().caption != U("Informacja"));
}

}  // namespace
