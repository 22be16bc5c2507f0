#pragma once
// The message interface shown as wx message boxes.

#include "base/messages.h"

class wxWindow;

namespace kw {

// The text with a place to break the line at least every 30 characters of a word: a message
// naming a file of 250 letters wraps instead of growing wider than the screen.
wxString WithLineBreaks(const wxString& text);

// The window a message belongs to: a modal dialog of the program when one is open, else the
// program's active window, else its window on the screen; nullptr when none is shown.
wxWindow* MessageParent();

// Every message is modal to and centred on the window it belongs to.
class WxMessages : public Messages {
public:
    Answer Show(const wxString& text, const wxString& caption, Buttons buttons,
                Icon icon) override;
};

}  // namespace kw
