/*
 * Validates a PESEL and takes the birth date and sex from it. ReadPesel trims the text, requires
 * exactly eleven ASCII digits, tests the weighted check digit, decodes the century from the month
 * field, then tests the date with IsCalendarDate. The first step that fails sets problem and
 * returns, leaving year, month, day and sex at their defaults. PeselProblemText turns the problem
 * into the teacher's Polish message.
 */
#include "klasa/pesel.h"

#include "base/utf8.h"

namespace kw {

bool IsCalendarDate(int year, int month, int day) {
    // The upper bound for the day comes from kDays, so only the lower bound is tested here.
    if (month < 1 || month > 12 || day < 1) return false;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int last = kDays[month - 1];
    // Gregorian leap years: 2000 has 29 February (divisible by 400), 1900 does not (divisible by
    // 100).
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) last = 29;
    return day <= last;
}

PeselData ReadPesel(const wxString& text) {
    PeselData out;
    wxString s = text;
    s.Trim(true).Trim(false);
    int d[11];
    // The length is taken after trimming, so a space inside the number makes it fail as not eleven
    // digits.
    if (s.length() != 11) {
        out.problem = PeselProblem::NotElevenDigits;
        return out;
    }
    for (size_t i = 0; i < 11; ++i) {
        const wxUniChar c = s[i];
        if (c < '0' || c > '9') {
            out.problem = PeselProblem::NotElevenDigits;
            return out;
        }
        d[i] = static_cast<int>(c.GetValue() - '0');
    }
    // Each of the first ten digits times its weight. For example, a sum of 101 requires a check
    // digit of (10 - 1) % 10 = 9.
    static const int kWeights[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (int i = 0; i < 10; ++i) sum += d[i] * kWeights[i];
    // The outer % 10 maps a sum ending in 0 to check digit 0 rather than 10.
    if ((10 - sum % 10) % 10 != d[10]) {
        out.problem = PeselProblem::BadCheckDigit;
        return out;
    }
    // The century is added to the month: 1800s +80, 1900s +0, 2000s +20, 2100s +40, 2200s +60.
    int month = d[2] * 10 + d[3];
    int century;
    // Example: the digits 0,5,3,2 give a month field of 32, so century 2000, month 12 and year
    // 2005.
    if (month >= 81) century = 1800, month -= 80;
    else if (month >= 61) century = 2200, month -= 60;
    else if (month >= 41) century = 2100, month -= 40;
    else if (month >= 21) century = 2000, month -= 20;
    else century = 1900;
    const int year = century + d[0] * 10 + d[1];
    const int day = d[4] * 10 + d[5];
    if (!IsCalendarDate(year, month, day)) {
        out.problem = PeselProblem::BadDate;
        return out;
    }
    out.year = year;
    out.month = month;
    out.day = day;
    // The parity of the tenth digit gives PeselData's 0 for a girl and 1 for a boy.
    out.sex = d[9] % 2;  // odd for men
    return out;
}

wxString PeselProblemText(PeselProblem problem) {
    switch (problem) {
        case PeselProblem::None: return wxString();
        case PeselProblem::NotElevenDigits: return U("PESEL musi mieć 11 cyfr");
        case PeselProblem::BadCheckDigit: return U("PESEL ma błędną cyfrę kontrolną");
        case PeselProblem::BadDate: return U("PESEL zawiera nieistniejącą datę urodzenia");
    }
    return wxString();
}

}  // namespace kw
