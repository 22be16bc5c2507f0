/*
 * Keeps a class in memory, as pupils (Uczen) that each hold assessments (Ocena), with record lists
 * at all three levels, and moves it to and from a class file. A save first runs Unwritable, which
 * checks every list against its kind's byte limit and list rules, and the whole body against
 * kMaxBodyBytes. Snapshot then lays out the pieces in file order: class num, class txt (with any
 * extra list appended), pupil count, then for each pupil num, txt and assessment count, and for
 * each assessment state, num and txt. Each piece is a 4-byte word followed by the list's bytes.
 * ReadBody walks the same order and ends with ReadEnd. A failed read leaves the class empty and
 * not ok, and CheckOk then refuses pupil access, saves and reads.
 */
#include "klasa/klasa.h"

#include <algorithm>
#include <functional>
#include <new>

#include "base/assertion.h"
#include "base/error_report.h"
#include "base/long_work.h"
#include "klasa/list_check.h"

namespace kw {
namespace {

// The text of CheckOk's assertion, which fires when a failed read has left the class not ok.
const char kNotOk[] = "Klasa::Ok() = false -> wrong read !";

// Pupils of a class and assessments of a pupil share these rules: at most 99, a new one goes at
// the end, a removed one's slot is taken by the last.
template <class T>
T* AddEntity(std::vector<std::unique_ptr<T>>& slots, int limit) {
    // The assertion catches a full list while debugging, and the next line still keeps any build
    // from going past the limit. A nullptr result means either full or out of memory, and the
    // out-of-memory case is reported here, so callers must not report it again.
    KW_ASSERT(static_cast<int>(slots.size()) < limit, "klasa");
    if (static_cast<int>(slots.size()) >= limit) return nullptr;
    try {
        slots.push_back(std::make_unique<T>());
    } catch (const std::bad_alloc&) {
        ErrorReport::Report(kOutOfMemory);
        return nullptr;
    }
    return slots.back().get();
}

template <class T>
bool RemoveEntity(std::vector<std::unique_ptr<T>>& slots, T* entity) {
    auto it = std::find_if(slots.begin(), slots.end(),
                           [entity](const std::unique_ptr<T>& p) { return p.get() == entity; });
    KW_ASSERT(entity && it != slots.end(), "klasa");
    if (!entity || it == slots.end()) return false;
    // Removal takes constant time but reorders the slots. For example, removing index 1 of 5 moves
    // the entity at index 4 into index 1, so indices held before a removal can name another entity
    // afterwards.
    if (it != slots.end() - 1) std::swap(*it, slots.back());
    slots.pop_back();
    return true;
}

template <class T>
T* EntityAt(const std::vector<std::unique_ptr<T>>& slots, int index) {
    // An index out of range gives nullptr rather than undefined access.
    KW_ASSERT(index >= 0 && index < static_cast<int>(slots.size()), "klasa");
    if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<size_t>(index)].get();
}

}  // namespace

// ---- Ocena

Ocena::Ocena() : name_("???"), number_("???") {}

void Ocena::Clear() {
    state_.Clear();
    num_.Clear();
    txt_.Clear();
}

// state_, num_ and txt_ are written by Snapshot and read by ReadBody in exactly that order for
// each assessment.
void Ocena::Add_state(int32_t key, int32_t internal, int32_t value) {
    state_.AppendNum(key, internal, value);
}
bool Ocena::Get_state(int32_t key, int32_t internal, int32_t& value) const {
    return state_.FindNum(key, internal, value);
}
void Ocena::Add_num(int32_t key, int32_t internal, int32_t value) {
    num_.AppendNum(key, internal, value);
}
bool Ocena::Get_num(int32_t key, int32_t internal, int32_t& value) const {
    return num_.FindNum(key, internal, value);
}
void Ocena::Add_txt(int32_t key, int32_t internal, const wxString& text) {
    AddText(txt_, key, internal, text);
}
bool Ocena::Get_txt(int32_t key, int32_t internal, wxString& text) const {
    return GetText(txt_, key, internal, text);
}

// ---- Uczen

Uczen::Uczen() : registerNumber_("???"), surname_("???") {}

