/*
 * Builds a modal error message with a countdown line and one OK button. Run starts a one-second
 * timer whose ticks count left_ down and relabel the countdown, and the dialog ends itself when
 * the count reaches zero. Run's result tells that timeout apart from a press of OK or Escape.
 */
#include "ui/termination_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "base/utf8.h"
#include "ui/wx_messages.h"

namespace kw {

TerminationDialog::TerminationDialog(const wxString& caption, const wxString& text, int seconds)
    : wxDialog(MessageParent(), wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSTAY_ON_TOP),
      left_(seconds) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY,
                                wxArtProvider::GetBitmap(wxART_ERROR, wxART_MESSAGE_BOX)),
             0, wxALL, 10);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, wxID_ANY, text), 0, wxBOTTOM, 10);
    countdown_ = new wxStaticText(this, wxID_ANY, CountdownText(left_));
    texts->Add(countdown_, 0);
    row->Add(texts, 1, wxALL, 10);
    top->Add(row, 1, wxEXPAND);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
    CentreOnParent();
    SetEscapeId(wxID_OK);
    timer_.Bind(wxEVT_TIMER, &TerminationDialog::OnTick, this);
}

wxString TerminationDialog::CountdownText(int seconds) {
    return wxString::Format(U("Okno zamknie się samo za %d s."), seconds);
}

void TerminationDialog::OnTick(wxTimerEvent&) {
    // With seconds 3 the ticks show 2 and then 1; the third tick brings left_ to 0 and closes the
    // dialog.
    if (--left_ > 0) {
        countdown_->SetLabel(CountdownText(left_));
        return;
    }
    timer_.Stop();
    timedOut_ = true;
    if (IsModal()) EndModal(wxID_OK);
}

bool TerminationDialog::Run() {
    // A count of zero or less never shows the dialog and counts as closed by itself.
    if (left_ <= 0) return true;
    timer_.Start(1000);
    ShowModal();
    // When OK or Escape ends the dialog, timedOut_ stays false.
    timer_.Stop();
    return timedOut_;
}

}  // namespace kw
