/*
 * Builds the wxWidgets widgets of a tree of control models and ties each widget to its model
 * through a view object. ViewSet::Build picks the widget by the model's dynamic type, makes a view
 * holding the model, attaches it to the model, records the widget under the model's id and then
 * builds the children of panels and boxes; notebook pages are built inside the notebook branch.
 * Widget events go to the model's User methods, and a view's Refresh copies the model's state into
 * the widget, with the refreshing flag dropping the events its own updates raise. The ViewSet owns
 * the views and detaches them from their models when destroyed.
 */
#include "controls/ctr_views.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "controls/phrase_controls.h"
#include "controls/registry.h"
#include "controls/text_guard.h"
#include "controls/value_controls.h"
#include "ui/layout.h"
#include "ui/tips_over_notebook.h"

namespace kw {
namespace {

// A model's place on the screen; offset is already on the screen (a box's place in its parent).
wxPoint Pos(const Rect& r, wxPoint offset = wxPoint(0, 0)) {
    // Scaled model coordinates plus an offset that is already in screen units; for a child of a
    // box at screen point (40,20), its point is ScaledPoint(x,y)+(40,20).
    return ScaledPoint(r.x, r.y) + offset;
}
wxSize Size(const Rect& r) { return ScaledSize(r.x, r.y, r.w, r.h); }

// Programmatic updates of a widget must not come back as the teacher's changes.
class Guarded : public CtrView {
protected:
    bool refreshing_ = false;
    // Holds the flag set for one block and clears it when the block ends, on any return path.
    struct Scope {
        bool& flag;
        explicit Scope(bool& f) : flag(f) { flag = true; }
        ~Scope() { flag = false; }
    };
};

class WindowView : public Guarded {
public:
    explicit WindowView(wxWindow* w) : window_(w) {}
    // Nothing to show for boxes, notebooks and notebook pages, which keep only the enabled state.
    void Refresh() override {}
    void SetEnabled(bool enabled) override { window_->Enable(enabled); }

protected:
    wxWindow* window_;
};

class PanelView : public WindowView {
public:
    PanelView(CtrPanel& m, wxWindow* w) : WindowView(w), model_(m) {}
    void Refresh() override { window_->Show(model_.Shown()); }

private:
    CtrPanel& model_;
};

class RadioGroupView : public Guarded {
public:
    RadioGroupView(CtrRadioGroup& m, wxWindow* parent, wxPoint offset) : model_(m) {
        // The box's screen point; each option rect is relative to it.
        const wxPoint at = Pos(m.Geometry(), offset);
        box_ = new wxStaticBox(parent, wxID_ANY, m.Caption(), at, Size(m.Geometry()));
        for (int i = 0; i < m.Count(); ++i) {
            const Rect r = m.OptionRect(i);
            auto* b = new wxRadioButton(parent, wxID_ANY, m.OptionCaption(i), Pos(r, at), Size(r),
                                        i == 0 ? wxRB_GROUP : 0);
            b->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
                // Dropped while refreshing, so that the SetValue calls of Refresh never reach the
                // model as a choice of the teacher.
                if (!refreshing_) model_.UserSelect(i);
            });
            buttons_.push_back(b);
        }
        // Nothing chosen shows no button on.
        hidden_ = new wxRadioButton(parent, wxID_ANY, "", wxPoint(-100, -100), wxSize(1, 1));
        hidden_->Hide();
        Refresh();
    }
    void Refresh() override {
        Scope s(refreshing_);
        // A negative Chosen() means nothing chosen; any other value indexes the buttons built in
        // the constructor.
        if (model_.Chosen() >= 0) buttons_[static_cast<size_t>(model_.Chosen())]->SetValue(true);
        else hidden_->SetValue(true);
    }
    void SetEnabled(bool e) override {
        box_->Enable(e);
        for (wxRadioButton* b : buttons_) b->Enable(e);
    }
    wxWindow* Window() const { return box_; }
    const std::vector<wxRadioButton*>& Buttons() const { return buttons_; }

private:
    CtrRadioGroup& model_;
    wxStaticBox* box_;
    std::vector<wxRadioButton*> buttons_;
    wxRadioButton* hidden_;
};

