#pragma once
// Earlier versions of class files. Each save keeps the class file it replaces in
// $XDG_STATE_HOME/kwerlo/wersje/ (state_folder.h), the last kKept of each class, as private
// files: nothing saved is ever the only copy. A version is the replaced file byte for byte,
// named after its class and dated with the time that file was written.

#include <ctime>
#include <string>
#include <vector>

#include <wx/string.h>

#include "base/save_failure.h"

namespace kw {

struct ClassVersion {
    std::string file;      // its path
    std::time_t time = 0;  // when the class file it keeps was written
    long long stamp = 0;   // the same in nanoseconds, for the order
};

class VersionStore {
public:
    static constexpr size_t kKept = 10;

    explicit VersionStore(const wxString& folder = DefaultFolder());

    // The state folder's "wersje"; empty when there is none (versions are then off).
    static wxString DefaultFolder();
    const wxString& Folder() const { return folder_; }

    // Keeps the class file at classPath as it is now, before a save replaces it: a new version
    // unless the newest one holds the same bytes; then only the newest kKept stay. True when
    // kept, or when there is nothing to keep (no such file, or not a class file); false with
    // Failure() when it could not be kept.
    bool Keep(const wxString& classPath);
    const SaveFailure& Failure() const { return failure_; }

    // The versions of the class file at classPath, newest first.
    std::vector<ClassVersion> List(const wxString& classPath) const;

    // "05.06.2024, godz. 14:30:12": how a version is named to the teacher.
    static wxString Caption(const ClassVersion& version);

private:
    std::string Prefix(const wxString& classPath) const;

    wxString folder_;
    std::string folderFs_;
    SaveFailure failure_;
};

}  // namespace kw