void Uczen::Clear() {
    // Destroys all of the pupil's assessments, so pointers to them from Assessment() dangle
    // afterwards.
    assessments_.clear();
    num_.Clear();
    txt_.Clear();
}

Ocena* Uczen::AddAssessment() { return AddEntity(assessments_, kMaxAssessments); }
void Uczen::RemoveAssessment(Ocena* assessment) { RemoveEntity(assessments_, assessment); }
Ocena* Uczen::Assessment(int index) const { return EntityAt(assessments_, index); }

void Uczen::Add_num(int32_t key, int32_t internal, int32_t value) {
    num_.AppendNum(key, internal, value);
}
bool Uczen::Get_num(int32_t key, int32_t internal, int32_t& value) const {
    return num_.FindNum(key, internal, value);
}
void Uczen::Add_txt(int32_t key, int32_t internal, const wxString& text) {
    AddText(txt_, key, internal, text);
}
bool Uczen::Get_txt(int32_t key, int32_t internal, wxString& text) const {
    return GetText(txt_, key, internal, text);
}

// ---- Klasa

Klasa::Klasa() = default;

// Closing throws away a file that is open for writing and not committed.
Klasa::~Klasa() { file_.Close(); }

bool Klasa::CheckOk() const {
    KW_ASSERT_MSG(ok_, "klasa", kNotOk);
    return ok_;
}

// The current pointers are reset because they would dangle once pupils_ destroys its entities.
void Klasa::Clear() {
    currentPupil_ = nullptr;
    currentAssessment_ = nullptr;
    pupils_.clear();
    num_.Clear();
    txt_.Clear();
}

Uczen* Klasa::AddPupil() {
    if (!CheckOk()) return nullptr;
    return AddEntity(pupils_, kMaxPupils);
}

void Klasa::RemovePupil(Uczen* pupil) {
    if (!CheckOk()) return;
    // The check is taken before removal, because pop_back destroys the pupil. The current
    // selection is dropped only when a removal actually happened.
    const bool wasCurrent = pupil && pupil == currentPupil_;
    if (RemoveEntity(pupils_, pupil) && wasCurrent) {
        currentPupil_ = nullptr;
        currentAssessment_ = nullptr;
    }
}

Uczen* Klasa::Pupil(int index) const {
    if (!CheckOk()) return nullptr;
    return EntityAt(pupils_, index);
}

void Klasa::Add_num(int32_t key, int32_t internal, int32_t value) {
    num_.AppendNum(key, internal, value);
}
bool Klasa::Get_num(int32_t key, int32_t internal, int32_t& value) const {
    return num_.FindNum(key, internal, value);
}
void Klasa::Add_txt(int32_t key, int32_t internal, const wxString& text) {
    AddText(txt_, key, internal, text);
}
bool Klasa::Get_txt(int32_t key, int32_t internal, wxString& text) const {
    return GetText(txt_, key, internal, text);
}

// ---- class file

namespace {

// "nr 12 (Nowak)" from a holder's number and name, or the place in the file.
wxString Named(const RecordHolder& h, int32_t numberKey, int32_t nameKey, int index) {
    // A Get_txt that finds nothing leaves its string empty. For example, number "12" and name
    // "Nowak" give "nr 12 (Nowak)", and two empty strings at index 2 give "3. na liście".
    wxString number, name;
    h.Get_txt(numberKey, 0, number);
    h.Get_txt(nameKey, 0, name);
    if (number.empty() && name.empty())
        return wxString::Format(wxString::FromUTF8("%d. na liście"), index + 1);
    wxString out = "nr " + number;
    if (!name.empty()) out += " (" + name + ")";
    return out;
}

// The lists of one entity against the limits and rules of a class file.
class ListsCheck {
public:
    // False once a list is refused; failure says why, named by the place given.
    bool Check(const RecordList& list, ListKind kind, const std::function<wxString()>& place,
               const RecordList* extra = nullptr) {
        // An extra list is counted with the list it follows, because the writer stores the two as
        // one list under one length word.
        const size_t size = list.Size() + (extra ? extra->Size() : 0);
        // The tally counts the 4-byte length word and the list's bytes even when the list is
        // refused. It matches the bytes the writer would produce, as BodySize does.
        body_ += 4 + size;
        if (size > static_cast<size_t>(MaxListBytes(kind))) {
            failure.kind = SaveFailure::TooLarge;
        } else if (ListFault(extra ? list.Bytes() + extra->Bytes() : list.Bytes(), kind)) {
            failure.kind = SaveFailure::Invalid;
        } else {
            return true;
        }
        // The place is built only on failure, so no names are formatted for lists that pass.
        failure.place = place();
        return false;
    }
    void Count() { body_ += 4; }
    size_t Body() const { return body_; }

