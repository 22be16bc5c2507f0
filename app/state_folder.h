#pragma once
// The program's own folder for what it keeps of the teacher's classes beside the class files
// (recovery copies, earlier versions): $XDG_STATE_HOME/kwerlo, else $HOME/.local/state/kwerlo.
// The copies hold pupils' personal data, so the folders are private by construction: created
// 0700, refused when another user owns them, others may write to them, or a symbolic link stands
// in for one of them; never a shared place such as /tmp.

#include <string>

#include <wx/string.h>

#include "base/save_failure.h"

namespace kw {

// $XDG_STATE_HOME/kwerlo (an absolute XDG_STATE_HOME only), else $HOME/.local/state/kwerlo; empty
// when neither is set, and then why.
wxString StateFolder(wxString* whyNone = nullptr);

// Makes folder (a folder below the state folder, such as ".../kwerlo/recovery") ready for
// private files: the missing folders are created 0700; from the state folder's "kwerlo" down each
// must be a real folder of this user that no one else may write to (one of this user's with
// wider rights is narrowed to 0700), and no folder above it may be writable by everyone without
// the sticky bit (where another user could swap them). Kind None when it is ready; otherwise
// why not: System with the errno, or UnsafeFolder with the reason for the teacher. An empty
// folder (no state folder at all) is UnsafeFolder with the reason there is none.
SaveFailure PreparePrivateFolder(const std::string& folder);

// Opens a private file for reading and writing: created 0600 when it is new (O_EXCL), and when it
// exists only a regular file of this user, never through a symbolic link. The descriptor, or -1
// with errno set.
int OpenPrivateFile(const std::string& path);

}  // namespace kw
