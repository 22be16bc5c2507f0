#pragma once
// What the wizard, the assessment editor and the print preview share: the program's title, the
// fixed size, the icon "A", the font of the layout, the light blue background, and the header
// with the class name and the pupil and assessment selectors.

#include <memory>

#include <wx/frame.h>

#include "ui/window_header.h"

namespace kw {

class WizardModel;

class TopWindow : public wxFrame {
public:
    // The wizard and the editor have a fixed size; the print preview can be resized.
    explicit TopWindow(WizardModel& model,
                       long style = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX);
    WindowHeader& Header() { return *header_; }

protected:
    // Puts the header on the panel that holds the window's controls.
    void AddHeader(wxWindow* panel);

private:
    WizardModel& model_;
    std::unique_ptr<WindowHeader> header_;
};

}  // namespace kw
