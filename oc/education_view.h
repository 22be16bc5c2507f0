#pragma once
// The "Zajęcia edukacyjne" page on the screen besides its controls' own widgets: the labels of
// the manual points and of the areas' own texts, the tool tips, and the buttons, stale label and
// preview of its two text modes.

#include "oc/text_mode_view.h"

namespace kw {

class EducationPage;
class ViewSet;

class EducationView {
public:
    // The window ids of the mode buttons, in the editor's command table.
    static constexpr TextModeIds kIds{8, 9, 10};

    EducationView(ViewSet& views, EducationPage& page);
    void Show();

private:
    EducationPage& page_;
    TextModeView modes_;
};

}  // namespace kw
