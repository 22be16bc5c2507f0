// libFuzzer target: the list parser. The fuzzer's bytes are the decompressed body; the target
// puts the header in front and compresses them itself, so that mutations reach the counts and
// lists instead of dying in inflate.

#include <cstdint>

#include <wx/string.h>

#include "fuzz/fuzz_support.h"
#include "klasa/klasa.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kwfuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = kwfuzz::ClassFileAround(data, size);
    const std::string& path =
        kwfuzz::WriteInput(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    kw::Klasa klasa;
    if (!klasa.Read(wxString::FromUTF8(path))) return 0;
    // What was read can be written again: the writer's bounds are the reader's.
    if (klasa.Unwritable().kind != kw::SaveFailure::None) __builtin_trap();
    return kwfuzz::LookThrough(klasa) == SIZE_MAX ? 1 : 0;
}
