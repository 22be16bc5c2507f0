/*
 * Turns the numbered error codes, save failures and errno values into the texts shown to the
 * teacher, and installs the signal handlers that end the program with a message built in advance.
 * InstallSignalHandlers fills g_signalMessages before it installs OnSignal, so the handler itself
 * only has to write bytes and exit. On a handled signal the cleanup pointer runs first. Then, at
 * most once per process, the emergency hook runs under a 10-second alarm, with the fault signals
 * sent to OnHookFailed. Every path out of OnSignal ends in WriteMessageAndExit. Ordinary messages
 * go through TheMessages, so the front end decides how they appear.
 */
#include "base/error_report.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "base/assertion.h"
#include "base/file_names.h"
#include "base/messages.h"
#include "base/program.h"
#include "base/save_failure.h"

namespace kw {

// Hands an assertion failure to wxWidgets' own assert handler, so the toolkit's reporting decides
// what happens next.
void AssertFailed(const char* module, int line, const char* func, const char* cond,
                  const char* msg) {
    wxOnAssert(module, line, func, cond, msg);
}

namespace {

// Indexed by ErrorCode, from kNoError at 0 to kNewerVersion at 6. Entries 3 to 5 hold a %s that
// Text replaces with the file name, so a new code must be appended here in the enum's order.
const char* const kTexts[] = {
    "Bez błędu",
    "Brak wystarczającej ilości pamięci do wykonania zadania",
    "Plik z ocenami uszkodzony lub próba odczytu z niewłaściwego pliku ",
    "Nie można otworzyć pliku: %s",
    "Nie można zapisać pliku: %s",
    "Nie można odczytać pliku: %s",
    "Ta wersja programu nie może odczytać wskazanej klasy\nNależy użyć nowszej wersji (dostępnej "
    "na stronie internetowej)",
};
// Seven entries: Text and Report treat any code outside 0..6 as invalid.
constexpr int kCodeCount = sizeof(kTexts) / sizeof(kTexts[0]);

const char kSignalCaption[] = KWERLO_TITLE " - Błąd wyjątkowy";
const char kSignalPrefix[] = "Sygnał: ";
const char kSignalEnd[] = "\nProgram zakończony";
const char kSignalSecond[] =
    "Wystąpił wyjątkowy błąd wewnętrzny\nProgram zostanie zamknięty\nJeśli sytuacja będzie się "
    "powtarzać proszę o kontakt e-mail";
const char kUnexpectedText[] =
    "Wystąpił nieoczekiwany błąd wewnętrzny\nProgram zostanie zamknięty\nJeśli sytuacja będzie "
    "się powtarzać proszę o kontakt e-mail";

// OnSignal is installed for each of these, and g_signalMessages has one slot per entry, filled in
// this order.
constexpr int kHandledSignals[] = {SIGSEGV, SIGFPE, SIGABRT, SIGTERM, SIGINT, SIGILL, SIGHUP, SIGQUIT};
// The faults whose handler must not run again while the emergency hook runs.
constexpr int kFaults[] = {SIGSEGV, SIGFPE, SIGABRT, SIGILL, SIGBUS};
// The emergency hook gets this long; then the program ends as if it had returned.
constexpr unsigned kHookSeconds = 10;

// The messages of each handled signal, built before any signal can arrive: inside the handler
// only write() and _exit() are called.
struct SignalMessage {
    int signal;
    // Fixed size so that the handler needs no allocation; AppendText cuts anything longer.
    char text[512];
    // Bytes in text, not counting the terminating NUL.
    size_t length;
};
SignalMessage g_signalMessages[sizeof(kHandledSignals) / sizeof(kHandledSignals[0])];

// Cuts s so that the NUL always fits. With length 500 and a 20-byte s, n becomes 512 - 1 - 500 =
// 11, length becomes 511 and text[511] is the NUL; once length is 511, n is 0.
void AppendText(SignalMessage& m, const char* s) {
    size_t n = std::strlen(s);
    if (m.length + n >= sizeof(m.text)) n = sizeof(m.text) - 1 - m.length;
    std::memcpy(m.text + m.length, s, n);
    m.length += n;
    m.text[m.length] = '\0';
}

// Same shape as StderrMessages: "caption: text" on a line of its own.
void BuildSignalMessage(SignalMessage& m, int signal) {
    m.signal = signal;
    m.length = 0;
    AppendText(m, kSignalCaption);
    AppendText(m, ": ");
    AppendText(m, kSignalPrefix);
    // SignalName returns string literals, so the message can be built here and used later in the
    // handler.
    AppendText(m, ErrorReport::SignalName(signal));
    AppendText(m, kSignalEnd);
    AppendText(m, "\n");
    AppendText(m, kSignalCaption);
    AppendText(m, ": ");
    AppendText(m, kSignalSecond);
    AppendText(m, "\n");
}

// Both are null until their setters run, and a null pointer skips its step; g_cleanup is volatile
// because a signal handler reads it.
void (*g_hook)() = nullptr;
void (*volatile g_cleanup)() = nullptr;

void CleanUp() {
    if (g_cleanup) g_cleanup();
}
// The signal that started the emergency hook. It is never reset, so any later signal skips the
// hook, and OnHookFailed reports this signal rather than the fault raised inside the hook.
volatile sig_atomic_t g_signal = 0;

// Writes the prebuilt message of the signal with a single write() and exits with the signal number
// as the code, for example 11 for SIGSEGV on Linux. A signal without a slot writes nothing.
// Cleanup runs here too, so the OnHookFailed path also removes a temporary file that the hook may
// have left.
[[noreturn]] void WriteMessageAndExit(int signal) {
    CleanUp();
    for (const SignalMessage& m : g_signalMessages) {
        if (m.signal == signal) {
            // The result is dropped: if stderr cannot take the message, nothing more can be done.
            ssize_t ignored = write(STDERR_FILENO, m.text, m.length);
            (void)ignored;
            break;
        }
    }
    _exit(signal);
}

// The emergency hook faulted again or hung: the program ends with the first signal's message.
extern "C" void OnHookFailed(int) { WriteMessageAndExit(g_signal); }

extern "C" void OnSignal(int signal) {
    // A save under way is given up: its temporary file goes.
    CleanUp();
    // Runs the hook only when one is set and no earlier signal has started it.
    if (g_hook && g_signal == 0) {
        g_signal = signal;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = OnHookFailed;
        sigemptyset(&action.sa_mask);
        // SA_RESETHAND gives a second fault of the same kind its default action; SA_NODEFER keeps
        // that signal unblocked while OnHookFailed runs.
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigset_t faults;
        sigemptyset(&faults);
        for (int s : kFaults) {
            sigaction(s, &action, nullptr);
            sigaddset(&faults, s);
        }
        sigaction(SIGALRM, &action, nullptr);
        sigaddset(&faults, SIGALRM);
        // Inside OnSignal the signal being handled stays blocked, so a fault or the alarm in the
        // hook could never arrive. Unblocking the faults and SIGALRM lets OnHookFailed take over.
        sigprocmask(SIG_UNBLOCK, &faults, nullptr);
        alarm(kHookSeconds);
        // Not async-signal-safe, and meant to be so: the program is ending anyway, and the
        // teacher's changes are worth the try. A fault or a hang inside ends here as above.
        g_hook();
        // Cancels the alarm once the hook returns in time.
        alarm(0);
    }
    WriteMessageAndExit(signal);
}

// Skips both the message and the hook: only the cleanup, then exit with the signal number.
extern "C" void OnSignalEndAtOnce(int signal) {
    CleanUp();
    _exit(signal);
}

}  // namespace

ErrorReport::ErrorReport() { InstallSignalHandlers(); }

// sa_flags stays 0, so unlike OnSignal this handler stays installed and repeated signals keep
// ending the program at once.
void ErrorReport::EndAtOnceOn(const int* signals, int count) {
    for (int i = 0; i < count; ++i) {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = OnSignalEndAtOnce;
        sigemptyset(&action.sa_mask);
        sigaction(signals[i], &action, nullptr);
    }
}

void ErrorReport::SetEmergencyHook(void (*hook)()) { g_hook = hook; }

void ErrorReport::SetSignalCleanup(void (*cleanup)()) { g_cleanup = cleanup; }

// Messages are built before any handler is installed, so a signal can never find its slot still
// empty.
void ErrorReport::InstallSignalHandlers() {
    size_t i = 0;
    for (int signal : kHandledSignals) BuildSignalMessage(g_signalMessages[i++], signal);
    for (int signal : kHandledSignals) {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // A fault inside the handler must not recurse into it.
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
    // A file-size limit must make a write fail (and the save report it), not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
}

// Returns an empty string for a code outside 0..6. For codes 3 to 5 the name is passed through
// ShownFileName, so bytes that are not UTF-8 show as replacement characters.
wxString ErrorReport::Text(int code, const wxString& arg) {
    if (code < 0 || code >= kCodeCount) return wxString();
    wxString text = wxString::FromUTF8(kTexts[code]);
    if (code >= kCannotOpen && code <= kCannotRead) text.Replace("%s", ShownFileName(arg));
    return text;
}

wxString ErrorReport::Caption() { return wxString::FromUTF8(KWERLO_TITLE " - Błąd"); }

// Common errno values get a sentence of their own. Any other value is shown with its number and
// the strerror description.
wxString ErrorReport::SystemErrorText(int error) {
    const char* text = nullptr;
    switch (error) {
        case ENOSPC:
        case EDQUOT: text = "Brak miejsca na dysku."; break;
        case EFBIG: text = "Plik byłby większy, niż pozwala system."; break;
        case EACCES:
        case EPERM: text = "Brak uprawnień do zapisu w tym miejscu."; break;
        case EROFS: text = "Ten dysk jest tylko do odczytu."; break;
        case ENOENT:
        case ENOTDIR: text = "Taki folder nie istnieje."; break;
        case EISDIR: text = "W tym miejscu jest folder o tej nazwie."; break;
        case ENAMETOOLONG: text = "Nazwa pliku jest za długa."; break;
        case ELOOP: text = "Za dużo dowiązań symbolicznych w ścieżce."; break;
        case EIO: text = "Błąd odczytu lub zapisu dysku."; break;
        default: break;
    }
    if (text) return wxString::FromUTF8(text);
    return wxString::Format(wxString::FromUTF8("Błąd systemu nr %d (%s)."), error,
                            wxString::FromUTF8(std::strerror(error)));
}

// A System failure with error 0 gives an empty reason, and WriteFailureText then adds no second
// line. UnsafeFolder's place is already the explanation and is returned as it is.
wxString ErrorReport::SaveFailureReason(const SaveFailure& failure) {
    switch (failure.kind) {
        case SaveFailure::TooLarge:
            return wxString::FromUTF8("Za dużo danych, by zapisać je w pliku klasy: ") +
                   failure.place + ".";
        case SaveFailure::Invalid:
            return wxString::FromUTF8("Dane, których nie można zapisać w pliku klasy: ") +
                   failure.place + ".";
        case SaveFailure::System:
            return failure.error != 0 ? SystemErrorText(failure.error) : wxString();
        case SaveFailure::ReadOnlyFolder:
            return wxString::FromUTF8("Folder „") + ShownFileName(failure.place) +
                   wxString::FromUTF8("” jest tylko do odczytu: zapisując klasę, program tworzy "
                                      "w nim nowy plik. Zapisz klasę w innym folderze.");
        case SaveFailure::UnsafeFolder: return failure.place;
        case SaveFailure::None: break;
    }
    return wxString();
}

wxString ErrorReport::SaveFailureText(const wxString& path, const SaveFailure& failure) {
    return WriteFailureText(path, SaveFailureReason(failure));
}

wxString ErrorReport::WriteFailureText(const wxString& path, const wxString& reason) {
    // Adds the newline only when there is a reason, so an empty reason leaves a one-line message.
    return Text(kCannotWrite, path) + (reason.empty() ? wxString() : "\n" + reason);
}

void ErrorReport::Report(int code, const wxString& arg) {
    // Unexpected never returns, so Show is reached only with a valid code.
    if (code < 0 || code >= kCodeCount) Unexpected("error", __LINE__);
    TheMessages().Show(Text(code, arg), Caption(), Buttons::Ok, Icon::Error);
}

void ErrorReport::ReportSaveFailure(const wxString& path, const SaveFailure& failure) {
    TheMessages().Show(SaveFailureText(path, failure), Caption(), Buttons::Ok, Icon::Error);
}

// Module and line are not used. After the message, every C stream is flushed and _Exit(1) ends the
// process without running atexit handlers or static destructors.
void ErrorReport::Unexpected(const char*, int) {
    TheMessages().Show(wxString::FromUTF8(kUnexpectedText),
                       wxString::FromUTF8(KWERLO_TITLE " - Błąd nieoczekiwany"), Buttons::Ok,
                       Icon::Error);
    std::fflush(nullptr);
    std::_Exit(1);
}

wxString ErrorReport::SignalCaption() { return wxString::FromUTF8(kSignalCaption); }

// Same text as the first line of the prebuilt signal message, without the caption.
wxString ErrorReport::SignalText(int signal) {
    return wxString::FromUTF8(kSignalPrefix) + SignalName(signal) + wxString::FromUTF8(kSignalEnd);
}

wxString ErrorReport::SignalClosingText() { return wxString::FromUTF8(kSignalSecond); }

const char* ErrorReport::SignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGSEGV: return "SIGSEGV";
        case SIGTERM: return "SIGTERM";
        case SIGABRT: return "SIGABRT";
        case SIGHUP: return "SIGHUP";
        case SIGQUIT: return "SIGQUIT";
        default: return "unknown";
    }
}

}  // namespace kw