    SaveFailure failure;

private:
    size_t body_ = 0;
};

}  // namespace

// The checks follow file order, and the first refused list ends the check with its place. The
// whole-body limit is tested only when every list has passed.
SaveFailure Klasa::Unwritable(const RecordList* extra) const {
    ListsCheck check;
    const auto klasa = [] { return wxString::FromUTF8("dane klasy"); };
    if (!check.Check(num_, ListKind::ClassNum, klasa) ||
        !check.Check(txt_, ListKind::ClassTxt, klasa, extra))
        return check.failure;
    check.Count();
    // The pupil who takes the most of the body names a class too large as a whole.
    size_t largest = 0;
    wxString largestPupil;
    for (int p = 0; p < PupilCount(); ++p) {
        const size_t before = check.Body();
        const Uczen& u = *pupils_[static_cast<size_t>(p)];
        // The pupil's and assessment's names come from entries of their own text lists.
        auto pupil = [&] { return wxString::FromUTF8("uczeń ") + Named(u, 201, 202, p); };
        if (!check.Check(u.NumList(), ListKind::PupilNum, pupil) ||
            !check.Check(u.TxtList(), ListKind::PupilTxt, pupil))
            return check.failure;
        check.Count();
        for (int a = 0; a < u.AssessmentCount(); ++a) {
            const Ocena& o = *u.Assessment(a);
            auto assessment = [&] { return "ocena " + Named(o, 301, 303, a) + ", " + pupil(); };
            if (!check.Check(o.StateList(), ListKind::AssessmentState, assessment) ||
                !check.Check(o.NumList(), ListKind::AssessmentNum, assessment) ||
                !check.Check(o.TxtList(), ListKind::AssessmentTxt, assessment))
                return check.failure;
        }
        // The per-pupil share includes the pupil's assessments, so the pupil reported is the one
        // whose removal would shrink the body most.
        if (check.Body() - before > largest) {
            largest = check.Body() - before;
            largestPupil = pupil();
        }
    }
    // Megabytes round up: 2,000,001 bytes gives (2,000,001 + 999,999) / 1,000,000 = 3.
    if (check.Body() > kMaxBodyBytes) {
        check.failure.kind = SaveFailure::TooLarge;
        check.failure.place = wxString::Format(
            wxString::FromUTF8("cała klasa (%zu MB, w pliku klasy mieści się %zu MB; najwięcej "
                               "danych ma %s)"),
            (check.Body() + 999999) / 1000000, kMaxBodyBytes / 1000000, largestPupil);
    }
    return check.failure;
}

bool Klasa::Save(const wxString& path, const RecordList* extraClassText, bool privateFile,
                 int level) {
    // Cleared first, so that no earlier failure survives a save that then returns early.
    saveFailure_ = SaveFailure();
    if (!CheckOk()) return false;
    KW_ASSERT(!file_.IsOpen() && !path.empty(), "klasa");
    if (file_.IsOpen() || path.empty()) return false;
    // A file the reader would refuse is never written.
    saveFailure_ = Unwritable(extraClassText);
    if (saveFailure_.kind != SaveFailure::None) return false;
    file_.OpenForWriting(path, privateFile, level);
    bool ok = file_.Good() && file_.IsOpen() && WriteBody(extraClassText);
    if (ok) {
        ok = file_.Commit();
    } else {
        file_.Close();  // throws the incomplete temporary file away
    }
    if (!ok) {
        saveFailure_ = file_.WriteFailure();
        // A write that failed without a reason from the file is still reported, as System.
        if (saveFailure_.kind == SaveFailure::None) saveFailure_.kind = SaveFailure::System;
    }
    return ok;
}

