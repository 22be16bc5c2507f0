#pragma once
// The printed documents and what each takes from the class, the current pupil and the current
// assessment, gathered in one place for the checks and the layouts.

#include <vector>

#include <wx/string.h>

#include "oc/print_texts.h"
#include "print/chart_data.h"

namespace kw {

class Core;

// 1 certificate front, 2 certificate back, 3 grade sheet, 4 letter, 5 periodic report.
std::vector<int> DocumentsOfKind(int kind);
wxString DocumentName(int document);  // "Świadectwo Przód" ...

// A choice's position and its text; -1 and empty when nothing is chosen.
struct Chosen {
    int index = -1;
    wxString text;
};

// The certificate front's data and what the front check measures.
struct FrontData {
    Chosen schoolYear;
    int grade = -1;  // 0 "pierwsza", 1 "druga", 2 "trzecia"
    wxString schoolNumber, schoolName1, schoolName2, patron1, patron2;
    wxString schoolTown, schoolVoivodeship, documentTown;
    wxString councilDay;
    Chosen councilMonth, councilYear;
    wxString documentDay;
    Chosen documentMonth, documentYear;
    bool sheetOption = false;  // the class prints MEN-I/45/1 (option 123)

    wxString firstName, surname, birthPlace, birthVoivodeship, birthDay, birthYear;
    Chosen birthMonth;
    bool boy = false;
    bool promoted = true;
    // A class file can hold a pupil whose sex or promotion was never chosen.
    bool sexChosen = true, promotionChosen = true;
    wxString evidenceNumber, registerNumber;
};

// The certificate back's data.
struct BackData {
    PrintTexts texts;
    wxString teacherName;
    int fontSize = 10;  // of the assessment texts, 9..13
    bool sheetOption = false;
};

// The grade sheet's data.
struct GradeSheetData {
    int grade = 0;  // 0 "pierwsza" (the first grade's layout), 1 "druga", 2 "trzecia"
    wxString classSuffix;
    wxString schoolYear;  // the choice's text
    wxString registerNumber;
    bool promoted = true;
    bool boy = true;  // the pupil is not a girl: "-promowany" rather than "-promowana"
    wxString missedHours, unexcusedHours;
    wxString councilDate;  // day, month and year
    wxString teacherLine;  // the sheet's date, two spaces, the class teacher
    PrintTexts texts;
};

// The letter's data.
struct LetterData {
    wxString title;
    wxString text;  // behaviour, education and special achievements: CombinedText
};

// The periodic report's data.
struct ReportData {
    int grade = 0;  // 0..2
    wxString classSuffix, teacherName, firstName, surname, assessmentName;
    wxString text;  // as the letter's
    bool withChart = true;  // "Bez wykresu" not ticked
    ChartData chart;
};

// The three print texts the letter and the report put in one box, one space apart (or the
// paragraph mark that opens the next).
wxString CombinedText(const PrintTexts& texts);

FrontData CurrentFrontData(Core& core);
// The back's font size as the certificate check measures it (PrePrintChecks::BackFontSize).
BackData CurrentBackData(Core& core);
GradeSheetData CurrentGradeSheetData(Core& core);
LetterData CurrentLetterData(Core& core);
// With the chart's scores (unless "Bez wykresu" is ticked), read without disturbing the current
// assessment (CollectChart).
ReportData CurrentReportData(Core& core);

}  // namespace kw
