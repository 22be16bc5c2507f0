/*
 * Handles the wizard's page actions: creating, reading and saving classes, adding, selecting and
 * deleting pupils and assessments, and keeping recovery copies of unsaved changes. Core holds the
 * class and the field controls, and WizardModel moves data between the fields and the records
 * around each step. pupilRows_ and assessmentRows_ mirror the two selectors by pointer, so row
 * numbers from the views map straight to pupils and assessments. Most actions end in Changed(),
 * which sets which controls are enabled and then calls the changed_ callback. classFile_, lock_,
 * readOnly_ and stamp_ describe the open file and are reset together in CloseClass. copyWritten_
 * and copyChanges_ compare against State().changes so a recovery copy is not rewritten for the
 * same changes.
 */
#include "wizard/wizard_model.h"

#include <algorithm>
#include <ctime>

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "app/class_lock.h"
#include "app/recovery.h"
#include "app/versions.h"
#include "base/app_state.h"
#include "base/assertion.h"
#include "base/error_report.h"
#include "base/file_names.h"
#include "base/messages.h"
#include "base/program.h"
#include "base/utf8.h"
#include "controls/registry.h"
#include "klasa/klasa.h"

namespace kw {
namespace {

// Counts characters of the file name without its extension: "4b.kwer" counts 2. ReadClass and
// SaveTo both check it.
constexpr size_t kMaxClassName = 30;

void Warn(const char* text) {
    TheMessages().Show(U(text), U("Ostrzeżenie"), Buttons::Ok, Icon::Warning);
}

// The questions before deleting something default to No.
Answer Ask(const wxString& caption, const char* text) {
    return TheMessages().Show(U(text), caption, Buttons::YesNoCancelNoDefault, Icon::Question);
}

// Two paths of one class file (links and relative parts resolved).
bool SameFile(const wxString& a, const wxString& b) {
    // An empty path never matches, so a class with no file yet is never taken for the target of a
    // save.
    return !a.empty() && !b.empty() &&
           RecoveryStore::CanonicalPath(a) == RecoveryStore::CanonicalPath(b);
}

// Local time as the format says.
wxString Stamp(std::time_t t, const char* format) {
    // strftime writes at most sizeof out bytes, which bounds the stamp text to 63 characters plus
    // the terminator.
    char out[64];
    std::tm local{};
    // localtime_r fills the caller's struct instead of a shared static buffer.
    localtime_r(&t, &local);
    std::strftime(out, sizeof out, format, &local);
    return wxString::FromUTF8(out);
}

}  // namespace

// The field callbacks keep the selectors sorted after edits. Changed() at the end sets each
// control's enabled state for whatever class Core holds when the model is built.
WizardModel::WizardModel(Core& core, WizardDialogs& dialogs)
    : core_(core),
      dialogs_(dialogs),
      recovery_(std::make_unique<RecoveryStore>()),
      versions_(std::make_unique<VersionStore>()) {
    // These are the two pupil text fields that NewPupil fills with the register number and the
    // surname; editing either refills the pupil list.
    PupilFields& pupil = core_.PupilPage();
    pupil.Text(212).SetCallback([this] { PupilListRefresh(); });
    pupil.Text(204).SetCallback([this] { PupilListRefresh(); });
    AssessmentFields& assessment = core_.AssessmentPage();
    assessment.Number().SetCallback([this] { AssessmentRefresh(); });
    assessment.Name().SetCallback([this] { AssessmentRefresh(); });
    // The editor is told of the new kind only after the list is refilled and the assessment is
    // selected again.
    assessment.Kind().SetCallback([this] {
        AssessmentRefresh();
        core_.Editor().ContextChanged();
    });
    Changed();
}

WizardModel::~WizardModel() = default;

wxString WizardModel::ClassesFolder() {
    const wxString folder =
        wxStandardPaths::Get().GetDocumentsDir() + wxFILE_SEP_PATH + "Kwerlo" + wxFILE_SEP_PATH + "klasy";
    // The path is returned whether or not the folder could be made.
    if (!wxFileName::DirExists(folder)) wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder;
}

void WizardModel::Changed() {
    const bool classOpen = OpenClass() != nullptr;
    const bool pupil = PupilFieldsEnabled();
    const bool assessment = AssessmentFieldsEnabled();
    // Runs after every edit that refreshes a list: touch only the controls whose state changes.
    for (CtrBase* c : core_.Registry().All()) {
        // Levels nest: pupil controls need a current pupil in an open class, and assessment
        // controls also need a current assessment.
        bool enable;
        switch (c->Flags() & kLevelMask) {
            case kLevelClass: enable = classOpen; break;
            case kLevelPupil: enable = pupil; break;
            case kLevelAssessment: enable = assessment; break;
            // Controls with no level bit set are left as they are.
            default: continue;
        }
        if (c->Enabled() != enable) c->Enable(enable);
    }
    // The callback is optional; with none set, only the controls change.
    if (changed_) changed_();
}

bool WizardModel::ClassFieldsEnabled() const { return OpenClass() != nullptr; }
bool WizardModel::PupilFieldsEnabled() const { return OpenClass() && OpenClass()->CurrentPupil(); }
bool WizardModel::AssessmentFieldsEnabled() const {
    return PupilFieldsEnabled() && OpenClass()->CurrentAssessment();
}

// ---- class page

bool WizardModel::AskToSave(const wxString& caption, const wxString& text) {
    // Returns true when the caller may go on: nothing modified, answered No, or answered Yes and
    // the save succeeded. Cancel or a failed save return false.
    if (!IsModified()) return true;
    const Answer a = TheMessages().Show(text, caption, Buttons::YesNoCancel, Icon::Question);
    if (a == Answer::Cancel) return false;
    if (a == Answer::Yes) return SaveFlow();
    return true;
}

wxString WizardModel::DialogFolder() const {
    // Lets file dialogs open where the current class lives, falling back to the default classes
    // folder.
    return classFile_.empty() ? ClassesFolder() : wxFileName(classFile_).GetPath();
}

// Does not call Changed(); every caller does that once its own state is settled. stamp_ is reset
// so no later save compares against the closed file.
void WizardModel::CloseClass() {
    DiscardRecovery();
    lock_.Release();
    readOnly_ = false;
    stamp_ = FileStamp();
    core_.CloseClass();
    className_.clear();
    classFile_.clear();
    pupilRows_.clear();
    assessmentRows_.clear();
}

void WizardModel::NewClass() {
    if (OpenClass()) {
        if (!AskToSave(U("Nowa klasa"),
                       U("Po stworzeniu nowej klasy wszystkie informacje aktualnej klasy zostaną "
                         "utracone jeśli ich się nie zapisze.\n\nCzy zapisać informacje aktualnej "
                         "klasy?")))
            return;
        CloseClass();
        Changed();  // the windows show no class while the name is asked for
    }
    wxString name;
    if (dialogs_.AskClassName(name)) {
        core_.NewClass();
        className_ = name;
        // The kind and name offered for new assessments start over with each new class.
        lastKind_ = -1;
        lastName_.clear();
        // The class page starts with what the name tells and the school year of today.
        LoadingGuard loading;
        // parts.number is 1-based. A number of 2 selects the second entry, and 0 leaves the class
        // number unchosen.
        const NewClassName parts = ReadNewClassName(name);
        ClassFields& fields = core_.ClassPage();
        fields.TeacherName().SetText(parts.teacher);
        if (parts.number > 0) fields.ClassNumber().Select(parts.number - 1);
        fields.Text(118).SetText(parts.suffix);
        // A negative year means today maps to no listed school year, and the selection is left as
        // is.
        const int year = SchoolYearAt(Now());
        if (year >= 0) fields.SchoolYear().Select(year);
    }
    Changed();
}

// If the file dialog is cancelled after the old class was closed, no class stays open.
void WizardModel::ReadClass() {
    wxString folder = ClassesFolder();
    if (OpenClass()) {
        if (!AskToSave(U("Odczyt klasy"),
                       U("Po odczytaniu klasy wszystkie informacje aktualnej klasy zostaną "
                         "utracone jeśli ich się wcześniej nie zapisze.\n\nCzy ZAPISAĆ informacje "
                         "aktualnej klasy?")))
            return;
        // The class that was open shows where the teacher keeps her classes.
        folder = DialogFolder();
        CloseClass();
        Changed();
    }
    wxString path;
    // The dialog comes back after each name that is too long; cancelling ends the loop with
    // nothing opened.
    while (dialogs_.AskOpenPath(folder, path)) {
        // The check runs before any reading, so a name over 30 characters is never opened.
        if (wxFileName(path).GetName().length() <= kMaxClassName) {
            // A copy of this class left by a program that did not end well comes first.
            if (!OfferCopies(path)) OpenClassFile(path);
            return;
        }
        Warn("Nazwa klasy jest za długa - maksimum 30 znaków.\nNależy zmienić jej nazwę na krótszą.");
    }
}

// Returns true when a class is open afterwards, whether read directly, restored from a version or
// opened read-only.
bool WizardModel::OpenClassFile(const wxString& path) {
    bool ok;
    {
        // The guard covers only this block, so the version and lock dialogs below run without it.
        LoadingGuard loading;
        CloseClass();
        // Reading fills the pupils' cached texts and makes the first of them current.
        ok = core_.ReadClass(path);
        // A failed read leaves no class open, and the fields show nothing.
        if (ok) {
            className_ = wxFileName(path).GetName();
            classFile_ = path;
            pupilRows_ = core_.PupilsByRegisterNumber();
            // The assessment rows are filled only when reading made a pupil current.
            if (Uczen* pupil = OpenClass()->CurrentPupil()) assessmentRows_ = AssessmentsNewestFirst(*pupil);
        }
        // A class just read matches its file, and a failed read leaves nothing to save.
        ClearModified();
        Changed();
    }
    // An unreadable file may still have earlier versions kept by VersionStore.
    if (!ok) return OfferVersions(path);
    if (TakeClassFile(path)) return true;
    CloseClass();
    Changed();
    return false;
}

// Returns false when no versions exist, the dialog is cancelled or the index is out of range.
// entries and versions share indices.
bool WizardModel::OfferVersions(const wxString& path) {
    const std::vector<ClassVersion> versions = versions_->List(path);
    if (versions.empty()) return false;
    std::vector<wxString> entries;
    for (const ClassVersion& v : versions) entries.push_back(VersionStore::Caption(v));
    // chosen starts at -1, so the dialog opens with no version picked.
    int chosen = -1;
    const wxString name = wxFileName(path).GetName();
    while (dialogs_.AskVersion(name, entries, chosen)) {
        if (chosen < 0 || chosen >= static_cast<int>(versions.size())) return false;
        auto klasa = std::make_unique<Klasa>();
        // A version that cannot be read either is told as any class file; another may be chosen.
        if (!klasa->Read(FileNameFromBytes(versions[static_cast<size_t>(chosen)].file))) continue;
        // The restored class keeps the original path, so a later save writes over the file that
        // could not be read.
        InstallRestored(std::move(klasa), path, name);
        return true;
    }
    return false;
}

// Both OfferVersions and OfferCopies call this. A copy of a class never saved has an empty path
// and an empty classFile_ afterwards, so its first save goes to the file dialog.
void WizardModel::InstallRestored(std::unique_ptr<Klasa> klasa, const wxString& path,
                                  const wxString& name) {
    LoadingGuard loading;
    CloseClass();
    core_.InstallClass(std::move(klasa));
    className_ = name.empty() ? wxFileName(path).GetName() : name;
    classFile_ = path;
    pupilRows_ = core_.PupilsByRegisterNumber();
    if (Uczen* pupil = OpenClass()->CurrentPupil()) assessmentRows_ = AssessmentsNewestFirst(*pupil);
    // What was restored is not in the class file: saving goes to it as for any change.
    SetModified();
    // Changed() runs before the lock question so the windows already show the restored class.
    Changed();
    // A class never saved has no file to lock.
    if (!path.empty() && !TakeClassFile(path)) {
        // The teacher refused read-only, so the restored class is closed again and the caller sees
        // no open class.
        CloseClass();
        Changed();
    }
}

bool WizardModel::SaveFlow() { return Save(false); }

bool WizardModel::SaveAs() { return Save(true); }

// askPath true (Save As) skips the direct save. Each AskAnother result reopens the file dialog,
// Stopped ends with false, and closing the dialog returns false.
bool WizardModel::Save(bool askPath) {
    if (!OpenClass()) {
        Warn("Brak klasy. Odczytaj lub utwórz nową klasę");
        return false;
    }
    // A class with its own file is saved there at once; one that another program holds (opened
    // read-only) goes to the file dialog as a new class does.
    if (!askPath && !classFile_.empty() && !readOnly_) {
        switch (SaveTo(classFile_)) {
            case SaveStep::Saved: return true;
            case SaveStep::Stopped: return false;
            case SaveStep::AskAnother: break;
        }
    }
    // No loading guard while the dialogs are open: a recovery copy written meanwhile (the program
    // asked to end) takes the fields as the teacher left them.
    wxString path;
    // The dialog suggests the class name plus ".kwer" in the folder of the current file.
    while (dialogs_.AskSavePath(DialogFolder(), className_ + ".kwer", path)) {
        switch (SaveTo(path)) {
            case SaveStep::Saved: return true;
            case SaveStep::Stopped: return false;
            case SaveStep::AskAnother: break;
        }
    }
    return false;
}

// Saved ends the save, Stopped ends it without saving, and AskAnother sends the caller back to the
// file dialog.
WizardModel::SaveStep WizardModel::SaveTo(const wxString& path) {
    wxFileName file(path);
    // Only a missing extension is added: "4b" becomes "4b.kwer", while a name with another
    // extension keeps it.
    if (!file.HasExt()) file.SetExt("kwer");
    if (file.GetName().length() > kMaxClassName) {
        Warn("Nazwa klasy jest za długa - maksimum 30 znaków");
        return SaveStep::AskAnother;
    }
    const wxString target = file.GetFullPath();
    // Never over a class another program has open; the class's own lock is this program's.
    const bool ours = lock_.Held() && SameFile(target, classFile_);
    // The new lock moves into lock_ only after a successful save; on every other return it goes
    // out of scope with the function.
    ClassLock lock;
    if (!ours && lock.Acquire(target) == ClassLock::Result::HeldElsewhere) {
        TheMessages().Show(ClassLock::HeldElsewhereText(file.GetName(), lock.Holder()) +
                               U("\nNie można jej teraz zapisać w tym pliku: wybierz inną "
                                 "nazwę lub zamknij tamten program."),
                           U("Ostrzeżenie"), Buttons::Ok, Icon::Warning);
        return SaveStep::AskAnother;
    }
    // Written over by another program since it was read here: the teacher chooses.
    if (SameFile(target, classFile_) && stamp_.valid && FileStamp::Of(target).valid &&
        !(FileStamp::Of(target) == stamp_)) {
        const Answer a = TheMessages().Show(
            U("Plik klasy został zmieniony przez inny program, odkąd został tu odczytany lub "
              "zapisany:\n") +
                ShownFileName(target) +
                U("\n\nCzy zastąpić go zmianami wprowadzonymi tutaj?\n(Tak - zastąp; "
                  "obecna zawartość pliku zostanie zachowana jako wcześniejsza wersja.\nNie - "
                  "zapisz pod inną nazwą.)"),
            U("Ostrzeżenie"), Buttons::YesNoCancelNoDefault, Icon::Warning);
        // Yes goes on to overwrite, No returns to the file dialog for another name, and Cancel
        // stops the save.
        if (a == Answer::Cancel) return SaveStep::Stopped;
        if (a != Answer::Yes) return SaveStep::AskAnother;
    }
    // The file this save replaces is kept as an earlier version first.
    if (!versions_->Keep(target) && !versionErrorShown_) {
        // The warning appears once per model, and the save goes on without the earlier version.
        versionErrorShown_ = true;
        TheMessages().Show(
            (versions_->Folder().empty()
                 ? U("Wcześniejsze wersje klas nie są zachowywane.\n")
                 : U("Nie można zachować wcześniejszej wersji klasy w folderze:\n") +
                       ShownFileName(versions_->Folder()) + "\n") +
                ErrorReport::SaveFailureReason(versions_->Failure()) +
                U("\nKlasa zostanie zapisana bez niej."),
            U("Ostrzeżenie"), Buttons::Ok, Icon::Warning);
    }
    // The guard stays on through the write and the bookkeeping after it, until the function
    // returns.
    LoadingGuard loading;
    // A failure returns Stopped rather than reopening the dialog, and className_, classFile_ and
    // the lock stay as they were.
    if (!core_.SaveClass(target)) {
        // The old file is still whole; the class stays unsaved, under its old name.
        ErrorReport::ReportSaveFailure(target, OpenClass()->SaveFailed());
        Changed();
        return SaveStep::Stopped;
    }
    // Saving under another name renames the class, and the lock goes with it.
    if (!ours) {
        // From here on the class is writable under the new file, and any earlier lock is replaced.
        lock_ = std::move(lock);
        readOnly_ = false;
    }
    className_ = file.GetName();
    classFile_ = target;
    // Taken after the write, so the next save's change check compares against what this program
    // wrote.
    stamp_ = FileStamp::Of(target);
    // The saved file now holds the changes, so the recovery copy is no longer needed.
    DiscardRecovery();
    Changed();
    return SaveStep::Saved;
}

// Returns true when the lock was taken, or was not held elsewhere, or the teacher chose read-only.
// It returns false only when another program holds the file and the teacher answered No, and
// callers then close the class.
bool WizardModel::TakeClassFile(const wxString& path) {
    readOnly_ = false;
    stamp_ = FileStamp::Of(path);
    // Any result other than HeldElsewhere counts as success.
    if (lock_.Acquire(path) != ClassLock::Result::HeldElsewhere) return true;
    const Answer a = TheMessages().Show(
        ClassLock::HeldElsewhereText(wxFileName(path).GetName(), lock_.Holder()) +
            U("\n\nCzy otworzyć ją tylko do odczytu?\n(Zmian nie będzie można zapisać w tym "
              "pliku, tylko pod inną nazwą.)"),
        U(KWERLO_TITLE " - Klasa otwarta w innym programie"), Buttons::YesNo, Icon::Question);
    // A read-only class keeps its data but makes Save go to the file dialog.
    readOnly_ = a == Answer::Yes;
    Changed();  // the windows say it is read-only
    return readOnly_;
}

// ---- pupils page

void WizardModel::RefillPupilList() {
    // Leaves no pupil and no assessment current, so callers that want a selection must set one
    // after it.
    Klasa* klasa = OpenClass();
    // Release builds still reach the null check below.
    KW_ASSERT(klasa, "wizard");
    pupilRows_.clear();
    assessmentRows_.clear();
    if (!klasa) return;
    ReadPupilList();  // fills the cached texts; no pupil is current afterwards
    pupilRows_ = core_.PupilsByRegisterNumber();
    // The pupil and assessment fields are emptied so they show no pupil from before the refill.
    core_.ResetPupilFields();
    ClearAssessmentControls(false);
}

// Leaves assessmentRows_ empty when there is no current pupil.
void WizardModel::RefillAssessmentList() {
    Klasa* klasa = OpenClass();
    assessmentRows_.clear();
    if (!klasa || !klasa->CurrentPupil()) return;
    ReadAssessmentList(klasa->CurrentPupil());
    assessmentRows_ = AssessmentsNewestFirst(*klasa->CurrentPupil());
}

void WizardModel::SelectPupilRow(int row) {
    // Out-of-range rows, including -1 for no selection, are ignored.
    if (row < 0 || row >= static_cast<int>(pupilRows_.size())) return;
    LoadingGuard loading;
    // The walk reads the pupil's assessment list and makes the newest one current.
    Uczen* pupil = pupilRows_[static_cast<size_t>(row)];
    // This calls the free function, not the member of the same name.
    kw::SelectPupil(pupil);
    assessmentRows_ = AssessmentsNewestFirst(*pupil);
    Changed();
}

// Finds the row by pointer. A pupil missing from pupilRows_ reports a failure and selects nothing.
void WizardModel::SelectPupil(Uczen* pupil) {
    for (size_t i = 0; i < pupilRows_.size(); ++i)
        if (pupilRows_[i] == pupil) return SelectPupilRow(static_cast<int>(i));
    KW_FAIL("wizard", "the pupil is not in the list");
}

// The field values are written into the records before the refill, because RefillPupilList resets
// the fields and would lose them. The same pupil is then selected again by pointer.
void WizardModel::PupilListRefresh() {
    Klasa* klasa = OpenClass();
    if (!klasa || !klasa->CurrentPupil()) {
        Changed();
        return;
    }
    LoadingGuard loading;
    Uczen* pupil = klasa->CurrentPupil();
    SavePupilRecords();
    if (klasa->CurrentAssessment()) SaveAssessmentRecords();
    RefillPupilList();
    SelectPupil(pupil);
}

void WizardModel::NewPupil() {
    Klasa* klasa = OpenClass();
    if (!klasa) return;
    // Checked before any dialog, so a full class never asks for a new pupil.
    if (klasa->PupilCount() >= kMaxPupils) {
        Warn("Przekroczony limit maksymalnej ilości uczniów w klasie");
        return;
    }
    // The shown pupil's edits go into its records before the fields are reset for the new one.
    if (klasa->CurrentPupil()) {
        SavePupilRecords();
        if (klasa->CurrentAssessment()) SaveAssessmentRecords();
    }
    // The dialog is open without the loading guard: a recovery copy written meanwhile walks the
    // fields as they stand.
    wxString number, surname;
    // Cancelling leaves the class unchanged except for the records just saved.
    if (!dialogs_.AskPupil(number, surname)) return;
    LoadingGuard loading;
    // If AddPupil returns null, the model returns without Changed() or SetModified().
    Uczen* pupil = klasa->AddPupil();
    if (!pupil) return;
    // The new pupil is made current so the writes below and SavePupilRecords go into its records.
    klasa->SetCurrentPupil(pupil);
    klasa->SetCurrentAssessment(nullptr);
    core_.ResetPupilFields();
    ClearAssessmentControls(false);
    PupilFields& fields = core_.PupilPage();
    fields.NumberHolder().SetText(number);
    fields.SurnameHolder().SetText(surname);
    // The text fields get the same values as the holders, so the new pupil's list entry shows them
    // after the refill.
    fields.Text(212).SetText(number);
    fields.Text(204).SetText(surname);
    SavePupilRecords();
    // RefillPupilList clears the current pupil anyway, and SelectPupil then finds the new one in
    // the sorted rows.
    klasa->SetCurrentPupil(nullptr);
    RefillPupilList();
    SetModified();  // a new pupil is a change worth saving
    SelectPupil(pupil);
}

void WizardModel::DeletePupil() {
    Klasa* klasa = OpenClass();
    if (!klasa || !klasa->CurrentPupil()) return;
    if (Ask(U("Usuwanie ucznia"), "Zostaną usunięte wszystkie oceny i dane osobowe ucznia.\n\nNa "
                                 "pewno usunąć ucznia?") != Answer::Yes)
        return;
    LoadingGuard loading;
    klasa->RemovePupil(klasa->CurrentPupil());
    klasa->SetCurrentPupil(nullptr);
    klasa->SetCurrentAssessment(nullptr);
    RefillPupilList();
    SetModified();
    // After a delete, the first pupil by register number becomes current; with none left, only the
    // controls are updated.
    if (!pupilRows_.empty()) SelectPupilRow(0);
    else Changed();
}

// ---- assessments page

void WizardModel::SelectAssessmentRow(int row) {
    // Out-of-range rows are ignored, as for pupils.
    if (row < 0 || row >= static_cast<int>(assessmentRows_.size())) return;
    LoadingGuard loading;
    kw::SelectAssessment(assessmentRows_[static_cast<size_t>(row)]);
    Changed();
}

// Called when the assessment number, name or kind changes. The records are saved before the refill
// so the list shows the new values, and the same assessment is selected again.
void WizardModel::AssessmentRefresh() {
    Klasa* klasa = OpenClass();
    if (!klasa || !klasa->CurrentAssessment()) {
        Changed();
        return;
    }
    LoadingGuard loading;
    Ocena* assessment = klasa->CurrentAssessment();
    SaveAssessmentRecords();
    RefillAssessmentList();
    kw::SelectAssessment(assessment);
    Changed();
}

// duplicate keeps the current controls' contents in the new assessment. Every other field is
// cleared.
void WizardModel::NewAssessment(bool duplicate) {
    Klasa* klasa = OpenClass();
    Uczen* pupil = klasa ? klasa->CurrentPupil() : nullptr;
    KW_ASSERT(pupil, "wizard");
    if (!pupil) return;
    if (pupil->AssessmentCount() >= kMaxAssessments) {
        Warn("Przekroczony limit maksymalnej ilości ocen dla jednego ucznia.");
        return;
    }
    if (klasa->CurrentAssessment()) SaveAssessmentRecords();
    // Offered: the pupil's next number, and the kind and name last used in the class (else
    // those of the assessment shown).
    long highest = 0;
    // The offered number is one above the highest leading number among the pupil's assessments. A
    // highest of 7 offers "8", and with none it offers "1".
    for (int i = 0; i < pupil->AssessmentCount(); ++i)
        highest = std::max(highest, LeadingNumber(pupil->Assessment(i)->Number()));
    // At 99 or above nothing is offered and the teacher types the number.
    wxString number = highest < 99 ? wxString::Format("%ld", highest + 1) : wxString();
    wxString name = lastName_;
    int kind = lastKind_;
    // lastKind_ is negative until an assessment is added in this class, so the shown assessment's
    // kind and name are offered first.
    if (kind < 0 && klasa->CurrentAssessment()) {
        kind = core_.AssessmentPage().Kind().Selection();
        name = core_.AssessmentPage().Name().Text();
    }
    if (kind < 0) kind = 0;
    // As for a new pupil: no loading guard while the dialog is open.
    if (!dialogs_.AskAssessment(number, kind, name)) return;
    // Remembered only after the teacher confirms, for the next new assessment.
    lastKind_ = kind;
    lastName_ = name;
    LoadingGuard loading;
    // If AddAssessment returns null, nothing below runs and the class is not marked modified.
    Ocena* assessment = pupil->AddAssessment();
    if (!assessment) return;
    klasa->SetCurrentAssessment(assessment);
    // A duplicate keeps the content the controls still hold.
    if (!duplicate) ClearAssessmentControls(true);
    AssessmentFields& fields = core_.AssessmentPage();
    const std::vector<wxString>& kinds = words::AssessmentKinds();
    // A kind outside the list gives empty text, and the kind control is not changed.
    const wxString kindText = kind >= 0 && kind < static_cast<int>(kinds.size())
                                  ? kinds[static_cast<size_t>(kind)]
                                  : wxString();
    fields.NumberHolder().SetText(number);
    fields.KindHolder().SetText(kindText);
    fields.NameHolder().SetText(name);
    fields.Number().SetText(number);
    if (!kindText.empty()) fields.Kind().SelectByCaption(kindText);
    fields.Name().SetText(name);
    // As in NewPupil: the values go into the new assessment's records while it is current, and the
    // current assessment is cleared before the refill.
    SaveAssessmentRecords();
    klasa->SetCurrentAssessment(nullptr);
    RefillAssessmentList();
    SetModified();
    kw::SelectAssessment(assessment);
    Changed();
}

void WizardModel::ClearAssessment() {
    Klasa* klasa = OpenClass();
    if (!klasa || !klasa->CurrentAssessment()) return;
    if (Ask(U("Czyszczenie informacji o ocenie"),
            "Zostanie usunięta cała informacja o wybranej ocenie.\n\nCzy na pewno chcesz usunąć "
            "informację o ocenie?\n") != Answer::Yes)
        return;
    LoadingGuard loading;
    AssessmentFields& fields = core_.AssessmentPage();
    // Number, kind and name survive the clear, because they identify the assessment in the list.
    const wxString number = fields.Number().Text(), name = fields.Name().Text();
    const int kind = fields.Kind().Selection();
    ClearAssessmentControls(true);
    fields.Number().SetText(number);
    fields.Kind().Select(kind);
    fields.Name().SetText(name);
    SetModified();
    // AssessmentRefresh saves the cleared records and refills the list.
    AssessmentRefresh();
}

void WizardModel::DeleteAssessment() {
    Klasa* klasa = OpenClass();
    if (!klasa || !klasa->CurrentAssessment()) return;
    if (Ask(U("Usuwanie oceny"), "Zostanie usunięta cała wybrana ocena.\n\nNa pewno usunąć ocenę?") !=
        Answer::Yes)
        return;
    LoadingGuard loading;
    klasa->CurrentPupil()->RemoveAssessment(klasa->CurrentAssessment());
    klasa->SetCurrentAssessment(nullptr);
    RefillAssessmentList();
    SetModified();
    // Rows are newest first, so the newest remaining assessment becomes current.
    if (!assessmentRows_.empty()) {
        kw::SelectAssessment(assessmentRows_.front());
    } else {
        ClearAssessmentControls(false);
    }
    Changed();
}

// ---- frame

bool WizardModel::AllowPageChange(int target) {
    // Only the pupils and assessments tabs are checked. Any other target is allowed and leaves
    // option123_ untouched.
    if (target == kPupilsTab) {
        if (!OpenClass()) {
            Warn("Brak klasy. Odczytaj lub utwórz nową klasę");
            return false;
        }
        // A negative selection means no class number has been chosen.
        if (core_.ClassPage().ClassNumber().Selection() < 0) {
            Warn("Brak numeru klasy. Wybierz klasę: pierwsza, druga lub trzecia");
            if (focusClassNumber_) focusClassNumber_();
            return false;
        }
    } else if (target == kAssessmentsTab) {
        if (!PupilFieldsEnabled()) {
            Warn("Brak ucznia. Utwórz nowego ucznia");
            return false;
        }
    } else {
        return true;
    }
    // The sheet option is read each time a guarded tab is entered.
    option123_ = core_.ClassPage().SheetOption().IsOn();
    return true;
}

bool WizardModel::ExitRequested() {
    if (!IsModified()) return true;
    if (!OpenClass()) return true;  // nothing to save: as if answered No
    // Yes exits only when the save succeeds. No drops the recovery copy and exits. Cancel, or
    // closing the box, keeps the program running.
    switch (TheMessages().Show(U("Zapisać wprowadzone zmiany?"),
                               U(KWERLO_TITLE " - Zamykanie programu"), Buttons::YesNoCancel,
                               Icon::Question)) {
        case Answer::Yes: return SaveFlow();
        case Answer::No: DiscardRecovery(); return true;
        default: return false;
    }
}

bool WizardModel::QueryEndSession(bool canRefuse) {
    if (!IsModified() || !OpenClass()) return true;
    // The session may end the program before anyone answers.
    WriteRecoveryNow();
    // Without canRefuse there is no Cancel, since the session will end anyway.
    switch (TheMessages().Show(U("Zapisać wprowadzone zmiany?"),
                               U(KWERLO_TITLE " - Zamykanie systemu"),
                               canRefuse ? Buttons::YesNoCancel : Buttons::YesNo, Icon::Question)) {
        // The session may end even when the save fails; the copy written above then stays on disk.
        case Answer::Yes: SaveFlow(); return true;
        case Answer::No: DiscardRecovery(); return true;
        // Only a session that may be refused is kept from ending.
        default: return !canRefuse;
    }
}

bool WizardModel::UninstallRequested() { return ExitRequested(); }

// ---- recovery copies

void WizardModel::DiscardRecovery() {
    // Resetting copyErrorShown_ lets the next class's first copy failure be reported again.
    recovery_->Discard();
    copyWritten_ = false;
    copyErrorShown_ = false;
}

bool WizardModel::HasRecoveryCopy() const { return !recovery_->OwnedFile().empty(); }

// Returns false only when a background copy is still running after the wait. None means no copy
// was running, and nothing is recorded then.
bool WizardModel::FinishBackgroundCopy(std::chrono::milliseconds wait) {
    const auto ended = recovery_->Finish(wait);
    if (ended == RecoveryStore::Finished::No) return false;
    if (ended != RecoveryStore::Finished::None)
        BackgroundCopyEnded(ended == RecoveryStore::Finished::Written);
    return true;
}

bool WizardModel::WriteRecoveryNow(bool waitForCopy) {
    // A background copy must end before a new one is written; waitForCopy lets it run up to
    // kLongestWait.
    FinishBackgroundCopy(waitForCopy ? RecoveryStore::kLongestWait : std::chrono::milliseconds(0));
    Klasa* klasa = OpenClass();
    if (!klasa || !IsModified()) return true;
    // A copy already taken at the current change count is not written again.
    if (copyWritten_ && copyChanges_ == State().changes) return true;
    // The fields' latest values into the records, unless an operation of the program is under
    // way with the fields and the records in between.
    if (!Loading()) SaveClassRecords();
    // A failed write returns false without a message and leaves copyWritten_ as it was.
    if (!recovery_->Write(*klasa, classFile_, className_, std::chrono::milliseconds(0)))
        return false;
    copyWritten_ = true;
    copyChanges_ = State().changes;
    return true;
}

void WizardModel::BackgroundCopyEnded(bool written) {
    if (written) {
        copyWritten_ = true;
        // writingChanges_ is the count when the copy started, not now. A copy started at 5 changes
        // that ends at 7 records 5, so the next tick writes again.
        copyChanges_ = writingChanges_;
        copyErrorShown_ = false;
        return;
    }
    ReportCopyFailure();
}

void WizardModel::AutosaveTick(double now, double interval) {
    // A copy still running makes this tick do nothing.
    if (!FinishBackgroundCopy(std::chrono::milliseconds(0))) return;  // never two at once
    Klasa* klasa = OpenClass();
    // While there is nothing to copy, the interval keeps restarting, so the first copy comes a
    // full interval after changes begin.
    if (!klasa || !IsModified()) {
        since_ = now;
        return;
    }
    // since_ below zero means the interval has not started yet.
    if (since_ < 0) since_ = now;
    // With an interval of 60, since_ 100 and now 130, the model waits; at now 160 a copy starts
    // and since_ becomes 160. An operation under way also postpones it.
    if (now - since_ < interval || Loading()) return;
    if (copyWritten_ && copyChanges_ == State().changes) return;
    since_ = now;
    // The fields' latest values go into the records before the copy takes them.
    SaveClassRecords();
    if (recovery_->StartWrite(*klasa, classFile_, className_)) {
        writingChanges_ = State().changes;
        return;
    }
    ReportCopyFailure();
}

void WizardModel::ReportCopyFailure() {
    if (copyErrorShown_) return;
    copyErrorShown_ = true;
    if (recovery_->Folder().empty()) {
        // Nowhere to keep copies: said once in a run, not for every class.
        if (recoveryOffShown_) return;
        // Unlike copyErrorShown_, this flag is never reset in this code, so the message appears
        // once a run.
        recoveryOffShown_ = true;
        TheMessages().Show(U("Kopie zapasowe niezapisanych zmian są wyłączone.\n") +
                               ErrorReport::SaveFailureReason(recovery_->Failure()) +
                               U("\nZapisuj klasę często, aby nie stracić zmian."),
                           U("Ostrzeżenie"), Buttons::Ok, Icon::Warning);
        return;
    }
    TheMessages().Show(wxString::Format(U("Nie można zapisać kopii zapasowej klasy w folderze:\n"
                                          "%s\n%s\nZapisz klasę, aby nie stracić zmian."),
                                        ShownFileName(recovery_->Folder()),
                                        ErrorReport::SaveFailureReason(recovery_->Failure())),
                       U("Ostrzeżenie"), Buttons::Ok, Icon::Warning);
}

// An empty path means no class was named at start; copies are still offered.
void WizardModel::StartUp(const wxString& path) {
    if (!OfferCopies(path) && !path.empty()) OpenClassFile(path);
}

// Returns true when a copy was restored and kept open. Only the first accepted copy is restored.
// Damaged copies are still reported after that, and the remaining ones stay for the next start.
bool WizardModel::OfferCopies(const wxString& path) {
    bool restored = false;
    for (const RecoveryCopy& copy : recovery_->Pending(path)) {
        if (copy.damaged) {
            ReportDamagedCopy(copy);
            continue;
        }
        if (restored) continue;  // offered at the next start
        // To the second, and with the start of the program that wrote it: the copies of two
        // programs on one class are told apart.
        wxString when = Stamp(copy.time, "%d.%m.%Y, godz. %H:%M:%S");
        // started is zero when the copy does not record its program's start, and then only the
        // copy time is shown.
        if (copy.started)
            when += U(" (program uruchomiony ") + Stamp(copy.started, "%d.%m.%Y o %H:%M:%S") + ")";
        const Answer answer = TheMessages().Show(
            wxString::Format(U("Znaleziono kopię zapasową niezapisanych zmian klasy „%s” z %s."
                               "\n\nCzy odtworzyć klasę z tej kopii?\n"
                               "(Nie - kopia zostanie usunięta)"),
                             ShownFileName(copy.className), when),
            U(KWERLO_TITLE " - Odzyskiwanie klasy"), Buttons::YesNo, Icon::Question);
        // Refusing a copy removes it for good.
        if (answer != Answer::Yes) {
            recovery_->Remove(copy);
            continue;
        }
        auto klasa = std::make_unique<Klasa>();
        if (!RecoveryStore::Restore(copy, *klasa)) {
            ReportDamagedCopy(copy);
            continue;
        }
        // The copy's own name and path are used, so an unsaved class comes back with no file.
        InstallRestored(std::move(klasa), copy.classPath, copy.className);
        // Not opened (its class is open in another program and the teacher would not have it
        // read-only): the copy stays for another time.
        if (!OpenClass()) continue;
        // The adopted copy becomes this program's own and already covers the current changes, so
        // autosave does not write it again at once.
        recovery_->Adopt(copy);
        copyWritten_ = true;
        copyChanges_ = State().changes;
        restored = true;
    }
    // Runs after the loop whatever was chosen, including when nothing was pending.
    recovery_->ReleasePending();
    return restored;
}

void WizardModel::ReportDamagedCopy(const RecoveryCopy& copy) {
    wxString text =
        copy.className.empty()
            ? U("Kopia zapasowa klasy jest uszkodzona i nie można jej odtworzyć.")
            : wxString::Format(U("Kopia zapasowa klasy „%s” jest uszkodzona i nie można jej "
                                 "odtworzyć."),
                               ShownFileName(copy.className));
    const std::string moved = recovery_->MoveAside(copy);
    // MoveAside returns an empty string when the copy could not be moved, and the message then
    // gives where it still is.
    if (!moved.empty()) text += U("\nPrzeniesiono ją do:\n") + ShownFileName(FileNameFromBytes(moved));
    else text += U("\nZostała w:\n") + ShownFileName(FileNameFromBytes(copy.file));
    TheMessages().Show(text, ErrorReport::Caption(), Buttons::Ok, Icon::Error);
}

// ---- views

std::vector<wxString> WizardModel::PupilSelectorEntries() const {
    std::vector<wxString> out;
    // Each entry is the register number, a dot and a space, then the surname, in pupilRows_ order.
    for (const Uczen* p : pupilRows_) out.push_back(p->RegisterNumber() + ". " + p->Surname());
    return out;
}

// Each entry reads number, ". - ", name, then the kind in brackets; for number "2" it starts "2. -
// ".
std::vector<wxString> WizardModel::AssessmentSelectorEntries() const {
    std::vector<wxString> out;
    for (const Ocena* a : assessmentRows_)
        out.push_back(a->Number() + ". - " + a->Name() + " (" + a->Kind() + ")");
    return out;
}

int WizardModel::PupilRow() const {
    Klasa* klasa = OpenClass();
    // Returns -1 when there is no current pupil or the pupil is not in the rows.
    if (!klasa || !klasa->CurrentPupil()) return -1;
    for (size_t i = 0; i < pupilRows_.size(); ++i)
        if (pupilRows_[i] == klasa->CurrentPupil()) return static_cast<int>(i);
    return -1;
}

int WizardModel::AssessmentRow() const {
    Klasa* klasa = OpenClass();
    // Returns -1 in the same cases as PupilRow, for the current assessment.
    if (!klasa || !klasa->CurrentAssessment()) return -1;
    for (size_t i = 0; i < assessmentRows_.size(); ++i)
        if (assessmentRows_[i] == klasa->CurrentAssessment()) return static_cast<int>(i);
    return -1;
}

}  // namespace kw
