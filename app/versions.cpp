/*
 * Keeps earlier versions of class files as private copies in one folder, and lists them. Keep
 * checks that the file on disk is a class file and prepares the folder. It skips the copy when the
 * newest version holds the same bytes, otherwise writes the copy through AtomicFile and trims the
 * versions to kKept. Versions are found by a name prefix built from the hash of the class's
 * canonical path, and they are ordered by modification time in nanoseconds.
 */
#include "app/versions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/recovery.h"
#include "app/state_folder.h"
#include "base/atomic_file.h"
#include "base/file_names.h"
#include "klasa/class_file.h"

namespace kw {
namespace {

const char kExt[] = ".kwer";
// The class's own name in a version's name, for a person looking into the folder; the hash
// of its path is what finds it.
constexpr size_t kNamePart = 40;

// Nanoseconds since the epoch: 12 s and 5 ns give 12000000005.
long long Stamp(const struct stat& st) {
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// The file's bytes, read in pieces into fn; false when it could not be read whole.
template <class Fn>
bool ReadPieces(int fd, Fn fn) {
    char piece[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        // A read interrupted by a signal is retried; a callback returning false stops the reading
        // with false.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!fn(piece, static_cast<size_t>(n))) return false;
    }
}

// Sizes are compared first; then each piece read from a is matched against as many bytes read from
// b. Any open or read failure counts as different.
bool SameBytes(const std::string& a, const std::string& b) {
    const int fa = ::open(a.c_str(), O_RDONLY | O_CLOEXEC);
    const int fb = ::open(b.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    bool same = fa >= 0 && fb >= 0;
    struct stat sa, sb;
    same = same && fstat(fa, &sa) == 0 && fstat(fb, &sb) == 0 && sa.st_size == sb.st_size;
    if (same) {
        std::string other(64 * 1024, '\0');
        same = ReadPieces(fa, [&](const char* bytes, size_t n) {
            size_t got = 0;
            while (got < n) {
                const ssize_t r = ::read(fb, other.data() + got, n - got);
                if (r <= 0) return false;
                got += static_cast<size_t>(r);
            }
            return std::memcmp(bytes, other.data(), n) == 0;
        });
    }
    if (fa >= 0) ::close(fa);
    if (fb >= 0) ::close(fb);
    return same;
}

// The first kNamePart bytes of the class's name, not cutting a UTF-8 character.
std::string NamePart(const std::string& name) {
    if (name.size() <= kNamePart) return name;
    size_t end = kNamePart;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

}  // namespace

VersionStore::VersionStore(const wxString& folder)
    : folder_(folder), folderFs_(FileNameBytes(folder)) {}

wxString VersionStore::DefaultFolder() {
    const wxString state = StateFolder();
    return state.empty() ? state : state + "/wersje";
}

std::string VersionStore::Prefix(const wxString& classPath) const {
    // Sixteen hex digits and a dash make 17 characters, which fit in 20 with the terminator; the
    // hash is taken of the canonical path.
    char hash[20];
    std::snprintf(hash, sizeof hash, "%016llx-",
                  static_cast<unsigned long long>(
                      NameHash(FileNameBytes(RecoveryStore::CanonicalPath(classPath)))));
    return hash;
}

bool VersionStore::Keep(const wxString& classPath) {
    failure_ = SaveFailure();
    const std::string path = FileNameBytes(classPath);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;  // a new file: nothing is replaced
    struct stat st;
    char header[ClassFile::kHeaderSize];
    // The file must be regular and begin with the class header; O_NONBLOCK keeps the open from
    // waiting on a special file.
    const bool isClass = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                         ::read(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header) &&
                         std::memcmp(header, ClassFile::kHeader, sizeof header) == 0;
    if (!isClass) {
        // Not a class: the save's own questions were about it, not a version of a class.
        ::close(fd);
        return true;
    }
    failure_ = PreparePrivateFolder(folderFs_);
    // With no folder, failure_ holds the reason PreparePrivateFolder gave that there is no state
    // folder.
    if (folderFs_.empty()) {
        ::close(fd);
        return false;
    }
    const std::vector<ClassVersion> before = List(classPath);
    // A failed preparation returns false; a newest version with the same bytes means nothing new
    // is written, and the call succeeds.
    if (failure_.kind != SaveFailure::None ||
        (!before.empty() && SameBytes(path, before.front().file))) {
        ::close(fd);
        return failure_.kind == SaveFailure::None;
    }
    char when[32];
    std::tm local{};
    localtime_r(&st.st_mtim.tv_sec, &local);
    std::strftime(when, sizeof when, "%Y%m%d-%H%M%S", &local);
    std::string name = NameOf(path);
    if (name.size() > 5 && name.compare(name.size() - 5, 5, kExt) == 0) name.resize(name.size() - 5);
    // Names take the form <prefix><YYYYmmdd-HHMMSS>-<name>.kwer; while such a name exists, -2, -3
    // and so on go before the name.
    const std::string base = folderFs_ + "/" + Prefix(classPath) + when;
    std::string target = base + "-" + NamePart(name) + kExt;
    for (int n = 2; access(target.c_str(), F_OK) == 0; ++n)
        target = base + "-" + std::to_string(n) + "-" + NamePart(name) + kExt;
    AtomicFile out;
    // Reading the header moved the offset, so the file is rewound before its bytes are copied.
    bool ok = out.Open(FileNameFromBytes(target), true) && lseek(fd, 0, SEEK_SET) == 0 &&
              ReadPieces(fd, [&out](const char* bytes, size_t n) { return out.Write(bytes, n); });
    ::close(fd);
    ok = ok && out.Commit();
    if (!ok) {
        failure_ = out.Failure();
        // A failure without its own reason is reported as System with EIO, so this false comes
        // with a failure.
        if (failure_.kind == SaveFailure::None) {
            failure_.kind = SaveFailure::System;
            failure_.error = EIO;
        }
        return false;
    }
    // Dated with the time the class was written, which the list goes by.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW);
    const std::vector<ClassVersion> now = List(classPath);
    // List is newest first, so everything past the first kKept entries, the oldest, is removed.
    for (size_t i = kKept; i < now.size(); ++i) ::unlink(now[i].file.c_str());
    return true;
}

std::vector<ClassVersion> VersionStore::List(const wxString& classPath) const {
    std::vector<ClassVersion> out;
    if (folderFs_.empty()) return out;
    const std::string prefix = Prefix(classPath);
    DIR* dir = opendir(folderFs_.c_str());
    if (!dir) return out;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        const size_t ext = sizeof kExt - 1;
        // Only names with this class's prefix, something after it, and the .kwer ending are taken.
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() <= prefix.size() + ext ||
            name.compare(name.size() - ext, ext, kExt) != 0)
            continue;
        ClassVersion v;
        v.file = folderFs_ + "/" + name;
        struct stat st;
        // lstat skips links and anything that is not a regular file of this user.
        if (lstat(v.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
            continue;
        v.time = st.st_mtime;
        v.stamp = Stamp(st);
        out.push_back(v);
    }
    closedir(dir);
    // Newest first; equal stamps fall back to the file name, descending, so the order is the same
    // on every call.
    std::sort(out.begin(), out.end(), [](const ClassVersion& a, const ClassVersion& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.file > b.file;
    });
    return out;
}

wxString VersionStore::Caption(const ClassVersion& version) {
    char when[64];
    std::tm local{};
    // Shown in local time, day first.
    localtime_r(&version.time, &local);
    std::strftime(when, sizeof when, "%d.%m.%Y, godz. %H:%M:%S", &local);
    return wxString::FromUTF8(when);
}

}  // namespace kw
