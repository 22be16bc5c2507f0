#pragma once
// The dialogs of the print preview and the calibration window that ask for input: the files of
// calibration tables and PDFs, what to do with the whole class, and the progress of long work.
// The windows show wx dialogs; tests answer from scripts.

#include <memory>
#include <vector>

#include <wx/string.h>

namespace kw {

// A running progress dialog; it closes when destroyed.
class Progress {
public:
    virtual ~Progress() = default;
    // done of total finished; false when the teacher cancelled.
    virtual bool Update(int done, int total) = 0;
};

// What "Cała klasa" makes of the documents of every pupil.
struct ClassOutput {
    bool pdf = false;           // a PDF file; otherwise one print job
    bool allDocuments = true;   // every document of the kind; otherwise the one on display
};

class PreviewDialogs {
public:
    virtual ~PreviewDialogs() = default;
    // "Odczyt ustawień wydruku": a calibration file to read, starting in folder, or false.
    virtual bool AskCalibrationReadPath(const wxString& folder, wxString& path) = 0;
    // "Zapisywanie ustawień wydruku": where to save, starting in folder with a suggested name.
    virtual bool AskCalibrationSavePath(const wxString& folder, const wxString& name,
                                        wxString& path) = 0;
    // A PDF file to write, starting in folder with a suggested name, or false. dataOnly: the
    // teacher ticked "tylko dane na druku" (only the data, as on a pre-printed form) instead of
    // the whole document.
    virtual bool AskPdfPath(const wxString& folder, const wxString& name, wxString& path,
                            bool& dataOnly) = 0;
    // "Cała klasa": print or save as PDF, and (when the kind offers several documents) all of
    // them or only the one on display; false cancels.
    virtual bool AskClassOutput(const std::vector<int>& offered, int onDisplay,
                                ClassOutput& output) = 0;
    virtual std::unique_ptr<Progress> StartProgress(const wxString& title,
                                                    const wxString& message) = 0;
};

}  // namespace kw