size_t Klasa::BodySize(const RecordList* extra) const {
    // 12 stands for three 4-byte words at each level: two list lengths and a count for the class
    // and each pupil, and three list lengths for each assessment.
    size_t size = 12 + num_.Size() + txt_.Size() + (extra ? extra->Size() : 0);
    for (const auto& pupil : pupils_) {
        size += 12 + pupil->NumList().Size() + pupil->TxtList().Size();
        for (int i = 0; i < pupil->AssessmentCount(); ++i) {
            const Ocena* a = pupil->Assessment(i);
            size += 12 + a->StateList().Size() + a->NumList().Size() + a->TxtList().Size();
        }
    }
    return size;
}

bool Klasa::SaveWhileWaiting(const wxString& path) {
    // Without waiting work, or for a small body, this is an ordinary save on this thread, with no
    // extra list, not private, at the save level.
    if (!HasWaiting() || BodySize(nullptr) <= kLongSaveBytes) return Save(path);
    saveFailure_ = SaveFailure();
    if (!CheckOk()) return false;
    KW_ASSERT(!file_.IsOpen() && !path.empty(), "klasa");
    if (file_.IsOpen() || path.empty()) return false;
    // The body is built on this thread, so the window's data is not touched while the file is
    // written.
    const std::string body = Body();
    // A writable body always has at least its 12 bytes, so an empty one means refused, and
    // Unwritable is run again to learn why.
    if (body.empty()) {
        saveFailure_ = Unwritable();
        return false;
    }
    SaveFailure failure;
    // WriteClassFile touches only path, body and failure, which lets it run inside RunLongWork.
    const bool ok = RunLongWork(wxString::FromUTF8("Zapisywanie klasy…"), [&] {
        return WriteClassFile(path, body, ClassFile::kSaveLevel, false, failure);
    });
    if (!ok) saveFailure_ = failure;
    return ok;
}

std::string Klasa::Body(const RecordList* extra) const {
    if (Unwritable(extra).kind != SaveFailure::None) return std::string();
    return Snapshot(extra).Body();
}

ClassSnapshot Klasa::Snapshot(const RecordList* extra) const {
    ClassSnapshot s;
    s.size_ = BodySize(extra);
    auto list = [&s](const RecordList& l, const RecordList* more = nullptr) {
        // A list piece refers to its lists through Share(), and a count piece has a null list and
        // carries the number.
        s.pieces_.push_back({l.Share(), more ? more->Share() : nullptr, 0});
    };
    auto count = [&s](int n) { s.pieces_.push_back({nullptr, nullptr, n}); };
    list(num_);
    list(txt_, extra);
    count(PupilCount());
    for (const auto& pupil : pupils_) {
        list(pupil->NumList());
        list(pupil->TxtList());
        count(pupil->AssessmentCount());
        for (int i = 0; i < pupil->AssessmentCount(); ++i) {
            const Ocena* a = pupil->Assessment(i);
            list(a->StateList());
            list(a->NumList());
            list(a->TxtList());
        }
    }
    return s;
}

bool ClassSnapshot::Write(const std::function<bool(const char*, size_t)>& write) const {
    char n[4];
    for (const Piece& p : pieces_) {
        const size_t size = p.list ? p.list->size() + (p.more ? p.more->size() : 0) : 0;
        // For a list the word is its combined length with any extra; for a count piece it is the
        // count itself.
        PutLE32(n, p.list ? static_cast<int32_t>(size) : p.count);
        if (!write(n, 4)) return false;
        if (!p.list) continue;
        // An empty list writes only its length word.
        if (!p.list->empty() && !write(p.list->data(), p.list->size())) return false;
        if (p.more && !p.more->empty() && !write(p.more->data(), p.more->size())) return false;
    }
    return true;
}

std::string ClassSnapshot::Body() const {
    std::string body;
    body.reserve(size_);
    // Appending to memory cannot fail, so Write here always succeeds, and the reserve from
    // BodySize covers the whole body.
    Write([&body](const char* bytes, size_t count) {
        body.append(bytes, count);
        return true;
    });
    return body;
}

bool Klasa::WriteBody(const RecordList* extra) {
    return Snapshot(extra).Write([this](const char* bytes, size_t count) {
        // file_.Good() also catches failures that an earlier call recorded in the file.
        return file_.Write(bytes, count) == count;
    }) && file_.Good();
}

