#pragma once
// The message interface shown as wx message boxes.

#include "base/messages.h"

namespace kw {

// The text with a place to break the line at least every 30 characters of a word: a message
// naming a file of 250 letters wraps instead of growing wider than the screen.
wxString WithLineBreaks(const wxString& text);

class WxMessages : public Messages {
public:
    Answer Show(const wxString& text, const wxString& caption, Buttons buttons,
                Icon icon) override;
};

}  // namespace kw
