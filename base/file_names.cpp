#include "base/file_names.h"

#include <wx/strconv.h>

namespace kw {
namespace {

// UTF-8, with each byte of an invalid sequence mapped into the private use area and back.
wxMBConv& Conversion() {
    static wxMBConvUTF8 conv(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conv;
}

}  // namespace

wxString FileNameFromBytes(const std::string& bytes) {
    if (bytes.empty()) return wxString();
    wxString out(bytes.data(), Conversion(), bytes.size());
    return out;
}

std::string FileNameBytes(const wxString& name) {
    if (name.empty()) return std::string();
    const wxCharBuffer bytes = name.mb_str(Conversion());
    return std::string(bytes.data(), bytes.length());
}

wxString ShownFileName(const wxString& name) {
    wxString out;
    out.reserve(name.length());
    for (wxString::const_iterator i = name.begin(); i != name.end(); ++i) {
        // The toolkit's mapping: byte b becomes U+100000 + b.
        const wxUint32 c = (*i).GetValue();
        out += c >= 0x100080 && c <= 0x1000FF ? wxUniChar(0xFFFD) : *i;
    }
    return out;
}

void UseExactFileNames() { wxConvFileName = &Conversion(); }

}  // namespace kw
