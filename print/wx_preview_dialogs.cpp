/*
 * Shows the print preview's modal questions through wxWidgets: file dialogs for calibration files
 * and PDFs, the whole-class output choice, and a progress dialog. Every dialog takes its parent
 * from Parent, which falls back to the message parent while the preview window is missing or
 * hidden. The PDF dialog carries an extra checkbox through a customize hook, and its value is read
 * only after the dialog returns OK. All answers come back through reference parameters, with false
 * meaning the teacher cancelled.
 */
#include "print/wx_preview_dialogs.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>
#include <wx/progdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "base/colours.h"
#include "base/utf8.h"
#include "print/document_data.h"
#include "ui/caption_fit.h"
#include "ui/layout.h"
#include "ui/wx_messages.h"

namespace kw {
namespace {

const char kCalibrationFiles[] = "Pliki ustawień wydruku (*.kal)|*.kal";

bool AskFile(wxWindow* parent, const char* title, const wxString& folder, const wxString& name,
             const char* filter, long style, wxString& path) {
    wxFileDialog d(parent, U(title), folder, name, U(filter), style);
    // A cancelled dialog leaves path unchanged.
    if (d.ShowModal() != wxID_OK) return false;
    path = d.GetPath();
    return true;
}

class WxProgress : public Progress {
public:
    WxProgress(wxWindow* parent, const wxString& title, const wxString& message)
        : dialog_(title, message, 1, parent,
                  wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME) {}
    bool Update(int done, int total) override {
        // A positive total different from the range replaces it. done is then capped at the range,
        // so 12 with a range of 10 shows 10. The result is the dialog's own, which turns false
        // once abort is pressed.
        if (total > 0 && total != dialog_.GetRange()) dialog_.SetRange(total);
        return dialog_.Update(std::min(done, dialog_.GetRange()));
    }

private:
    wxProgressDialog dialog_;
};

}  // namespace

wxWindow* WxPreviewDialogs::Parent() const {
    // A null or hidden preview window falls back to the message parent.
    return parent_ && parent_->IsShown() ? parent_ : MessageParent();
}

bool WxPreviewDialogs::AskCalibrationReadPath(const wxString& folder, wxString& path) {
    return AskFile(Parent(), "Odczyt ustawień wydruku", folder, "", kCalibrationFiles, wxFD_OPEN,
                   path);
}

bool WxPreviewDialogs::AskCalibrationSavePath(const wxString& folder, const wxString& name,
                                              wxString& path) {
    return AskFile(Parent(), "Zapisywanie ustawień wydruku", folder, name, kCalibrationFiles,
                   wxFD_SAVE, path);
}

// The PDF dialog's own choice: the whole document, or only what is printed onto a form.
class DataOnlyHook : public wxFileDialogCustomizeHook {
public:
    void AddCustomControls(wxFileDialogCustomize& customizer) override {
        box_ = customizer.AddCheckBox(U("tylko dane na druku"));
    }
    // If the checkbox was never added, box_ stays null and the answer is false.
    void TransferDataFromCustomControls() override { dataOnly_ = box_ && box_->GetValue(); }
    bool DataOnly() const { return dataOnly_; }

private:
    wxFileDialogCheckBox* box_ = nullptr;
    bool dataOnly_ = false;
};

bool WxPreviewDialogs::AskPdfPath(const wxString& folder, const wxString& name, wxString& path,
                                  bool& dataOnly) {
    wxFileDialog d(Parent(), U("Zapisywanie pliku PDF"), folder, name, U("Pliki PDF (*.pdf)|*.pdf"),
                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    DataOnlyHook hook;
    d.SetCustomizeHook(hook);
    if (d.ShowModal() != wxID_OK) return false;
    path = d.GetPath();
    // dataOnly is written only after OK, so a cancelled dialog leaves the caller's value as it
    // was.
    dataOnly = hook.DataOnly();
    return true;
}

bool WxPreviewDialogs::AskClassOutput(const std::vector<int>& offered, int onDisplay,
                                      ClassOutput& output) {
    // With a single offered document there are no radio buttons: the dialog is 100 high instead of
    // 156, and its buttons sit at 56 instead of 120.
    const bool choose = offered.size() > 1;
    wxDialog d(Parent(), wxID_ANY, U("Cała klasa"), wxDefaultPosition,
               ScaledSize(400, choose ? 156 : 100), wxCAPTION | wxSYSTEM_MENU);
    d.SetFont(Layout::Font());
    d.SetBackgroundColour(LightBlue());
    new wxStaticText(&d, wxID_ANY,
                     U("Dokumenty wszystkich uczniów klasy, z najnowszej oceny każdego\nucznia "
                       "tego samego rodzaju co wyświetlana ocena:"),
                     ScaledPoint(16, 12));
    wxRadioButton* all = nullptr;
    if (choose) {
        wxString names;
        // The names are joined with ", ", for example "a, b" for two documents.
        for (int document : offered) names += (names.empty() ? "" : ", ") + DocumentName(document);
        all = new wxRadioButton(&d, wxID_ANY, U("wszystkie: ") + names, ScaledPoint(24, 52),
                                ScaledSize(360, 17), wxRB_GROUP);
        auto* one = new wxRadioButton(&d, wxID_ANY,
                                      U("tylko wyświetlany: ") + DocumentName(onDisplay),
                                      ScaledPoint(24, 76), ScaledSize(360, 17));
        HugHeight(all);
        HugHeight(one);
        all->SetValue(true);
    }
    const int y = choose ? 120 : 56;
    auto* print = new wxButton(&d, wxID_ANY, U("Drukuj"), ScaledPoint(40, y));
    auto* pdf = new wxButton(&d, wxID_ANY, U("Zapisz PDF"), ScaledPoint(150, y));
    new wxButton(&d, wxID_CANCEL, U("Anuluj"), ScaledPoint(260, y));
    // Print and Zapisz PDF end the dialog with their own ids. Cancel, or closing the dialog, ends
    // it with another id, which makes the function return false.
    print->Bind(wxEVT_BUTTON, [&d](wxCommandEvent&) { d.EndModal(wxID_PRINT); });
    pdf->Bind(wxEVT_BUTTON, [&d](wxCommandEvent&) { d.EndModal(wxID_SAVE); });
    print->SetDefault();
    FitCaptions(&d);
    d.CentreOnParent();
    const int answer = d.ShowModal();
    if (answer != wxID_PRINT && answer != wxID_SAVE) return false;
    output.pdf = answer == wxID_SAVE;
    // Without radio buttons, all stays null and the answer counts as all documents.
    output.allDocuments = !all || all->GetValue();
    return true;
}

std::unique_ptr<Progress> WxPreviewDialogs::StartProgress(const wxString& title,
                                                          const wxString& message) {
    // The progress dialog lives as long as the returned object.
    return std::make_unique<WxProgress>(Parent(), title, message);
}

}  // namespace kw