class CheckGroupView : public Guarded {
public:
    CheckGroupView(CtrCheckGroup& m, wxWindow* parent, wxPoint offset) : model_(m) {
        const wxPoint at = Pos(m.Geometry(), offset);
        box_ = new wxStaticBox(parent, wxID_ANY, m.Caption(), at, Size(m.Geometry()));
        for (int i = 0; i < m.Count(); ++i) {
            const Rect r = m.OptionRect(i);
            auto* c = new wxCheckBox(parent, wxID_ANY, m.OptionCaption(i), Pos(r, at), Size(r));
            c->Bind(wxEVT_CHECKBOX, [this, i](wxCommandEvent&) {
                if (!refreshing_) model_.UserToggle(i);
            });
            boxes_.push_back(c);
        }
        Refresh();
    }
    void Refresh() override {
        Scope s(refreshing_);
        // Each box shows its option's ticked state from the model, in the constructor's order.
        for (int i = 0; i < model_.Count(); ++i) boxes_[static_cast<size_t>(i)]->SetValue(model_.IsTicked(i));
    }
    void SetEnabled(bool e) override {
        box_->Enable(e);
        for (wxCheckBox* c : boxes_) c->Enable(e);
    }
    wxWindow* Window() const { return box_; }

private:
    CtrCheckGroup& model_;
    wxStaticBox* box_;
    std::vector<wxCheckBox*> boxes_;
};

class CheckView : public WindowView {
public:
    CheckView(CtrCheck& m, wxCheckBox* w) : WindowView(w), model_(m), box_(w) {
        w->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
            if (!refreshing_) model_.UserToggle();
        });
        Refresh();
    }
    void Refresh() override {
        Scope s(refreshing_);
        box_->SetValue(model_.IsOn());
    }

private:
    CtrCheck& model_;
    wxCheckBox* box_;
};

// One button of a group of lone radio buttons. GTK turns on the first button of every group, so
// the group's first button starts a group of its own, and a hidden partner created with it holds
// the selection while the model has none of the group's buttons on.
class RadioView : public WindowView {
public:
    RadioView(CtrRadio& m, wxRadioButton* w, wxRadioButton* hidden)
        : WindowView(w), model_(m), button_(w), hidden_(hidden) {
        w->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
            // Passes the button's own value at the time of the event.
            if (!refreshing_) model_.UserRadioEvent(button_->GetValue());
        });
        Refresh();
    }
    void Refresh() override {
        Scope s(refreshing_);
        // When another button of the group is on, its own view sets it; the partner is turned on
        // only when the model has none of the group on.
        if (model_.IsOn()) button_->SetValue(true);
        else if (!model_.AnyOnInGroup()) hidden_->SetValue(true);
    }

private:
    CtrRadio& model_;
    wxRadioButton* button_;
    wxRadioButton* hidden_;
};

class ChoiceView : public WindowView {
public:
    ChoiceView(CtrChoice& m, wxChoice* w) : WindowView(w), model_(m), choice_(w) {
        // The options are read once, here; Refresh only sets the selection.
        for (int i = 0; i < m.Count(); ++i) w->Append(m.OptionCaption(i));
        w->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
            if (!refreshing_) model_.UserSelect(choice_->GetSelection());
        });
        Refresh();
    }
    void Refresh() override {
        Scope s(refreshing_);
        // A negative selection becomes wxNOT_FOUND, which shows nothing selected.
        choice_->SetSelection(model_.Selection() >= 0 ? model_.Selection() : wxNOT_FOUND);
    }

private:
    CtrChoice& model_;
    wxChoice* choice_;
};

// A text widget of a text model: the guard keeps out what the field refuses; the teacher's
// edits go to the model.
template <class Widget>
class TextLikeView : public WindowView {
public:
    TextLikeView(CtrText& m, Widget* w)
        : WindowView(w), model_(m), widget_(w), guard_(TextGuard::Attach(w, m.Filter())) {
        w->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
            if (refreshing_) return;
            // Marks the time inside the model's update, so a Refresh the model triggers now is put
            // off by Refresh.
            inTextEvent_ = true;
            model_.UserSetText(widget_->GetValue());
            inTextEvent_ = false;
        });
        Refresh();
    }
    void Refresh() override {
        // A text event comes from inside GTK's insert handler, where the buffer must not change.
        if (inTextEvent_) {
            // Queued to run after the event handler returns, when the buffer may change again.
            widget_->CallAfter([this] { Refresh(); });
            return;
        }
        Scope s(refreshing_);
        ShowText();
    }

protected:
    void ShowText() {
        // Written only when the texts differ, so an unchanged model text leaves the widget as the
        // teacher is typing in it.
        if (widget_->GetValue() != model_.Text()) guard_.ChangeValue(model_.Text());
    }

    CtrText& model_;
    Widget* widget_;
    TextGuard& guard_;
    bool inTextEvent_ = false;
};

