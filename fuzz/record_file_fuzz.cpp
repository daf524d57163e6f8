// Opens arbitrary bytes as a record file and as a fixed-record table and
// reads everything in them: every enumeration, every load by id, then an
// insert, a save and a delete. Nothing may crash, hang or leak, a read-only
// pass must leave the file as it was, a record that was inserted must load
// back, and every record read lies in blocks that carry its own pieces in
// order: blocks of another record, or a count claiming more blocks than the
// record has, never make one record out of several.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/calendar/aufgabe.h"
#include "core/calendar/notiz.h"
#include "core/calendar/notiz_board.h"
#include "core/calendar/termin.h"
#include "core/storage/file_lock.h"
#include "core/storage/table_base.h"
#include "core/storage/var_base.h"
#include "core/storage/var_data.h"
#include "core/util/error_sink.h"

namespace orvalo {
namespace {

class SilentSink : public ErrorSink {
public:
    void ReportError(ErrorStyle, const std::string&) override {}
};

// A record kind that moves a value of most encodings. (Lists of texts are
// left to the unit tests: a damaged count makes every load build tens of
// thousands of empty texts, which would starve the search.)
class AnyRecord : public CVarData {
public:
    AnyRecord(CVarBase& base, int type) : CVarData(type), base_(&base) {}
    void Exchange(CVarArchive& archive) override {
        archive.ExchangeInt(number);
        archive.ExchangeText(text);
        archive.ExchangeFlags(a, b, c);
        archive.ExchangeDate(date);
        archive.ExchangeTime(time);
        archive.ExchangeBytes(raw, sizeof raw);
    }
    CVarBase& GetBase() const override { return *base_; }

