/*
 * Measures how much of each document's text box a text fills, by passing the box's font, edges,
 * indent and line count to a TextFitter. Line breaks in the text become spaces first, and for the
 * letter and the report "(akapit)" then becomes the paragraph marker. The grade sheet's boxes are
 * fixed positions in its frame. Their line count, like the letter's and the report's, comes from
 * the height of "a" in the box's font.
 */
#include "print/text_boxes.h"

#include <algorithm>

#include "print/fonts.h"
#include "print/page_frames.h"

namespace kw {

wxString BoxText(const wxString& text) {
    wxString out = text;
    // "\r\n" is replaced first, so a two-character break becomes one space, not two.
    out.Replace("\r\n", " ");
    out.Replace("\n", " ");
    out.Replace("\r", " ");
    return out;
}

wxString WithParagraphMarkers(const wxString& text) {
    wxString out = text;
    out.Replace("(akapit)", kParagraphMarker);
    return out;
}

FitResult CertificatePercent(TextFitter& fitter, int fontSize, CertificateBox box,
                             const wxString& text) {
    const PageFrame f = Frame(FrameKind::Certificate);
    return fitter.Fit(TableFont(6, fontSize), f.left, f.right, box.indent, box.lines,
                      BoxText(text));
}

SheetBoxes GradeSheetBoxes(int grade, const PageFrame& f) {
    const int L = f.left, y0 = f.top + 5000;
    SheetBoxes b;
    // Every box is measured from 5 mm below the frame's top. Grade 0's text column starts 47 mm
    // from the frame's left and grades 1 and 2 start at 53 mm, and all grades end at 179 mm.
    if (grade == 0) {
        // A box that starts on a line of the table starts half a millimetre below it.
        b.behaviour = {L, L + 147000, y0 + 33500, y0 + 64000};
        b.education = {L + 47000, L + 179000, y0 + 71000, y0 + 117000};
        b.individual = {L + 47000, L + 179000, y0 + 117000, y0 + 129000};
        b.additional = {L + 47000, L + 179000, y0 + 135500, y0 + 154000};
        b.other = {L + 47000, L + 179000, y0 + 161000, y0 + 179000};
        b.achievements = {L, L + 179000, y0 + 188000, y0 + 208000};
    } else {
        const int x = L + 53000, right = L + 179000;
        b.behaviour = {x, right, y0 + 32500, y0 + 64000};
        b.education = {x, right, y0 + 72000, y0 + 120000};
        b.individual = {x, right, y0 + 120000, y0 + 140500};
        b.additional = {x, right, y0 + 148000, y0 + 161000};
        b.other = {x, right, y0 + 168000, y0 + 181000};
        b.achievements = {x, right, y0 + 186500, y0 + 208000};
    }
    return b;
}

int GradeSheetLines(TextMetrics& metrics, const SheetBox& box) {
    const FontSpec font = TableFont(14, 0);
    // For example, grade 1's behaviour box is 31500 µm tall, and with h = 4000 it holds (31500 −
    // 250) / 4000 = 7 lines. A zero height, or fewer than two lines, gives 2.
    const int h = metrics.Height("a", font);
    // A line's ink ends above the bottom of its line height; the table's pen is a quarter of a
    // millimetre: a last line that starts a line height above the bottom stays clear of it.
    return std::max(2, h > 0 ? (box.bottom - box.top - 250) / h : 2);
}

FitResult GradeSheetPercent(TextFitter& fitter, const SheetBox& box, const wxString& text) {
    // The grade sheet's boxes take no indent, unlike the certificate's behaviour box.
    return fitter.Fit(TableFont(14, 0), box.x, box.right, 0, GradeSheetLines(fitter.Metrics(), box),
                      BoxText(text));
}

namespace {
int LineCount(TextMetrics& metrics, int font, int budget) {
    const int h = metrics.Height("a", TableFont(font, 0));
    // For example, the letter's 235000 µm budget with h = 5000 gives 47 lines. A zero height falls
    // back to 2.
    return std::max(2, h > 0 ? budget / h : 2);
}
}  // namespace

int LetterLineCount(TextMetrics& metrics) { return LineCount(metrics, 10, kLetterTextBudget); }
int ReportLineCount(TextMetrics& metrics) { return LineCount(metrics, 12, kReportTextBudget); }

FitResult LetterPercent(TextFitter& fitter, const wxString& text) {
    const PageFrame f = Frame(FrameKind::Letter);
    return fitter.Fit(TableFont(10, 0), f.left, f.right, 0, LetterLineCount(fitter.Metrics()),
                      WithParagraphMarkers(BoxText(text)));
}

FitResult ReportPercent(TextFitter& fitter, const wxString& text) {
    const PageFrame f = Frame(FrameKind::Report);
    return fitter.Fit(TableFont(12, 0), f.left, f.right, 0, ReportLineCount(fitter.Metrics()),
                      WithParagraphMarkers(BoxText(text)));
}

}  // namespace kw