void Klasa::ReportReadProblem(ReadProblem problem, const wxString& path) {
    switch (problem) {
        case ReadProblem::None: break;
        case ReadProblem::CannotOpen: ErrorReport::Report(kCannotOpen, path); break;
        case ReadProblem::NotAClassFile:
        // A foreign header gets the same message as a damaged file.
        case ReadProblem::Damaged: ErrorReport::Report(kDamagedFile); break;
        case ReadProblem::NewerVersion: ErrorReport::Report(kNewerVersion); break;
        case ReadProblem::OutOfMemory: ErrorReport::Report(kOutOfMemory); break;
    }
}

bool Klasa::Read(const wxString& path) {
    if (ReadQuietly(path)) return true;
    // When AddEntity has already shown out of memory, no second message is shown.
    if (!outOfMemoryShown_) ReportReadProblem(readProblem_, path);
    return false;
}

// Returns false, so ReadBody can return its result directly.
bool Klasa::OutOfMemoryShown() {
    // Adding the entity has told the teacher already.
    readProblem_ = ReadProblem::OutOfMemory;
    outOfMemoryShown_ = true;
    return false;
}

bool Klasa::ReadQuietly(const wxString& path) {
    readProblem_ = ReadProblem::None;
    outOfMemoryShown_ = false;
    if (!CheckOk()) return false;
    // Cleared before opening, so even a file that cannot be opened leaves the class empty,
    // although ok_ stays true in that case.
    Clear();
    KW_ASSERT(!file_.IsOpen() && !path.empty(), "klasa");
    if (file_.IsOpen() || path.empty()) return false;
    file_.OpenForReading(path);
    if (!file_.Good() || !file_.IsOpen()) {
        readProblem_ = file_.Problem();
        file_.Close();
        return false;
    }
    bool ok = false;
    try {
        ok = ReadBody();
        // A false result with no reason of its own takes the file's reason. Failures the file does
        // not know about, such as counts out of range, fall to Damaged below.
        if (!ok && readProblem_ == ReadProblem::None) readProblem_ = file_.Problem();
    } catch (const std::bad_alloc&) {
        readProblem_ = ReadProblem::OutOfMemory;
    }
    if (!ok && readProblem_ == ReadProblem::None) readProblem_ = ReadProblem::Damaged;
    file_.Close();
    if (!ok) {
        // Nothing of a damaged file stays: the class is empty, and not ok.
        Clear();
        // From here CheckOk refuses AddPupil, Save and ReadQuietly on this class.
        ok_ = false;
    }
    return ok;
}

bool Klasa::ReadBody() {
    if (!file_.ReadList(num_, ListKind::ClassNum) || !file_.ReadList(txt_, ListKind::ClassTxt))
        return false;
    int32_t pupilCount = 0;
    if (!file_.ReadInt(pupilCount)) return false;
    // Counts no class can have are damage, reported with the program's message by the caller.
    if (pupilCount < 0 || pupilCount > kMaxPupils) return false;
    for (int32_t p = 0; p < pupilCount; ++p) {
        Uczen* pupil = AddPupil();
        if (!pupil) return OutOfMemoryShown();
        if (!file_.ReadList(pupil->NumList(), ListKind::PupilNum) ||
            !file_.ReadList(pupil->TxtList(), ListKind::PupilTxt))
            return false;
        int32_t count = 0;
        if (!file_.ReadInt(count)) return false;
        // The same bound for assessments leaves AddAssessment failing only for lack of memory.
        if (count < 0 || count > kMaxAssessments) return false;
        for (int32_t a = 0; a < count; ++a) {
            Ocena* assessment = pupil->AddAssessment();
            if (!assessment) return OutOfMemoryShown();
            if (!file_.ReadList(assessment->StateList(), ListKind::AssessmentState) ||
                !file_.ReadList(assessment->NumList(), ListKind::AssessmentNum) ||
                !file_.ReadList(assessment->TxtList(), ListKind::AssessmentTxt))
                return false;
        }
        KW_ASSERT(pupil->AssessmentCount() == count, "klasa");
    }
    KW_ASSERT(PupilCount() == pupilCount, "klasa");
    // The lists account for the whole body: nothing may stand after the last one.
    return file_.ReadEnd();
}

}  // namespace kw
