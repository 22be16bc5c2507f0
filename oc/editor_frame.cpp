/*
 * Runs the assessment editor window on top of the EditorModel held by core. Build makes all
 * widgets once, on the first call from ShowEditor or from the widget accessors. It then hooks the
 * model's space listener to Update, so every measurement redraws the header, the behaviour and
 * education mode views, and the gauges. Button clicks of the frame and of its pages all arrive in
 * Run by window id. Page commands change the model and redraw; frame commands call the wizard
 * callbacks, open the tutorial or copy the finished text.
 */
#include "oc/editor_frame.h"

#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/stattext.h>

#include "app/core.h"
#include "base/colours.h"
#include "base/utf8.h"
#include "oc/behaviour_view.h"
#include "oc/education_view.h"
#include "oc/free_text_view.h"
#include "oc/gauges_view.h"
#include "oc/marks_view.h"
#include "oc/print_texts.h"
#include "oc/register_texts.h"
#include "resources/bitmaps.h"
#include "ui/caption_fit.h"
#include "ui/help_pages.h"
#include "ui/layout.h"

namespace kw {

EditorFrame::EditorFrame(Core& core, WizardModel& model, std::function<void()> onBack,
                         std::function<void()> onPrint)
    : TopWindow(model), core_(core), onBack_(std::move(onBack)), onPrint_(std::move(onPrint)) {
    // Closing the window goes back to the wizard; the editor lives as long as the program.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Run(kBack); });
}

// The model outlives the frame, so the listener that points at this frame is cleared, but only if
// Build set it.
EditorFrame::~EditorFrame() {
    if (built_) core_.Editor().SetSpaceListener({});
}

void EditorFrame::Build() {
    if (built_) return;
    // Set before the widgets are made, so that Header() and the other accessors called during
    // Build return at once instead of building again.
    built_ = true;
    EditorModel& editor = core_.Editor();
    wxWindow* panel = views_.Build(editor.Panel(), this);
    // The root panel is sized to the client area before the header and buttons are added to it.
    panel->SetSize(GetClientSize());
    AddHeader(panel);
    Header().SetOnSelected([this] { Reload(); });

    behaviour_ = std::make_unique<BehaviourView>(views_, editor.Behaviour());
    AddMarksView(views_, editor.Marks());
    education_ = std::make_unique<EducationView>(views_, editor.Education());
    for (FreeTextPage* page : {&editor.Additional(), &editor.Other(), &editor.Individual(),
                               &editor.Achievements()})
        AddFreeTextView(views_, *page);
    gauges_ = std::make_unique<GaugesView>(panel);

    wxWindow* tutorial = AddBitmapButton(panel, kTutorial, "bmp_oc_down_samoucz", 50, 516,
                                         "Pokazuje krok po kroku jak wykonać typowe zadania");
    tutorial->SetBackgroundColour(Orange());
    AddBitmapButton(panel, kPrintPreview, "bmp_oc_down_wydruk", 210, 516,
                    "Przejście do okna podglądu wydruku i drukowania");
    AddBitmapButton(panel, kBack, "bmp_oc_down_koniec", 370, 516,
                    "Przechodzi do okna edycji danych klasy, uczniów i rodzaju oceny");
    // Above the print button, the rows three pixels apart as the wizard's are.
    AddBitmapButton(panel, kCopyText, "bmp_oc_down_kopiuj", 210, 488,
                    "Kopiuje do schowka gotowy tekst aktualnej oceny (zachowanie, zajęcia "
                    "edukacyjne, religia, etyka i pozostałe teksty) - do wklejenia w dzienniku "
                    "elektronicznym");
    // Left of the copy button, which it reports on.
    status_ = new wxStaticText(panel, wxID_ANY, "", ScaledPoint(4, 492), ScaledSize(200, -1),
                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    // The command table: the buttons of the frame and of the pages, by window id.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { Run(e.GetId()); });

    FitCaptions(this);
    // The listener is set after every view exists, because Update draws them all; the direct
    // Update then shows the initial state.
    editor.SetSpaceListener([this] { Update(); });
    Update();
}

void EditorFrame::Run(int command) {
    EditorModel& editor = core_.Editor();
    switch (command) {
        // Frame commands return without Update; only the page commands below break out of the
        // switch to redraw.
        case kBack: if (onBack_) onBack_(); return;
        case kTutorial: OpenTutorial(); return;
        case kPrintPreview: if (onPrint_) onPrint_(); return;
        case kCopyText: {
            const wxString text = RegisterText(CurrentPrintTexts(editor));
            bool copied = false;
            // When the clipboard cannot be opened, copied stays false and the status reports the
            // clipboard as unavailable, whether or not there is text.
            if (wxTheClipboard->Open()) {
                // The clipboard takes ownership of the new data object.
                copied = wxTheClipboard->SetData(new wxTextDataObject(text));
                wxTheClipboard->Close();
            }
            // A failed copy is reported before an empty text, so an empty text counts as copied
            // only when the clipboard accepted it.
            status_->SetLabel(!copied         ? U("Schowek jest niedostępny")
                              : text.empty() ? U("Ocena nie ma jeszcze tekstu")
                                             : U("Tekst oceny skopiowany do schowka"));
            return;
        }
        case BehaviourView::kIds.toAutomatic: editor.Behaviour().SwitchToAutomatic(); break;
        case BehaviourView::kIds.toManual: editor.Behaviour().SwitchToManual(); break;
        case BehaviourView::kIds.refresh: editor.Behaviour().RefreshBehaviourManual(); break;
        case EducationView::kIds.toAutomatic: editor.Education().SwitchToAutomatic(); break;
        case EducationView::kIds.toManual: editor.Education().SwitchToManual(); break;
        case EducationView::kIds.refresh: editor.Education().RefreshEducationManual(); break;
        default: return;
    }
    Update();
}

void EditorFrame::ShowEditor(bool show) {
    if (!show) {
        Hide();
        return;
    }
    // Build runs before status_ is used, because status_ is null until the widgets exist.
    Build();
    status_->SetLabel("");
    Show();
    // On a screen exactly 800 pixels wide the editor fills it.
    if (wxDisplay(0u).GetGeometry().GetWidth() == 800) {
        Centre();
        Maximize();
    }
    Reload();
}

void EditorFrame::Reload() {
    // ApplyModes ends with a measurement whose listener already calls Update.
    core_.Editor().ApplyModes();
    Update();
}

void EditorFrame::Update() {
    // Before Build there are no views to draw.
    if (!built_) return;
    Header().Update();
    behaviour_->Show();
    education_->Show();
    gauges_->Show(core_.Editor().Gauges());
}

ViewSet& EditorFrame::Views() {
    Build();
    return views_;
}

WindowHeader& EditorFrame::Header() {
    Build();
    return TopWindow::Header();
}

GaugesView& EditorFrame::Gauges() {
    Build();
    return *gauges_;
}

}  // namespace kw
