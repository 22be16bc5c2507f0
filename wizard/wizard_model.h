#pragma once
// The wizard's flows without windows: the class, pupils and assessments pages' buttons, their
// lists and the selectors of the three windows, the page-change checks and the exit prompts.
// Dialogs that ask for input come from the front end through WizardDialogs; messages go
// through the message interface.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "app/class_lock.h"
#include "app/pupil_import.h"

namespace kw {

class Core;
class Klasa;
class Ocena;
class RecoveryStore;
class Uczen;
class VersionStore;
struct ClassAssessmentRequest;
struct OverviewRow;
struct RecoveryCopy;

// Plans the import of a table's text into the open class (nothing changes).
using ImportPlanner = std::function<ImportPlan(const wxString& text, bool replace)>;
// The overview's rows for an assessment kind, with the rows with problems first or not.
using OverviewSource = std::function<std::vector<OverviewRow>(int kind, bool problemsFirst)>;

class WizardDialogs {
public:
    virtual ~WizardDialogs() = default;
    // The new-class dialog: a trimmed, non-empty name, or false.
    virtual bool AskClassName(wxString& name) = 0;
    // The new-pupil dialog: a register number and a surname, both trimmed and non-empty.
    virtual bool AskPupil(wxString& number, wxString& surname) = 0;
    // The new-assessment dialog: number, kind index and name, offered as they come in (the
    // next free number, the kind and name last used in the class).
    virtual bool AskAssessment(wxString& number, int& kind, wxString& name) = 0;
    // "Odczytywanie klasy": a class file to read, starting in folder, or false.
    virtual bool AskOpenPath(const wxString& folder, wxString& path) = 0;
    // "Zapisywanie klasy": the file, starting in folder.
    virtual bool AskSavePath(const wxString& folder, const wxString& defaultName,
                             wxString& path) = 0;
    // "Przywróć wcześniejszą wersję": the class named could not be read; one of its earlier
    // versions (entries, newest first) to open instead, or false.
    virtual bool AskVersion(const wxString& className, const std::vector<wxString>& entries,
                            int& chosen) = 0;
    // "Importuj uczniów": the text of the table chosen (a file or the clipboard) and whether its
    // data replace the pupils' own; the window shows what planner says of them before the
    // teacher agrees. False when cancelled.
    virtual bool AskPupilTable(const ImportPlanner& planner, wxString& text, bool& replace) {
        (void)planner, (void)text, (void)replace;
        return false;
    }
    // "Nowa ocena dla całej klasy": kind, name, number (empty for each pupil's next one) and
    // whether each pupil's newest assessment is copied. False when cancelled.
    virtual bool AskClassAssessment(ClassAssessmentRequest& request) {
        (void)request;
        return false;
    }
    // "Kopiuj od ucznia…": the assessment (an entry of entries) whose content the current one
    // takes. False when cancelled.
    virtual bool AskAssessmentSource(const std::vector<wxString>& entries, int& chosen) {
        (void)entries, (void)chosen;
        return false;
    }
    // "Przegląd klasy": shows the rows of source; the row the teacher opened (a double click):
    // its pupil and assessment (nullptr for a pupil without one). False when closed.
    virtual bool AskOverviewPick(const OverviewSource& source, Uczen*& pupil, Ocena*& assessment) {
        (void)source, (void)pupil, (void)assessment;
        return false;
    }
};

enum WizardTab { kClassTab = 0, kPupilsTab = 1, kAssessmentsTab = 2 };

// What "Nowa klasa" asks for, as "Anna Nowak 3C": the teacher's name, the class number (1..3;
// 0 when the name ends in none) and the suffix after it.
struct NewClassName {
    wxString teacher, suffix;
    int number = 0;
};
NewClassName ReadNewClassName(const wxString& name);
// The index in words::SchoolYears() of the school year at a time given in seconds (September
// starts a new one), or -1 outside the list.
int SchoolYearAt(long seconds);

class WizardModel {
public:
    // The recovery copies live in RecoveryStore::DefaultFolder().
    WizardModel(Core& core, WizardDialogs& dialogs);
    ~WizardModel();

