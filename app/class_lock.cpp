#include "app/class_lock.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/recovery.h"
#include "base/atomic_file.h"
#include "base/file_names.h"
#include "base/utf8.h"

namespace kw {
namespace {

// Tries left when the lock file is removed or replaced between opening and locking it.
constexpr int kTries = 5;

// What the lock file says of its program.
std::string OwnText() {
    char host[256] = "";
    gethostname(host, sizeof host - 1);
    return std::to_string(getpid()) + " " + host + "\n";
}

wxString HolderFrom(int fd) {
    char text[512];
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return wxString();
    std::string line(text, static_cast<size_t>(n));
    line = line.substr(0, line.find('\n'));
    const size_t space = line.find(' ');
    if (space == std::string::npos) return wxString();
    return U("proces ") + FileNameFromBytes(line.substr(0, space)) + U(", komputer ") +
           ShownFileName(FileNameFromBytes(line.substr(space + 1)));
}

}  // namespace

FileStamp FileStamp::Of(const wxString& path) {
    FileStamp s;
    struct stat st;
    if (stat(FileNameBytes(path).c_str(), &st) != 0) return s;
    s.valid = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return s;
}

ClassLock::ClassLock(ClassLock&& other) noexcept { *this = std::move(other); }

ClassLock& ClassLock::operator=(ClassLock&& other) noexcept {
    if (this != &other) {
        Release();
        lockFile_ = std::move(other.lockFile_);
        fd_ = other.fd_;
        holder_ = std::move(other.holder_);
        other.fd_ = -1;
        other.lockFile_.clear();
    }
    return *this;
}

std::string ClassLock::LockFileOf(const wxString& path) {
    const std::string target = FileNameBytes(RecoveryStore::CanonicalPath(path));
    const std::string name = "." + NameOf(target) + ".lock";
    if (name.size() <= 255) return FolderOf(target) + "/" + name;
    // A name near the longest a file may have: its lock is named after its hash.
    char hashed[40];
    std::snprintf(hashed, sizeof hashed, ".kwerlo-%016llx.lock",
                  static_cast<unsigned long long>(NameHash(NameOf(target))));
    return FolderOf(target) + "/" + hashed;
}

ClassLock::Result ClassLock::Acquire(const wxString& path) {
    Release();
    holder_.clear();
    const std::string file = LockFileOf(path);
    for (int i = 0; i < kTries; ++i) {
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) continue;  // removed by its holder in between
            return Result::Unavailable;
        }
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return Result::Unavailable;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            if (held) holder_ = HolderFrom(fd);
            ::close(fd);
            return held ? Result::HeldElsewhere : Result::Unavailable;
        }
        // The file locked must still be the one at the name: its holder may have removed it
        // on the way out, and another program made a new one.
        struct stat now;
        if (lstat(file.c_str(), &now) != 0 || now.st_ino != st.st_ino || now.st_dev != st.st_dev) {
            ::close(fd);
            continue;
        }
        const std::string text = OwnText();
        if (ftruncate(fd, 0) == 0) {
            const ssize_t ignored = pwrite(fd, text.data(), text.size(), 0);
            (void)ignored;
        }
        fd_ = fd;
        lockFile_ = file;
        return Result::Locked;
    }
    return Result::Unavailable;
}

void ClassLock::Release() {
    if (fd_ < 0) return;
    // Removed while still locked: a program that opened it meanwhile sees another file at the
    // name once it has the lock, and tries again.
    ::unlink(lockFile_.c_str());
    ::close(fd_);
    fd_ = -1;
    lockFile_.clear();
}

wxString ClassLock::HeldElsewhereText(const wxString& className, const wxString& holder) {
    return U("Klasa „") + ShownFileName(className) + U("” jest otwarta w innym programie Kwerlo") +
           (holder.empty() ? wxString() : " (" + holder + ")") + ".";
}

}  // namespace kw
