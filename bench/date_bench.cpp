// CDate hot paths: day steps, weekday, week number and parsing.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/util/date.h"

namespace {

using orvalo::CDate;

// The date keeps stepping across iterations instead of being rebuilt, so each iteration times one
// single-day step.
void BM_AddDays1(benchmark::State& state) {
    CDate date(1, 1, 1900);
    for (auto _ : state) {
        date.AddDays(1);
        // Wrapping back to 1900 once the year passes 2099 keeps every step within 1900 to 2099,
        // however many iterations the library runs.
        if (date.GetYear() > 2099) date.Set(1, 1, 1900);
        benchmark::DoNotOptimize(date);
    }
}
BENCHMARK(BM_AddDays1);

void BM_AddDaysFar(benchmark::State& state) {
    const CDate start(15, 6, 2010);
    int n = 0;
    for (auto _ : state) {
        CDate date = start;
        // Each iteration starts from the same date and adds n days.
        date.AddDays(n);
        // n grows by 37 and wraps below 20000: 0, 37, …, 19980, then 17 (20017 mod 20000), so
        // jumps of many lengths are timed.
        n = (n + 37) % 20000;
        benchmark::DoNotOptimize(date);
    }
}
BENCHMARK(BM_AddDaysFar);

// Filling a year of dates, as the views and the recurrence expansion do.
void BM_FillYear(benchmark::State& state) {
    // The vector is allocated once outside the timing.
    std::vector<CDate> days(366);
    for (auto _ : state) {
        // Each iteration restarts at 1 January 2024, a leap year, so the 366 slots receive every
        // day through 31 December.
        CDate date(1, 1, 2024);
        for (CDate& day : days) {
            day = date;
            date.AddDays(1);
        }
        benchmark::DoNotOptimize(days.data());
    }
    state.SetItemsProcessed(state.iterations() * 366);
}
BENCHMARK(BM_FillYear);

void BM_DayOfWeek(benchmark::State& state) {
    std::vector<CDate> dates;
    // 1024 dates from day number -40000 up to -40000 + 1023 × 97 = 59231, built before the timed
    // loop.
    for (int i = 0; i < 1024; ++i) dates.push_back(CDate::FromDayNumber(-40000 + i * 97));
    std::size_t i = 0;
    for (auto _ : state) {
        // Because 1024 is a power of two, & 1023 wraps the unsigned index through 0..1023 without
        // a modulo.
        benchmark::DoNotOptimize(dates[i++ & 1023].DayOfWeek());
    }
}
BENCHMARK(BM_DayOfWeek);

void BM_WeekNumber(benchmark::State& state) {
    const int rule = static_cast<int>(state.range(0));
    std::vector<CDate> dates;
    for (int i = 0; i < 1024; ++i) dates.push_back(CDate::FromDayNumber(-40000 + i * 97));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dates[i++ & 1023].WeekNumber(rule));
    }
}
// Each Arg registers a separate run, with 0, 1 or 2 as the rule.
BENCHMARK(BM_WeekNumber)->Arg(0)->Arg(1)->Arg(2);

void BM_Parse(benchmark::State& state) {
    const int format = static_cast<int>(state.range(0));
    std::vector<std::string> texts;
    // Each of the 256 texts comes from Format with the same format that Parse then reads.
    for (int i = 0; i < 256; ++i) texts.push_back(CDate::FromDayNumber(-40000 + i * 331).Format(format));
    std::size_t i = 0;
    CDate date;
    for (auto _ : state) {
        benchmark::DoNotOptimize(date.Parse(texts[i++ & 255], format));
    }
}
BENCHMARK(BM_Parse)->Arg(0)->Arg(3);

void BM_ParseRange(benchmark::State& state) {
    CDate date;
    for (auto _ : state) {
        // One fixed text is parsed every time.
        benchmark::DoNotOptimize(date.Parse("24.12-02.01.2011", 0));
    }
}
BENCHMARK(BM_ParseRange);

}  // namespace
