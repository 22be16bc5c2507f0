#pragma once
// The class, its pupils and each pupil's assessments: a three-level tree of entities, each with its
// own record lists.

#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "klasa/class_file.h"
#include "klasa/record_list.h"

namespace kw {

constexpr int kMaxPupils = 99;
constexpr int kMaxAssessments = 99;

// One assessment of a pupil: a state list (the scores of the scored controls), a numeric and a
// text list.
class Ocena : public RecordHolder {
public:
    Ocena();

    void Clear();

    void Add_state(int32_t key, int32_t internal, int32_t value) override;
    bool Get_state(int32_t key, int32_t internal, int32_t& value) const override;
    void Add_num(int32_t key, int32_t internal, int32_t value) override;
    bool Get_num(int32_t key, int32_t internal, int32_t& value) const override;
    void Add_txt(int32_t key, int32_t internal, const wxString& text) override;
    bool Get_txt(int32_t key, int32_t internal, wxString& text) const override;

    // Copies of the holders 303, 302 and 301, for lists and selectors.
    const wxString& Name() const { return name_; }
    const wxString& Kind() const { return kind_; }
    const wxString& Number() const { return number_; }
    void SetName(const wxString& s) { name_ = s; }
    void SetKind(const wxString& s) { kind_ = s; }
    void SetNumber(const wxString& s) { number_ = s; }

    RecordList& StateList() { return state_; }
    RecordList& NumList() { return num_; }
    RecordList& TxtList() { return txt_; }
    const RecordList& StateList() const { return state_; }
    const RecordList& NumList() const { return num_; }
    const RecordList& TxtList() const { return txt_; }

private:
    wxString name_, kind_, number_;
    RecordList state_, num_, txt_;
};

// A pupil with up to 99 assessments.
class Uczen : public RecordHolder {
public:
    Uczen();

    void Clear();

    // A new empty assessment at the end, or nullptr (limit reached, out of memory).
    Ocena* AddAssessment();
    // Removes and deletes it; the last assessment takes its slot.
    void RemoveAssessment(Ocena* assessment);
    Ocena* Assessment(int index) const;
    int AssessmentCount() const { return static_cast<int>(assessments_.size()); }

    void Add_num(int32_t key, int32_t internal, int32_t value) override;
    bool Get_num(int32_t key, int32_t internal, int32_t& value) const override;
    void Add_txt(int32_t key, int32_t internal, const wxString& text) override;
    bool Get_txt(int32_t key, int32_t internal, wxString& text) const override;

    // Copies of the holders 201 and 202.
    const wxString& RegisterNumber() const { return registerNumber_; }
    const wxString& Surname() const { return surname_; }
    void SetRegisterNumber(const wxString& s) { registerNumber_ = s; }
    void SetSurname(const wxString& s) { surname_ = s; }

    RecordList& NumList() { return num_; }
    RecordList& TxtList() { return txt_; }
    const RecordList& NumList() const { return num_; }
    const RecordList& TxtList() const { return txt_; }

private:
    wxString registerNumber_, surname_;
    std::vector<std::unique_ptr<Ocena>> assessments_;
    RecordList num_, txt_;
};

// The lists of a class at one moment (Klasa::Snapshot).
class ClassSnapshot {
public:
    // The body a save of the class at that moment would compress.
    std::string Body() const;
    // The same bytes handed out piece by piece, in order, to write(bytes, count), which returns
    // false to stop; false when it did.
    bool Write(const std::function<bool(const char*, size_t)>& write) const;

private:
    friend class Klasa;
    // A list, with the records appended to it, or a count (list empty).
    struct Piece {
        std::shared_ptr<const std::string> list, more;
        int32_t count = 0;
    };
    std::vector<Piece> pieces_;
    size_t size_ = 0;
};

// The open school class.
class Klasa : public RecordHolder {
public:
    Klasa();
    ~Klasa() override;

    // Deletes every pupil and clears the lists. The current pupil and assessment become none, so
    // that nothing points into deleted entities.
    void Clear();

    Uczen* AddPupil();
    void RemovePupil(Uczen* pupil);
    Uczen* Pupil(int index) const;
    int PupilCount() const { return static_cast<int>(pupils_.size()); }

