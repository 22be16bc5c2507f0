/*
 * Enforces a KeyFilter on wx text fields under GTK in two layers. A wxEVT_CHAR handler checks each
 * typed key. A handler on GTK's insert-text signal checks every insertion, pastes and the
 * program's own text included. When an insertion doesn't fit, the signal is stopped and the part
 * that fits is written afterwards through CallAfter. Attach allocates each guard, and GTK deletes
 * it when its handler is disconnected; ChangeValue sets programmatic_ so Inserting only trims the
 * program's text to the room left.
 */
#include "controls/text_guard.h"

#include <gtk/gtk.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace kw {
namespace {

// Destroy notify of the connection: the guard lives exactly as long as its insert-text handler.
void ReleaseGuard(gpointer guard, GClosure*) { delete static_cast<TextGuard*>(guard); }

// Runs before GTK's own handler, which is the one that changes the buffer.
void OnEntryInsert(GtkEditable* editable, const gchar* text, gint bytes, gint* position,
                   gpointer guard) {
    const int length = static_cast<int>(gtk_entry_get_text_length(GTK_ENTRY(editable)));
    // A negative byte count means the text is NUL-terminated. Length and position are counted in
    // characters.
    const wxString inserted = wxString::FromUTF8(text, bytes < 0 ? strlen(text) : size_t(bytes));
    // Stopping the emission keeps GTK's default handler from inserting anything.
    if (!static_cast<TextGuard*>(guard)->Inserting(inserted, length, *position))
        g_signal_stop_emission_by_name(editable, "insert-text");
}

void OnBufferInsert(GtkTextBuffer* buffer, GtkTextIter* location, const gchar* text, gint bytes,
                    gpointer guard) {
    const int length = gtk_text_buffer_get_char_count(buffer);
    const wxString inserted = wxString::FromUTF8(text, bytes < 0 ? strlen(text) : size_t(bytes));
    if (!static_cast<TextGuard*>(guard)->Inserting(inserted, length,
                                                   gtk_text_iter_get_offset(location)))
        g_signal_stop_emission_by_name(buffer, "insert-text");
}

// Whether a key typed into a text of the given length passes the filter.
bool KeyPasses(const KeyFilter& filter, const wxKeyEvent& key, long length) {
    const wxChar uc = key.GetUnicodeKey();
    const int n = static_cast<int>(length);
    // Characters with a Unicode value of 32 or more are judged through cp1250. Keys without one,
    // such as backspace, are judged by key code, and IsSpecial lets such codes through.
    return uc != WXK_NONE && uc >= 32 ? filter.AcceptChar(uc, n)
                                      : filter.Accept(key.GetKeyCode(), n);
}

// Enter in a dialog's field: what a click on the dialog's default button does.
void PressDefaultButton(wxWindow* field) {
    auto* top = wxDynamicCast(wxGetTopLevelParent(field), wxTopLevelWindow);
    wxWindow* button = top ? top->GetDefaultItem() : nullptr;
    // With no default button, or a disabled one, Enter does nothing.
    if (!button || !button->IsEnabled()) return;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

void BindKeys(wxWindow* window, wxTextEntry* entry, const KeyFilter& filter, bool enterPresses) {
    window->Bind(wxEVT_CHAR, [window, entry, filter, enterPresses](wxKeyEvent& e) {
        const int code = e.GetKeyCode();
        if (enterPresses && (code == WXK_RETURN || code == WXK_NUMPAD_ENTER)) {
            PressDefaultButton(window);
            return;
        }
        // Not skipping the event swallows the key. The length passed is the field's last position.
        if (KeyPasses(filter, e, entry->GetLastPosition())) e.Skip();
    });
}

}  // namespace

TextGuard::TextGuard(wxWindow* window, wxTextEntry* entry, const KeyFilter& filter, bool multiLine)
    : window_(window), entry_(entry), filter_(filter), multiLine_(multiLine) {}

TextGuard& TextGuard::Attach(wxTextCtrl* text, const KeyFilter& filter, bool enterPresses) {
    auto* guard = new TextGuard(text, text, filter, text->IsMultiLine());
    GtkWidget* widget = text->GetConnectWidget();
    // A multi-line control is a GtkTextView, whose insertions go through its buffer; a single-line
    // one is an entry.
    if (GTK_IS_TEXT_VIEW(widget)) {
        g_signal_connect_data(gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget)), "insert-text",
                              G_CALLBACK(OnBufferInsert), guard, ReleaseGuard, GConnectFlags(0));
    } else {
        g_signal_connect_data(widget, "insert-text", G_CALLBACK(OnEntryInsert), guard,
                              ReleaseGuard, GConnectFlags(0));
    }
    BindKeys(text, text, filter, enterPresses);
    return *guard;
}

TextGuard& TextGuard::Attach(wxComboBox* combo, const KeyFilter& filter) {
    auto* guard = new TextGuard(combo, combo, filter, false);
    g_signal_connect_data(combo->GetConnectWidget(), "insert-text", G_CALLBACK(OnEntryInsert),
                          guard, ReleaseGuard, GConnectFlags(0));
    BindKeys(combo, combo, filter, false);
    return *guard;
}

void TextGuard::ChangeValue(const wxString& text) {
    programmatic_ = true;
    entry_->ChangeValue(text);
    programmatic_ = false;
}

// For the program's text, with max 10 and 4 characters present, a 12-character text keeps its
// first 6.
bool TextGuard::Inserting(const wxString& text, int length, long at) {
    // The program's own text was fitted by its control; only the room is checked.
    const wxString fitted = programmatic_
                                ? filter_.Fit(text).Left(static_cast<size_t>(
                                      std::max(0, filter_.MaxLength() - length)))
                                : filter_.FitInsert(text, length, multiLine_);
    // An insertion the filter leaves unchanged goes ahead in GTK as usual.
    if (fitted == text) return true;
    if (!fitted.empty()) {
        wxTextEntry* entry = entry_;
        // After GTK's handler has returned: the insertion that fits, where the text was meant
        // to go, the cursor after it.
        wxWindow* window = window_;
        // The lambda captures the window and the entry, not the guard. The position is clamped to
        // the text's end before writing.
        window_->CallAfter([window, entry, at, fitted] {
            entry->SetInsertionPoint(std::min(at, entry->GetLastPosition()));
            entry->WriteText(fitted);
            // The cursor in view, as after any paste.
            if (auto* text = dynamic_cast<wxTextCtrl*>(window))
                text->ShowPosition(text->GetInsertionPoint());
        });
    }
    // The original insertion is refused, and the signal handlers stop its emission.
    return false;
}

}  // namespace kw
