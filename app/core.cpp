/*
 * Core is the single application object. It creates the print options, the checks, the editor and
 * the wizard panel with its class, pupil and assessment pages, and connects them through callbacks
 * that read the open class. Its class operations close the current class before opening,
 * installing or creating another, reset the stored controls of each level, and set or clear the
 * modified state. The constructor and destructor register and unregister it as the one instance
 * that TheCore returns.
 */
#include "app/core.h"

#include <algorithm>

#include "app/entity_walks.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "base/assertion.h"
#include "controls/token.h"
#include "klasa/klasa.h"

namespace kw {
namespace {
Core* g_core = nullptr;

}  // namespace

Core* TheCore() { return g_core; }

Core::Core() {
    // Only one Core may exist at a time; the destructor clears g_core again.
    KW_ASSERT(!g_core, "app");
    g_core = this;
    // The registry is installed before any panel or field is made here; ResetClassFields and
    // ResetPupilFields walk it.
    SetRegistry(&registry_);
    print_ = std::make_unique<PrintOptions>();
    checks_ = std::make_unique<PrePrintChecks>(*this);
    editor_ = std::make_unique<EditorModel>();
    // The checks measure printed text: they run once the front end has installed its metrics.
    editor_->SetSpaceCheck(
        [this](bool shown, std::vector<wxString>& messages) {
            Klasa* klasa = OpenClass();
            // Returns false, leaving messages as they are, until metrics are installed and an
            // assessment is current. The kind checked is the one selected on the assessment page.
            if (!InstalledTextMetrics() || !klasa || !klasa->CurrentAssessment()) return false;
            auto m = checks_->AssessmentMessages(assessmentFields_->Kind().Selection(),
                                                 CheckFlags{shown, shown, false});
            if (m) messages = std::move(*m);
            return true;
        },
        [](const std::vector<wxString>& messages) { PrePrintChecks::CommonEnd(messages, false); });
    WizardHandlers handlers;
    handlers.contextChanged = [this] { editor_->ContextChanged(); };
    handlers.quietCheck = [this] {
        if (InstalledTextMetrics() && OpenClass()) checks_->FrontCheck(CheckFlags{});
    };
    wizardPanel_ = std::make_unique<CtrPanel>(1, 0, Rect{});
    {
        // The notebook is made inside the panel's scope and the three pages inside the notebook's
        // scope; both scopes end at the closing brace.
        ParentScope inPanel(*wizardPanel_);
        wizardNotebook_ = std::make_unique<CtrNotebook>(2, 0, Rect{0, 32, 794, 449});
        ParentScope inNotebook(*wizardNotebook_);
        classFields_ = std::make_unique<ClassFields>(handlers);
        wizardNotebook_->AddPage(&classFields_->Page(), "Klasa");
        pupilFields_ = std::make_unique<PupilFields>(handlers);
        wizardNotebook_->AddPage(&pupilFields_->Page(), "Uczniowie");
        assessmentFields_ = std::make_unique<AssessmentFields>(handlers);
        wizardNotebook_->AddPage(&assessmentFields_->Page(), "Oceny");
    }

    TheToken().SetContextSource([this] {
        TokenContext ctx;
        Klasa* klasa = OpenClass();
        if (!klasa) return ctx;
        ctx.grade = classFields_->ClassNumber().Selection();
        // male is set only with a current pupil, from a non-zero sex selection; kind is set only
        // with a current assessment.
        if (klasa->CurrentPupil()) ctx.male = pupilFields_->Sex().Selection() != 0;
        if (klasa->CurrentAssessment()) ctx.kind = assessmentFields_->Kind().Selection();
        return ctx;
    });
    ResetClassFields();
    ResetPupilFields();
}

Core::~Core() {
    // The context source captures this, so it is removed first.
    TheToken().SetContextSource({});
    SetOpenClass(nullptr);
    State().modified = false;
    State().loading = 0;
    SetRegistry(nullptr);
    g_core = nullptr;
}

void Core::ResetClassFields() {
    LoadingGuard loading;
    for (CtrBase* c : registry_.All())
        if ((c->Flags() & kLevelMask) == kLevelClass && c->Has(kStored)) c->Clear();
    // After the clearing, the class number is set to its first choice.
    classFields_->ClassNumber().Select(0);
}

void Core::ResetPupilFields() {
    LoadingGuard loading;
    for (CtrBase* c : registry_.All())
        if ((c->Flags() & kLevelMask) == kLevelPupil && c->Has(kStored)) c->Clear();
    pupilFields_->Sex().Select(0);
    pupilFields_->Promotion().Select(0);
}

void Core::NewClass() {
    // The old class is closed first, and the new empty class is marked modified at once.
    CloseClass();
    SetOpenClass(std::make_unique<Klasa>());
    SetModified();
}

void Core::CloseClass() {
    {
        LoadingGuard loading;
        SetOpenClass(nullptr);
        ResetClassFields();
        ResetPupilFields();
        ClearAssessmentControls(true);
        assessmentFields_->Kind().Select(0);
    }
    // Cleared after the loading guard has ended.
    ClearModified();
}

std::vector<Uczen*> Core::PupilsByRegisterNumber() const {
    std::vector<Uczen*> out;
    Klasa* klasa = OpenClass();
    if (!klasa) return out;
    for (int i = 0; i < klasa->PupilCount(); ++i) out.push_back(klasa->Pupil(i));
    // A stable sort by leading number: "2" comes before "10", and pupils with equal numbers keep
    // their class order.
    std::stable_sort(out.begin(), out.end(), [](const Uczen* a, const Uczen* b) {
        return LeadingNumber(a->RegisterNumber()) < LeadingNumber(b->RegisterNumber());
    });
    return out;
}

bool Core::ReadClass(const wxString& path) {
    CloseClass();
    // Read aside: no half-read class is ever the open one.
    auto klasa = std::make_unique<Klasa>();
    // On failure the previous class is already closed, so no class is open.
    if (!klasa->Read(path)) return false;
    InstallClass(std::move(klasa));
    return true;
}

void Core::InstallClass(std::unique_ptr<Klasa> klasa) {
    // The class is loaded, its pupil list read and the first pupil in register order selected, all
    // while marked as loading.
    CloseClass();
    SetOpenClass(std::move(klasa));
    {
        LoadingGuard loading;
        LoadClassRecords();
        ReadPupilList();
        const std::vector<Uczen*> pupils = PupilsByRegisterNumber();
        if (!pupils.empty()) SelectPupil(pupils.front());
    }
    // A freshly installed class starts unmodified.
    ClearModified();
}

bool Core::SaveClass(const wxString& path) {
    Klasa* klasa = OpenClass();
    KW_ASSERT(klasa, "app");
    if (!klasa) return false;
    SaveClassRecords();
    // The modified mark is cleared only when writing succeeded.
    if (!klasa->SaveWhileWaiting(path)) return false;
    ClearModified();
    return true;
}

}  // namespace kw
