#pragma once
// Tool tips of the controls that lie over a notebook's tab row. GTK looks for the widget under
// the pointer in the order the widgets were made, finds the notebook made before them and never
// asks them for their tips; the notebook then answers with the tip of the control under the
// pointer.

#include <wx/window.h>

namespace kw {

void ShowTipsOfControlsAbove(wxWindow* notebook);

}  // namespace kw
