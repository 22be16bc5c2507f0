#pragma once
// The measuring passes of the documents' text boxes: the certificate's boxes, and the one box of
// the letter and of the periodic report.

#include "print/fitting.h"
#include "print/page_frames.h"

namespace kw {

struct CertificateBox {
    int indent;
    int lines;
};
constexpr CertificateBox kBehaviourBox{20000, 7};
constexpr CertificateBox kEducationBox{0, 11};
constexpr CertificateBox kAdditionalBox{0, 3};
constexpr CertificateBox kOtherBox{0, 3};
constexpr CertificateBox kIndividualBox{0, 3};
constexpr CertificateBox kAchievementsBox{0, 4};
constexpr int kCertificateLineSpacing = 5090;

constexpr int kLetterTextBudget = 235000;  // height of the letter's text, µm
constexpr int kReportTextBudget = 150000;

// A line break typed into a text is a space on paper: a box has lines of its own.
wxString BoxText(const wxString& text);
// "(akapit)" becomes the paragraph marker (the letter and the report only).
wxString WithParagraphMarkers(const wxString& text);

// In font 6 of the given size, between the certificate frame's edges.
FitResult CertificatePercent(TextFitter& fitter, int fontSize, CertificateBox box,
                             const wxString& text);

// The grade sheet's text boxes: each from x to right, its first line at top, its lines above
// bottom (the table's next line, or the next box). µm in the sheet's frame f.
struct SheetBox {
    int x = 0, right = 0, top = 0, bottom = 0;
};
struct SheetBoxes {
    SheetBox behaviour, education, individual, additional, other, achievements;
};
// grade 0 is the first grade's layout (the table 8 mm further left), 1 and 2 the later grades'.
SheetBoxes GradeSheetBoxes(int grade, const PageFrame& f);
// How many lines of font 14 a box holds, its last line's ink clear of the line below.
int GradeSheetLines(TextMetrics& metrics, const SheetBox& box);
// A text in its grade-sheet box, in font 14: 100 when it does not fit there.
FitResult GradeSheetPercent(TextFitter& fitter, const SheetBox& box, const wxString& text);

// Lines of the letter's or the report's box: the budget over the height of "a" in its font.
int LetterLineCount(TextMetrics& metrics);
int ReportLineCount(TextMetrics& metrics);
FitResult LetterPercent(TextFitter& fitter, const wxString& text);
FitResult ReportPercent(TextFitter& fitter, const wxString& text);

}  // namespace kw
