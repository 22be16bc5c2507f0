#pragma once
// Numbered errors of the class data layer, the signal handlers and the unexpected-error exit.

#include <wx/string.h>

namespace kw {

struct SaveFailure;

enum ErrorCode {
    kNoError = 0,
    kOutOfMemory = 1,
    kDamagedFile = 2,
    kCannotOpen = 3,
    kCannotWrite = 4,
    kCannotRead = 5,
    kNewerVersion = 6,
};

class ErrorReport {
public:
    // Installs the signal handlers.
    ErrorReport();

    // The message of a code; codes 3-5 take the file name in place of "%s".
    static wxString Text(int code, const wxString& arg = wxString());
    static wxString Caption();
    // The message of a class file that could not be saved: code 4's text with the path, and
    // on a second line what went wrong ("Brak miejsca na dysku." and so on).
    static wxString SaveFailureText(const wxString& path, const SaveFailure& failure);
    // The second line alone (empty when nothing more is known).
    static wxString SaveFailureReason(const SaveFailure& failure);
    // Code 4's text with the path, and the reason on a second line when there is one.
    static wxString WriteFailureText(const wxString& path, const wxString& reason);
    // Why a system call failed, for the teacher.
    static wxString SystemErrorText(int error);

    // Shows the message of a code and returns; a code outside 0..6 ends the program.
    static void Report(int code, const wxString& arg = wxString());
    // Shows SaveFailureText.
    static void ReportSaveFailure(const wxString& path, const SaveFailure& failure);

    // Shows the unexpected-error message and ends the process with exit code 1.
    [[noreturn]] static void Unexpected(const char* module, int line);

    // Name of a signal as shown in the signal message ("SIGSEGV " and so on, "unknown").
    static const char* SignalName(int signal);
    // The two messages a signal ends the program with, and their caption.
    static wxString SignalCaption();
    static wxString SignalText(int signal);
    static wxString SignalClosingText();

    static void InstallSignalHandlers();
    // Runs in the signal handler before a signal's message, once: the program writes the
    // recovery copy of a class with unsaved changes there. A fault inside it or more than 10 s
    // end the program with the message all the same.
    static void SetEmergencyHook(void (*hook)());
    // Runs first in every handled signal, with only async-signal-safe calls: the class file's
    // writer removes the temporary file of a save under way there.
    static void SetSignalCleanup(void (*cleanup)());
    // From now on these signals end the program at once (after the cleanup), with the signal's
    // number as the exit code: a second request to end while the first one's message shows.
    static void EndAtOnceOn(const int* signals, int count);
};

}  // namespace kw
