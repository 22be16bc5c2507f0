#pragma once
// The print preview without its window: which documents the current assessment's kind offers and
// which one is on display, when the page has to be drawn again, the checks before a document is
// shown or printed, and the calibration table that certificates on pre-printed forms use.

#include <functional>
#include <vector>

#include "print/calibration.h"

namespace kw {

class Core;

class PreviewModel {
public:
    // The stored options ("Bez wykresu", the font size) run Update when the teacher changes them.
    explicit PreviewModel(Core& core);
    ~PreviewModel();
    PreviewModel(const PreviewModel&) = delete;
    PreviewModel& operator=(const PreviewModel&) = delete;

    // Runs when the document on display or its kind's buttons may have changed, before the
    // document's check: the window shows the page behind the check's message.
    void SetShownListener(std::function<void()> listener) { shown_ = std::move(listener); }

    // When the preview is shown, a pupil or an assessment is chosen in it, or a stored option
    // changes: the document for the assessment's kind (kind 0 keeps the certificate's front or
    // back and otherwise shows the front), the page drawn anew, its check in display mode.
    void Update();
    // A document button: the document on display, its check in display mode. The page is drawn
    // again only when another document was on display. A document the kind does not offer is
    // refused (false).
    bool ShowDocument(int document);

    // 1..5, or 0 when no assessment is current.
    int Document() const { return document_; }
    // The current assessment's kind (0, 1, 2), -1 without one.
    int Kind() const;
    std::vector<int> Offered() const;
    bool Offers(int document) const;

    // For the painting of the page: true once after every change of the document on display or
    // Update, when the page has to be drawn (afterwards it counts as drawn).
    bool TakeRender();
    // How often the page was drawn since the program started.
    int Renders() const { return renders_; }

    // The document's check (front check for 1, certificate check for 2 and 3, letter check for 4,
    // report check for 5): in display mode it only tells; in printing mode the result says
    // whether to print (nothing to tell, or the teacher answered Yes).
    // saving (with printing): the question is whether to save a PDF anyway.
    bool Check(int document, bool printing, bool saving = false);
    // The checks of several documents as printing (or saving them as PDF) asks them, each check
    // once; false as soon as the teacher declines.
    bool PrintChecks(const std::vector<int>& documents, bool saving = false);

    // The file name "Cała klasa" proposes for its PDF: the class, the kind and the school year.
    wxString ClassPdfName(const wxString& className) const;
    // The window's status line after a PDF was written.
    static wxString PdfSavedStatus(const wxString& path, bool dataOnly);

    // A fresh default table (A with the class's option 123, else B), as each opening of the
    // preview from the editor builds it.
    void ResetCalibration(bool sheetOption);
    const CalibrationTable& Calibration() const { return calibration_; }
    void SetCalibration(const CalibrationTable& table) { calibration_ = table; }

private:
    Core& core_;
    std::function<void()> shown_;
    int document_ = 1;
    int rendered_ = 0;
    int renders_ = 0;
    CalibrationTable calibration_;
};

}  // namespace kw
