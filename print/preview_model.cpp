/*
 * Keeps the preview's choice of document in step with the current assessment's kind and the
 * class's print options, and runs the matching pre-print check. The constructor hooks the three
 * stored options to Update, and the destructor clears those hooks so no option calls into a
 * destroyed model. Update and ShowDocument set document_, call the shown listener, then run the
 * check in display mode. Update also resets rendered_ so that the next TakeRender asks for a
 * redraw. Check and PrintChecks both return false at once until text metrics are installed.
 */
#include "print/preview_model.h"

#include <algorithm>

#include <wx/filename.h>

#include "app/core.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "print/document_data.h"
#include "print/text_metrics.h"

namespace kw {

PreviewModel::PreviewModel(Core& core) : core_(core) {
    core_.Print().NoChart().SetCallback([this] { Update(); });
    core_.Print().FontSize().SetCallback([this] { Update(); });
    core_.Print().ShrinkToFit().SetCallback([this] { Update(); });
}

PreviewModel::~PreviewModel() {
    core_.Print().NoChart().SetCallback({});
    core_.Print().FontSize().SetCallback({});
    core_.Print().ShrinkToFit().SetCallback({});
}

int PreviewModel::Kind() const {
    Klasa* klasa = OpenClass();
    // Without an open class or a current assessment this returns -1 before the assessment page's
    // selection is read, so that selection only counts while an assessment is current.
    if (!klasa || !klasa->CurrentAssessment()) return -1;
    return core_.AssessmentPage().Kind().Selection();
}

std::vector<int> PreviewModel::Offered() const { return DocumentsOfKind(Kind()); }

bool PreviewModel::Offers(int document) const {
    const std::vector<int> offered = Offered();
    return std::find(offered.begin(), offered.end(), document) != offered.end();
}

void PreviewModel::Update() {
    // -1 matches no document number, so the next TakeRender always takes the page again; with
    // document 0 it records the page as drawn but still returns false.
    rendered_ = -1;
    const std::vector<int> offered = Offered();
    if (offered.empty()) {
        document_ = 0;
        if (shown_) shown_();
        return;
    }
    // The certificate's two sides stay as they were; anything else gives way to the kind's first.
    if (!(Kind() == 0 && (document_ == 1 || document_ == 2))) document_ = offered.front();
    if (shown_) shown_();
    Check(document_, false);
}

bool PreviewModel::ShowDocument(int document) {
    // A refused document leaves document_, rendered_ and the listener untouched.
    if (!Offers(document)) return false;
    // rendered_ is not reset here: choosing the document already drawn keeps document_ equal to
    // rendered_, so TakeRender returns false.
    document_ = document;
    if (shown_) shown_();
    Check(document_, false);
    return true;
}

bool PreviewModel::TakeRender() {
    // After one call takes a document, further calls return false until document_ changes or
    // Update resets rendered_.
    if (document_ == rendered_) return false;
    rendered_ = document_;
    // Document 0 is recorded as taken but is not counted in renders_.
    if (document_ == 0) return false;
    ++renders_;
    return true;
}

bool PreviewModel::Check(int document, bool printing, bool saving) {
    // The checks measure printed text: they run once the front end has installed its metrics.
    if (!InstalledTextMetrics()) return false;
    // The first two flags are always set, the third follows printing, and the fourth is set only
    // when printing and saving are both true, so saving alone changes nothing in display mode.
    const CheckFlags flags{true, true, printing, printing && saving};
    PrePrintChecks& checks = core_.Checks();
    switch (document) {
        case 1: return checks.FrontCheck(flags);
        case 2: return checks.CertificateCheck(flags);
        case 3: return checks.GradeSheetCheck(flags);
        case 4: return checks.LetterCheck(flags);
        case 5: return checks.ReportCheck(flags);
    }
    // Any other number, including 0, gives false, which in printing mode means not to print.
    return false;
}

bool PreviewModel::PrintChecks(const std::vector<int>& documents, bool saving) {
    if (!InstalledTextMetrics()) return false;
    auto has = [&](int d) { return std::find(documents.begin(), documents.end(), d) != documents.end(); };
    for (int d : documents) {
        // Only when the list holds both 2 and 3 does the sheet's check run with its first flag
        // cleared, where Check would set it. For example, {2, 3} runs the certificate check for 2
        // in printing mode, then this reduced sheet check for 3.
        if (d == 3 && has(2)) {
            // What is missing the back's check has told already: only what the sheet cannot
            // hold is told here.
            if (!core_.Checks().GradeSheetCheck(CheckFlags{false, true, true, saving}))
                return false;
            continue;
        }
        // The first false ends the loop, so the documents after it are not checked.
        if (!Check(d, true, saving)) return false;
    }
    return true;
}

void PreviewModel::ResetCalibration(bool sheetOption) {
    // The whole table is replaced, so any calibration the teacher set before is dropped.
    calibration_ = DefaultCalibration(sheetOption);
}

wxString PreviewModel::ClassPdfName(const wxString& className) const {
    const std::vector<wxString>& kinds = words::AssessmentKinds();
    const int kind = Kind();
    const wxString kindName =
        kind >= 0 && kind < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(kind)] : "";
    wxString name;
    // Each part is a copy, so Replace and Trim never change the caller's strings. For example, a
    // class name " 2/b " becomes "2-b" before it is joined.
    for (wxString part : {className, kindName, core_.ClassPage().SchoolYear().SelectedCaption()}) {
        part.Replace("/", "-");  // no folder separators in a file name
        part.Trim(true).Trim(false);
        if (!part.empty()) name += (name.empty() ? "" : " - ") + part;
    }
    // When every part is empty, the name falls back to "Kwerlo.pdf".
    return (name.empty() ? wxString("Kwerlo") : name) + ".pdf";
}

wxString PreviewModel::PdfSavedStatus(const wxString& path, bool dataOnly) {
    // Only the file's name goes into the status, not its folder.
    return (dataOnly ? U("Zapisano dane na druk w pliku PDF: ") : U("Zapisano plik PDF: ")) +
           wxFileName(path).GetFullName();
}

}  // namespace kw
