#pragma once
// The wizard's input dialogs answered from scripts: each call takes the next scripted answer, and
// an empty script means the teacher cancelled.

#include <deque>
#include <functional>
#include <tuple>
#include <vector>

#include "app/class_assessments.h"
#include "app/class_overview.h"
#include "wizard/wizard_model.h"

namespace kwtest {

struct PupilInput {
    const char* number;
    const char* surname;
};
struct TableInput {
    const char* text;  // UTF-8
    bool replace;
};
struct AssessmentInput {
    const char* number;
    int kind;
    const char* name;
};

class ScriptedDialogs : public kw::WizardDialogs {
public:
    std::deque<wxString> classNames, openPaths, savePaths;
    std::deque<PupilInput> pupils;
    std::deque<AssessmentInput> assessments;
    int saveDialogs = 0;
    // The folders the file dialogs started in.
    std::vector<wxString> openFolders, saveFolders;
    // Run when the new-class, new-pupil and save dialogs would show.
    std::function<void()> onAskClassName, onAskPupil, onAskSavePath;

    bool AskClassName(wxString& name) override {
        if (onAskClassName) onAskClassName();
        return Pop(classNames, name);
    }
    bool AskPupil(wxString& number, wxString& surname) override {
        if (onAskPupil) onAskPupil();
        if (pupils.empty()) return false;
        number = wxString::FromUTF8(pupils.front().number);
        surname = wxString::FromUTF8(pupils.front().surname);
        pupils.pop_front();
        return true;
    }
    // What the new-assessment dialog offered each time: number, kind, name.
    std::vector<std::tuple<wxString, int, wxString>> assessmentOffers;
    bool AskAssessment(wxString& number, int& kind, wxString& name) override {
        assessmentOffers.emplace_back(number, kind, name);
        if (assessments.empty()) return false;
        number = wxString::FromUTF8(assessments.front().number);
        kind = assessments.front().kind;
        name = wxString::FromUTF8(assessments.front().name);
        assessments.pop_front();
        return true;
    }
    bool AskOpenPath(const wxString& folder, wxString& path) override {
        openFolders.push_back(folder);
        return Pop(openPaths, path);
    }
    bool AskSavePath(const wxString& folder, const wxString&, wxString& path) override {
        saveFolders.push_back(folder);
        ++saveDialogs;
        if (onAskSavePath) onAskSavePath();
        return Pop(savePaths, path);
    }

    // The versions offered: the class's name and the entries each time; the choices to make.
    std::vector<std::pair<wxString, std::vector<wxString>>> versionsOffered;
    std::deque<int> versionChoices;
    bool AskVersion(const wxString& className, const std::vector<wxString>& entries,
                    int& chosen) override {
        versionsOffered.emplace_back(className, entries);
        if (versionChoices.empty()) return false;
        chosen = versionChoices.front();
        versionChoices.pop_front();
        return true;
    }

    // "Importuj uczniów": the tables chosen; the plan the window showed for the last one.
    std::deque<TableInput> tables;
    kw::ImportPlan shownPlan;
    // The real windows of the two whole-class dialogs, when a test shows them.
    kw::WizardDialogs* realClassDialogs = nullptr;
    bool AskPupilTable(const kw::ImportPlanner& planner, wxString& text, bool& replace) override {
        if (realClassDialogs) return realClassDialogs->AskPupilTable(planner, text, replace);
        if (tables.empty()) return false;
        text = wxString::FromUTF8(tables.front().text);
        replace = tables.front().replace;
        tables.pop_front();
        shownPlan = planner(text, replace);
        return true;
    }
    // "Nowa ocena dla całej klasy": the requests offered (as prefilled) and the teacher's edits
    // of them.
    std::vector<kw::ClassAssessmentRequest> offeredRequests;
    std::deque<std::function<void(kw::ClassAssessmentRequest&)>> classAssessments;
    bool AskClassAssessment(kw::ClassAssessmentRequest& request) override {
        offeredRequests.push_back(request);
        if (realClassDialogs) return realClassDialogs->AskClassAssessment(request);
        if (classAssessments.empty()) return false;
        classAssessments.front()(request);
        classAssessments.pop_front();
        return true;
    }

    // "Kopiuj od ucznia…": the entries offered, and the one to choose (-1: cancelled).
    std::vector<wxString> sourcesOffered;
    int sourceChoice = -1;
    bool AskAssessmentSource(const std::vector<wxString>& entries, int& chosen) override {
        if (realClassDialogs) return realClassDialogs->AskAssessmentSource(entries, chosen);
        sourcesOffered = entries;
        if (sourceChoice < 0) return false;
        chosen = sourceChoice;
        return true;
    }
    // "Przegląd klasy": the rows shown (kind 0, register order) and the row index to open
    // (-1: closed).
    std::vector<kw::OverviewRow> overviewShown;
    int overviewPick = -1;
    bool AskOverviewPick(const kw::OverviewSource& source, kw::Uczen*& pupil,
                         kw::Ocena*& assessment) override {
        if (realClassDialogs) return realClassDialogs->AskOverviewPick(source, pupil, assessment);
        overviewShown = source(0, false);
        if (overviewPick < 0 || overviewPick >= static_cast<int>(overviewShown.size())) return false;
        pupil = overviewShown[static_cast<size_t>(overviewPick)].pupil;
        assessment = overviewShown[static_cast<size_t>(overviewPick)].assessment;
        return true;
    }

private:
    static bool Pop(std::deque<wxString>& q, wxString& out) {
        if (q.empty()) return false;
        out = q.front();
        q.pop_front();
        return true;
    }
};

}  // namespace kwtest