class ComboView : public TextLikeView<wxComboBox> {
public:
    ComboView(CtrCombo& m, wxComboBox* w) : TextLikeView(m, w), combo_(m) {
        // F5 asks the model to remember its text and gives focus back to the field; Skip lets the
        // key go on to its default handling.
        w->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            if (e.GetKeyCode() == WXK_F5) {
                combo_.Remember();
                widget_->SetFocus();
            }
            e.Skip();
        });
        // Needed here: the base constructor's Refresh ran TextLikeView::Refresh, since a virtual
        // call during construction does not reach the derived class, so only this call fills the
        // entries.
        Refresh();
    }
    void Refresh() override {
        if (inTextEvent_) {
            widget_->CallAfter([this] { Refresh(); });
            return;
        }
        Scope s(refreshing_);
        const std::vector<wxString>& entries = combo_.Entries();
        // The list is rebuilt only when its entries differ from the model's, in count or in any
        // string.
        bool same = widget_->GetCount() == entries.size();
        for (size_t i = 0; same && i < entries.size(); ++i)
            same = widget_->GetString(static_cast<unsigned>(i)) == entries[i];
        if (!same) {
            widget_->Clear();
            for (const wxString& e : entries) widget_->Append(e);
        }
        // Puts the model's text back after the list is cleared or left as it was.
        ShowText();
    }

private:
    CtrCombo& combo_;
};

class SpinView : public WindowView {
public:
    SpinView(CtrSpin& m, wxSpinCtrl* w) : WindowView(w), model_(m), spin_(w) {
        // After the model takes the value, Refresh writes the model's value back, so a value the
        // model changes or refuses is shown as the model holds it.
        auto changed = [this](wxCommandEvent&) {
            if (refreshing_) return;
            model_.UserSetValue(spin_->GetValue());
            Refresh();
        };
        w->Bind(wxEVT_SPINCTRL, changed);
        // Bound to text events as well, so typed digits reach the model without waiting for a spin
        // event.
        w->Bind(wxEVT_TEXT, changed);
        Refresh();
    }
    void Refresh() override {
        Scope s(refreshing_);
        if (spin_->GetValue() != model_.Value()) spin_->SetValue(model_.Value());
    }

private:
    CtrSpin& model_;
    wxSpinCtrl* spin_;
};

}  // namespace

ViewSet::~ViewSet() {
    // The views are freed with this set, so each model is left without a pointer to its view.
    for (CtrBase* m : models_) m->AttachView(nullptr);
}

wxWindow* ViewSet::Widget(int id) const {
    auto it = widgets_.find(id);
    return it == widgets_.end() ? nullptr : it->second;
}

std::vector<wxRadioButton*> ViewSet::RadioButtons(int id) const {
    auto it = radioButtons_.find(id);
    // A copy; empty for an id that has no radio buttons recorded.
    return it == radioButtons_.end() ? std::vector<wxRadioButton*>{} : it->second;
}

void ViewSet::SetToolTip(int id, const wxString& tip) {
    if (wxWindow* w = Widget(id)) w->SetToolTip(tip);
}