    std::int32_t number = 0;
    std::string text;
    bool a = false, b = false, c = false;
    CDate date;
    CTimeOfDay time;
    char raw[5] = {};

private:
    CVarBase* base_;
};

class AnyTableRecord : public CDataSet {
public:
    void Exchange(CTableArchive& archive) override {
        CDataSet::Exchange(archive);
        archive.ExchangeUInt32(date);
        archive.ExchangeUInt16(time);
        archive.ExchangeFlags(a, b);
        archive.ExchangeReserved(3);
    }
    std::uint32_t date = 0;
    std::uint16_t time = 0;
    bool a = false, b = false;
};

class AnyTable : public CBase {
public:
    explicit AnyTable(const std::string& path) : CBase(path, 63, MeasureRecordSize<AnyTableRecord>()) {}
};

struct Scratch {
    Scratch() {
        char pattern[] = "/tmp/orvalo-fuzz-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/termine.vdt";
        SetErrorSink(&sink);
        SetLockRetryPolicy({1, 0});
    }
    ~Scratch() {
        SetErrorSink(nullptr);
        unlink(path.c_str());
        rmdir(folder.c_str());
    }
    std::string folder;
    std::string path;
    SilentSink sink;
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// Where a record was read from: its kind, id, first block and block count.
struct Placement {
    int type;
    std::uint32_t id, first, count;
};

Placement PlaceOf(const CVarData& record) {
    return {record.GetRecordType(), record.GetRecordId(), record.GetFirstBlock(), record.GetBlockCount()};
}

// The block header of block n as the file holds it (a cut last block reads
// as zeros where it ends).
BlockHeader HeaderOfBlock(const std::string& file, std::uint32_t n) {
    std::uint8_t raw[kBlockHeaderSize] = {};
    const std::size_t at = std::size_t{n} * kBlockSize;
    for (std::size_t i = 0; i < kBlockHeaderSize && at + i < file.size(); ++i) raw[i] = static_cast<std::uint8_t>(file[at + i]);
    return BlockHeader::Read(raw);
}

void CheckOwnPieces(const std::string& file, const Placement& place) {
    Check(place.first >= 1 && place.count >= 1 && place.count <= kMaxPieces);
    Check((std::uint64_t{place.first} + place.count) * kBlockSize <= file.size() + kBlockSize - 1);
    const BlockHeader head = HeaderOfBlock(file, place.first);
    Check(head.stored != 0 && head.pieceIndex == 0 && head.id == place.id && static_cast<int>(head.type) == place.type);
    for (std::uint32_t i = 1; i < place.count; ++i) {
        const BlockHeader piece = HeaderOfBlock(file, place.first + i);
        Check(piece.stored == head.stored && piece.pieceIndex == i && piece.pieceCount == head.pieceCount &&
              piece.type == head.type && piece.id == head.id);
    }
}

// Reads every record of the cursor's kind, then loads each by id; checks
// their blocks against the file as it is afterwards (enumerating may have
// cleared garbage blocks, never one of a record it read).
template <class Record>
std::set<std::uint32_t> EnumerateAndLoad(Record& cursor, Record& probe, const std::string& path) {
    std::set<std::uint32_t> ids;
    std::vector<Placement> read;
    while (cursor.NextRecord()) {
        ids.insert(cursor.GetRecordId());
        read.push_back(PlaceOf(cursor));
    }
    for (const std::uint32_t id : ids) {
        if (probe.Load(id)) read.push_back(PlaceOf(probe));
    }
    for (std::uint32_t id = 0; id < 8; ++id) {
        if (probe.Load(id)) read.push_back(PlaceOf(probe));
    }
    const std::string file = ReadFile(path);
    for (const Placement& place : read) CheckOwnPieces(file, place);
    return ids;
}

void ReadOnlyPasses(const std::string& path, const std::string& bytes) {
    AnyTable table(path);
    AnyTableRecord row;
    while (table.NextTableRecord(row)) {
    }
    for (std::uint32_t n = 0; n < table.GetRecordCount() && n < 64; ++n) table.ReadTableRecord(n, row);

    CVarBase foreign(path);
    foreign.SetReadOnly(true);
    for (int type : {1, 2, 3}) {
        AnyRecord cursor(foreign, type), probe(foreign, type);
        EnumerateAndLoad(cursor, probe, path);
    }
    AnyRecord abandoned(foreign, 1);
    abandoned.NextRecord();
    abandoned.Reset();
    Check(!foreign.IsOpen());
    Check(ReadFile(path) == bytes);
}

void ReadWritePass(const std::string& path, const std::string& bytes) {
    CVarBase& base = GetTerminBase();
    base.SetFileName(path);
    CTermin termine, termin;
    const auto terminIds = EnumerateAndLoad(termine, termin, path);
    CAufgabe aufgaben, aufgabe;
    EnumerateAndLoad(aufgaben, aufgabe, path);
    CNotiz notizen, notiz;
    const auto notizIds = EnumerateAndLoad(notizen, notiz, path);
    // Whatever stacking indexes the notes hold, the board keeps every one of them.
    NotizBoard board;
    const std::vector<CNotiz> notes = LoadNotes();
    board.PlaceAll(notes);
    Check(board.Count() == static_cast<int>(notes.size()));
    SaveBoardChanges(board);

    CTermin added;
    added.text = bytes.substr(0, 300);
    added.cancelled.Add(CDate(1, 2, 2024));
    if (added.Insert()) {
        CTermin expected, check;
        expected.CopyFrom(added);  // what the file can hold of it
        Check(check.Load(added.GetRecordId()));
        Check(check.text == expected.text);
        Check(check.cancelled == added.cancelled);
    }
    if (!terminIds.empty() && termin.Load(*terminIds.begin())) {
        termin.text += std::string(600, 'w');
        termin.Save();
    }
    if (!notizIds.empty() && notiz.Load(*notizIds.rbegin())) notiz.Delete();
    // A pass that steps over records outside a range keeps exactly what a full pass keeps.
    const CDate from(1, 1, 2024), to(31, 1, 2024);
    std::vector<std::uint32_t> kept, filtered;
    CTermin again;
    while (again.NextRecord())
        if ((!again.IsAnniversary() && again.IsRecurring()) || again.OccursIn(from, to))
            kept.push_back(again.GetRecordId());
    const auto mayOccur = [&](CVarArchive& stored) { return CTermin::StoredMayOccurIn(stored, from, to); };
    while (again.NextRecord(mayOccur)) filtered.push_back(again.GetRecordId());
    Check(kept == filtered);
    Check(!base.IsOpen());
    // What the writes left is read only from whole records.
    CTermin after, probe;
    EnumerateAndLoad(after, probe, path);
}

}  // namespace
}  // namespace orvalo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvalo;
    Scratch& scratch = TheScratch();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(scratch.path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    ReadOnlyPasses(scratch.path, bytes);
    ReadWritePass(scratch.path, bytes);
    return 0;
}
