#pragma once
// The calibration window: the grid of the calibration table (names, then x and y in millimetres)
// and the menu that reads and saves calibration files and returns to the print preview.

#include <functional>

#include <wx/frame.h>
#include <wx/grid.h>

#include "print/calibration_editor.h"

namespace kw {

class PreviewDialogs;

class CalibrationFrame : public wxFrame {
public:
    enum Command { kReturn = 1, kRead = 2, kSave = 3 };

    // dialogs: the input dialogs in use; folder: where the file dialogs start; sheetOption:
    // the class's option 123 for the default table a file is read into; onReturn: the preview
    // takes the committed table and shows again.
    CalibrationFrame(std::function<PreviewDialogs&()> dialogs, std::function<wxString()> folder,
                     std::function<bool()> sheetOption,
                     std::function<void(const CalibrationTable&)> onReturn);

    // The table into the window, which is centred and shown.
    void Open(const CalibrationTable& table);
    // The menu's commands (the close box returns too).
    void Return();
    void Read();
    void Save();

    CalibrationEditor& Editor() { return editor_; }
    wxGrid* Grid() const { return grid_; }

private:
    void ShowEditor();  // the grid and the title from the editor
    void TakeGrid();    // the editor's cells from the grid

    CalibrationEditor editor_;
    std::function<PreviewDialogs&()> dialogs_;
    std::function<wxString()> folder_;
    std::function<bool()> sheetOption_;
    std::function<void(const CalibrationTable&)> onReturn_;
    wxGrid* grid_;
};

}  // namespace kw
