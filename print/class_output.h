#pragma once
// "Cała klasa" in the print preview: every pupil's documents of one kind, with a progress that
// can be cancelled, gathered for one print job or written into one PDF, and what the teacher is
// told at the end.

#include <vector>

#include <wx/string.h>

#include "print/class_printing.h"

namespace kw {

class Progress;

struct ClassOutcome {
    ClassPrintResult result;
    // The pupils without an assessment of the kind, and those whose documents the pre-print
    // checks found problems in, as CurrentPupilLine names them.
    std::vector<wxString> without, problems;
    // Why the PDF could not be written (TargetFailed), for the teacher.
    wxString failure;
};

// Writes each page of PrintClass into pdf, with a bookmark for each pupil on its first page
// ("12. Zofia Żurawska") and under it one for each of its documents ("Świadectwo Tył").
PageTarget PdfClassTarget(Core& core, const ClassPrintPlan& plan, PdfPages& pdf);

// The pages of every pupil for a print job, kept to be drawn later with fitter.
ClassOutcome GatherClassPages(Core& core, TextFitter& fitter, const ClassPrintPlan& plan,
                              Progress* progress, std::vector<PageDrawing>& pages);
// The pages into a PDF, page after page, with the class's document information and a bookmark
// for each pupil and document; the file appears only when every pupil was drawn. written:
// whether it did.
ClassOutcome WriteClassPdf(Core& core, PangoTextMetrics& metrics, TextFitter& fitter,
                           const ClassPrintPlan& plan, PageMode mode, const wxString& path,
                           Progress* progress, bool& written);

// The message after the class was printed (pdfPath empty) or saved: how many pupils and pages,
// and who was left out or has problems on paper.
wxString ClassClosingMessage(const ClassOutcome& outcome, int kind, const wxString& pdfPath);
// When no pupil has an assessment of the kind.
wxString NoPupilOfKindMessage(int kind);

}  // namespace kw
