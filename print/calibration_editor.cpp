/*
 * Keeps its own copy of a calibration table and a 59-by-3 grid of texts that the window shows and
 * edits. Open copies the table and Fill renders it. SetCell checks typed text against the entry
 * but stores only the text; the table takes numbers from the cells only when Commit parses them
 * all. Read and Save loop over the file dialogs until a name of at most 30 characters is given,
 * and Save commits first, so the file holds what the grid shows.
 */
#include "print/calibration_editor.h"

#include <wx/filename.h>

#include "base/messages.h"
#include "base/utf8.h"
#include "print/preview_dialogs.h"

namespace kw {
namespace {

const char* const kHeaders[CalibrationEditor::kColumns] = {"Fraza", "Współrzędna pozioma",
                                                          "Współrzędna pionowa"};

// Counts the characters of the name without folder and extension; exactly 30 passes.
bool NameTooLong(const wxString& name) { return name.length() > kMaxCalibrationName; }

void Warn(const wxString& text) {
    TheMessages().Show(text, U("Ostrzeżenie"), Buttons::Ok, Icon::Warning);
}

}  // namespace

void CalibrationEditor::Open(const CalibrationTable& table) {
    table_ = table;
    title_ = U("Kalibracja - ") + table_.name;
    Fill();
}

// Rewrites every cell, headers included, so text typed but not committed is discarded.
void CalibrationEditor::Fill() {
    for (int c = 0; c < kColumns; ++c) cells_[0][static_cast<size_t>(c)] = U(kHeaders[c]);
    for (int i = 0; i < kCalibrationEntries; ++i) {
        const CalibrationEntry& e = table_.entries[static_cast<size_t>(i)];
        auto& row = cells_[static_cast<size_t>(i) + 1];
        row[0] = e.name;
        row[1] = CalibrationCell(e.x);
        row[2] = CalibrationCell(e.y);
    }
}

const wxString& CalibrationEditor::Cell(int row, int column) const {
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Rows and columns out of range, the header row and the name column are ignored and return empty,
// the same as an accepted value. Column 2 is y. The check sees the parsed number, so "12abc" is
// judged as 12 mm.
wxString CalibrationEditor::SetCell(int row, int column, const wxString& text) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns || !Editable(row, column))
        return wxString();
    const wxString problem =
        CalibrationValueProblem(table_, row - 1, column == 2, ParseCalibrationCell(text));
    if (!problem.empty()) return problem;
    cells_[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
    return wxString();
}

// Each cell's text is parsed afresh in whole millimetres, so an entry of 40500, shown as "40",
// becomes 40000.
void CalibrationEditor::Commit() {
    for (int i = 0; i < kCalibrationEntries; ++i) {
        CalibrationEntry& e = table_.entries[static_cast<size_t>(i)];
        e.x = ParseCalibrationCell(Cell(i + 1, 1));
        e.y = ParseCalibrationCell(Cell(i + 1, 2));
    }
}

bool CalibrationEditor::Read(PreviewDialogs& dialogs, const wxString& folder, bool sheetOption) {
    wxString path;
    while (dialogs.AskCalibrationReadPath(folder, path)) {
        const wxString name = CalibrationNameOf(path);
        if (NameTooLong(name)) {
            Warn(CalibrationReadNameTooLong());
            continue;
        }
        // Reading goes into a copy, which ReadCalibrationFile assigns only on success.
        CalibrationTable read = table_;
        wxString stopped;
        if (!ReadCalibrationFile(path, sheetOption, read, &stopped)) {
            // The title then shows the diagnostic, such as " y - 1 - 1 - 1", while the grid and
            // the table stay as they were.
            if (!stopped.empty()) title_ = stopped;
            return false;
        }
        // The table keeps its default name; the title names the file.
        Open(read);
        title_ = U("Kalibracja - ") + name;
        return true;
    }
    return false;
}

bool CalibrationEditor::Save(PreviewDialogs& dialogs, const wxString& folder) {
    wxString path;
    // Cancelling ends with false; the suggested file name comes from the table's name.
    while (dialogs.AskCalibrationSavePath(folder, table_.name + ".kal", path)) {
        // A name typed without an extension gets the one the read dialog lists.
        if (wxFileName(path).GetExt().empty()) path += ".kal";
        // The table takes the file's name before the length check, so a refused name is what the
        // next dialog suggests.
        table_.name = CalibrationNameOf(path);
        if (NameTooLong(table_.name)) {
            Warn(CalibrationSaveNameTooLong());
            continue;
        }
        // Without this, the file would hold the numbers from the last Open rather than the grid's.
        Commit();
        return WriteCalibrationFile(path, table_);
    }
    return false;
}

}  // namespace kw
