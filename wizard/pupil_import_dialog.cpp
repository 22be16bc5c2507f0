/*
 * Shows a pupil table, taken from a file or the clipboard, as a row-by-row preview of what
 * importing it would do, before anything is changed. Paste and ReadFile both hand text to
 * ShowTable, which stores it and calls Replan. Replan runs the injected planner on that text and
 * the replace checkbox, fills the list and summary, and enables Importuj only when some row would
 * add or update a pupil. Ticking the checkbox reruns Replan on the same stored text, so the
 * preview always matches the option the caller later reads.
 */
#include "wizard/pupil_import_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>

#include "base/app_state.h"
#include "base/colours.h"
#include "base/file_names.h"
#include "base/messages.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "klasa/pupil_table.h"
#include "ui/caption_fit.h"
#include "ui/layout.h"

namespace kw {
namespace {

// Puts "; " only between parts, so {"a", "b"} gives "a; b", one part gives that part alone, and an
// empty list gives an empty string.
wxString Joined(const std::vector<wxString>& parts) {
    wxString out;
    for (const wxString& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

// Formats as DD.MM.YYYY. birthMonth counts from zero, hence the +1. Day "7", month 2 and year
// "2015" give "07.03.2015". A one-character day is padded by hand because it is a string, not a
// number.
wxString DateText(const PupilRow& r) {
    if (!r.HasDate()) return wxString();
    const wxString day = r.birthDay.length() == 1 ? "0" + r.birthDay : r.birthDay;
    return wxString::Format("%s.%02d.%s", day, r.birthMonth + 1, r.birthYear);
}

// Only 0 and 1 have a label; any other value, such as an unknown sex, shows an empty cell.
wxString SexText(int sex) {
    return sex == 0 ? U("dziewczynka") : sex == 1 ? U("chłopiec") : wxString();
}

// What happens to the row.
wxString Outcome(const ImportRow& r) {
    // A skipped row lists only its problems. Any other row either updates an existing pupil, named
    // by register number and surname, or creates a new one, and then gets notes for a number that
    // was given to it and for fields left as they were.
    if (r.Skipped()) return U("pominięty: ") + Joined(r.problems);
    wxString s = r.pupil ? U("uaktualnienie ucznia ") + r.pupil->RegisterNumber() + ". " +
                               r.pupil->Surname()
                         : U("nowy uczeń");
    if (r.numberGiven) s += U(" (numer nadany alfabetycznie)");
    if (!r.kept.empty()) s += U("; bez zmian: ") + Joined(r.kept);
    return s;
}

}  // namespace

PupilImportDialog::PupilImportDialog(wxWindow* parent, const ImportPlanner& planner)
    : wxDialog(parent, wxID_ANY, U("Importuj uczniów"), wxDefaultPosition, ScaledSize(780, 500),
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER),
      planner_(planner) {
    // Every widget below has a fixed, scaled position inside the fixed 780×500 layout.
    SetFont(Layout::Font());
    SetBackgroundColour(LightBlue());
    auto* intro = new wxStaticText(
        this, wxID_ANY,
        U("Tabela uczniów z arkusza kalkulacyjnego lub dziennika elektronicznego: plik CSV albo "
          "tabela skopiowana do schowka. Pierwszy wiersz to nagłówki kolumn: Nazwisko, Imię (lub "
          "Nazwisko i imię), Data urodzenia, Miejsce urodzenia, PESEL, Płeć, Nr, Numer "
          "ewidencyjny."),
        ScaledPoint(8, 4));
    // Wraps just inside the dialog's width so the long intro fits above the buttons at y 52.
    intro->Wrap(Scaled(764));
    new wxButton(this, kChooseFile, U("Wybierz plik…"), ScaledPoint(8, 52), ScaledSize(150, 26));
    new wxButton(this, kPaste, U("Wklej ze schowka"), ScaledPoint(168, 52), ScaledSize(150, 26));
    replace_ = new wxCheckBox(this, kReplace, U("Dane z tabeli zastępują dane uczniów klasy"),
                              ScaledPoint(340, 56));
    replace_->SetToolTip(U("Bez tego dane z tabeli wypełniają tylko puste pola uczniów, których "
                           "klasa już ma"));
    source_ = new wxStaticText(this, wxID_ANY, U("Nie wybrano jeszcze tabeli."),
                               ScaledPoint(8, 86), ScaledSize(764, -1),
                               wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
    // The first column, "Wiersz", is filled by InsertItem with the source line. The other seven
    // take the cells Replan builds.
    list_ = new wxListCtrl(this, wxID_ANY, ScaledPoint(8, 106), ScaledSize(764, 300),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    const struct {
        const char* name;
        int width;
    } columns[] = {{"Wiersz", 50}, {"Nr", 30},    {"Nazwisko", 120}, {"Imię", 90},
                   {"Data ur.", 75}, {"PESEL", 90}, {"Płeć", 75},     {"Co się stanie", 500}};
    for (int i = 0; i < static_cast<int>(std::size(columns)); ++i)
        list_->InsertColumn(i, U(columns[i].name), wxLIST_FORMAT_LEFT, Scaled(columns[i].width));
    summary_ = new wxStaticText(this, wxID_ANY, "", ScaledPoint(8, 414), ScaledSize(764, 36));
    auto* ok = new wxButton(this, wxID_OK, U("Importuj"), ScaledPoint(470, 458), ScaledSize(140, 28));
    new wxButton(this, wxID_CANCEL, U("Anuluj"), ScaledPoint(630, 458), ScaledSize(140, 28));
    importButton_ = ok;
    // Stays disabled until Replan finds at least one row to add or update.
    ok->Disable();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFile(); }, kChooseFile);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Paste(); }, kPaste);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Replan(); }, kReplace);
    // Ctrl+V anywhere in the window pastes the table.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetModifiers() == wxMOD_CONTROL && (e.GetKeyCode() == 'V' || e.GetKeyCode() == 'v'))
            Paste();
        else
            e.Skip();
    });
    // Fits captions after all widgets exist, then centres at the final size.
    FitCaptions(this);
    Centre();
}

