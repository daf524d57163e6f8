#pragma once
// The base of every record kind stored in a record file: its storage identity
// (kind, id, place in the file) and the cursor of an enumeration. Each kind
// moves its own fields through Exchange, in both directions.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/storage/var_archive.h"

namespace orvalo {

class CVarBase;

class CVarData {
public:
    explicit CVarData(int recordType);
    virtual ~CVarData();
    // Copies are values: they take fields and identity, never an enumeration.
    CVarData(const CVarData& other);
    CVarData& operator=(const CVarData& other);

    // Clears the identity and ends an enumeration; kinds then reset their fields.
    virtual void Reset();
    virtual void Exchange(CVarArchive& archive) = 0;
    // The file this kind lives in: the program's record file unless a kind says otherwise.
    virtual CVarBase& GetBase() const;

    bool Insert();
    bool Save();
    bool Delete();
    bool Load(std::uint32_t id);
    // Looks at a stored record's bytes before it is loaded: false steps over it.
    using RecordFilter = std::function<bool(CVarArchive& stored)>;
    // Loads the next record of this kind in file order; false at the end,
    // which also releases the read window and the file. With a filter, the
    // records it turns down are stepped over without being decoded.
    bool NextRecord(const RecordFilter& wanted = {});
    // Gives up an enumeration before its end.
    void EndEnumeration();
    // Takes the other record's fields; this record's identity stays.
    void CopyFrom(const CVarData& other);

    int GetRecordType() const { return recordType_; }
    std::uint32_t GetRecordId() const { return recordId_; }
    std::uint32_t GetFirstBlock() const { return firstBlock_; }
    std::uint32_t GetBlockCount() const { return blockCount_; }
    bool IsStored() const { return stored_; }

protected:
    // For kinds whose copies carry the id of the record they stand for, and
    // for entries that live in memory only; the place in the file stays.
    void AssignRecordId(std::uint32_t id) { recordId_ = id; }
    // For copies that stand for a record without being it: no place in the file.
    void ForgetPlace() {
        firstBlock_ = 0;
        blockCount_ = 0;
        stored_ = false;
    }

private:
    friend class CVarBase;

    struct Enumeration;
    const std::uint8_t* WindowBlocks(std::uint32_t first, std::uint32_t count);
    bool IsDamaged(const std::uint8_t* block, std::uint32_t position);

    int recordType_;
    std::uint32_t recordId_ = 0;
    std::uint32_t firstBlock_ = 0;
    std::uint32_t blockCount_ = 0;
    bool stored_ = false;
    std::unique_ptr<Enumeration> enumeration_;
};

}  // namespace orvalo
