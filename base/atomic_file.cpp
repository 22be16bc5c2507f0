#include "base/atomic_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <libgen.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/error_report.h"
#include "base/file_names.h"

namespace kw {
namespace {

// Symbolic links followed to the file a write replaces.
constexpr int kMaxLinks = 40;

// The temporary file of the write under way, for the signal handlers: each thread's own, so
// that a copy written in the background never takes the place of the window thread's save.
thread_local char g_signalTemp[PATH_MAX];
thread_local volatile sig_atomic_t g_signalTempSet = 0;

void RememberTemporary(const std::string& path) {
    g_signalTempSet = 0;
    ErrorReport::SetSignalCleanup(RemoveTemporaryFileOnSignal);
    if (path.size() >= sizeof g_signalTemp) return;
    std::memcpy(g_signalTemp, path.c_str(), path.size() + 1);
    g_signalTempSet = 1;
}

void ForgetTemporary() { g_signalTempSet = 0; }

// Mode for a new file: the mode of the file it replaces, else what the umask allows.
mode_t ModeFor(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The file that writing to path really changes: the end of a chain of symbolic links, which
// need not exist yet. 0, or the errno.
int ResolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int i = 0; i <= kMaxLinks; ++i) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = readlink(target.c_str(), link.data(), link.size());
        if (n < 0) return errno;
        if (static_cast<size_t>(n) >= link.size()) return ENAMETOOLONG;
        link.resize(static_cast<size_t>(n));
        target = link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
    return ELOOP;
}

bool SixNameChars(const char* s) {
    for (int i = 0; i < 6; ++i) {
        const char c = s[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return s[6] == '\0';
}

// A temporary file of an earlier write of the file named name: ours ("." + the pattern) or the
// older "NAME.tmp-XXXXXX".
bool IsTemporaryOf(const std::string& entry, const std::string& pattern, const std::string& name) {
    const std::string prefix = pattern.substr(0, pattern.size() - 6);
    if (entry.size() == pattern.size() && entry.compare(0, prefix.size(), prefix) == 0) {
        return SixNameChars(entry.c_str() + prefix.size());
    }
    const std::string legacy = name + ".tmp-";
    return entry.size() == legacy.size() + 6 && entry.compare(0, legacy.size(), legacy) == 0 &&
           SixNameChars(entry.c_str() + legacy.size());
}

// Removes what interrupted writes of the file at target left behind: regular files of the
// temporary patterns that no write holds locked.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    const std::string pattern = NameOf(TemporaryNamePattern(target));
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = readdir(dir)) {
        const std::string entry = e->d_name;
        if (!IsTemporaryOf(entry, pattern, name)) continue;
        const std::string path = folder + "/" + entry;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
    closedir(dir);
}

}  // namespace

std::string FolderOf(const std::string& path) {
    std::string copy = path;
    return std::string(dirname(copy.data()));
}

std::string NameOf(const std::string& path) {
    std::string copy = path;
    return std::string(basename(copy.data()));
}

uint64_t NameHash(const std::string& s) {
    // FNV-1a
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string TemporaryNamePattern(const std::string& path) {
    char name[32];
    std::snprintf(name, sizeof name, ".kwerlo-%08x-XXXXXX",
                  static_cast<unsigned>(NameHash(NameOf(path)) & 0xFFFFFFFFu));
    return FolderOf(path) + "/" + name;
}

void RemoveTemporaryFileOnSignal() {
    if (g_signalTempSet) {
        g_signalTempSet = 0;
        ::unlink(g_signalTemp);
    }
}

void AtomicFile::Fail(int error) {
    if (error_ == 0) error_ = error ? error : EIO;
}

bool AtomicFile::Open(const wxString& path, bool privateFile) {
    Discard();
    error_ = 0;
    folderNotWritable_ = false;
    if (privateFile) {
        // rename() replaces a link at the path itself: nothing outside the folder is written.
        target_ = FileNameBytes(path);
    } else if (const int e = ResolveLinks(FileNameBytes(path), target_)) {
        Fail(e);
        return false;
    }
    RemoveStaleTemporaries(target_);
    tempPath_ = TemporaryNamePattern(target_);
    fd_ = mkostemp(tempPath_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int e = errno;
        // The file may be writable where its folder is not: the write needs a new file there.
        folderNotWritable_ = (e == EACCES || e == EPERM) && access(target_.c_str(), W_OK) == 0;
        Fail(e);
        tempPath_.clear();
        return false;
    }
    RememberTemporary(tempPath_);
    // Held until the file is renamed or removed: a write under way is never taken for a stale one.
    flock(fd_, LOCK_EX | LOCK_NB);
    // mkostemp creates the file 0600.
    if (!privateFile) fchmod(fd_, ModeFor(target_));
    return true;
}

bool AtomicFile::Write(const void* bytes, size_t count) {
    if (fd_ < 0 || error_) return false;
    const char* p = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t n = ::write(fd_, p, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        p += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::Commit() {
    if (fd_ < 0) {
        Fail(EBADF);
        return false;
    }
    bool ok = error_ == 0;
    if (ok && ::fsync(fd_) != 0) {
        Fail(errno);
        ok = false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && ok) {
        Fail(errno);
        ok = false;
    }
    if (ok && std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        Fail(errno);
        ok = false;
    }
    if (ok) {
        ForgetTemporary();
        tempPath_.clear();
        // Make the rename itself durable.
        const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    Discard();
    return ok;
}

void AtomicFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ForgetTemporary();
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

SaveFailure AtomicFile::Failure() const {
    SaveFailure f;
    if (error_ == 0) return f;
    f.kind = SaveFailure::System;
    f.error = error_;
    if (folderNotWritable_) {
        f.kind = SaveFailure::ReadOnlyFolder;
        f.place = FileNameFromBytes(FolderOf(target_));
    }
    return f;
}

}  // namespace kw
