#include "app/recovery.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <mutex>
#include <pthread.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <wx/filename.h>

#include "app/state_folder.h"
#include "base/file_names.h"
#include "klasa/klasa.h"
#include "klasa/list_check.h"

namespace kw {
namespace {

const char kExt[] = ".kwer";
const char kDamagedFolder[] = "uszkodzone";

std::string Fs(const wxString& s) { return FileNameBytes(s); }

std::string Hex16(uint64_t v) {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(v));
    return out;
}

std::string Text(const RecordList& list, int32_t internal, bool& found) {
    std::string bytes;
    found = list.FindTxt(kRecoveryKey, internal, bytes);
    return bytes;
}

// Copies of this run are told apart from those of any other run, and from each other.
std::string RunId() {
    static const std::string run =
        std::to_string(RecoveryStore::ProgramStart()) + "-" + std::to_string(getpid());
    return run;
}

}  // namespace

RecoveryStore::RecoveryStore(const wxString& folder) : folder_(folder), folderFs_(Fs(folder)) {}

wxString RecoveryStore::DefaultFolder() {
    const wxString state = StateFolder();
    return state.empty() ? state : state + "/recovery";
}

std::time_t RecoveryStore::ProgramStart() {
    static const std::time_t start = time(nullptr);
    return start;
}

wxString RecoveryStore::CanonicalPath(const wxString& path) {
    if (path.empty()) return path;
    wxFileName name(path);
    name.MakeAbsolute();
    const std::string absolute = Fs(name.GetFullPath());
    char resolved[PATH_MAX];
    if (realpath(absolute.c_str(), resolved)) return FileNameFromBytes(resolved);
    // A file that does not exist (any more): its folder resolved.
    const size_t slash = absolute.rfind('/');
    const std::string folder = slash == 0 ? "/" : absolute.substr(0, slash);
    if (realpath(folder.c_str(), resolved)) {
        std::string out = resolved;
        if (out != "/") out += "/";
        return FileNameFromBytes(out + absolute.substr(slash + 1));
    }
    return FileNameFromBytes(absolute);
}

bool RecoveryStore::EnsureFolder() {
    failure_ = PreparePrivateFolder(folderFs_);
    return failure_.kind == SaveFailure::None;
}

std::string RecoveryStore::NewId(const wxString& classPath, const wxString& className) const {
    static int serial = 0;
    const std::string run = RunId() + "-" + std::to_string(++serial);
    if (!classPath.empty()) return "klasa-" + Hex16(NameHash(Fs(classPath))) + "-" + run;
    // A class never saved belongs to this run of the program only.
    return "nowa-" + Hex16(NameHash(Fs(className) + "\n" + run)) + "-" + run;
}

std::string RecoveryStore::PathOf(const std::string& id, const char* ext) const {
    return folderFs_ + "/" + id + ext;
}

bool RecoveryStore::Lock(const std::string& id) {
    if (locks_.count(id)) return true;
    const int fd = OpenPrivateFile(PathOf(id, ".lock"));
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    locks_[id] = fd;
    return true;
}

void RecoveryStore::Unlock(const std::string& id, bool removeLockFile) {
    auto it = locks_.find(id);
    if (it == locks_.end()) return;
    if (removeLockFile) ::unlink(PathOf(id, ".lock").c_str());
    ::close(it->second);
    locks_.erase(it);
}

void RecoveryStore::Describe(const wxString& classPath, const wxString& className,
                             RecordList& out) {
    out.AppendTxt(kRecoveryKey, 0, Fs(classPath));
    out.AppendTxt(kRecoveryKey, 1, Fs(className));
    out.AppendTxt(kRecoveryKey, 2, std::to_string(ProgramStart()));
}

// A copy being written off the window's thread: everything the thread touches is here, owned
// with the store, so that the store may let go of it while it runs.
struct RecoveryStore::Background {
    std::thread thread;
    ClassSnapshot snapshot;  // the class as it was when the copy started
    std::string body;        // its bytes, made by the thread
    wxString file;
    std::string id;
    bool same = false;
    wxString classPath, className;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool ok = false;
    SaveFailure failure;
};

RecoveryStore::~RecoveryStore() {
    if (background_) Finish(kLongestWait);
    if (background_) background_->thread.detach();
    for (auto& [id, fd] : locks_) ::close(fd);
}

bool RecoveryStore::Target(const wxString& canonical, const wxString& className, bool aside,
                           std::string& id, bool& same) {
    // The copy of this class that this program writes; a new one for a class saved under
    // another name since (or never written), which takes the old one's place once written.
    same = !aside && !owned_.empty() && ownedPath_ == canonical &&
           (!canonical.empty() || ownedName_ == className);
    id = same ? owned_ : NewId(canonical, className);
    if (!same && !Lock(id)) {
        failure_.kind = SaveFailure::System;
        failure_.error = errno ? errno : EBUSY;
        return false;
    }
    return true;
}

