/*
 * Shows the program's messages as modal wx message boxes. Show maps the Buttons and Icon values to
 * wx style flags and passes the text through WithLineBreaks. It parents the box on the window that
 * MessageParent picks and turns the button pressed back into an Answer.
 */
#include "ui/wx_messages.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

namespace kw {

wxString WithLineBreaks(const wxString& text) {
    constexpr int kLongest = 30;
    const wxUniChar zeroWidthSpace(0x200B);
    wxString out;
    int run = 0;
    for (wxString::const_iterator i = text.begin(); i != text.end(); ++i) {
        const wxUniChar c = *i;
        // Whitespace and an existing zero-width space end a run. Example: a 35-letter word gets a
        // zero-width space before its 31st letter, and run restarts at 1, so the next break can
        // come only after 30 more letters.
        if (c == ' ' || c == '\n' || c == '\t' || c == zeroWidthSpace) {
            run = 0;
        } else if (++run > kLongest) {
            out += zeroWidthSpace;
            run = 1;
        }
        out += c;
    }
    return out;
}

wxWindow* MessageParent() {
    wxWindow* shown = nullptr;
    // A shown modal dialog is returned at once. Otherwise the first shown window is kept as the
    // last resort, behind the active window's top-level parent.
    for (wxWindow* w : wxTopLevelWindows) {
        if (!w->IsShown() || w->IsBeingDeleted()) continue;
        auto* dialog = dynamic_cast<wxDialog*>(w);
        if (dialog && dialog->IsModal()) return dialog;
        if (!shown) shown = w;
    }
    if (wxWindow* active = wxGetActiveWindow()) {
        wxWindow* top = wxGetTopLevelParent(active);
        if (top && top->IsShown()) return top;
    }
    return shown;
}

Answer WxMessages::Show(const wxString& text, const wxString& caption, Buttons buttons, Icon icon) {
    long style = wxCENTRE;
    switch (buttons) {
        case Buttons::Ok: style |= wxOK; break;
        case Buttons::YesNo: style |= wxYES_NO; break;
        case Buttons::YesNoNoDefault: style |= wxYES_NO | wxNO_DEFAULT; break;
        case Buttons::YesNoCancel: style |= wxYES_NO | wxCANCEL; break;
        case Buttons::YesNoCancelNoDefault: style |= wxYES_NO | wxCANCEL | wxNO_DEFAULT; break;
    }
    switch (icon) {
        case Icon::Information: style |= wxICON_INFORMATION; break;
        case Icon::Warning: style |= wxICON_EXCLAMATION; break;
        case Icon::Error: style |= wxICON_ERROR; break;
        case Icon::Question: style |= wxICON_QUESTION; break;
        case Icon::None: break;
    }
    wxMessageDialog dialog(MessageParent(), WithLineBreaks(text), caption, style);
    dialog.CentreOnParent();
    switch (dialog.ShowModal()) {
        case wxID_YES: return Answer::Yes;
        case wxID_NO: return Answer::No;
        case wxID_CANCEL: return Answer::Cancel;
        // Any other result, wxID_OK included, counts as Ok.
        default: return Answer::Ok;
    }
}

}  // namespace kw
