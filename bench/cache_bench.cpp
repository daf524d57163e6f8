// The occurrence cache on the two workloads of bench/workloads.h: filling
// December 2026 beside enumerating every appointment of the file (what any
// fill must do at least), libical expanding the same month from the same
// appointments exported to iCalendar (the yardstick for the month fill), and
// the year view's three years on the stress workload with the memory it takes
// at its peak and the year table drawn from them.

#include <benchmark/benchmark.h>
#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "bench/workloads.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin_cache.h"
#include "core/calendar/year_layout.h"
#include "core/exchange/ics_exchange.h"

// Bytes the program holds through operator new, and the most it held since
// the last reset. The benchmarks run on one thread; plain counters keep the
// bookkeeping out of the figures.
namespace {
long long heldBytes = 0;
long long peakBytes = 0;

void* Allocate(std::size_t size) {
    void* block = std::malloc(size + sizeof(std::max_align_t));
    if (block == nullptr) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    heldBytes += static_cast<long long>(size);
    peakBytes = std::max(peakBytes, heldBytes);
    return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void Release(void* pointer) noexcept {
    if (pointer == nullptr) return;
    void* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
    heldBytes -= static_cast<long long>(*static_cast<std::size_t*>(block));
    std::free(block);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }

namespace {

using namespace orvalo;
using orvalo::bench::Workload;

Workload WorkloadOf(const benchmark::State& state) {
    return state.range(0) == 0 ? Workload::Realistic : Workload::Stress;
}

void BM_EnumerateAppointments(benchmark::State& state) {
    bench::WorkloadFile(WorkloadOf(state));
    int records = 0;
    for (auto _ : state) {
        records = 0;
        CTermin termin;
        while (termin.NextRecord()) ++records;
        benchmark::DoNotOptimize(records);
    }
    state.SetLabel(bench::WorkloadName(WorkloadOf(state)));
    state.counters["records"] = records;
}
BENCHMARK(BM_EnumerateAppointments)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void FillBenchmark(benchmark::State& state, const CDate& from, const CDate& to) {
    bench::WorkloadFile(WorkloadOf(state));
    CTerminCache cache;
    long long peak = 0;
    for (auto _ : state) {
        cache.Clear();
        const long long before = heldBytes;
        peakBytes = before;
        cache.Fill(from, to, true);
        peak = peakBytes - before;
        benchmark::DoNotOptimize(cache.GetList().GetSize());
    }
    state.SetLabel(bench::WorkloadName(WorkloadOf(state)));
    state.counters["entries"] = cache.GetList().GetSize();
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

void BM_FillDecember2026(benchmark::State& state) { FillBenchmark(state, CDate(1, 12, 2026), CDate(31, 12, 2026)); }
BENCHMARK(BM_FillDecember2026)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FillYears2025To2027(benchmark::State& state) { FillBenchmark(state, CDate(1, 1, 2025), CDate(31, 12, 2027)); }
BENCHMARK(BM_FillYears2025To2027)->Arg(1)->Unit(benchmark::kMillisecond);

// The year view's table drawn from a cache already holding its three years.
void BM_LayoutYears2025To2027(benchmark::State& state) {
    bench::WorkloadFile(WorkloadOf(state));
    CTerminCache cache;
    const YearRange range = YearsAround(2026);
    cache.Fill(range.from, range.to, true);
    auto layout = std::make_unique<YearLayout>();
    for (auto _ : state) {
        LayoutYears(cache.GetList(), 2026, *layout);
        benchmark::DoNotOptimize(layout->days.data());
    }
    state.SetLabel(bench::WorkloadName(WorkloadOf(state)));
    state.counters["entries"] = cache.GetList().GetSize();
}
BENCHMARK(BM_LayoutYears2025To2027)->Arg(1)->Unit(benchmark::kMillisecond);

// The workload exported to iCalendar and parsed by libical, once per
// workload: the expansion alone is timed.
struct CalendarFree {
    void operator()(icalcomponent* calendar) const { icalcomponent_free(calendar); }
};
using ParsedCalendar = std::unique_ptr<icalcomponent, CalendarFree>;

ParsedCalendar ParseExportedWorkload(Workload workload) {
    bench::WorkloadFile(workload);
    std::string ics;
    IcsExportCounts counts;
    if (!ExportCalendar(CGruppenListe(), ics, counts)) return nullptr;
    return ParsedCalendar(icalparser_parse_string(ics.c_str()));
}

icalcomponent* ExportedWorkload(Workload workload) {
    static ParsedCalendar realistic = ParseExportedWorkload(Workload::Realistic);
    static ParsedCalendar stress = ParseExportedWorkload(Workload::Stress);
    return workload == Workload::Realistic ? realistic.get() : stress.get();
}

// A floating midnight, as the export writes its times.
icaltimetype Midnight(int day, int month, int year) {
    icaltimetype value = icaltime_null_time();
    value.year = year;
    value.month = month;
    value.day = day;
    return value;
}

void CountOccurrence(icalcomponent*, icaltime_span*, void* count) { ++*static_cast<long long*>(count); }

// Every occurrence of every event that touches December 2026, by libical's
// recurrence expansion (rules, extra dates and excluded dates).
void BM_LibicalExpandDecember2026(benchmark::State& state) {
    icalcomponent* calendar = ExportedWorkload(WorkloadOf(state));
    if (calendar == nullptr) {
        state.SkipWithError("export or parse failed");
        return;
    }
    const icaltimetype from = Midnight(1, 12, 2026);
    const icaltimetype to = Midnight(1, 1, 2027);  // exclusive: through 31.12.2026
    long long occurrences = 0;
    for (auto _ : state) {
        occurrences = 0;
        for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event != nullptr;
             event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
            icalcomponent_foreach_recurrence(event, from, to, CountOccurrence, &occurrences);
        benchmark::DoNotOptimize(occurrences);
    }
    state.SetLabel(bench::WorkloadName(WorkloadOf(state)));
    state.counters["occurrences"] = static_cast<double>(occurrences);
}
BENCHMARK(BM_LibicalExpandDecember2026)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
