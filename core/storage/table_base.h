#pragma once
// One fixed-record table of an older program of the family: records of one
// size, one after the other, no header; a record's position is its number.
//
// These tables belong to other programs. They are opened read-only, never
// created, and a malformed record is mended only in the copy that is handed
// out; a missing table simply has no records.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/storage/table_record.h"

namespace orvalo {

// The status-bar progress of a long table read; the program installs one.
class TableProgress {
public:
    virtual ~TableProgress() = default;
    // False when another progress is already shown; this read then shows none.
    virtual bool Begin(std::uint32_t total) = 0;
    virtual void Step(std::uint32_t done) = 0;
    virtual void End() = 0;
};

// nullptr (the default) shows no progress. The caller keeps ownership.
void SetTableProgress(TableProgress* progress);

class CBase {
public:
    // A table whose record class measures recordSize bytes. A class that does
    // not measure what the table declares (controlSize) would misread every
    // record: it is reported and the table stays unusable.
    CBase(std::string fileName, std::size_t controlSize, std::size_t recordSize);
    virtual ~CBase();
    CBase(const CBase&) = delete;
    CBase& operator=(const CBase&) = delete;

    virtual std::string GetFileName() const;
    bool IsUsable() const { return usable_; }
    std::size_t GetRecordSize() const { return recordSize_; }
    std::size_t GetControlSize() const { return controlSize_; }

    bool Open();
    bool IsOpen() const { return openCount_ > 0; }
    void Close();

    // A partial last record counts; 0 for a missing or unusable table.
    std::uint32_t GetRecordCount() const;
    // The next record in use, in file order; false at the end.
    bool NextTableRecord(CBasicData& record);
    // Gives up an enumeration before its end.
    void EndEnumeration();
    bool ReadTableRecord(std::uint32_t number, CBasicData& record);

private:
    bool FillWindow(std::uint32_t first);
    void LoadInto(CBasicData& record, const std::uint8_t* bytes, std::uint32_t number) const;
    void ReportError(int errnum) const;

    std::string fileName_;
    std::size_t controlSize_;
    std::size_t recordSize_;
    bool usable_;
    int openCount_ = 0;
    int fd_ = -1;

    bool enumerating_ = false;
    bool showsProgress_ = false;
    std::uint32_t position_ = 0;
    std::uint32_t recordCount_ = 0;
    std::uint32_t windowFirst_ = 0;
    std::uint32_t windowCount_ = 0;
    std::vector<std::uint8_t> window_;
};

}  // namespace orvalo
