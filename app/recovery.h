#pragma once
// Recovery copies. While a class has unsaved changes the program keeps a copy of it in
// $XDG_STATE_HOME/kwerlo/recovery/ (~/.local/state/kwerlo/recovery/ by default, none without
// either variable): a class file written with the same atomic save as the teacher's files,
// which also holds the path of the class file it belongs to, the class's name and when the
// program started (class text records under kRecoveryKey). A copy
// outlives a crash, a killed program or a power cut; saving the class or discarding its changes
// removes it. Each running program locks the copies it owns, so that another one never offers
// them. The copies written while the teacher works are written by a thread of their own from a
// snapshot of the class's bytes, at a fast compression level, so that the window never waits.

#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "klasa/class_file.h"
#include "klasa/list_check.h"

namespace kw {

class Klasa;
class RecordList;

// The key of a copy's own records in the class text list (above every control id): internal 0
// the class file's path (its bytes), internal 1 the class's name, internal 2 when the program
// that wrote it started (seconds since 1970, in decimal).
constexpr int32_t kRecoveryKey = kOwnRecordsKey;

struct RecoveryCopy {
    std::string id;         // the copy's name in the folder, without ".kwer"
    std::string file;       // its path
    wxString classPath;     // the class file it belongs to; empty for a class never saved
    wxString className;
    std::time_t time = 0;   // when it was written
    long long stamp = 0;    // the same in nanoseconds, for the order
    std::time_t started = 0;  // when the program that wrote it started; 0 when not known
    bool damaged = false;   // its own records cannot be read
};

class RecoveryStore {
public:
    explicit RecoveryStore(const wxString& folder = DefaultFolder());
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // The state folder's "recovery" (state_folder.h); empty when there is none: copies are then
    // off.
    static wxString DefaultFolder();
    // When this program started: the copies it writes say so.
    static std::time_t ProgramStart();
    // The absolute path with symbolic links resolved as far as the file exists: the same class
    // file always gives the same text.
    static wxString CanonicalPath(const wxString& path);

    const wxString& Folder() const { return folder_; }

    // Writes the copy of the class's lists as they stand, for the class file at classPath
    // (empty for a new class), replacing the copy this program wrote before for the same class
    // (a copy of another program or run is never written over). The copy is a private file
    // (0600, in a private folder: state_folder.h). False on failure, told by Failure(); with
    // no folder at all the failure is UnsafeFolder with the reason.
    // A copy still being written in the background is waited for first, at most waitForCopy;
    // one that is not done by then is left to finish and this copy goes to a new file beside it.
    bool Write(Klasa& klasa, const wxString& classPath, const wxString& className,
               std::chrono::milliseconds waitForCopy = kLongestWait);
    const SaveFailure& Failure() const { return failure_; }

    // Starts writing the copy as Write does, on a thread of its own: the class's bytes are taken
    // here, compressed and written there, so that the class may change meanwhile. False when it
    // could not start (Failure tells), or when a copy is still being written: never two at once.
    bool StartWrite(const Klasa& klasa, const wxString& classPath, const wxString& className);
    // A copy started by StartWrite has not been finished yet.
    bool Writing() const { return background_ != nullptr; }
    enum class Finished { None, No, Written, Failed };
    // Waits at most `wait` for the copy StartWrite started and takes its outcome: No while it
    // still runs, Written, or Failed (Failure tells why); None when no copy was started.
    Finished Finish(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    // How long ending the program, or giving up a class, waits for a copy being written.
    static constexpr std::chrono::milliseconds kLongestWait{30000};
    // The copy this program owns, or empty.
    const std::string& OwnedFile() const { return ownedFile_; }
    // Removes the copy this program owns, if any (once a copy being written has ended).
    void Discard();

    // The copies no running program owns, newest first: those of the class file at classPath,
    // or every copy when it is empty; damaged copies always (a copy that does not read whole;
    // its class may be that one). Each stays locked for this program until Remove, MoveAside,
    // Adopt or ReleasePending.
    std::vector<RecoveryCopy> Pending(const wxString& classPath);
    // Reads the copy into the class, without its own records; false (no message) when it is
    // damaged.
    static bool Restore(const RecoveryCopy& copy, Klasa& klasa);
    // The copy becomes the one this program writes and discards.
    void Adopt(const RecoveryCopy& copy);
    void Remove(const RecoveryCopy& copy);
    // Moves a damaged copy into the folder "uszkodzone" beside the copies; its new path, or
    // empty when it could not be moved (it then stays where it is).
    std::string MoveAside(const RecoveryCopy& copy);
    // Unlocks the copies found by Pending and not taken.
    void ReleasePending();

    // The records a copy adds to the class text list.
    static void Describe(const wxString& classPath, const wxString& className, RecordList& out);

private:
    struct Background;
    // The copy that takes the place of the owned one: its id, whether it is the owned one, and
    // whether it holds its lock. False (failure_ set) when it cannot be written.
    bool Target(const wxString& canonical, const wxString& className, bool aside, std::string& id,
                bool& same);
    void Adopted(const std::string& id, const std::string& file, const wxString& canonical,
                 const wxString& className, bool replacing);
    bool EnsureFolder();
    // A name no copy has had: the class's (a hash of its file, or of its name and this run for a
    // class never saved), this run's, and a number.
    std::string NewId(const wxString& classPath, const wxString& className) const;
    std::string PathOf(const std::string& id, const char* ext) const;
    // Locks the copy's lock file for this program: false when another program holds it.
    bool Lock(const std::string& id);
    void Unlock(const std::string& id, bool removeLockFile);

    wxString folder_;
    std::string folderFs_;
    std::string owned_;      // id of the copy this program writes
    std::string ownedFile_;
    wxString ownedPath_, ownedName_;  // the class it holds
    std::map<std::string, int> locks_;  // id -> lock file descriptor
    SaveFailure failure_;
    std::shared_ptr<Background> background_;  // the copy being written, until Finish takes it
};

}  // namespace kw
