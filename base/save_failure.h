#pragma once
// Why a file could not be written: what the class file's writer and the recovery copies report,
// and what the error messages explain to the teacher.

#include <wx/string.h>

namespace kw {

struct SaveFailure {
    enum Kind {
        None,
        TooLarge,        // place: the entity whose list is too long, or the whole class
        Invalid,         // place: the entity with records no class file holds
        System,          // error: the errno
        ReadOnlyFolder,  // place: the folder, where the file itself could be written
        UnsafeFolder,    // place: why the program's own folder is refused, for the teacher
    } kind = None;
    int error = 0;
    wxString place;
};

}  // namespace kw
