#pragma once
// What a page with two text modes shows besides its controls: the buttons of the modes, the red
// label of a stale manual text and the preview of the automatic text with its square marking.
// The buttons only carry their window ids: the editor's command table acts on them.

#include <utility>

#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace kw {

struct TextModeIds {
    int toAutomatic;  // on the manual panel
    int toManual;     // on the automatic panel
    int refresh;      // on the manual panel: the manual text from the automatic one
};

class TextModeView {
public:
    // manual, automatic: the page's two panels; toManualX: where the automatic panel has room
    // for its button.
    TextModeView(wxWindow* manual, wxWindow* automatic, TextModeIds ids, int toManualX);

    // The red label, and the preview with the place of the last change marked and in view.
    void Show(bool stale, const wxString& preview, std::pair<int, int> mark);
    // The colours of the marked place.
    static wxColour MarkBackground();
    static wxColour MarkText();

    wxStaticText* StaleLabel() const { return stale_; }
    wxTextCtrl* Preview() const { return preview_; }

private:
    wxStaticText* stale_ = nullptr;
    wxTextCtrl* preview_ = nullptr;
    std::pair<long, long> shownMark_{0, 0};
};

}  // namespace kw
