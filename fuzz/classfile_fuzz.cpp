// libFuzzer target: the class-file reader on whole files (header, version, reserved words, zlib
// stream). It must refuse any damaged file cleanly, with no internal check.

#include <cstdint>

#include <wx/string.h>

#include "fuzz/fuzz_support.h"
#include "klasa/klasa.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kwfuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = kwfuzz::WriteInput(data, size);
    kw::Klasa klasa;
    // The program discards a class whose read failed; one that read must be safe to look through.
    if (!klasa.Read(wxString::FromUTF8(path))) return 0;
    return kwfuzz::LookThrough(klasa) == SIZE_MAX ? 1 : 0;
}
