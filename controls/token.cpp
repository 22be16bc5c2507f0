/*
 * Parses the mark-up of phrase texts: point marks in [ ], gender alternatives in < >,
 * second-person insertions in { }, and the (+), (-) and (=) shorthand for point marks. Points
 * reads up to three numbers and picks one by the context's grade, and Score and SignClass map that
 * value further. Gender and Second pick a form by mode or by the context's sex and person, and
 * Render strings these together over a whole text for Plain and Label. Errors are shown as
 * messages and may set a sticky flag that CheckClear asserts against at the start of each later
 * parse.
 */
#include "controls/token.h"

#include <algorithm>

#include "base/assertion.h"
#include "base/messages.h"
#include "base/utf8.h"

namespace kw {
namespace {

// The accepted range of a point value; the cases of ScoreOfPoints cover exactly -2 through 3.
constexpr int kMinPoints = -2;
constexpr int kMaxPoints = 3;

// Index of the first c at or after from, or -1 when the text is empty or from lies outside it, so
// callers may pass open + 1 past the end without a check.
int Find(const wxString& text, wxUniChar c, int from) {
    const int n = static_cast<int>(text.length());
    if (n == 0 || from < 0 || from >= n) return -1;
    for (int i = from; i < n; ++i)
        if (text[i] == c) return i;
    return -1;
}

bool IsMarkStart(wxUniChar c) { return c == '[' || c == '<' || c == '{'; }

bool IsSpace(wxUniChar c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One "%d" of formatted input: white space, an optional sign and at least one digit.
bool ScanInt(const wxString& t, size_t& i, int& out) {
    // Works on a copy of the position and writes i and out only on success, so a failed scan
    // leaves the caller where it was. Once v reaches 1000000000, further digits are still consumed
    // but no longer added.
    size_t j = i;
    while (j < t.length() && IsSpace(t[j])) ++j;
    bool neg = false;
    if (j < t.length() && (t[j] == '+' || t[j] == '-')) neg = t[j++] == '-';
    if (j >= t.length() || t[j] < '0' || t[j] > '9') return false;
    long long v = 0;
    while (j < t.length() && t[j] >= '0' && t[j] <= '9') {
        if (v < 1000000000LL) v = v * 10 + (t[j].GetValue() - '0');
        ++j;
    }
    out = static_cast<int>(neg ? -v : v);
    i = j;
    return true;
}

// " , " of the pattern: any white space, a comma, any white space.
bool ScanComma(const wxString& t, size_t& i) {
    size_t j = i;
    while (j < t.length() && IsSpace(t[j])) ++j;
    if (j >= t.length() || t[j] != ',') return false;
    i = j + 1;
    return true;
}

}  // namespace

Token::Token() = default;

// The shared Token, built on first use; its error flag is seen by every caller of TheToken.
Token& TheToken() {
    static Token token;
    return token;
}

// Each parse starts here, so once a reported error has set error_, every later call trips the
// assertion.
void Token::CheckClear() const {
    KW_ASSERT_MSG(!error_, "controls", "a phrase text had a syntax error earlier");
}

void Token::Report(const wxString& message, bool setsFlag) {
    TheMessages().Show(message, U("Błąd składni"), Buttons::Ok, Icon::Error);
    if (setsFlag) error_ = true;
}

// Maps a point value to a score; anything outside -2..3 gives -1. For example 1 gives 80 and -1
// gives 20.
int Token::ScoreOfPoints(int points) {
    switch (points) {
        case -2: return 1;
        case -1: return 20;
        case 0: return 0;
        case 1: return 80;
        case 2: return 90;
        case 3: return 100;
        default: return -1;
    }
}

// Reads the first [ at or after from, holding one to three comma-separated numbers, and returns 0
// when there is no mark or on any error.
int Token::Points(const wxString& text, int from) {
    CheckClear();
    const int open = Find(text, '[', from);
    if (open < 0) return 0;
    if (Find(text, ']', open + 1) < 0) {
        Report(U("Brak zamknięcia nawiasu ]"));
        return 0;
    }
    // Slots that are never read stay 0, which is in range, so the check below in effect covers
    // only the numbers read.
    int v[3] = {0, 0, 0};
    int read = 0;
    size_t i = static_cast<size_t>(open) + 1;
    // Stops at the first missing comma or number. For example, "[2, -1]" leaves read at 2 and v =
    // {2, -1, 0}.
    while (read < 3) {
        if (read > 0 && !ScanComma(text, i)) break;
        if (!ScanInt(text, i, v[read])) break;
        ++read;
    }
    for (int value : v) {
        if (value < kMinPoints || value > kMaxPoints) {
            Report(wxString::Format(U("Niewłaściwa wartość punktu %d\nPowinno być od %d do %d"),
                                    value, kMinPoints, kMaxPoints));
            return 0;
        }
    }
    // With two numbers the second also stands for grade 2: "[3,1]" gives 3 for grade 0 and 1 for
    // grades 1 and 2. A grade outside 0..2 takes the first number.
    switch (read) {
        case 1: return v[0];
        case 2: v[2] = v[1]; [[fallthrough]];
        case 3: {
            const int grade = Context().grade;
            return grade >= 0 && grade <= 2 ? v[grade] : v[0];
        }
        default:
            Report(U("Brak punktów lub nieprawidłowe liczby w nawiasie []"));
            return 0;
    }
}

int Token::Score(const wxString& text, int from) {
    const int p = Points(text, from);
    const int score = ScoreOfPoints(p);
    if (score < 0) {
        Report(wxString::Format(U("Niewłaściwa wartość punktu %d\nPowinno być od %d do %d"), p,
                                kMinPoints, kMaxPoints));
        return 0;
    }
    return score;
}

// 2 and 3 give 2, 1 gives 1, 0 (also any error of Points) gives 0, and -1 or -2 give -1.
int Token::SignClass(const wxString& text, int from) {
    const int p = Points(text, from);
    if (p >= 2) return 2;
    if (p == 1) return 1;
    if (p == 0) return 0;
    return -1;
}

// Reads <masculine,feminine>; a / on either side splits it into a second-person form before and a
// third-person form after, and a side without / serves both persons. Mode 1 takes the masculine
// side, mode 0 the feminine, any other mode the context's sex. Example: "<eś/,aś/a>" yields "eś"
// or "" for masculine and "aś" or "a" for feminine.
wxString Token::Gender(const wxString& text, int pos, int mode) {
    CheckClear();
    const int open = Find(text, '<', pos);
    if (open < 0) return wxString();
    const int close = Find(text, '>', open + 1);
    if (close < 0) {
        Report(U("Brak zamknięcia nawiasu >"));
        return wxString();
    }
    const int n = static_cast<int>(text.length());
    const int comma = Find(text, ',', open + 1);
    if (comma < 0 || comma > close) {
        Report(U("Brak przecinka po rodzaju męskim\nMusi wystąpić jeśli nawet nie ma sufiksu dla "
                 "niego np. 'musiał<,a>'"));
        return wxString();
    }
    // Only the form itself is searched: the next "/" of the text may lie far beyond it.
    auto splitBetween = [&](int a, int b) {
        for (int k = a + 1; k < b && k < n; ++k)
            if (text[k] == '/') return true;
        return false;
    };
    wxString form[2][2];  // [masculine, feminine][second, third]
    auto nested = [&]() { Report(U("Zagnieżdżone nawiasy")); };

    // Masculine form.
    bool split = splitBetween(open, comma);
    int person = 0;
    int i = open + 1;
    for (;; ++i) {
        if (i >= n || text[i] == '[' || text[i] == '{') {
            nested();
            return wxString();
        }
        const wxUniChar c = text[i];
        if (c == ',') break;
        if (c == '/') {
            person = 1;
            // A / right before the comma ends the side with i on the comma, just as the plain
            // comma does, so fem is the comma's index.
            if (i + 1 < n && text[i + 1] == ',') {
                ++i;
                break;
            }
            continue;
        }
        if (split) form[0][person] += c;
        else {
            form[0][0] += c;
            form[0][1] += c;
        }
    }
    // Feminine form, after the comma.
    const int fem = i;
    split = splitBetween(fem, close);
    person = 0;
    bool closed = false;
    // A second comma before > ends the loop with closed still false, and the call then reports a
    // missing >.
    for (i = fem + 1;; ++i) {
        if (i >= n || text[i] == '[' || text[i] == '{') {
            nested();
            return wxString();
        }
        const wxUniChar c = text[i];
        if (c == '>') {
            closed = true;
            break;
        }
        if (c == ',') break;
        if (c == '/') {
            person = 1;
            continue;
        }
        if (split) form[1][person] += c;
        else {
            form[1][0] += c;
            form[1][1] += c;
        }
    }
    if (!closed) {
        Report(U("Brak zamknięcia nawiasu >"));
        return wxString();
    }
    const TokenContext ctx = Context();
    // Index 0 of a side holds the second-person form, 1 the third-person form.
    const int p = ctx.Second() ? 0 : 1;
    if (mode == 1) return form[0][p];
    if (mode == 0) return form[1][p];
    return ctx.male ? form[0][p] : form[1][p];
}

// Returns the text inside the first {…} at or after pos: with mode 2 always, with mode 3 never,
// and with any other mode only when the context is second person.
wxString Token::Second(const wxString& text, int pos, int mode) {
    CheckClear();
    const int open = Find(text, '{', pos);
    if (open < 0) return wxString();
    if (Find(text, '}', open + 1) < 0) {
        Report(U("Brak zamknięcia nawiasu }"));
        return wxString();
    }
    wxString content;
    for (size_t i = static_cast<size_t>(open) + 1;; ++i) {
        if (i >= text.length() || text[i] == '[' || text[i] == '<') {
            Report(U("Zagnieżdżone nawiasy"));
            return wxString();
        }
        if (text[i] == '}') break;
        content += text[i];
    }
    if (mode == 2) return content;
    if (mode == 3) return wxString();
    return Context().Second() ? content : wxString();
}

// The walk of Plain and Label: point marks skipped; a gender alternative as the current sex's form
// (plain) or as "masculine/feminine" (label); a second-person insertion kept in the second person
// (plain) or dropped (label). A mark without its closing character ends the walk with an empty
// text; only in a caption does it set the sticky flag. Text between marks is copied in runs.
wxString Token::Render(const wxString& text, bool label) {
    CheckClear();
    wxString out;
    out.reserve(std::max<size_t>(128, text.length()));
    const size_t n = text.length();
    size_t i = 0;
    while (i < n) {
        size_t mark = i;
        while (mark < n && !IsMarkStart(text[mark])) ++mark;
        if (mark == n) {
            out.append(text, i, wxString::npos);
            break;
        }
        out.append(text, i, mark - i);
        const wxUniChar c = text[mark];
        const int at = static_cast<int>(mark);
        if (c == '<') {
            // A label builds "masculine/feminine" from two calls; the second call is made only
            // when the first raised no sticky error.
            out += Gender(text, at, label ? 1 : -1);
            if (label && !error_) out += '/' + Gender(text, at, 0);
            if (error_) return wxString();
        } else if (c == '{' && !label) {
            out += Second(text, at, -1);
            if (error_) return wxString();
        }
        // Each mark, including [ and a { in a label whose content adds nothing, is skipped up to
        // the first matching closer after it.
        const char close = c == '[' ? ']' : c == '<' ? '>' : '}';
        const int j = Find(text, close, at);
        if (j < 0) {
            Report(wxString::Format(U("Brak zamknięcia nawiasu %c"), close), label);
            return wxString();
        }
        i = static_cast<size_t>(j) + 1;
    }
    return out;
}

wxString Token::Plain(const wxString& text) { return Render(text, false); }

wxString Token::Label(const wxString& text) { return Render(text, true); }

// Replaces (+), (-) and (=) with [2], [-1] and [1]; for example "a(+)b" becomes "a[2]b". Any other
// ( is copied as it is.
wxString Token::Expand(const wxString& text) {
    TheToken().CheckClear();
    wxString out;
    out.reserve(text.length() + 16);
    const size_t n = text.length();
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '(' && i + 2 < n && text[i + 2] == ')' &&
            (text[i + 1] == '+' || text[i + 1] == '-' || text[i + 1] == '=')) {
            out += text[i + 1] == '+' ? "[2]" : text[i + 1] == '-' ? "[-1]" : "[1]";
            // i now points past ), and that character is copied here because the loop's ++i would
            // otherwise step over it.
            i += 3;
            if (i >= n) break;
            out += text[i];  // taken as it is, without looking for a shorthand here
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace kw
