#pragma once
// The windows' way of waiting for long work (base/long_work.h): after a moment a progress window,
// modal to the program, that moves while the work goes on; the windows keep painting under it.

#include <functional>

#include <wx/string.h>

namespace kw {

void WaitWithProgress(const wxString& what, const std::function<bool()>& finished);

}  // namespace kw
