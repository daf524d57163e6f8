// The record file with 10 000 appointments: inserting them, enumerating them,
// loading and saving each by id, and, beside the enumeration, reading the same
// file with one read and deserialising its records from memory.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/calendar/termin.h"
#include "core/storage/var_base.h"

namespace {

using namespace orvalo;

// The number of appointments every benchmark here inserts, expects back and reports as items
// processed for each iteration.
constexpr int kRecords = 10000;

// Makes one temporary folder per process on the first call, using mkdtemp under the system temp
// directory, and returns the same path on every later call.
std::string ScratchFolder() {
    static const std::string folder = [] {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to sit in a writable
        // buffer such as this string's data.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvalo-bench-XXXXXX").string();
        std::string made = mkdtemp(pattern.data());
        std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
        return made;
    }();
    return folder;
}

// Builds appointment i from arithmetic on i alone, so every run writes the same file. For example,
// i = 337 is timed (337 % 5 = 2), falls on 2 January 2021 and runs from 15:15 to 16:15.
CTermin SampleTermin(int i) {
    CTermin termin;
    termin.kind = i % 5 == 0 ? kTerminAllDay : kTerminTimed;
    // Days stop at 28, so the date is valid in every month. One year of the cycle has 28 × 12 =
    // 336 days, so i / 336 moves the year, and the dates repeat over 2020 to 2029.
    termin.startDate = termin.endDate = CDate(1 + i % 28, 1 + i / 28 % 12, 2020 + i / 336 % 10);
    termin.startTime = CTimeOfDay(8 + i % 10, 15 * (i % 4));
    termin.endTime = CTimeOfDay(9 + i % 10, 15 * (i % 4));
    termin.text = "Besprechung " + std::to_string(i) + " mit Frau Müller\nRaum 2.14";
    // With i % 50 == 0 this holds for 200 of the 10 000 records.
    if (i % 50 == 0) termin.text += std::string(300, 'x');  // a few take two blocks
    termin.group = i % 100;
    termin.recurrence = i % 8;
    if (i % 20 == 0) termin.cancelled.Add(CDate(1, 6, 2024));
    return termin;
}

// The file is emptied before inserting. The load benchmark later asks for ids 1 to kRecords and
// fails on any id it cannot load.
void FillFile(const std::string& path) {
    GetTerminBase().SetFileName(path);
    GetTerminBase().RemoveFile();
    for (int i = 0; i < kRecords; ++i) SampleTermin(i).Insert();
}

// One file of 10 000 appointments shared by the reading benchmarks.
const std::string& FilledFile() {
    // The static initialiser writes the shared file once per process.
    static const std::string path = [] {
        const std::string file = ScratchFolder() + "/termine.vdt";
        FillFile(file);
        return file;
    }();
    // The record file is set again on each call because BM_Insert10000 points the base at its own
    // file in between.
    GetTerminBase().SetFileName(path);
    return path;
}

// Removing the file and building the 10 000 records happen with the timer paused, so only the
// Insert calls are measured.
void BM_Insert10000(benchmark::State& state) {
    const std::string path = ScratchFolder() + "/insert.vdt";
    for (auto _ : state) {
        state.PauseTiming();
        GetTerminBase().SetFileName(path);
        GetTerminBase().RemoveFile();
        std::vector<CTermin> records;
        for (int i = 0; i < kRecords; ++i) records.push_back(SampleTermin(i));
        state.ResumeTiming();
        for (CTermin& record : records) benchmark::DoNotOptimize(record.Insert());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Insert10000)->Unit(benchmark::kMillisecond);

void BM_EnumerateWithNextRecord(benchmark::State& state) {
    FilledFile();
    for (auto _ : state) {
        CTermin termin;
        int count = 0;
        while (termin.NextRecord()) ++count;
        // A count other than kRecords marks the run as failed instead of reporting a misleading
        // time.
        if (count != kRecords) state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_EnumerateWithNextRecord)->Unit(benchmark::kMillisecond);

// The yardstick for the enumeration: the whole file in one read, then the
// same deserialising from memory, without windows, locks or checks.
void BM_OneReadThenDeserialise(benchmark::State& state) {
    const std::string& path = FilledFile();
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_RDONLY);
        struct stat info {};
        fstat(fd, &info);
        std::vector<std::uint8_t> file(static_cast<std::size_t>(info.st_size));
        if (read(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) state.SkipWithError("short read");
        close(fd);
        // The walk starts at block 1, so block 0 is never read as a record here.
        const std::size_t blocks = file.size() / kBlockSize;
        CTermin termin;
        int count = 0;
        for (std::size_t j = 1; j < blocks;) {
            const BlockHeader header = BlockHeader::Read(file.data() + j * kBlockSize);
            // A piece count below 1 is treated as 1, so j always moves forward and the loop ends.
            const std::size_t pieces = header.pieceCount < 1 ? 1 : header.pieceCount;
            // Only the first piece of a stored appointment record is counted and deserialised. Any
            // other block is stepped over by its own piece count.
            if (header.stored == 1 && header.pieceIndex == 0 && header.type == CTermin::kRecordType) {
                // Deserialises the record from its first block and its piece count, straight from
                // the buffer.
                CVarBase::LoadFromBlocks(termin, file.data() + j * kBlockSize, static_cast<std::uint32_t>(pieces));
                ++count;
            }
            j += pieces;
        }
        if (count != kRecords) state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_OneReadThenDeserialise)->Unit(benchmark::kMillisecond);

void BM_LoadEachById(benchmark::State& state) {
    FilledFile();
    for (auto _ : state) {
        CTermin termin;
        for (std::uint32_t id = 1; id <= kRecords; ++id) {
            if (!termin.Load(id)) state.SkipWithError("load failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LoadEachById)->Unit(benchmark::kMillisecond);

void BM_SaveEachAfterSmallChange(benchmark::State& state) {
    FilledFile();
    // The records are loaded once, outside the timed loop, so each iteration measures saves only.
    std::vector<CTermin> records(kRecords);
    for (std::uint32_t id = 1; id <= kRecords; ++id) records[id - 1].Load(id);
    for (auto _ : state) {
        for (CTermin& record : records) {
            // Flipping done gives every Save a real change. After two iterations each record is
            // back to its loaded value.
            record.done = !record.done;
            if (!record.Save()) state.SkipWithError("save failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SaveEachAfterSmallChange)->Unit(benchmark::kMillisecond);

}  // namespace
