// libFuzzer target: the whole load path. The fuzzer's bytes are the decompressed body (as in
// classbody_fuzz); the class is read as the program reads it, loaded into every control, and then
// every pupil and every assessment is made current and loaded through the control walks, as the
// wizard's lists and selectors do. Last the controls are saved back into the records: what was
// loaded must fit a class file again.

#include <cstdint>
#include <memory>

#include <wx/string.h>

#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "fuzz/fuzz_support.h"
#include "klasa/klasa.h"

namespace {
kw::Core* g_core = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kwfuzz::Initialize();
    static kw::Core core;
    g_core = &core;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = kwfuzz::ClassFileAround(data, size);
    const std::string& path =
        kwfuzz::WriteInput(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    kw::Core& core = *g_core;
    if (!core.ReadClass(wxString::FromUTF8(path))) {
        if (kw::OpenClass()) __builtin_trap();  // a failed read leaves no class open
        return 0;
    }
    kw::Klasa& klasa = *kw::OpenClass();
    for (kw::Uczen* pupil : core.PupilsByRegisterNumber()) {
        kw::SelectPupil(pupil);
        kw::ReadAssessmentList(pupil);
        for (kw::Ocena* assessment : kw::AssessmentsNewestFirst(*pupil))
            kw::SelectAssessment(assessment);
    }
    kw::SaveClassRecords();
    if (klasa.Unwritable().kind != kw::SaveFailure::None) __builtin_trap();
    core.CloseClass();
    return 0;
}
