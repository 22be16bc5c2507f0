/*
 * Reads the class page, pupil page, assessment page, editor and print options into the plain data
 * each printed document is drawn from: front, back, grade sheet, letter and periodic report. It
 * also maps assessment kinds to their documents and numbers to document names. CombinedText joins
 * the editor's texts into the single text the letter and report use. The back's data asks the
 * pre-print checks for its font size.
 */
#include "print/document_data.h"

#include "app/core.h"
#include "print/checks.h"
#include "print/fonts.h"

namespace kw {
namespace {

// A negative selection (nothing chosen) keeps its index but leaves the text empty.
Chosen Of(const CtrChoice& c) {
    Chosen out;
    out.index = c.Selection();
    if (out.index >= 0) out.text = c.Phrase(out.index);
    return out;
}

}  // namespace

// An unknown kind offers no documents, so a class plan of that kind prints nothing.
std::vector<int> DocumentsOfKind(int kind) {
    switch (kind) {
        case 0: return {1, 2, 3};
        case 1: return {5};
        case 2: return {4};
    }
    return {};
}

// Documents are numbered 1 to 5 and map onto kNames[document - 1]; any other number gives an empty
// name. The names hold non-ASCII letters, so they are decoded as UTF-8.
wxString DocumentName(int document) {
    static const char* const kNames[] = {"Świadectwo Przód", "Świadectwo Tył", "Arkusz ocen",
                                         "List do ucznia", "Ocena okresowa"};
    if (document < 1 || document > 5) return wxString();
    return wxString::FromUTF8(kNames[document - 1]);
}

FrontData CurrentFrontData(Core& core) {
    ClassFields& c = core.ClassPage();
    PupilFields& p = core.PupilPage();
    FrontData d;
    d.schoolYear = Of(c.SchoolYear());
    d.grade = c.ClassNumber().Selection();
    d.schoolNumber = c.Text(103).Text();
    d.schoolName1 = c.Text(104).Text();
    d.schoolName2 = c.Text(105).Text();
    d.patron1 = c.Text(106).Text();
    d.patron2 = c.Text(107).Text();
    d.schoolTown = c.Text(108).Text();
    d.schoolVoivodeship = c.Text(109).Text();
    d.councilDay = c.Text(110).Text();
    d.councilMonth = Of(c.Choice(111));
    d.councilYear = Of(c.Choice(112));
    d.documentTown = c.Text(113).Text();
    d.documentDay = c.Text(114).Text();
    d.documentMonth = Of(c.Choice(115));
    d.documentYear = Of(c.Choice(116));
    d.sheetOption = c.SheetOption().IsOn();

    d.firstName = p.Text(203).Text();
    d.surname = p.Text(204).Text();
    d.birthPlace = p.Text(205).Text();
    d.birthVoivodeship = p.Text(206).Text();
    d.birthDay = p.Text(207).Text();
    d.birthMonth = Of(p.Choice(208));
    d.birthYear = p.Text(209).Text();
    // The two flags below are needed because boy and promoted alone cannot show an unset choice.
    // With no promotion chosen (a negative selection), promoted still reads true.
    d.boy = p.Sex().Selection() == 1;
    d.promoted = p.Promotion().Selection() != 1;
    d.sexChosen = p.Sex().Selection() >= 0;
    d.promotionChosen = p.Promotion().Selection() >= 0;
    d.registerNumber = p.Text(212).Text();
    d.evidenceNumber = p.Text(213).Text();
    return d;
}

BackData CurrentBackData(Core& core) {
    BackData d;
    d.texts = CurrentPrintTexts(core.Editor());
    d.teacherName = core.ClassPage().TeacherName().Text();
    // The size comes from BackFontSize, which measures these same texts against the back's boxes.
    d.fontSize = core.Checks().BackFontSize(d.texts);
    d.sheetOption = core.ClassPage().SheetOption().IsOn();
    return d;
}

wxString CombinedText(const PrintTexts& t) {
    static const wxString kSpaces = " \t\r\n";
    wxString out;
    // Empty texts are skipped, so no stray separator appears. "Good." followed by "Reads well."
    // gives "Good. Reads well.", while a text that starts with "(akapit)" or with whitespace is
    // appended directly.
    for (const wxString* part : {&t.behaviour, &t.education, &t.achievements}) {
        if (part->empty()) continue;
        // Sentences of two texts never touch: one space between them, unless a paragraph
        // mark opens the next text or a space is there already.
        if (!out.empty() && kSpaces.find(out.Last()) == wxString::npos &&
            kSpaces.find((*part)[0]) == wxString::npos && !part->StartsWith("(akapit)"))
            out += ' ';
        out += *part;
    }
    return out;
}

GradeSheetData CurrentGradeSheetData(Core& core) {
    ClassFields& c = core.ClassPage();
    PupilFields& p = core.PupilPage();
    GradeSheetData d;
    d.grade = c.ClassNumber().Selection();
    d.classSuffix = c.Text(118).Text();
    d.schoolYear = Of(c.SchoolYear()).text;
    d.registerNumber = p.Text(212).Text();
    d.promoted = p.Promotion().Selection() != 1;
    // This differs from CurrentFrontData: here only selection 0 is not a boy, so with nothing
    // chosen (a negative selection) boy is true here but false on the front.
    d.boy = p.Sex().Selection() != 0;  // as the texts on the sheet are composed
    d.missedHours = p.Text(216).Text();
    d.unexcusedHours = p.Text(217).Text();
    // The parts are joined with single spaces even when empty, so three empty parts give two
    // spaces. The teacher line puts two spaces before the name.
    d.councilDate = c.Text(110).Text() + " " + Of(c.Choice(111)).text + " " + Of(c.Choice(112)).text;
    d.teacherLine = c.Text(120).Text() + " " + Of(c.Choice(121)).text + " " +
                    Of(c.Choice(122)).text + "  " + c.TeacherName().Text();
    d.texts = CurrentPrintTexts(core.Editor());
    return d;
}

LetterData CurrentLetterData(Core& core) {
    LetterData d;
    d.title = core.PupilPage().Text(214).Text();
    d.text = CombinedText(CurrentPrintTexts(core.Editor()));
    return d;
}

ReportData CurrentReportData(Core& core) {
    ClassFields& c = core.ClassPage();
    PupilFields& p = core.PupilPage();
    ReportData d;
    d.grade = c.ClassNumber().Selection();
    d.classSuffix = c.Text(118).Text();
    d.teacherName = c.TeacherName().Text();
    d.firstName = p.Text(203).Text();
    d.surname = p.Text(204).Text();
    d.assessmentName = core.AssessmentPage().Name().Text();
    d.text = CombinedText(CurrentPrintTexts(core.Editor()));
    // The chart is collected only when the no-chart option is off; otherwise it is left at its
    // default.
    d.withChart = !core.Print().NoChart().IsOn();
    if (d.withChart) d.chart = CollectChart(core);
    return d;
}

}  // namespace kw
