/*
 * Scans C++ source text once, character by character, collecting each string literal with its
 * starting line, its text with escapes resolved, and the name of the innermost call it sits in. A
 * stack of names tracks open parentheses: each "(" pushes the identifier read just before it, and
 * each ")" pops one. Comments, preprocessor lines and character literals are passed over, so their
 * quotes and parentheses leave the stack alone. Literals separated only by whitespace or comments
 * are joined into one entry.
 */
#include "support/source_literals.h"

#include <cctype>

namespace kwtest {
namespace {

// Letters, digits and underscore make up identifiers; the cast keeps isalnum defined for bytes
// above 127, such as the pieces of UTF-8 text.
bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The escape after a backslash at s[i]; i moves past it.
std::string Escape(const std::string& s, size_t& i) {
    // Only \n, \t, \r and \0 are translated; any other character after the backslash is kept as it
    // is. For example, with s holding a\nb and i at the backslash, this returns a newline and
    // leaves i at b.
    const char c = s[i + 1];
    i += 2;
    switch (c) {
        case 'n': return "\n";
        case 't': return "\t";
        case 'r': return "\r";
        case '0': return std::string(1, '\0');
        default: return std::string(1, c);  // \" \\ \'
    }
}

}  // namespace

std::vector<SourceLiteral> SourceLiterals(const std::string& s) {
    std::vector<SourceLiteral> out;
    std::vector<std::string> calls;  // the names of the open argument lists
    std::string lastName;            // the identifier just read, for a "(" that follows
    size_t joinUntil = std::string::npos;  // where the last literal ended, for "a" "b"
    int line = 1;
    const size_t n = s.size();
    size_t i = 0;
    // Stays true until the first non-blank character of a line, so only a # there starts a
    // preprocessor line.
    bool lineStart = true;
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (lineStart && c == '#') {  // a preprocessor line, with its continuations
            while (i < n && !(s[i] == '\n' && s[i - 1] != '\\')) ++i;
            continue;
        }
        lineStart = false;
        if (s.compare(i, 2, "//") == 0) {
            while (i < n && s[i] != '\n') ++i;
            continue;
        }
        if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            // Newlines inside the block comment are counted so that later literals keep their
            // lines; an unclosed comment runs to the end of the text.
            for (size_t k = i; k < stop; ++k) line += s[k] == '\n';
            i = stop;
            continue;
        }
        if (c == '\'') {
            // A backslash skips the character after it, so a quote written as an escape does not
            // end the literal; clearing lastName keeps the literal from naming a call.
            for (++i; i < n && s[i] != '\''; ++i)
                if (s[i] == '\\') ++i;
            ++i;
            lastName.clear();
            continue;
        }
        if (c == '"') {
            // A raw literal R"x(...)x" when the name before it is R (or u8R...).
            const bool raw = lastName == "R" || lastName == "u8R" || lastName == "LR" ||
                             lastName == "uR" || lastName == "UR";
            const int start = line;
            std::string text;
            if (raw) {
                const size_t open = s.find('(', i);
                // The delimiter is the text between the opening quote and the "(": for R"x(a)x"
                // close is )x" and the text is a.
                const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
                const size_t end = s.find(close, open);
                text = s.substr(open + 1, end - open - 1);
                // Newlines from the opening quote up to the closing delimiter are counted.
                for (size_t k = i; k < end; ++k) line += s[k] == '\n';
                i = end + close.size();
            } else {
                ++i;
                while (i < n && s[i] != '"') {
                    if (s[i] == '\\') text += Escape(s, i);
                    else text += s[i++];
                }
                ++i;
            }
            // The name pushed for the innermost open "(", or empty outside any; for f(g("a")) it
            // is g.
            const std::string caller = calls.empty() ? std::string() : calls.back();
            // joinUntil is set only when the previous token was a literal, so this piece is
            // appended to that literal, which keeps the first piece's line and caller.
            if (joinUntil != std::string::npos && !out.empty()) out.back().text += text;
            else out.push_back({start, text, caller});
            joinUntil = i;
            lastName.clear();
            continue;
        }
        // Any other token ends a run of adjacent literals.
        joinUntil = std::string::npos;
        if (IdentifierChar(c)) {
            const size_t from = i;
            while (i < n && IdentifierChar(s[i])) ++i;
            lastName = s.substr(from, i - from);
            continue;
        }
        // A "(" after a non-identifier, as in a cast or a grouping, pushes an empty name, so
        // literals inside it get no caller; a ")" with nothing open is ignored.
        if (c == '(') calls.push_back(lastName);
        else if (c == ')' && !calls.empty()) calls.pop_back();
        // A qualified name keeps its last part: kw::U( is U(.
        if (!(c == ':' && i + 1 < n && s[i + 1] == ':')) lastName.clear();
        else ++i;
        ++i;
    }
    return out;
}

}  // namespace kwtest
