/*
 * Draws the yearly grade sheet. FirstGrade and LaterGrades describe the two table layouts as
 * column edges, row offsets below the table's top and fixed captions. DrawGradeSheet picks one by
 * grade and draws the frame, lines and captions. It then writes the pupil's values in the value
 * column, the shared religion and ethics row, and six text boxes. All positions are in micrometres
 * taken from the current page frame. A box whose text GradeSheetPercent cannot fit is left empty
 * rather than clipped.
 */
#include "print/grade_sheet_layout.h"

#include <algorithm>
#include <vector>

#include "base/assertion.h"
#include "base/utf8.h"
#include "print/text_boxes.h"

namespace kw {
namespace {

// One fixed caption; font is the number handed to PagePainter::SelectFont before the text is
// drawn.
struct Label {
    int font;
    int x, y;  // from the layout's column edges and y0, see Place
    const char* text;
};

// What differs between the two layouts; everything in µm.
struct Layout {
    int left;     // the table's left edge
    int a, b;     // left edges of the label column and of the value column
    int y0;       // the table's top
    std::vector<int> fullRows;     // horizontal lines across the table, below y0
    std::vector<int> columnRows;   // horizontal lines from a to the right edge
    // Offsets are from y0, so {0, 21000} runs from the table's top to the third column row.
    std::vector<std::pair<int, int>> bSpans;  // the value column's vertical line, from, to
    std::vector<Label> labels;     // absolute positions
};

// The table's height below y0 in both layouts. The outer rectangle and the label column's line run
// its full length; every row offset, up to 249000, lies inside it.
constexpr int kTableHeight = 260000;

// The table starts 8 mm left of the frame's edge. With f.left = 20000 the table's left is 12000,
// the label column 18000 and the value column 66000; y0 is 5 mm below the frame's top.
Layout FirstGrade(const PageFrame& f) {
    const int L = f.left, T = f.top, y0 = T + 5000;
    const int L1 = L - 8000, a = L1 + 6000, b = L1 + 54000;
    Layout l{L1, a, b, y0, {}, {}, {}, {}};
    l.fullRows = {27000, 33000, 64000, 70000, 129000, 135000, 154000,
                  160000, 179000, 186000, 208000, 225000, 249000};
    l.columnRows = {6000, 12000, 21000, 216000};
    // The line at b is drawn only over these spans. Between them, for example from 21000 to 64000,
    // the value column has no left line.
    l.bSpans = {{0, 21000}, {64000, 129000}, {135000, 154000}, {160000, 179000}, {208000, 260000}};
    l.labels = {
        {13, L1 + 1500, y0 + 14000, "Lp."},
        {13, a + 2000, y0 + 1000, "Rok szkolny"},
        {13, a + 2000, y0 + 7000, "Klasa (słownie)"},
        {13, a + 2000, y0 + 13000, "Nr kolejny"},
        {13, a + 2000, y0 + 16500, "w dzienniku lekcyjnym"},
        {7, b, y0 + 22000, "Wyniki klasyfikacji rocznej"},
        {13, L1 + 2000, y0 + 28000, "1"},
        {13, a + 2000, y0 + 28000, "Zachowanie"},
        {13, L1 + 2000, y0 + 65000, "2"},
        {13, a + 2000, y0 + 65000, "Religia / etyka"},
        {13, L1 + 2000, y0 + 71000, "3"},
        {7, a + 2000, y0 + 71000, "Edukacja wczesnoszkolna"},
        {13, L1 + 2000, y0 + 209000, "7"},
        {13, a + 2000, y0 + 208500, "Liczba opuszczonych godzin"},
        {13, a + 2000, y0 + 212000, "ogółem"},
        {13, a + 2000, y0 + 218000, "w tym nieusprawiedliwionych"},
        {14, L1 + 2000, y0 + 231000, "8"},
        {14, a + 2000, y0 + 230000, "Data uchwały rady pedagogicznej:"},
        {14, a + 2000, y0 + 237000, "1) promowany;"},
        {14, a + 2000, y0 + 241000, "2) niepromowany."},
        {14, L1 + 2000, y0 + 250000, "9"},
        {14, a + 2000, y0 + 250000, "Data i podpis nauczyciela"},
        {14, a + 2000, y0 + 253500, "wypełniającego arkusz ocen"},
        {7, a + 2000, y0 + 155000, "Inne zajęcia"},
        {4, L1 + 2000, y0 + 155000, "5"},
        {4, a + 2000, y0 + 130000, "Dodatkowe zajęcia edukacyjne"},
        {4, L1 + 2000, y0 + 130000, "4"},
        {7, L1 + 2000, y0 + 180000, "6"},
        {7, a + 2000, y0 + 180000, "Szczególne osiągnięcia"},
    };
    return l;
}

// Here the table starts at the frame's left edge itself, with the label and value columns 9 mm and
// 52 mm in. The value column's line runs the whole height in one span.
Layout LaterGrades(const PageFrame& f) {
    const int L = f.left, T = f.top, y0 = T + 5000;
    const int a = L + 9000, b = L + 52000;
    Layout l{L, a, b, y0, {}, {}, {}, {}};
    l.fullRows = {27000, 32000, 64000, 71000, 140500, 146500, 161000,
                  167000, 181000, 186000, 208000, 225000, 249000};
    l.columnRows = {6000, 12000, 21000, 217000};
    l.bSpans = {{0, kTableHeight}};
    l.labels = {
        {13, L + 170000, T + 1000, "str. ...."},
        {13, L + 2000, y0 + 14000, "Lp."},
        {13, a + 2000, y0 + 1000, "Rok szkolny"},
        {13, a + 2000, y0 + 7000, "Klasa (słownie)"},
        {13, a + 2000, y0 + 13000, "Numer kolejny"},
        {13, a + 2000, y0 + 16500, "w dzienniku lekcyjnym"},
        {7, L + 90000, y0 + 22000, "Wyniki klasyfikacji rocznej"},
        {13, L + 2000, y0 + 28000, "1"},
        {13, a + 2000, y0 + 28000, "Zachowanie"},
        {13, L + 2000, y0 + 65000, "2"},
        {13, a + 2000, y0 + 65000, "Religia / etyka"},
        {13, L + 2000, y0 + 72000, "3"},
        {7, a + 2000, y0 + 72000, "Edukacja wczesnoszkolna"},
        {13, L + 2000, y0 + 209000, "7"},
        {13, a + 2000, y0 + 208500, "Liczba opuszczonych godzin"},
        {13, a + 2000, y0 + 212000, "ogółem"},
        {13, a + 2000, y0 + 218000, "w tym nieusprawiedliwionych"},
        {14, L + 2000, y0 + 231000, "8"},
        {14, a + 2000, y0 + 231000, "Data uchwały rady pedagogicznej:"},
        {14, a + 2000, y0 + 236500, "1)   promowany"},
        {14, a + 2000, y0 + 240000, "2)   niepromowany"},
        {14, L + 2000, y0 + 250000, "9"},
        {14, a + 2000, y0 + 250000, "Data i podpis nauczyciela"},
        {14, a + 2000, y0 + 253500, "wypełniającego arkusz ocen"},
        {14, L + 2000, y0 + 162000, "5"},
        {13, a + 2000, y0 + 162000, "Inne zajęcia"},
        {13, L + 2000, y0 + 141500, "4"},
        {13, a + 2000, y0 + 141500, "Dodatkowe zajęcia edukacyjne"},
        {13, L + 2000, y0 + 182000, "6"},
        {13, a + 2000, y0 + 182000, "Szczególne osiągnięcia"},
    };
    return l;
}

}  // namespace

// Any grade outside 0..2 gives an empty string, which DrawGradeSheet asserts against; ClassWord(1)
// is "druga".
wxString ClassWord(int grade) {
    static const char* const kWords[] = {"pierwsza", "druga", "trzecia"};
    return grade >= 0 && grade <= 2 ? wxString(kWords[grade]) : wxString();
}

void DrawGradeSheet(PagePainter& p, const GradeSheetData& d, TextFitter& fitter) {
    const PageFrame& f = p.CurrentFrame();
    const wxString classWord = ClassWord(d.grade);
    KW_ASSERT_MSG(!classWord.empty(), "print", "class number outside 1-3");
    // Only grade 0 takes the first layout; every other value, even an out-of-range one after the
    // assertion, gets LaterGrades.
    const Layout l = d.grade == 0 ? FirstGrade(f) : LaterGrades(f);
    const int R = f.right, y0 = l.y0, a = l.a, b = l.b;
    // The table's pen: one pixel on the screen, three on paper.
    const int pen = p.Mode().printing ? 3 : 1;

    // Column rows start at a, so they leave the number column open. Full rows cross from the
    // table's left edge to R.
    p.Rectangle(l.left, y0, R - l.left, kTableHeight, pen);
    p.Line(a, y0, a, y0 + kTableHeight, pen);
    for (const auto& [from, to] : l.bSpans) p.Line(b, y0 + from, b, y0 + to, pen);
    for (int y : l.columnRows) p.Line(a, y0 + y, R, y0 + y, pen);
    for (int y : l.fullRows) p.Line(l.left, y0 + y, R, y0 + y, pen);

    for (const Label& label : l.labels) {
        p.SelectFont(label.font);
        p.DrawText(label.x, label.y, U(label.text));
    }

    p.SelectFont(14);
    // Every value shares font 14 and x = b + 2000; y is an offset from y0, as for the captions.
    auto value = [&](int y, const wxString& text) { p.DrawText(b + 2000, y0 + y, text); };
    value(1000, d.schoolYear);
    // For example grade 1 with suffix "b" gives "druga b".
    value(7000, classWord + " " + d.classSuffix);
    value(13000, d.registerNumber);
    value(210000, d.missedHours);
    value(218000, d.unexcusedHours);
    value(231000, d.councilDate);
    // The boy flag picks the word's ending, and promoted picks which of the two words is written.
    if (d.promoted) value(240000, d.boy ? U("-promowany") : U("-promowana"));
    else value(240000, d.boy ? U("-niepromowany") : U("-niepromowana"));
    value(250000, d.teacherLine);

    // Religion and ethics share a row; a dash or nothing given is a rule, "puste" leaves it blank.
    // A rule stops short of a grade written beside it.
    const int markY = y0 + 65000;
    // LookOf sorts each text into a look; only Text and Rule draw anything in this row.
    const bool religionText = LookOf(d.texts.religion) == FieldLook::Text;
    const bool ethicsText = LookOf(d.texts.ethics) == FieldLook::Text;
    int religionEnd = b + 2000;
    if (religionText) {
        p.DrawText(b + 2000, markY, d.texts.religion);
        // The right edge of religion's ink is kept so the ethics rule can start 1 mm after it.
        religionEnd = p.InkAt(b + 2000, markY, d.texts.religion).right;
    } else if (LookOf(d.texts.religion) == FieldLook::Rule) {
        p.Rule(b + 2000, b + 19500, markY);
    }
    if (ethicsText) {
        p.DrawText(b + 22000, markY, d.texts.ethics);
    } else if (LookOf(d.texts.ethics) == FieldLook::Rule) {
        // Nothing chosen draws one rule across both places, unless religion is written there.
        int from = d.texts.ethics.Contains("kreska") || religionText ? b + 21500 : b + 2000;
        if (religionText) from = std::max(from, religionEnd + 1000);
        // A rule shorter than 1 mm is skipped. Religion ending at b + 37500 moves from to b +
        // 38500, which leaves -500, so nothing is drawn.
        if (b + 38000 - from >= 1000) p.Rule(from, b + 38000, markY);
    }

    // Each text in its box, as many lines as the box holds; one that does not fit is left out
    // (the sheet's check says so).
    p.SelectFont(14);
    // The line height is font 14's "a", selected just above; every box uses the same height.
    const int h = p.TextHeight("a");
    const SheetBoxes boxes = GradeSheetBoxes(d.grade, f);
    auto box = [&](const SheetBox& at, const wxString& text) {
        // The fit decides whether the box is drawn; GradeSheetLines gives the box's line budget
        // from the metrics.
        const FitResult fit = GradeSheetPercent(fitter, at, text);
        if (!fit.Drawn()) return;
        p.DrawBlock(at.x, at.right, 0, at.top, h, GradeSheetLines(p.Metrics(), at), fit.lines,
                    false);
    };
    box(boxes.behaviour, d.texts.behaviour);
    box(boxes.education, d.texts.education);
    box(boxes.individual, d.texts.individual);
    box(boxes.additional, d.texts.additional);
    box(boxes.other, d.texts.other);
    box(boxes.achievements, d.texts.achievements);
}

}  // namespace kw
