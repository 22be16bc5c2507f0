#pragma once
// Pupils from a table into the open class: each row is matched with the class's pupils (by
// PESEL, or by surname, first name and birth date), checked against the class (a register
// number already taken, the limit of 99 pupils) and then added or used to update its pupil,
// never duplicated. Planning changes nothing, so the teacher sees every row's problems first.

#include <vector>

#include <wx/string.h>

#include "klasa/pupil_table.h"

namespace kw {

class Core;
class Uczen;

struct ImportRow {
    PupilRow data;
    Uczen* pupil = nullptr;     // the pupil it updates; nullptr for a new pupil
    wxString registerNumber;    // the number the pupil will have
    bool numberGiven = false;   // given by the program (alphabetical order), not the table
    std::vector<wxString> problems;  // the table's and the class's; a row with any is skipped
    // The fields the table would change that the pupil keeps (without replace), as
    // "Imię: zostaje „Ania”, w tabeli „Anna”".
    std::vector<wxString> kept;
    bool Skipped() const { return !problems.empty(); }
};

struct ImportPlan {
    wxString problem;  // the table cannot be used at all
    bool replace = false;
    std::vector<ImportRow> rows;
    int SkippedCount() const;
};

// What importing the table into the open class would do. With replace the table's values
// take the place of the pupils' own; without it they only fill the fields a pupil has empty.
ImportPlan PlanPupilImport(const PupilTable& table, bool replace);

struct ImportOutcome {
    struct Line {
        int line;
        wxString surname, firstName, registerNumber;
        std::vector<wxString> reasons;  // for a skipped row: its problems; else what was kept
    };
    std::vector<Line> added, updated, unchanged, skipped;
};

// Adds and updates the pupils of the rows without problems; the others are skipped. The
// class is marked modified when a pupil changed. Afterwards the pupil current before is current
// again (or the first pupil when there was none).
ImportOutcome ApplyPupilImport(Core& core, const ImportPlan& plan);

}  // namespace kw
