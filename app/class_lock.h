#pragma once
// One program per class. A class open in kwerlo (or being written by kwerlo-cli) is locked with
// an advisory lock on a lock file beside it (".NAME.lock", hidden), which names the program that
// holds it (its process and computer). Another program that finds the lock taken is told so: it
// may open the class read-only but never writes over it. The lock ends with the program (a
// killed program leaves the file, not the lock).

#include <sys/types.h>

#include <string>

#include <wx/string.h>

namespace kw {

// A file as it stands on the disk: another program that writes it changes its stamp.
struct FileStamp {
    bool valid = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;  // nanoseconds

    static FileStamp Of(const wxString& path);
    bool operator==(const FileStamp& o) const {
        return valid == o.valid && device == o.device && inode == o.inode && size == o.size &&
               modified == o.modified;
    }
};

class ClassLock {
public:
    enum class Result {
        Locked,         // this program holds the class
        HeldElsewhere,  // another program holds it: Holder() says which
        Unavailable,    // no lock can be taken there (a read-only folder, a foreign lock file)
    };

    ClassLock() = default;
    ~ClassLock() { Release(); }
    ClassLock(ClassLock&& other) noexcept;
    ClassLock& operator=(ClassLock&& other) noexcept;
    ClassLock(const ClassLock&) = delete;
    ClassLock& operator=(const ClassLock&) = delete;

    // Locks the class file at path (the file a symbolic link points to), releasing the lock
    // held before.
    Result Acquire(const wxString& path);
    // Ends the lock and removes the lock file.
    void Release();
    bool Held() const { return fd_ >= 0; }

    // The program holding the class, after HeldElsewhere: "proces 1234, komputer pc-3".
    const wxString& Holder() const { return holder_; }

    // "Klasa „3a” jest otwarta w innym programie Kwerlo (proces 1234, komputer pc-3)."
    static wxString HeldElsewhereText(const wxString& className, const wxString& holder);

    // The lock file of the class file at path.
    static std::string LockFileOf(const wxString& path);

private:
    std::string lockFile_;
    int fd_ = -1;
    wxString holder_;
};

}  // namespace kw
