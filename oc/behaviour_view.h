#pragma once
// The "Zachowanie" page on the screen besides its controls' own widgets: the labels, the tool tips
// of its fields, and the buttons, stale label and preview of its two text modes.

#include "oc/text_mode_view.h"

namespace kw {

class BehaviourPage;
class ViewSet;

class BehaviourView {
public:
    // The window ids of the mode buttons, in the editor's command table.
    static constexpr TextModeIds kIds{5, 6, 7};

    BehaviourView(ViewSet& views, BehaviourPage& page);
    void Show();

private:
    BehaviourPage& page_;
    TextModeView modes_;
};

}  // namespace kw
