#pragma once
// The print preview's and the calibration window's input dialogs answered from scripts: each
// call takes the next scripted answer; an empty script means the teacher cancelled. The folders
// and suggested names the dialogs were given are recorded.

#include <deque>
#include <vector>

#include "print/preview_dialogs.h"

namespace kwtest {

class ScriptedPreviewDialogs : public kw::PreviewDialogs {
public:
    std::deque<wxString> readPaths, savePaths, pdfPaths;
    std::deque<kw::ClassOutput> classOutputs;
    // The progress dialog reports cancel once this many updates were made (-1: never).
    int cancelAfter = -1;

    std::vector<wxString> folders, suggestedNames;
    std::vector<std::pair<int, int>> progress;  // (done, total) of every update
    std::vector<int> classOffered;
    int classOnDisplay = 0;

    bool AskCalibrationReadPath(const wxString& folder, wxString& path) override {
        folders.push_back(folder);
        return Pop(readPaths, path);
    }
    bool AskCalibrationSavePath(const wxString& folder, const wxString& name,
                                wxString& path) override {
        folders.push_back(folder);
        suggestedNames.push_back(name);
        return Pop(savePaths, path);
    }
    // Whether the teacher ticks "tylko dane na druku" in the PDF dialogs.
    bool pdfDataOnly = false;
    bool AskPdfPath(const wxString& folder, const wxString& name, wxString& path,
                    bool& dataOnly) override {
        folders.push_back(folder);
        suggestedNames.push_back(name);
        dataOnly = pdfDataOnly;
        return Pop(pdfPaths, path);
    }
    bool AskClassOutput(const std::vector<int>& offered, int onDisplay,
                        kw::ClassOutput& output) override {
        classOffered = offered;
        classOnDisplay = onDisplay;
        if (classOutputs.empty()) return false;
        output = classOutputs.front();
        classOutputs.pop_front();
        return true;
    }
    std::unique_ptr<kw::Progress> StartProgress(const wxString&, const wxString&) override {
        return std::make_unique<Recorder>(*this);
    }

private:
    class Recorder : public kw::Progress {
    public:
        explicit Recorder(ScriptedPreviewDialogs& d) : d_(d) {}
        bool Update(int done, int total) override {
            d_.progress.emplace_back(done, total);
            return d_.cancelAfter < 0 || static_cast<int>(d_.progress.size()) < d_.cancelAfter;
        }

    private:
        ScriptedPreviewDialogs& d_;
    };

    static bool Pop(std::deque<wxString>& q, wxString& out) {
        if (q.empty()) return false;
        out = q.front();
        q.pop_front();
        return true;
    }
};

}  // namespace kwtest
