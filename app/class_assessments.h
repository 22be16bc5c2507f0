#pragma once
// One new assessment of the same kind and name for every pupil of the open class, as "Nowa
// ocena" (or, copying each pupil's own newest assessment, "Powiel ocenę") would make it pupil by
// pupil.

#include <vector>

#include <wx/string.h>

namespace kw {

class Core;
class Ocena;
class Uczen;

struct ClassAssessmentRequest {
    int kind = 0;           // 0 certificate, 1 periodic, 2 letter
    wxString name;          // 1..30 characters
    wxString number;        // 1..99; empty: each pupil's next free number
    bool copyNewest = false;
};

struct ClassAssessmentOutcome {
    struct Line {
        Uczen* pupil;
        Ocena* assessment;  // the new one, nullptr for a pupil left alone
        wxString registerNumber, surname;
        wxString number;  // the new assessment's
        wxString reason;  // why a pupil was left alone
    };
    wxString problem;  // the request itself is wrong: nothing was done
    std::vector<Line> created, skipped;
};

// What is wrong with a request, for the teacher; empty when nothing is.
wxString ClassAssessmentProblem(const ClassAssessmentRequest& request);

// Creates the assessments in register order. Pupils who already have an assessment of the
// number asked for, or 99 assessments, are left alone and reported. Afterwards the pupil
// current before (or the first) is current with his new assessment; the class is modified when
// anything was created.
ClassAssessmentOutcome CreateClassAssessment(Core& core, const ClassAssessmentRequest& request);

// "Kopiuj od ucznia…": the content of another assessment (ticks, modes, texts, marks, notes)
// becomes the current assessment's, which keeps its own number, kind and name; the composed
// texts follow the current pupil's sex by themselves. False (nothing changed) without a current
// assessment or when source is the current one.
bool CopyAssessmentContent(Core& core, const Ocena& source);

}  // namespace kw