void RecoveryStore::Adopted(const std::string& id, const std::string& file,
                            const wxString& canonical, const wxString& className,
                            bool replacing) {
    // A copy written aside of one still being written leaves that one to its thread.
    if (replacing) Discard();
    owned_ = id;
    ownedFile_ = file;
    ownedPath_ = canonical;
    ownedName_ = className;
}

bool RecoveryStore::Write(Klasa& klasa, const wxString& classPath, const wxString& className,
                          std::chrono::milliseconds waitForCopy) {
    if (background_) Finish(waitForCopy);
    const bool aside = background_ != nullptr;
    failure_ = SaveFailure();
    if (klasa.Busy()) {
        // A fault in the middle of a save: the class's file object is taken.
        failure_.kind = SaveFailure::System;
        failure_.error = EBUSY;
        return false;
    }
    if (!EnsureFolder()) return false;
    const wxString canonical = CanonicalPath(classPath);
    std::string id;
    bool same = false;
    if (!Target(canonical, className, aside, id, same)) return false;
    RecordList extra;
    Describe(canonical, className, extra);
    const std::string file = PathOf(id, kExt);
    if (!klasa.Save(FileNameFromBytes(file), &extra, true, ClassFile::kCopyLevel)) {
        failure_ = klasa.SaveFailed();
        if (!same) Unlock(id, true);
        return false;
    }
    if (!same) Adopted(id, file, canonical, className, !aside);
    return true;
}

bool RecoveryStore::StartWrite(const Klasa& klasa, const wxString& classPath,
                               const wxString& className) {
    failure_ = SaveFailure();
    if (background_ || klasa.Busy()) {
        failure_.kind = SaveFailure::System;
        failure_.error = EBUSY;
        return false;
    }
    if (!EnsureFolder()) return false;
    const wxString canonical = CanonicalPath(classPath);
    auto job = std::make_shared<Background>();
    if (!Target(canonical, className, false, job->id, job->same)) return false;
    RecordList extra;
    Describe(canonical, className, extra);
    // Only pointers are copied here: the lists stay shared until the class changes them, and
    // the body is made, checked and compressed off this thread.
    job->snapshot = klasa.Snapshot(&extra);
    job->file = FileNameFromBytes(PathOf(job->id, kExt));
    job->classPath = canonical;
    job->className = className;
    Background* b = job.get();
    job->thread = std::thread([b, keep = job] {
        // Requests to end the program are for the window's thread, which writes the copy they
        // ask for; a fault of this thread stays its own.
        sigset_t requests;
        sigfillset(&requests);
        for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
            sigdelset(&requests, fault);
        pthread_sigmask(SIG_BLOCK, &requests, nullptr);
        b->body = b->snapshot.Body();
        b->snapshot = ClassSnapshot();
        SaveFailure failure;
        bool ok = false;
        if (BodyFault(b->body)) {
            failure.kind = SaveFailure::Invalid;
            failure.place = wxString::FromUTF8("dane klasy");
        } else {
            ok = WriteClassFile(b->file, b->body, ClassFile::kCopyLevel, true, failure);
        }
        std::string().swap(b->body);
        std::lock_guard<std::mutex> lock(b->mutex);
        b->ok = ok;
        b->failure = failure;
        b->done = true;
        b->ended.notify_all();
    });
    background_ = std::move(job);
    return true;
}

RecoveryStore::Finished RecoveryStore::Finish(std::chrono::milliseconds wait) {
    if (!background_) return Finished::None;
    Background& b = *background_;
    {
        std::unique_lock<std::mutex> lock(b.mutex);
        if (!b.ended.wait_for(lock, wait, [&b] { return b.done; })) return Finished::No;
    }
    b.thread.join();
    const std::shared_ptr<Background> job = std::move(background_);
    if (!job->ok) {
        failure_ = job->failure;
        if (!job->same) Unlock(job->id, true);
        return Finished::Failed;
    }
    if (!job->same) Adopted(job->id, Fs(job->file), job->classPath, job->className, true);
    return Finished::Written;
}

void RecoveryStore::Discard() {
    if (background_) Finish(kLongestWait);
    if (background_) {
        // Still writing after all that time: it goes on alone, and its copy stays for the next
        // start to offer rather than be removed under it.
        background_->thread.detach();
        background_.reset();
    }
    if (owned_.empty()) return;
    ::unlink(ownedFile_.c_str());
    Unlock(owned_, true);
    owned_.clear();
    ownedFile_.clear();
    ownedPath_.clear();
    ownedName_.clear();
}

