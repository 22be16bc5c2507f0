#pragma once
// The calibration window without its window: the table it edits, the texts of its grid, its
// title, and reading and saving calibration files with their dialogs and warnings.

#include <array>

#include "print/calibration.h"

namespace kw {

class PreviewDialogs;

class CalibrationEditor {
public:
    static constexpr int kRows = kCalibrationEntries + 1;  // the headers, then one row per entry
    static constexpr int kColumns = 3;

    // The table becomes the window's, its title "Kalibracja - " + the table's name, and the grid
    // shows it: names, then x and y in whole millimetres.
    void Open(const CalibrationTable& table);
    const CalibrationTable& Table() const { return table_; }
    const wxString& Title() const { return title_; }

    // Row 0: the headers; row r: entry r - 1.
    const wxString& Cell(int row, int column) const;
    bool Editable(int row, int column) const { return row > 0 && column > 0; }
    // The teacher's text in a cell of x or y; the table takes it on Commit. A number no table
    // may hold (CalibrationValueProblem) is refused: the cell keeps its text, and the words
    // that say why come back.
    wxString SetCell(int row, int column, const wxString& text);
    // The table takes the grid's numbers: the leading integer of each cell (0 without one) in
    // millimetres.
    void Commit();

    // The read dialog until a file with a name of at most 30 characters is chosen (or the
    // teacher cancels), then that file into a fresh default table. True when one was read; a
    // file that cannot be read is told and the table stays, the title then says where reading
    // stopped.
    bool Read(PreviewDialogs& dialogs, const wxString& folder, bool sheetOption);
    // The save dialog likewise; the table, with what the grid shows, is then written under the
    // file's name. True when it was written.
    bool Save(PreviewDialogs& dialogs, const wxString& folder);

private:
    void Fill();

    CalibrationTable table_;
    wxString title_;
    std::array<std::array<wxString, kColumns>, kRows> cells_;
};

}  // namespace kw
