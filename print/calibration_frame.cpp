/*
 * Shows a CalibrationEditor in a wxGrid inside a frame with one menu. The grid and the editor hold
 * the same texts: edits pass through SetCell as they are typed, ShowEditor copies the editor into
 * the grid, and TakeGrid copies back before every command. The constructor's callbacks run only
 * when a command runs, so each read or save uses the current dialogs, folder and sheet option.
 * Return commits the grid into the table, hides the window and hands the table to onReturn.
 */
#include "print/calibration_frame.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include "base/colours.h"
#include "base/messages.h"
#include "base/program.h"
#include "base/utf8.h"
#include "resources/bitmaps.h"
#include "ui/layout.h"

namespace kw {

CalibrationFrame::CalibrationFrame(std::function<PreviewDialogs&()> dialogs,
                                   std::function<wxString()> folder,
                                   std::function<bool()> sheetOption,
                                   std::function<void(const CalibrationTable&)> onReturn)
    : wxFrame(nullptr, wxID_ANY, KWERLO_TITLE, wxDefaultPosition, ScaledSize(800, 586)),
      dialogs_(std::move(dialogs)),
      folder_(std::move(folder)),
      sheetOption_(std::move(sheetOption)),
      onReturn_(std::move(onReturn)) {
    SetIcon(ProgramIcon());
    SetFont(Layout::Font());
    SetBackgroundColour(LightBlue());

    auto* menu = new wxMenu;
    menu->Append(kRead, U("Odczytaj ustawienia wydruku"));
    menu->Append(kSave, U("Zapisz ustawienia wydruku"));
    menu->Append(kReturn, U("Powróć do podglądu wydruku"));
    auto* bar = new wxMenuBar;
    bar->Append(menu, U("&Zapis/Odczyt"));
    SetMenuBar(bar);

    // The grid keeps its size in the layout (a frame's only child would fill it).
    auto* panel = new wxPanel(this, wxID_ANY);
    panel->SetBackgroundColour(LightBlue());
    grid_ = new wxGrid(panel, wxID_ANY, wxPoint(0, 0), ScaledSize(600, 540));
    grid_->CreateGrid(CalibrationEditor::kRows, CalibrationEditor::kColumns);
    grid_->SetRowLabelSize(0);
    grid_->SetColLabelSize(0);
    grid_->SetDefaultCellFont(Layout::Font());
    grid_->SetDefaultRowSize(Scaled(20), true);
    for (int c = 0; c < CalibrationEditor::kColumns; ++c) grid_->SetColSize(c, Scaled(200));
    const wxColour header = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour shaded(230, 230, 230);
    // Row 0 (headers) and column 0 (names) become read-only, the headers in the button face colour
    // and the names shaded.
    for (int r = 0; r < CalibrationEditor::kRows; ++r)
        for (int c = 0; c < CalibrationEditor::kColumns; ++c) {
            if (editor_.Editable(r, c)) continue;
            grid_->SetReadOnly(r, c);
            grid_->SetCellBackgroundColour(r, c, r == 0 ? header : shaded);
        }
    grid_->DisableDragRowSize();
    grid_->DisableDragColSize();
    // A number no form may have is refused as it is typed, and the cell keeps its number.
    grid_->Bind(wxEVT_GRID_CELL_CHANGING, [this](wxGridEvent& e) {
        const wxString problem = editor_.SetCell(e.GetRow(), e.GetCol(), e.GetString());
        if (problem.empty()) return;
        e.Veto();
        TheMessages().Show(problem, U("Ostrzeżenie"), Buttons::Ok, Icon::Warning);
    });

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Read(); }, kRead);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Save(); }, kSave);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Return(); }, kReturn);
    // The close box only hides the frame through Return. The handler neither skips the event nor
    // destroys the window, so the frame and its table survive for the next Open.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Return(); });
}

// The title is set from the editor too, because Read changes it.
void CalibrationFrame::ShowEditor() {
    for (int r = 0; r < CalibrationEditor::kRows; ++r)
        for (int c = 0; c < CalibrationEditor::kColumns; ++c)
            grid_->SetCellValue(r, c, editor_.Cell(r, c));
    SetTitle(editor_.Title());
}

// SetCell's result is ignored here, so a refused cell keeps its earlier text in the editor.
void CalibrationFrame::TakeGrid() {
    // A cell still being edited counts as typed.
    if (grid_->IsCellEditControlEnabled()) grid_->SaveEditControlValue();
    for (int r = 0; r < CalibrationEditor::kRows; ++r)
        for (int c = 0; c < CalibrationEditor::kColumns; ++c)
            if (editor_.Editable(r, c)) editor_.SetCell(r, c, grid_->GetCellValue(r, c));
}

void CalibrationFrame::Open(const CalibrationTable& table) {
    editor_.Open(table);
    ShowEditor();
    Centre();
    Refresh();
    Show();
    Raise();
}

// TakeGrid comes before Commit, so onReturn gets the numbers the grid shows, including a cell
// still open for editing.
void CalibrationFrame::Return() {
    TakeGrid();
    editor_.Commit();
    Hide();
    if (onReturn_) onReturn_(editor_.Table());
}

void CalibrationFrame::Read() {
    TakeGrid();
    // Only a successful read refills the grid; on failure only the title changes, to the
    // diagnostic when there is one.
    if (editor_.Read(dialogs_(), folder_(), sheetOption_())) ShowEditor();
    else SetTitle(editor_.Title());
}

void CalibrationFrame::Save() {
    TakeGrid();
    // The grid and the title are not refreshed after saving, so the title keeps the name from Open
    // or Read.
    editor_.Save(dialogs_(), folder_());
}

}  // namespace kw
