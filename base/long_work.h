#pragma once
// Work that can take seconds (saving a large class) runs on a thread of its own while the
// caller's thread waits for it in the way the front end chose: the windows keep painting and show
// that the program works; without a front end the caller simply waits. The work must touch
// nothing the caller's thread uses meanwhile.

#include <functional>

#include <wx/string.h>

namespace kw {

// How the front end waits: called on the caller's thread, it returns once finished() is true.
using Waiting = std::function<void(const wxString& what, const std::function<bool()>& finished)>;
void SetWaiting(Waiting waiting);  // empty: wait without showing anything
bool HasWaiting();

// Runs work on a thread of its own and waits for it; its result.
bool RunLongWork(const wxString& what, const std::function<bool()>& work);

}  // namespace kw
