/*
 * Turns document numbers 1 to 5 into drawings. CurrentSources fetches from the core only the data
 * of the numbers asked for. DrawDocument picks the frame and the layout by number. DocumentPages
 * wraps each number in a page drawing that calls DrawDocument only when the page is painted, so it
 * reads sources and fitter as they are at that moment.
 */
#include "print/documents.h"

#include <algorithm>

#include "base/assertion.h"
#include "print/certificate_layout.h"
#include "print/grade_sheet_layout.h"
#include "print/letter_report_layout.h"

namespace kw {

bool CanDraw(int document) { return document >= 1 && document <= 5; }

DocumentSources CurrentSources(Core& core, const std::vector<int>& documents,
                               const CalibrationTable& calibration) {
    auto wanted = [&](int d) {
        return std::find(documents.begin(), documents.end(), d) != documents.end();
    };
    DocumentSources s;
    s.calibration = calibration;
    // Each number is looked up once, so a number listed twice fetches its data only once.
    if (wanted(1)) s.front = CurrentFrontData(core);
    if (wanted(2)) s.back = CurrentBackData(core);
    if (wanted(3)) s.sheet = CurrentGradeSheetData(core);
    if (wanted(4)) s.letter = CurrentLetterData(core);
    if (wanted(5)) s.report = CurrentReportData(core);
    return s;
}

void DrawDocument(PagePainter& p, TextFitter& fitter, int document, const DocumentSources& s) {
    switch (document) {
        case 1:
            // The frame is set before drawing because the layouts read their edges from
            // p.CurrentFrame().
            p.SetFrame(FrameKind::Certificate);
            DrawCertificateFront(p, s.front, s.calibration);
            return;
        case 2:
            p.SetFrame(FrameKind::Certificate);
            DrawCertificateBack(p, s.back, s.calibration, fitter);
            return;
        case 3:
            p.SetFrame(FrameKind::GradeSheet);
            DrawGradeSheet(p, s.sheet, fitter);
            return;
        case 4:
            p.SetFrame(FrameKind::Letter);
            DrawLetter(p, s.letter, fitter);
            return;
        case 5:
            p.SetFrame(FrameKind::Report);
            DrawReport(p, s.report, fitter);
            return;
    }
    // Only a number outside 1..5 gets here; CanDraw tells the caller beforehand.
    KW_FAIL("print", "no such document");
}

std::vector<PageDrawing> DocumentPages(const std::vector<int>& documents,
                                       const DocumentSources& sources, TextFitter& fitter) {
    std::vector<PageDrawing> pages;
    for (int d : documents)
        pages.push_back([d, &sources, &fitter](PagePainter& p) {
            DrawDocument(p, fitter, d, sources);
        });
    return pages;
}

}  // namespace kw
