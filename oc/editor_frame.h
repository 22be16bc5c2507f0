#pragma once
// The assessment editor window: the shared header, the notebook of the editor's pages built from
// their control models with each page's own view, the four space gauges and the buttons below.
// Its widgets are made when the editor is first shown (or first asked for): the program starts
// with the wizard alone on the screen, and the editor's thousands of widgets would delay it.

#include <functional>
#include <memory>

#include "controls/ctr_views.h"
#include "ui/top_window.h"

class wxStaticText;

namespace kw {

class BehaviourView;
class Core;
class EducationView;
class GaugesView;
class WizardModel;

class EditorFrame : public TopWindow {
public:
    // The window ids of the buttons below the notebook.
    enum Command { kBack = 1, kTutorial = 3, kPrintPreview = 4, kCopyText = 11 };

    // onBack returns to the wizard, onPrint goes on to the print preview.
    EditorFrame(Core& core, WizardModel& model, std::function<void()> onBack,
                std::function<void()> onPrint);
    ~EditorFrame() override;

    // Shows or hides the window. Shown, it fills an 800-pixel-wide screen, shows the modes of the
    // current assessment and runs the space check that lists what is missing.
    void ShowEditor(bool show);
    // The header, the pages' views and the gauges show the current state (nothing to do before
    // the widgets are made).
    void Update();

    // The widgets, made first when needed.
    ViewSet& Views();
    WindowHeader& Header();
    GaugesView& Gauges();
    // The window's status line: what "Kopiuj tekst" did.
    wxStaticText* StatusLine() const { return status_; }

private:
    void Build();
    // The modes of the current assessment applied, then the check that lists what is missing.
    void Reload();
    void Run(int command);

    Core& core_;
    std::function<void()> onBack_, onPrint_;
    bool built_ = false;
    ViewSet views_;
    std::unique_ptr<BehaviourView> behaviour_;
    std::unique_ptr<EducationView> education_;
    std::unique_ptr<GaugesView> gauges_;
    wxStaticText* status_ = nullptr;
};

}  // namespace kw
