// The views compute the holidays of the year they draw on every repaint.

#include <benchmark/benchmark.h>

#include "core/calendar/feiertage.h"

namespace {

void BM_ComputeYearAllHolidays(benchmark::State& state) {
    orvalo::CFeiertage holidays(9, "20");
    int year = 1900;
    for (auto _ : state) {
        holidays.ComputeYear(year);
        benchmark::DoNotOptimize(holidays.GetDate(0));
        year = year < 2100 ? year + 1 : 1900;
    }
}
BENCHMARK(BM_ComputeYearAllHolidays);

}  // namespace
