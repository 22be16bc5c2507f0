#pragma once
// The Polish personal number: eleven digits that carry the birth date, the sex and a check digit.

#include <wx/string.h>

namespace kw {

enum class PeselProblem { None, NotElevenDigits, BadCheckDigit, BadDate };

struct PeselData {
    PeselProblem problem = PeselProblem::None;
    int year = 0, month = 0, day = 0;  // month 1..12
    int sex = -1;                      // 0 girl, 1 boy (the pupils page's choice)
};

// Reads a PESEL (spaces around it ignored). The birth date and sex are filled only when the
// number is valid.
PeselData ReadPesel(const wxString& text);

// What is wrong with it, for the teacher; empty for None.
wxString PeselProblemText(PeselProblem problem);

// A real calendar date (the Gregorian rules for leap years).
bool IsCalendarDate(int year, int month, int day);

}  // namespace kw
