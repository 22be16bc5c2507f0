/*
 * Runs PrintClass over one page target, either keeping every page for a print job or writing them
 * into a PdfPages file, and composes what the teacher reads afterwards. Run is the shared core: it
 * records the current pupil's line whenever a pupil is skipped or its checks report problems, and
 * passes progress through. PdfClassTarget counts the pages it is handed to tell where each pupil
 * starts. WriteClassPdf commits the file only after a finished run that produced pages.
 */
#include "print/class_output.h"

#include <memory>

#include "base/app_state.h"
#include "base/utf8.h"
#include "print/document_data.h"
#include "print/page_output.h"
#include "print/pdf_info.h"
#include "print/preview_dialogs.h"

namespace kw {
namespace {

// A kind outside the list of names, negative or too large, gives an empty name instead of indexing
// past the end.
wxString KindName(int kind) {
    const std::vector<wxString>& kinds = words::AssessmentKinds();
    return kind >= 0 && kind < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(kind)]
                                                              : wxString();
}

// Runs the class onto a target, collecting who was left out and who has problems.
ClassOutcome Run(Core& core, TextFitter& fitter, const ClassPrintPlan& plan, Progress* progress,
                 const PageTarget& target) {
    ClassOutcome outcome;
    ClassPrintEvents events;
    // The events run while their pupil is current, so CurrentPupilLine names the pupil being
    // walked, not the one the teacher had open.
    events.skipped = [&](const WalkItem&) { outcome.without.push_back(CurrentPupilLine(core)); };
    events.problems = [&](const WalkItem&, const std::vector<wxString>&) {
        outcome.problems.push_back(CurrentPupilLine(core));
    };
    // With no progress object the event stays empty; otherwise whatever Update returns goes back
    // to the walk, where false cancels.
    if (progress)
        events.progress = [progress](int done, int total) { return progress->Update(done, total); };
    outcome.result = PrintClass(core, fitter, plan, target, events);
    return outcome;
}

// Each line is preceded by a newline, so {"1. A", "2. B"} gives "\n1. A\n2. B" and the names
// follow the heading on their own lines.
wxString Lines(const std::vector<wxString>& lines) {
    wxString out;
    for (const wxString& l : lines) out += "\n" + l;
    return out;
}

}  // namespace

// PrintClass makes one target call per document per pupil, so the running call count modulo the
// number of documents is the document's position. With documents {1, 2, 3}, the fourth call gives
// k = 0, which is the second pupil's first page. The counters are shared pointers so every copy of
// the returned function advances the same values.
PageTarget PdfClassTarget(Core& core, const ClassPrintPlan& plan, PdfPages& pdf) {
    const std::vector<int> documents = ClassPrintDocuments(plan);
    // PrintClass hands over each pupil's documents in this order, the pupil current.
    auto handed = std::make_shared<size_t>(0);
    auto pupil = std::make_shared<int>(0);
    return [&core, &pdf, documents, handed, pupil](const PageDrawing& page) {
        const size_t k = (*handed)++ % documents.size();
        // The bookmark points at the page about to be added: the pages already in the file plus
        // one. A pupil's first page opens a top-level bookmark whose id is kept, so the document
        // bookmarks nest under it.
        const int number = pdf.Pages() + 1;
        if (k == 0) *pupil = pdf.AddBookmark(0, CurrentPupilLine(core), number);
        pdf.AddBookmark(*pupil, DocumentName(documents[k]), number);
        return pdf.Add(page);
    };
}

ClassOutcome GatherClassPages(Core& core, TextFitter& fitter, const ClassPrintPlan& plan,
                              Progress* progress, std::vector<PageDrawing>& pages) {
    return Run(core, fitter, plan, progress, [&pages](const PageDrawing& page) {
        pages.push_back(page);
        return true;
    });
}

ClassOutcome WriteClassPdf(Core& core, PangoTextMetrics& metrics, TextFitter& fitter,
                           const ClassPrintPlan& plan, PageMode mode, const wxString& path,
                           Progress* progress, bool& written) {
    // Cleared first so that every early return reports that no file was written.
    written = false;
    PdfPages pdf(path, metrics, mode, ClassPdfInfo(core, ClassPrintDocuments(plan)));
    // If the file cannot be opened, no pupil is walked; the run ends as TargetFailed with the
    // file's own reason.
    if (!pdf.Ok()) {
        ClassOutcome failed;
        failed.result.end = ClassPrintEnd::TargetFailed;
        failed.failure = pdf.Failure();
        return failed;
    }
    ClassOutcome outcome = Run(core, fitter, plan, progress, PdfClassTarget(core, plan, pdf));
    if (outcome.result.end == ClassPrintEnd::TargetFailed) outcome.failure = pdf.Failure();
    // Cancelled, failed or empty runs never reach Commit. A commit that fails turns the run into
    // TargetFailed, and Commit fills in the reason.
    if (outcome.result.end == ClassPrintEnd::Finished && outcome.result.pages > 0) {
        written = pdf.Commit(&outcome.failure);
        if (!written) outcome.result.end = ClassPrintEnd::TargetFailed;
    }
    return outcome;
}

// An empty path selects the printed wording; otherwise the saved wording puts the path on its own
// line. Each list of pupils is added only when it is not empty.
wxString ClassClosingMessage(const ClassOutcome& outcome, int kind, const wxString& pdfPath) {
    const ClassPrintResult& r = outcome.result;
    wxString text =
        pdfPath.empty()
            ? wxString::Format(U("Wydrukowano dokumenty uczniów: %d (stron: %d)."), r.pupils,
                               r.pages)
            : wxString::Format(U("Zapisano dokumenty uczniów: %d (stron: %d) w pliku:\n"),
                               r.pupils, r.pages) +
                  pdfPath;
    if (!outcome.without.empty())
        text += U("\n\nUczniowie bez oceny rodzaju: ") + KindName(kind) + Lines(outcome.without);
    if (!outcome.problems.empty())
        text += U("\n\nUczniowie z problemami na wydruku (pokaże je podgląd wydruku):") +
                Lines(outcome.problems);
    return text;
}

wxString NoPupilOfKindMessage(int kind) {
    return U("Żaden uczeń nie ma oceny rodzaju: ") + KindName(kind);
}

}  // namespace kw
