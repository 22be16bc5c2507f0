#pragma once
// Texts are written in the source as UTF-8 literals, byte for byte as the program shows them;
// outside the program (command lines, JSON, files of other programs) texts are UTF-8 bytes.

#include <string>

#include <wx/string.h>

namespace kw {
inline wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }
inline wxString U(const std::string& utf8) { return wxString::FromUTF8(utf8.c_str()); }
// The UTF-8 bytes of a text, whole (an embedded NUL included).
inline std::string Utf8Bytes(const wxString& s) {
    const wxScopedCharBuffer b = s.utf8_str();
    return std::string(b.data(), b.length());
}
}  // namespace kw