    // Runs after every change of the lists, selectors, class name or enabled fields.
    void SetChangedListener(std::function<void()> listener) { changed_ = std::move(listener); }
    // The class-number choice gets the keyboard focus (after the page-change warning).
    void SetFocusClassNumber(std::function<void()> focus) { focusClassNumber_ = std::move(focus); }

    // ---- class page
    void NewClass();   // button 8
    void ReadClass();  // button 9
    // Button 10, Ctrl+S and the exit prompts: a class with its own file is saved there at
    // once, a new one (or one another program holds) goes to the file dialog.
    bool SaveFlow();
    // "Zapisz jako…": always the file dialog.
    bool SaveAs();
    // Reads a class file as the read button does once the file is chosen. A file that cannot
    // be read is told, and its earlier versions (app/versions.h) are offered: the one chosen
    // opens as the class with unsaved changes, its file the class file.
    bool OpenClassFile(const wxString& path);

    // ---- pupils page
    void NewPupil();     // button 12
    void DeletePupil();  // button 13
    void SelectPupilRow(int row);
    void SelectPupil(Uczen* pupil);
    void PupilListRefresh();  // the register number or the surname changed
    // "Importuj uczniów": pupils from a table. Rows with problems are skipped only when the
    // teacher agrees; without her agreement nothing changes.
    void ImportPupils();

    // ---- assessments page
    void NewAssessment(bool duplicate);  // buttons 14 and 15
    void ClearAssessment();              // button 17
    void DeleteAssessment();             // button 18
    void SelectAssessmentRow(int row);
    void AssessmentRefresh();  // number, kind or name changed
    // "Nowa ocena dla całej klasy": one assessment for every pupil; pupils left alone are told.
    void NewClassAssessment();
    // "Kopiuj od ucznia…": the current assessment takes the content of another pupil's (or
    // another of this pupil's) assessment, keeping its number, kind and name.
    void CopyFromPupil();
    // "Przegląd klasy": the pupil opened in the overview becomes current with the assessment
    // shown there; true when there is one, for the editor to show.
    bool ClassOverview();

    // ---- frame
    bool AllowPageChange(int targetTab);
    // The exit button and the close box: true when the program may close.
    bool ExitRequested();
    // The end-of-session query: true when the system may go on (the program then closes).
    bool QueryEndSession(bool canRefuse);
    // Uninstall: true when the uninstaller may run and the program close.
    bool UninstallRequested();

    // ---- recovery copies (app/recovery.h)
    // At start: offers the recovery copies of the class file at path (of every class when path
    // is empty), newest first: Yes opens the copy as a modified class whose file is the class
    // file, No deletes it, a damaged copy is reported and moved aside. Then opens the class
    // file at path unless a copy was restored. Reading a class (ReadClass) offers its copies
    // the same way.
    void StartUp(const wxString& path);
    // Called every second or so with a steady clock in seconds: starts the recovery copy when
    // the open class has changes that no copy holds and interval seconds have passed since the
    // last copy (or since the class was last seen unmodified). The copy is written in the
    // background from the class as it was then; a later call takes its outcome, and says when
    // it failed. Never in the middle of one of the program's own operations (loading counter
    // above 0): a later call does it.
    void AutosaveTick(double now, double interval);
    // At once, whatever the interval (the signals, the end-of-session events), when the class
    // has changes that no copy holds, after a copy being written in the background (waited for
    // unless waitForCopy is false, as in a fault). Inside an operation of the program the
    // records are written as they stand. False when a copy was due and could not be written.
    bool WriteRecoveryNow(bool waitForCopy = true);
    // Waits at most `wait` for the copy being written in the background and takes its outcome,
    // as the next tick would. False while it still runs.
    bool FinishBackgroundCopy(std::chrono::milliseconds wait);
    // A recovery copy of the open class exists.
    bool HasRecoveryCopy() const;
    // The class file is open in another program: this one does not write over it.
    bool ReadOnly() const { return readOnly_; }
    RecoveryStore& Recovery() { return *recovery_; }
    VersionStore& Versions() { return *versions_; }