bool PupilImportDialog::Replace() const { return replace_->GetValue(); }

// Reads text in either Unicode or plain format and closes the clipboard whatever happened. An
// empty result leaves the previous table and plan in place.
void PupilImportDialog::Paste() {
    wxString text;
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data)) text = data.GetText();
        }
        wxTheClipboard->Close();
    }
    if (text.empty()) {
        TheMessages().Show(U("Schowek nie zawiera tabeli. Zaznacz tabelę w arkuszu "
                             "kalkulacyjnym, skopiuj ją (Ctrl+C) i spróbuj ponownie."),
                           U("Importuj uczniów"), Buttons::Ok, Icon::Warning);
        return;
    }
    ShowTable(text, U("Tabela ze schowka."));
}

void PupilImportDialog::ChooseFile() {
    wxFileDialog d(this, U("Wybierz tabelę uczniów"), wxStandardPaths::Get().GetDocumentsDir(), "",
                   U("Tabele (*.csv, *.txt)|*.csv;*.CSV;*.txt;*.TXT|Wszystkie pliki|*"),
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (d.ShowModal() == wxID_OK) ReadFile(d.GetPath());
}

bool PupilImportDialog::ReadFile(const wxString& path) {
    std::string bytes;
    // Any result other than TableFileRead::Read counts as a failure, so text_ and the preview are
    // left unchanged.
    if (ReadTableFile(FileNameBytes(path), bytes) != TableFileRead::Read) {
        TheMessages().Show(U("Nie można odczytać tabeli z pliku:\n") + path, U("Importuj uczniów"),
                           Buttons::Ok, Icon::Warning);
        return false;
    }
    ShowTable(DecodeTableBytes(bytes), U("Plik: ") + path);
    return true;
}

// text_ is what TableText later returns, so it is stored before replanning.
void PupilImportDialog::ShowTable(const wxString& text, const wxString& source) {
    text_ = text;
    source_->SetLabelText(source);
    Replan();
}

// Rebuilds the whole preview from text_ each time. With no table yet, the list is cleared but the
// summary and button keep their state.
void PupilImportDialog::Replan() {
    list_->DeleteAllItems();
    if (text_.empty()) return;
    plan_ = planner_(text_, Replace());
    // A problem with the table as a whole, such as a bad header, replaces the row preview with a
    // red message and blocks the import.
    if (!plan_.problem.empty()) {
        summary_->SetLabelText(plan_.problem);
        summary_->SetForegroundColour(*wxRED);
        importButton_->Disable();
        return;
    }
    int added = 0, updated = 0;
    for (size_t i = 0; i < plan_.rows.size(); ++i) {
        const ImportRow& r = plan_.rows[i];
        const long item = list_->InsertItem(static_cast<long>(i), wxString::Format("%d", r.data.line));
        // A skipped row shows the number as written in the table. Other rows show the number the
        // plan assigns, which may have been given alphabetically.
        const wxString cells[] = {r.Skipped() ? r.data.registerNumber : r.registerNumber,
                                  r.data.surname, r.data.firstName, DateText(r.data), r.data.pesel,
                                  SexText(r.data.sex), Outcome(r)};
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) list_->SetItem(item, c + 1, cells[c]);
        // Skipped rows are tinted and counted by SkippedCount, not here. A row with a matching
        // pupil counts as updated, any other row as added.
        if (r.Skipped()) list_->SetItemBackgroundColour(item, wxColour(255, 205, 205));
        else if (r.pupil) ++updated;
        else ++added;
    }
    const int skipped = plan_.SkippedCount();
    wxString summary = wxString::Format(U("Nowi uczniowie: %d, uaktualnieni: %d, pominięte "
                                          "wiersze z problemami: %d."),
                                        added, updated, skipped);
    if (skipped > 0) summary += U("\nWiersze z problemami są zaznaczone na czerwono.");
    summary_->SetLabelText(summary);
    summary_->SetForegroundColour(skipped > 0 ? wxColour(160, 0, 0) : GetForegroundColour());
    // A table with only skipped rows cannot be imported.
    importButton_->Enable(added + updated > 0);
}

}  // namespace kw
