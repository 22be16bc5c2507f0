#pragma once
// Why a file could not be written: what the class file's writer and the recovery copies report,
// and what the error messages explain to the teacher.

#include <wx/string.h>

namespace kw {

struct SaveFailure {
    enum Kind { None, TooLarge, System } kind = None;
    int error = 0;    // errno, for System
    wxString place;   // which entity's list is too long, for TooLarge
};

}  // namespace kw
