/*
 * Three independent passes over text: LiteralRespace normalises spacing after punctuation,
 * LiteralRender expands '<' and '{' markers through the shared kw::Token and drops bracketed
 * parts, and LiteralJoinConjunctions replaces '&' markers using kw::Token's SignClass.
 */
#include "support/literal_composition.h"

#include "controls/composer.h"
#include "controls/token.h"

namespace kwref {

void LiteralRespace(wxString& text) {
    kw::Trim(text);
    if (text.length() < 4) return;
    static const wxString punctuation = "!;:,.?", stops = ".!?", digits = "0123456789";
    auto in = [](const wxString& set, wxUniChar c) { return set.find(c) != wxString::npos; };
    for (size_t i = 0; i + 1 < text.length(); ++i) {
        // No space is added inside a number such as "3.5" or between stops such as "?!", and never
        // after the last character.
        const bool number = i > 0 && in(digits, text[i - 1]) && in(digits, text[i + 1]);
        const bool oneMark = in(stops, text[i]) && in(stops, text[i + 1]);
        if (in(punctuation, text[i]) && !number && !oneMark) {
            text.insert(i + 1, " ");
            ++i;
        }
    }
    // Marks that already had a space now have two, so "a,  b" is squeezed back to "a, b".
    for (size_t i = 0; i + 1 < text.length();) {
        if (text[i] == ' ' && text[i + 1] == ' ') text.erase(i, 1);
        else ++i;
    }
}

wxString LiteralRender(const wxString& text, bool label) {
    kw::Token& token = kw::TheToken();
    wxString out;
    const int n = static_cast<int>(text.length());
    for (int i = 0; i < n; ++i) {
        const wxUniChar c = text[i];
        if (c == '<') {
            out += token.Gender(text, i, label ? 1 : -1);
            if (label && !token.Failed()) out += '/' + token.Gender(text, i, 0);
            if (token.Failed()) return wxString();
        } else if (c == '{' && !label) {
            out += token.Second(text, i, -1);
            if (token.Failed()) return wxString();
        } else if (c != '[' && c != '{') {
            out += c;
            continue;
        }
        // Every '[' section, a '{' section in label mode, and each handled marker is skipped up to
        // the first matching closer at or after i, with no nesting; an unclosed one empties the
        // whole result.
        const char close = c == '[' ? ']' : c == '<' ? '>' : '}';
        const size_t j = text.find(close, static_cast<size_t>(i));
        if (j == wxString::npos) return wxString();
        i = static_cast<int>(j);
    }
    return out;
}

void LiteralJoinConjunctions(wxString& text, int mode) {
    kw::Token& token = kw::TheToken();
    if (text.empty()) return;
    size_t start = 0;
    size_t dot = text.find('.', 1);
    while (dot != wxString::npos) {
        // Only the last '&' before each '.' becomes a conjunction, and the earlier ones become
        // commas at the end: with mode 1, "a&b&c." gives "a,b i c.".
        const size_t amp = text.find_last_of('&', dot - 1);
        if (amp != wxString::npos && amp >= start) {
            const wxString after = text.substr(amp + 1, dot - amp - 1);
            const int right = token.SignClass(after, 0);
            const wxString before = text.substr(start, amp - start);
            const size_t mark = before.find_last_of('[');
            const int left =
                mark == wxString::npos ? 0 : token.SignClass(before, static_cast<int>(mark));
            text.erase(amp, 1);
            wxString conj;
            if (mode == -1) conj = (left < 0) == (right < 0) ? " i " : ",ale ";
            else if (mode == 1) conj = " i ";
            text.insert(amp, conj);
            // dot is shifted by the change in length so that it still indexes the same '.'.
            dot = dot - 1 + conj.length();
        }
        start = dot;
        dot = text.find('.', dot + 1);
    }
    text.Replace("&", ",");
}

}  // namespace kwref