std::vector<RecoveryCopy> RecoveryStore::Pending(const wxString& classPath) {
    std::vector<RecoveryCopy> out;
    const wxString wanted = CanonicalPath(classPath);
    // Only a folder of this user's own: what others could put there is never offered.
    struct stat folder;
    if (folderFs_.empty() || lstat(folderFs_.c_str(), &folder) != 0 ||
        PreparePrivateFolder(folderFs_).kind != SaveFailure::None)
        return out;
    DIR* dir = opendir(folderFs_.c_str());
    if (!dir) return out;
    std::vector<std::string> ids;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        const size_t ext = sizeof kExt - 1;
        if (name.size() <= ext || name.compare(name.size() - ext, ext, kExt) != 0) continue;
        ids.push_back(name.substr(0, name.size() - ext));
    }
    closedir(dir);
    for (const std::string& id : ids) {
        if (id == owned_) continue;
        RecoveryCopy copy;
        copy.id = id;
        copy.file = PathOf(id, kExt);
        struct stat st;
        if (lstat(copy.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
            continue;
        const bool alreadyLocked = locks_.count(id) > 0;
        if (!Lock(id)) continue;  // another running program's copy
        copy.time = st.st_mtime;
        copy.stamp = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        // Read whole: a copy damaged anywhere is found now, before it is offered.
        Klasa head;
        bool hasPath = false, hasName = false;
        if (head.ReadQuietly(FileNameFromBytes(copy.file))) {
            const std::string path = Text(head.TxtList(), 0, hasPath);
            const std::string name = Text(head.TxtList(), 1, hasName);
            bool hasStart = false;
            const std::string start = Text(head.TxtList(), 2, hasStart);
            copy.classPath = FileNameFromBytes(path);
            copy.className = FileNameFromBytes(name);
            if (hasStart) copy.started = static_cast<std::time_t>(std::atoll(start.c_str()));
        }
        copy.damaged = !hasPath || !hasName;
        if (!copy.damaged && !wanted.empty() && copy.classPath != wanted) {
            if (!alreadyLocked) Unlock(id, false);
            continue;
        }
        out.push_back(copy);
    }
    std::stable_sort(out.begin(), out.end(), [](const RecoveryCopy& a, const RecoveryCopy& b) {
        return a.stamp > b.stamp;
    });
    return out;
}

bool RecoveryStore::Restore(const RecoveryCopy& copy, Klasa& klasa) {
    if (copy.damaged || !klasa.ReadQuietly(FileNameFromBytes(copy.file))) return false;
    // Without the copy's own records, the class is what the teacher had.
    RecordList& txt = klasa.TxtList();
    const std::vector<TxtRecord> records = txt.TxtRecords();
    txt.Clear();
    for (const TxtRecord& r : records)
        if (r.key != kRecoveryKey) txt.AppendTxt(r.key, r.internal, r.bytes);
    return true;
}

void RecoveryStore::Adopt(const RecoveryCopy& copy) {
    if (copy.id == owned_) return;
    Discard();
    Lock(copy.id);
    owned_ = copy.id;
    ownedFile_ = copy.file;
    ownedPath_ = copy.classPath;
    ownedName_ = copy.className;
}

void RecoveryStore::Remove(const RecoveryCopy& copy) {
    if (copy.id == owned_) {
        Discard();
        return;
    }
    ::unlink(copy.file.c_str());
    Unlock(copy.id, true);
}

std::string RecoveryStore::MoveAside(const RecoveryCopy& copy) {
    const std::string folder = folderFs_ + "/" + kDamagedFolder;
    if (PreparePrivateFolder(folder).kind != SaveFailure::None) return std::string();
    char stamp[32];
    std::tm local{};
    const std::time_t now = time(nullptr);
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string target = folder + "/" + copy.id + "-" + stamp + kExt;
    for (int n = 2; access(target.c_str(), F_OK) == 0; ++n)
        target = folder + "/" + copy.id + "-" + stamp + "-" + std::to_string(n) + kExt;
    if (std::rename(copy.file.c_str(), target.c_str()) != 0) return std::string();
    if (copy.id == owned_) {
        owned_.clear();
        ownedFile_.clear();
    }
    Unlock(copy.id, true);
    return target;
}

void RecoveryStore::ReleasePending() {
    std::vector<std::string> ids;
    for (const auto& [id, fd] : locks_)
        if (id != owned_) ids.push_back(id);
    for (const std::string& id : ids) Unlock(id, false);
}

}  // namespace kw
