// The calendar exchange on the 10 000-record stress workload: the export, the
// import (reading and converting, and with storing), and beside them libical
// parsing the same file alone, the yardstick the import is measured against
// (goal: the import within twice libical's parse).

#include <benchmark/benchmark.h>
#include <libical/ical.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/workloads.h"
#include "core/calendar/gruppen_liste.h"
#include "core/exchange/ics_exchange.h"

namespace {

using namespace orvalo;

const std::string& StressCalendar() {
    // The function-local static runs the lambda on the first call only; later calls return the
    // same text, so the parse and import benchmarks leave the export out of their timing.
    static const std::string ics = [] {
        bench::WorkloadFile(bench::Workload::Stress);
        std::string text;
        IcsExportCounts counts;
        ExportCalendar(CGruppenListe(), text, counts);
        return text;
    }();
    return ics;
}

void BM_ExportStress(benchmark::State& state) {
    bench::WorkloadFile(bench::Workload::Stress);
    const CGruppenListe groups;
    for (auto _ : state) {
        // A fresh string and fresh counts each iteration keep output from accumulating across
        // iterations.
        std::string ics;
        IcsExportCounts counts;
        ExportCalendar(groups, ics, counts);
        benchmark::DoNotOptimize(ics.data());
    }
}
BENCHMARK(BM_ExportStress)->Unit(benchmark::kMillisecond);

void BM_LibicalParseOnly(benchmark::State& state) {
    const std::string& ics = StressCalendar();
    for (auto _ : state) {
        icalcomponent* calendar = icalparser_parse_string(ics.c_str());
        benchmark::DoNotOptimize(calendar);
        // The tree is freed inside the loop, so each iteration times parsing and freeing together
        // and memory does not grow from one iteration to the next.
        icalcomponent_free(calendar);
    }
    // Iterations times the text's size gives a throughput figure to set beside the import's.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ics.size()));
}
BENCHMARK(BM_LibicalParseOnly)->Unit(benchmark::kMillisecond);

void BM_ImportReadStress(benchmark::State& state) {
    const std::string& ics = StressCalendar();
    const CGruppenListe groups;
    for (auto _ : state) {
        IcsImport import;
        std::string message;
        if (!ReadCalendar(ics, groups, import, message)) state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(import.appointments.data());
        // Overwritten every iteration, the counter reports the last read's total of appointments,
        // tasks and notes.
        state.counters["records"] = static_cast<double>(import.appointments.size() + import.tasks.size() + import.notes.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ics.size()));
}
BENCHMARK(BM_ImportReadStress)->Unit(benchmark::kMillisecond);

void BM_ImportIntoEmptyFile(benchmark::State& state) {
    const std::string& ics = StressCalendar();
    const std::string target = (std::filesystem::temp_directory_path() / "orvalo-ics-bench.vdt").string();
    const CGruppenListe groups;
    for (auto _ : state) {
        // With the timer paused, the old file is removed and the record base pointed at it, so
        // each timed import begins with no file at the target.
        state.PauseTiming();
        std::filesystem::remove(target);
        GetTerminBase().SetFileName(target);
        state.ResumeTiming();
        IcsImport import;
        std::string message;
        // When ReadCalendar fails, StoreImport is not called; whichever call fails fills message.
        if (!ReadCalendar(ics, groups, import, message) || !StoreImport(import, message)) state.SkipWithError(message.c_str());
    }
    std::filesystem::remove(target);
}
// Three iterations, each importing into a fresh file.
BENCHMARK(BM_ImportIntoEmptyFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
