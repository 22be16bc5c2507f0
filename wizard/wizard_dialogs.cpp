/*
 * Implements the wizard's input dialogs with wx widgets: class name, pupil, assessment,
 * whole-class assessment, file paths, version and source pickers, the pupil import and the class
 * overview. Each Ask method returns true only when the user confirms, and writes its out
 * parameters only then. AskAssessment and AskClassAssessment also read them first as the values to
 * offer. Most forms are built on FormDialog: fields are added, Buttons attaches a validating OK,
 * and Run shows the dialog modally.
 */
#include "wizard/wizard_dialogs.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicdlg.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/class_assessments.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "base/colours.h"
#include "base/file_names.h"
#include "base/utf8.h"
#include "controls/composer.h"
#include "controls/key_filter.h"
#include "controls/text_guard.h"
#include "resources/bitmaps.h"
#include "ui/caption_fit.h"
#include "ui/layout.h"
#include "ui/wx_messages.h"
#include "wizard/class_overview_dialog.h"
#include "wizard/pupil_import_dialog.h"

namespace kw {
namespace {

// A fixed-size dialog with the program's font and background, laid out in the layout's pixels.
class FormDialog : public wxDialog {
public:
    // Has no resize border: every child is placed at fixed scaled coordinates within width ×
    // height.
    FormDialog(wxWindow* parent, const char* title, int width, int height)
        : wxDialog(parent, wxID_ANY, U(title), wxDefaultPosition, ScaledSize(width, height),
                   wxCAPTION | wxSYSTEM_MENU) {
        SetFont(Layout::Font());
        SetBackgroundColour(LightBlue());
    }

    // The label's size comes from its text. FitCaptions in Run adjusts captions that do not fit.
    wxStaticText* Label(const char* text, int x, int y) {
        return new wxStaticText(this, wxID_ANY, U(text), ScaledPoint(x, y));
    }

    // A text field with a key filter of the given kind.
    wxTextCtrl* Field(int x, int y, int width, int max, int kind) {
        // max and kind go straight to KeyFilter, which limits what can be typed.
        auto* t = new wxTextCtrl(this, wxID_ANY, "", ScaledPoint(x, y), ScaledFieldSize(width));
        KeepNeededSize(t);
        // Enter presses OK, the dialog's default button.
        TextGuard::Attach(t, KeyFilter(max, kind), true);
        return t;
    }

    // Shown modally once its captions fit.
    int Run() {
        // Captions must fit before centring so the dialog is placed at its final size.
        FitCaptions(this);
        CentreOnParent();
        return ShowModal();
    }