    Uczen* CurrentPupil() const { return currentPupil_; }
    Ocena* CurrentAssessment() const { return currentAssessment_; }
    void SetCurrentPupil(Uczen* p) { currentPupil_ = p; }
    void SetCurrentAssessment(Ocena* a) { currentAssessment_ = a; }

    // Writes the whole tree to a class file, replacing the old file only once the new one is
    // complete on disk. False when anything failed (SaveFailed tells what); the old file is
    // then unchanged. What the reader would refuse (Unwritable) is refused before anything is
    // written. extraClassText: records written after the class's own text records (a recovery
    // copy's path and name), the class itself unchanged. privateFile: a file of the program's
    // own folders (ClassFile::OpenForWriting).
    // level: of the compression (ClassFile::kSaveLevel, kCopyLevel).
    bool Save(const wxString& path, const RecordList* extraClassText = nullptr,
              bool privateFile = false, int level = ClassFile::kSaveLevel);
    const SaveFailure& SaveFailed() const { return saveFailure_; }
    // The teacher's save: as Save, but a class whose body is over kLongSaveBytes is compressed
    // and written by a thread of its own while the front end waits (base/long_work.h), so that
    // its windows keep painting.
    bool SaveWhileWaiting(const wxString& path);
    static constexpr size_t kLongSaveBytes = 4u * 1024 * 1024;
    // The body Save would compress, as it stands (with extraClassText as Save): a snapshot of
    // the class that WriteClassFile can write on another thread while the class changes. Empty
    // when the class could not be a class file (Unwritable tells why).
    std::string Body(const RecordList* extraClassText = nullptr) const;
    // The class's lists as they stand, each shared with the class until the class changes it
    // (RecordList::Share): taken on the window's thread in the time of copying pointers, read on
    // another while the class goes on changing. Whether a class file can hold it is not asked
    // (BodyFault in list_check.h tells, from its body).
    ClassSnapshot Snapshot(const RecordList* extraClassText = nullptr) const;
    // Why the class cannot be a class file, with the place named for the teacher ("uczeń nr 3
    // ..."): a list longer than a class file holds (TooLarge), records no class file holds
    // (Invalid), or more than kMaxBodyBytes in all (TooLarge, "cała klasa"). Kind None when it
    // can.
    SaveFailure Unwritable(const RecordList* extraClassText = nullptr) const;

    // Replaces the whole tree from a class file. False on failure, after the program's message
    // (ReadFailed tells what); the class is then empty and the caller discards it.
    bool Read(const wxString& path);
    // The same without any message.
    bool ReadQuietly(const wxString& path);
    ReadProblem ReadFailed() const { return readProblem_; }
    // Shows the program's message for a read problem of the file at path.
    static void ReportReadProblem(ReadProblem problem, const wxString& path);

    bool Ok() const { return ok_; }
    // A save or a read is under way (a signal handler may interrupt one).
    bool Busy() const { return file_.IsOpen(); }
    // The version field of the last file read.
    int FileVersion() const { return file_.Version(); }

    void Add_num(int32_t key, int32_t internal, int32_t value) override;
    bool Get_num(int32_t key, int32_t internal, int32_t& value) const override;
    void Add_txt(int32_t key, int32_t internal, const wxString& text) override;
    bool Get_txt(int32_t key, int32_t internal, wxString& text) const override;

    RecordList& NumList() { return num_; }
    RecordList& TxtList() { return txt_; }
    const RecordList& NumList() const { return num_; }
    const RecordList& TxtList() const { return txt_; }

private:
    bool CheckOk() const;
    size_t BodySize(const RecordList* extraClassText) const;
    bool WriteBody(const RecordList* extraClassText);
    bool ReadBody();
    bool OutOfMemoryShown();

    bool ok_ = true;
    SaveFailure saveFailure_;
    ReadProblem readProblem_ = ReadProblem::None;
    bool outOfMemoryShown_ = false;
    ClassFile file_;
    std::vector<std::unique_ptr<Uczen>> pupils_;
    Uczen* currentPupil_ = nullptr;
    Ocena* currentAssessment_ = nullptr;
    RecordList num_, txt_;
};

}  // namespace kw
