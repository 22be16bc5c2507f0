#pragma once
// The class at a glance before June's printing: for every pupil in register order, the newest
// assessment of a kind, what each of its documents' checks finds, how full its printed boxes
// are, and whether a hand-written text is behind the automatic one. The window and kwerlo-cli
// overview show the same rows.

#include <vector>

#include <wx/string.h>

#include "print/space_gauges.h"

namespace kw {

class Core;
class Ocena;
class Uczen;

struct OverviewRow {
    Uczen* pupil = nullptr;
    wxString registerNumber, surname, firstName;
    Ocena* assessment = nullptr;  // nullptr: the pupil has no assessment of the kind
    wxString number, name;
    // How many problems each check finds (missing data, texts too long for their place):
    // the front of the certificate (school and pupil data), the assessment's own documents,
    // and for the certificate kind the grade sheet; -1 where the check does not apply.
    int front = -1, assessmentProblems = -1, gradeSheet = -1;
    SpaceGauges gauges;
    bool behaviourManual = false, behaviourStale = false;
    bool educationManual = false, educationStale = false;
    // Something to do before printing: no assessment, a problem, a full box or a stale text.
    bool HasProblems() const;
};

// The overview of the open class for assessment kind 0..2. The checks measure printed text:
// text metrics must be installed (print/text_metrics.h); without them every check count is -1.
// Nothing in the class changes.
std::vector<OverviewRow> ClassOverview(Core& core, int kind);

// The rows with problems first, each group in register order.
std::vector<OverviewRow> ProblemsFirst(std::vector<OverviewRow> rows);

}  // namespace kw