// The branches are tried in order, so a model of several of these types takes the first that
// matches; CtrCombo must come before CtrText, since a combo model is also passed as a text model.
wxWindow* ViewSet::Build(CtrBase& c, wxWindow* parent, wxPoint offset) {
    const Rect& r = c.Geometry();
    const wxPoint at = Pos(r, offset);
    wxPoint childOffset(0, 0);
    wxWindow* window = nullptr;
    std::unique_ptr<CtrView> view;
    wxWindow* childParent = nullptr;
    if (auto* m = dynamic_cast<CtrRadioGroup*>(&c)) {
        auto v = std::make_unique<RadioGroupView>(*m, parent, offset);
        window = v->Window();
        radioButtons_[c.Id()] = v->Buttons();
        view = std::move(v);
    } else if (auto* m = dynamic_cast<CtrCheckGroup*>(&c)) {
        auto v = std::make_unique<CheckGroupView>(*m, parent, offset);
        window = v->Window();
        view = std::move(v);
    } else if (auto* m = dynamic_cast<CtrRadio*>(&c)) {
        // The buttons of a group are built one after another, so that GTK puts each later one
        // into the group of the radio button built just before it.
        const CtrRadio* first = m->Group().front();
        wxRadioButton* w = nullptr;
        if (first == m) {
            w = new wxRadioButton(parent, wxID_ANY, m->Caption(), at, Size(r), wxRB_GROUP);
            auto* hidden = new wxRadioButton(parent, wxID_ANY, "", wxPoint(-100, -100),
                                             wxSize(1, 1));
            hidden->Hide();
            radioPartners_[first] = hidden;
        } else {
            w = new wxRadioButton(parent, wxID_ANY, m->Caption(), at, Size(r));
        }
        window = w;
        radioButtons_[c.Id()] = {w};
        view = std::make_unique<RadioView>(*m, w, radioPartners_.at(first));
    } else if (auto* m = dynamic_cast<CtrCheck*>(&c)) {
        auto* w = new wxCheckBox(parent, wxID_ANY, m->Caption(), at, Size(r));
        window = w;
        view = std::make_unique<CheckView>(*m, w);
    } else if (auto* m = dynamic_cast<CtrChoice*>(&c)) {
        // Single-line fields take ScaledFieldSize from the rect's width and height; only
        // multi-line text takes the rect's full size.
        auto* w = new wxChoice(parent, wxID_ANY, at, ScaledFieldSize(r.w, r.h));
        window = w;
        view = std::make_unique<ChoiceView>(*m, w);
    } else if (auto* m = dynamic_cast<CtrCombo*>(&c)) {
        auto* w = new wxComboBox(parent, wxID_ANY, "", at, ScaledFieldSize(r.w, r.h), 0, nullptr,
                                 wxCB_DROPDOWN);
        window = w;
        view = std::make_unique<ComboView>(*m, w);
    } else if (auto* m = dynamic_cast<CtrText*>(&c)) {
        const long style = m->MultiLine() ? wxTE_MULTILINE : 0;
        auto* w = new wxTextCtrl(parent, wxID_ANY, "", at,
                                 m->MultiLine() ? Size(r) : ScaledFieldSize(r.w, r.h), style);
        window = w;
        view = std::make_unique<TextLikeView<wxTextCtrl>>(*m, w);
    } else if (auto* m = dynamic_cast<CtrSpin*>(&c)) {
        auto* w = new wxSpinCtrl(parent, wxID_ANY, "", at, ScaledFieldSize(r.w, r.h),
                                 wxSP_ARROW_KEYS, 0, 100, 0);
        window = w;
        view = std::make_unique<SpinView>(*m, w);
    } else if (auto* m = dynamic_cast<CtrBox*>(&c)) {
        auto* w = new wxStaticBox(parent, wxID_ANY, m->Caption(), at, Size(r));
        window = w;
        // The children get the box's screen point as offset, so their rects are relative to the
        // box.
        childParent = parent;  // the box's contents are its siblings, inside its frame
        childOffset = at;
        view = std::make_unique<WindowView>(w);
    } else if (auto* m = dynamic_cast<CtrNotebook*>(&c)) {
        // A width of 0 or less makes the notebook fill its parent's client area.
        const wxSize size = r.w > 0 ? Size(r) : parent->GetClientSize();
        auto* nb = new wxNotebook(parent, wxID_ANY, at, size, wxNB_MULTILINE);
        ShowTipsOfControlsAbove(nb);
        window = nb;
        view = std::make_unique<WindowView>(nb);
        for (int i = 0; i < m->PageCount(); ++i) {
            CtrPanel* page = m->Page(i);
            auto* panel = new wxPanel(nb, wxID_ANY);
            // Each page takes the colour of the notebook's parent, so the pages match the window
            // around the notebook.
            panel->SetBackgroundColour(nb->GetParent()->GetBackgroundColour());
            nb->AddPage(panel, m->PageLabel(i));
            widgets_[page->Id()] = panel;
            auto pv = std::make_unique<WindowView>(panel);
            // A page gets a plain view and goes into models_, so the destructor detaches it too;
            // its children are built straight onto the page panel at zero offset.
            page->AttachView(pv.get());
            models_.push_back(page);
            views_.push_back(std::move(pv));
            BuildChildren(*page, panel);
        }
    } else if (auto* m = dynamic_cast<CtrPanel*>(&c)) {
        const wxSize size = r.w > 0 ? Size(r) : parent->GetClientSize();
        auto* w = new wxPanel(parent, wxID_ANY, at, size, wxTAB_TRAVERSAL);
        w->SetBackgroundColour(parent->GetBackgroundColour());
        window = childParent = w;
        view = std::make_unique<PanelView>(*m, w);
    } else {
        // Nothing is recorded for such a model, and its children are not built.
        return nullptr;  // the hidden holders have no widget
    }
    if (dynamic_cast<CtrRadio*>(&c) || dynamic_cast<CtrCheck*>(&c)) HugHeight(window);
    else KeepNeededSize(window);
    widgets_[c.Id()] = window;
    c.AttachView(view.get());
    models_.push_back(&c);
    // A model's Enable before its view existed only stored the flag, so the widget is brought in
    // line here.
    view->SetEnabled(c.Enabled());
    view->Refresh();
    views_.push_back(std::move(view));
    // Children are built after their parent's widget exists, on the panel itself or, for a box,
    // beside it with the box's offset.
    if (childParent) BuildChildren(c, childParent, childOffset);
    return window;
}

void ViewSet::BuildChildren(const CtrBase& root, wxWindow* parent, wxPoint offset) {
    // A notebook's pages are built with the notebook.
    if (dynamic_cast<const CtrNotebook*>(&root)) return;
    for (CtrBase* child : TheRegistry().Children(root)) Build(*child, parent, offset);
}

}  // namespace kw
