#pragma once
// A file written whole or not at all. The bytes go to a short-named temporary file in the
// folder of the target (of the file a symbolic link points to, when the path is one), which
// replaces the target once it is complete on disk; until then, and if that never happens, what
// was there stays. Every failure keeps its reason for the teacher.

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

#include "base/save_failure.h"

namespace kw {

class AtomicFile {
public:
    AtomicFile() = default;
    // A file not committed is thrown away.
    ~AtomicFile() { Discard(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file for path; temporary files that earlier writes of the same file
    // left behind are removed first. The new file takes the mode of the one it replaces (else
    // what the umask allows). A private file (one of the program's own folders) is created 0600
    // and replaces whatever is at the path, a symbolic link too, without following it.
    bool Open(const wxString& path, bool privateFile = false);
    bool IsOpen() const { return fd_ >= 0; }
    bool Write(const void* bytes, size_t count);
    // Flushes the file to disk and renames it over the target. False (and the target untouched,
    // the temporary file gone) when anything failed now or before.
    bool Commit();
    void Discard();

    // Why it failed: the errno of the first call that failed, or a folder that is read-only
    // where the file itself could be written (a save needs a new file there).
    SaveFailure Failure() const;
    int Error() const { return error_; }
    // The file written: the target of a symbolic link.
    const std::string& Target() const { return target_; }

private:
    void Fail(int error);

    std::string target_;
    std::string tempPath_;
    int fd_ = -1;
    int error_ = 0;
    bool folderNotWritable_ = false;
};

// A stable number for a name, the same on every machine and in every run: files named after
// other files take it.
uint64_t NameHash(const std::string& s);

// The name a write of the file at path goes to first ("." + 23 characters, in its folder), with
// XXXXXX for the six characters that make it unique.
std::string TemporaryNamePattern(const std::string& path);

// Only async-signal-safe calls: removes the temporary file of a write under way, if any. For the
// signal handlers that end the program.
void RemoveTemporaryFileOnSignal();

// The folder of a path, and its last part, as bytes.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace kw