    // OK runs check; the dialog ends only when it says so.
    void Buttons(int okX, int cancelX, int y, std::function<bool()> check) {
        wxBitmapButton* ok = AddBitmapButton(this, wxID_OK, "bmp_comm_ok", okX, y, nullptr);
        AddBitmapButton(this, wxID_CANCEL, "bmp_comm_cancel", cancelX, y, nullptr);
        ok->SetDefault();
        ok->Bind(wxEVT_BUTTON, [this, check](wxCommandEvent&) {
            if (check()) EndModal(wxID_OK);
        });
    }
};

// Reads the field's value and trims it with Trim. Every Ask method judges emptiness and returns
// its values through this.
wxString Trimmed(const wxTextCtrl* t) {
    wxString s = t->GetValue();
    Trim(s);
    return s;
}

}  // namespace

// A parent that exists but is hidden is replaced by MessageParent(), so the dialog is not tied to
// an invisible window.
wxWindow* WxWizardDialogs::Parent() const {
    return parent_ && parent_->IsShown() ? parent_ : MessageParent();
}

bool WxWizardDialogs::AskClassName(wxString& name) {
    FormDialog d(Parent(), "Nowa klasa", 400, 160);
    d.Label("Wpisz nazwisko wychowawcy nowej klasy, numer i sufiks klasy", 16, 12);
    d.Label("(np.: Anna Nowak 3C). Program utworzy plik z klasą o podanej nazwie.", 16, 36);
    wxTextCtrl* field = d.Field(80, 60, 150, 30, 3);
    // OK is refused while the trimmed name is empty. Cancel leaves name untouched.
    d.Buttons(25, 210, 96, [&] { return !Trimmed(field).empty(); });
    field->SetFocus();
    if (d.Run() != wxID_OK) return false;
    name = Trimmed(field);
    return true;
}

bool WxWizardDialogs::AskPupil(wxString& number, wxString& surname) {
    FormDialog d(Parent(), "Nowy uczeń", 316, 160);
    d.Label("Wpisz numer w dzienniku", 8, 16);
    d.Label("Wpisz nazwisko", 8, 56);
    wxTextCtrl* num = d.Field(144, 12, 30, 2, 2);
    wxTextCtrl* sur = d.Field(100, 52, 150, 30, 3);
    // Both the number and the surname must be non-blank after trimming before OK closes the
    // dialog.
    d.Buttons(15, 160, 92, [&] { return !Trimmed(num).empty() && !Trimmed(sur).empty(); });
    num->SetFocus();
    if (d.Run() != wxID_OK) return false;
    number = Trimmed(num);
    surname = Trimmed(sur);
    return true;
}

bool WxWizardDialogs::AskAssessment(wxString& number, int& kind, wxString& name) {
    FormDialog d(Parent(), "Nowa ocena", 320, 200);
    d.Label("Wpisz numer oceny", 8, 16);
    d.Label("Wybierz rodzaj oceny", 8, 56);
    d.Label("Wpisz nazwę oceny", 8, 96);
    wxTextCtrl* num = d.Field(116, 12, 30, 2, 2);
    auto* kinds = new wxChoice(&d, wxID_ANY, ScaledPoint(116, 52), ScaledFieldSize(180));
    KeepNeededSize(kinds);
    for (const wxString& k : words::AssessmentKinds()) kinds->Append(k);
    kinds->SetSelection(0);
    wxTextCtrl* nam = d.Field(116, 92, 180, 30, 3);
    // Offered: the next number, the kind and name last used.
    num->ChangeValue(number);
    // Selecting the offered number lets the first keystroke replace it.
    num->SelectAll();
    // An incoming kind outside the list keeps the first kind selected.
    if (kind >= 0 && kind < static_cast<int>(kinds->GetCount())) kinds->SetSelection(kind);
    nam->ChangeValue(name);
    d.Buttons(15, 160, 132, [&] { return !Trimmed(num).empty() && !Trimmed(nam).empty(); });
    num->SetFocus();
    if (d.Run() != wxID_OK) return false;
    number = Trimmed(num);
    name = Trimmed(nam);
    kind = kinds->GetSelection();
    return true;
}

bool WxWizardDialogs::AskOpenPath(const wxString& folder, wxString& path) {
    wxFileDialog d(Parent(), U("Odczytywanie klasy"), folder, "", U("Pliki ocen (*.kwer)|*.kwer"),
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (d.ShowModal() != wxID_OK) return false;
    path = d.GetPath();
    return true;
}

bool WxWizardDialogs::AskVersion(const wxString& className, const std::vector<wxString>& entries,
                                 int& chosen) {
    wxArrayString items;
    for (const wxString& e : entries) items.Add(e);
    // The message uses the class's shown file name and passes through WithLineBreaks. The entries
    // appear in the order given.
    wxSingleChoiceDialog d(Parent(),
                           WithLineBreaks(U("Nie można odczytać klasy „") + ShownFileName(className) +
                                          U("”.\n\nProgram zachował wcześniejsze wersje jej "
                                            "pliku, zapisane w tych dniach.\nWybierz wersję, "
                                            "którą otworzyć; klasę trzeba będzie potem zapisać.")),
                           U("Przywróć wcześniejszą wersję"), items);
    if (d.ShowModal() != wxID_OK) return false;
    chosen = d.GetSelection();
    // chosen is an index into entries. A confirmed dialog with nothing selected gives -1 and
    // counts as a refusal.
    return chosen >= 0;
}

bool WxWizardDialogs::AskSavePath(const wxString& folder, const wxString& defaultName,
                                  wxString& path) {
    // The defaultName is pre-filled. The path comes back exactly as the file dialog returns it.
    wxFileDialog d(Parent(), U("Zapisywanie klasy"), folder, defaultName,
                   U("Pliki ocen (*.kwer)|*.kwer"), wxFD_SAVE);
    if (d.ShowModal() != wxID_OK) return false;
    path = d.GetPath();
    return true;
}

bool WxWizardDialogs::AskPupilTable(const ImportPlanner& planner, wxString& text, bool& replace) {
    PupilImportDialog d(parent_, planner);
    // A confirmed dialog without a table (OK is disabled then, but this is checked anyway) is
    // treated as cancelled. replace is read from the checkbox as it was when OK was pressed.
    if (d.ShowModal() != wxID_OK || d.TableText().empty()) return false;
    text = d.TableText();
    replace = d.Replace();
    return true;
}

bool WxWizardDialogs::AskClassAssessment(ClassAssessmentRequest& request) {
    FormDialog d(parent_, "Nowa ocena dla całej klasy", 440, 230);
    d.Label("Numer oceny", 8, 16);
    d.Label("(puste: następny numer każdego ucznia)", 190, 16);
    d.Label("Rodzaj oceny", 8, 52);
    d.Label("Nazwa oceny", 8, 88);
    wxTextCtrl* num = d.Field(150, 12, 30, 2, 2);
    // number, kind, name and copyNewest arrive as the values to offer and return edited. An empty
    // number is allowed, as the label beside the field explains.
    num->ChangeValue(request.number);
    auto* kinds = new wxChoice(&d, wxID_ANY, ScaledPoint(150, 48), ScaledFieldSize(220));
    KeepNeededSize(kinds);
    for (const wxString& k : words::AssessmentKinds()) kinds->Append(k);
    kinds->SetSelection(request.kind);
    wxTextCtrl* nam = d.Field(150, 84, 220, 30, 3);
    nam->ChangeValue(request.name);
    auto* copy = new wxCheckBox(&d, wxID_ANY, U("Skopiuj do niej najnowszą ocenę każdego ucznia"),
                                ScaledPoint(8, 124));
    copy->SetValue(request.copyNewest);
    copy->SetToolTip(U("Jak „Powiel ocenę”: nowa ocena zaczyna się od treści najnowszej oceny "
                       "ucznia (np. ocena roczna od oceny śródrocznej)"));
    // Copies the form into request on every OK click. The check needs the current values, so
    // request also holds the last attempted values when that attempt is rejected.
    auto take = [&] {
        request.number = Trimmed(num);
        request.name = Trimmed(nam);
        request.kind = kinds->GetSelection();
        request.copyNewest = copy->GetValue();
    };
    // ClassAssessmentProblem decides whether to close. Any non-empty problem is shown as a warning
    // and the form stays open for correction.
    d.Buttons(40, 250, 170, [&] {
        take();
        const wxString problem = ClassAssessmentProblem(request);
        if (problem.empty()) return true;
        TheMessages().Show(problem, U("Nowa ocena dla całej klasy"), Buttons::Ok, Icon::Warning);
        return false;
    });
    nam->SetFocus();
    return d.Run() == wxID_OK;
}

bool WxWizardDialogs::AskOverviewPick(const OverviewSource& source, Uczen*& pupil,
                                      Ocena*& assessment) {
    ClassOverviewDialog d(parent_, source);
    // Succeeds only when the overview closed with OK and reports an opened entry. Both pointers
    // are copied from that entry.
    if (d.ShowModal() != wxID_OK || !d.Opened()) return false;
    pupil = d.Opened()->pupil;
    assessment = d.Opened()->assessment;
    return true;
}

// Returns the selected index into entries, as AskVersion does, with -1 treated as no choice.
bool WxWizardDialogs::AskAssessmentSource(const std::vector<wxString>& entries, int& chosen) {
    wxArrayString items;
    for (const wxString& e : entries) items.Add(e);
    wxSingleChoiceDialog d(parent_,
                           U("Wybierz ocenę, której treść (zaznaczenia, teksty, oceny z religii i "
                             "etyki, notatki) zastąpi treść aktualnej oceny.\nNumer, rodzaj i "
                             "nazwa aktualnej oceny zostają; zdania same dopasują się do płci "
                             "ucznia."),
                           U("Kopiuj od ucznia"), items);
    if (d.ShowModal() != wxID_OK) return false;
    chosen = d.GetSelection();
    return chosen >= 0;
}

}  // namespace kw
