/*
 * Locates the program's state folder from XDG_STATE_HOME or HOME, and prepares private folders and
 * files below it. PreparePrivateFolder walks a path from the root one folder at a time, creating
 * missing ones 0700 and checking their owners and rights. Refusals come back as a SaveFailure:
 * UnsafeFolder with a reason for the teacher, or System with an errno.
 */
#include "app/state_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_names.h"
#include "base/utf8.h"

namespace kw {
namespace {

const char kWhyPrivate[] =
    "\nKopie zawierają dane uczniów, więc program zapisuje je tylko w folderze, do którego inni "
    "użytkownicy nie mają dostępu.";

SaveFailure Unsafe(const wxString& reason) {
    SaveFailure f;
    f.kind = SaveFailure::UnsafeFolder;
    f.place = reason + U(kWhyPrivate);
    return f;
}

SaveFailure System(int error) {
    SaveFailure f;
    f.kind = SaveFailure::System;
    // A zero errno becomes EIO, so a System failure made here always carries a nonzero error.
    f.error = error ? error : EIO;
    return f;
}

wxString Shown(const std::string& path) { return ShownFileName(FileNameFromBytes(path)); }

wxString OwnerName(uid_t uid) {
    if (const passwd* pw = getpwuid(uid)) return FileNameFromBytes(pw->pw_name);
    return wxString::Format("%u", static_cast<unsigned>(uid));
}

bool Absolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

wxString StateFolder(wxString* whyNone) {
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // XDG base directories count only when absolute.
    if (Absolute(state)) return FileNameFromBytes(std::string(state) + "/kwerlo");
    if (Absolute(home)) return FileNameFromBytes(std::string(home) + "/.local/state/kwerlo");
    if (whyNone)
        *whyNone = U("Nie ustawiono zmiennej środowiskowej HOME ani XDG_STATE_HOME, więc program "
                     "nie ma swojego folderu na kopie.");
    return wxString();
}

SaveFailure PreparePrivateFolder(const std::string& folder) {
    // StateFolder writes the reason there is no state folder into place.
    if (folder.empty()) {
        SaveFailure none;
        none.kind = SaveFailure::UnsafeFolder;
        StateFolder(&none.place);
        return none;
    }
    if (folder.empty() || folder[0] != '/') return System(ENOENT);
    const uid_t me = geteuid();
    size_t at = 0;
    // For "/home/u/kwerlo" the parts are "/home", "/home/u" and "/home/u/kwerlo"; searching from
    // at + 1 skips the leading slash, so no part is empty.
    while (at != std::string::npos) {
        at = folder.find('/', at + 1);
        const std::string part = folder.substr(0, at);
        // Trailing slashes count as the end, so "/a/b/" checks "/a/b" as the folder itself.
        const bool last = at == std::string::npos || folder.find_first_not_of('/', at) == std::string::npos;
        struct stat st;
        if (lstat(part.c_str(), &st) != 0) {
            if (errno != ENOENT) return System(errno);
            // EEXIST is accepted when the folder appears between lstat and mkdir; the second lstat
            // then gets its real mode and owner.
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return System(errno);
            if (lstat(part.c_str(), &st) != 0) return System(errno);
        }
        if (last) {
            // The folder itself: a real folder of this user, for no one else.
            if (S_ISLNK(st.st_mode))
                return Unsafe(U("„") + Shown(part) + U("” jest dowiązaniem symbolicznym, a nie folderem."));
            if (!S_ISDIR(st.st_mode)) return System(ENOTDIR);
            if (st.st_uid != me)
                return Unsafe(U("Folder „") + Shown(part) + U("” należy do innego użytkownika (") +
                              OwnerName(st.st_uid) + ").");
            // Group or other rights on this user's own folder are removed rather than refused.
            if ((st.st_mode & 077) != 0 && chmod(part.c_str(), 0700) != 0) return System(errno);
            break;
        }
        // A folder above it (the home folder, /tmp...): followed when a link; it must be of this
        // user or of the system, and not open to everyone's writing unless sticky.
        if (S_ISLNK(st.st_mode) && stat(part.c_str(), &st) != 0) return System(errno);
        if (!S_ISDIR(st.st_mode)) return System(ENOTDIR);
        if (st.st_uid != me && st.st_uid != 0)
            return Unsafe(U("Folder „") + Shown(part) + U("” należy do innego użytkownika (") +
                          OwnerName(st.st_uid) + ").");
        // A folder everyone may write to is accepted only with the sticky bit, as on /tmp.
        if ((st.st_mode & S_IWOTH) != 0 && (st.st_mode & S_ISVTX) == 0)
            return Unsafe(U("W folderze „") + Shown(part) + U("” mogą zapisywać wszyscy użytkownicy."));
        if (at == std::string::npos) break;
    }
    return SaveFailure();
}

int OpenPrivateFile(const std::string& path) {
    // O_EXCL makes creation fail with EEXIST instead of opening a file already there; only then is
    // the existing file checked.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
    const int old = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (old < 0) return -1;
    struct stat st;
    // An existing file counts only when it is a regular file owned by the effective user;
    // otherwise errno is EPERM.
    if (fstat(old, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        ::close(old);
        errno = EPERM;
        return -1;
    }
    return old;
}

}  // namespace kw
