// Drawing the month view on the stress workload (thousands of daily, weekly,
// monthly and yearly series): laying the three months of the strip out from
// the occurrence cache and drawing them, as a drag or any change does; the
// same with the cache read again from the file, as after a deletion. Beside
// them the day view's three-day strip on the same records, the yardstick.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/workloads.h"
#include "core/app/base_folder.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin_cache.h"
#include "gui/views/day_ctrl.h"
#include "gui/views/month_ctrl.h"

namespace {

using namespace orvalo;

const CDate kShown(15, 6, 2026);

// A base folder of its own for the settings, the stress records as the record file.
class StressFolder {
public:
    StressFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvalo-monthview-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(folder_ + "/daten");
        SetBaseFolder(folder_);
        bench::WorkloadFile(bench::Workload::Stress);
        CGruppenListe::Get().Load();
    }
    ~StressFolder() { std::filesystem::remove_all(folder_); }

private:
    std::string folder_;
};

template <class View>
void Show(View& view) {
    view.show();
    view.resize(1040, 720);
    view.SetDate(kShown);
    static_cast<void>(view.grab());  // the first paint reads the records
}

// Layout and drawing of the three months; the cache holds them already.
void BM_MonthLayoutAndDrawThreeMonths(benchmark::State& state) {
    StressFolder folder;
    CMonthCtrl view;
    Show(view);
    for (auto _ : state) {
        view.RefreshData();
        view.CompleteStrip();
        benchmark::DoNotOptimize(view.StripPage(2).Image().constBits());
    }
}
BENCHMARK(BM_MonthLayoutAndDrawThreeMonths)->Unit(benchmark::kMillisecond);

// The same after the cache was emptied: the three months are read from the file first.
void BM_MonthReadLayoutAndDrawThreeMonths(benchmark::State& state) {
    StressFolder folder;
    CMonthCtrl view;
    Show(view);
    for (auto _ : state) {
        CTerminCache::Get().Clear();
        view.RefreshData();
        view.CompleteStrip();
        benchmark::DoNotOptimize(view.StripPage(2).Image().constBits());
    }
}
BENCHMARK(BM_MonthReadLayoutAndDrawThreeMonths)->Unit(benchmark::kMillisecond);

// The yardsticks: the day view's three days, laid out and drawn, and read first.
void BM_DayDrawThreeDayStrip(benchmark::State& state) {
    StressFolder folder;
    CDayCtrl view;
    Show(view);
    for (auto _ : state) {
        view.RequestRender();
        view.CompleteStrip();
        benchmark::DoNotOptimize(view.StripPage(2).Image().constBits());
    }
}
BENCHMARK(BM_DayDrawThreeDayStrip)->Unit(benchmark::kMillisecond);

void BM_DayReadAndDrawThreeDayStrip(benchmark::State& state) {
    StressFolder folder;
    CDayCtrl view;
    Show(view);
    for (auto _ : state) {
        view.RefreshData();
        view.CompleteStrip();
        benchmark::DoNotOptimize(view.StripPage(2).Image().constBits());
    }
}
BENCHMARK(BM_DayReadAndDrawThreeDayStrip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