    // ---- what the windows show
    const wxString& ClassName() const { return className_; }
    const std::vector<Uczen*>& PupilRows() const { return pupilRows_; }
    const std::vector<Ocena*>& AssessmentRows() const { return assessmentRows_; }
    std::vector<wxString> PupilSelectorEntries() const;
    std::vector<wxString> AssessmentSelectorEntries() const;
    int PupilRow() const;       // the current pupil's row, -1 for none
    int AssessmentRow() const;  // the current assessment's row, -1 for none
    bool PupilFieldsEnabled() const;
    bool AssessmentFieldsEnabled() const;
    bool ClassFieldsEnabled() const;
    bool Option123() const { return option123_; }

    // The classes folder (created when first needed).
    static wxString ClassesFolder();

private:
    enum class SaveStep { Saved, Stopped, AskAnother };
    bool Save(bool askPath);
    // Saves the class to the file at path (".kwer" added when it has no extension) under the
    // rules of the save flow: a name of at most 30 characters, never over a class another
    // program holds, a file changed by another program only when the teacher says so.
    SaveStep SaveTo(const wxString& path);
    void Changed();
    bool AskToSave(const wxString& caption, const wxString& text);
    // Closes the open class; its changes are given up, and its recovery copy with them.
    void CloseClass();
    void DiscardRecovery();
    // Offers the copies of the class file at path (of every class when empty); true when one
    // was restored and is now the open class.
    bool OfferCopies(const wxString& path);
    // The class just opened from the file at path becomes this program's: locked, or, when
    // another program has it, read-only if the teacher wants it so. False when she does not
    // (the caller closes the class).
    bool TakeClassFile(const wxString& path);
    // Offers the earlier versions of the class file at path; true when one is now open.
    bool OfferVersions(const wxString& path);
    // Opens klasa as the class of the file at path, with unsaved changes (a restored copy or
    // version: the class file does not hold it).
    void InstallRestored(std::unique_ptr<Klasa> klasa, const wxString& path, const wxString& name);
    void ReportDamagedCopy(const RecoveryCopy& copy);
    // The outcome of a copy written in the background, once it has ended.
    void BackgroundCopyEnded(bool written);
    void ReportCopyFailure();
    void RefillPupilList();
    void RefillAssessmentList();
    // Where the file dialogs start: the open class's folder, else the classes folder.
    wxString DialogFolder() const;

    Core& core_;
    WizardDialogs& dialogs_;
    std::function<void()> changed_, focusClassNumber_;
    wxString className_;
    wxString classFile_;  // the file the open class was read from or saved to
    bool option123_ = false;
    std::vector<Uczen*> pupilRows_;
    std::vector<Ocena*> assessmentRows_;
    // The kind and name of the assessment created last in this run, offered for the next one.
    int lastKind_ = -1;
    wxString lastName_;
    std::unique_ptr<RecoveryStore> recovery_;
    std::unique_ptr<VersionStore> versions_;
    ClassLock lock_;           // of classFile_
    bool readOnly_ = false;    // another program holds classFile_
    FileStamp stamp_;          // classFile_ as it was read or saved here
    bool versionErrorShown_ = false;  // said once in a run
    bool copyWritten_ = false;       // a copy holds the class's changes up to copyChanges_
    unsigned long copyChanges_ = 0;
    unsigned long writingChanges_ = 0;  // what the copy being written in the background holds
    double since_ = -1;              // the last copy, or when the class was seen unmodified
    bool copyErrorShown_ = false;
    bool recoveryOffShown_ = false;  // no folder for copies at all: said once
};

}  // namespace kw
