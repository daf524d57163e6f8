// Drawing the week view on the stress workload (10 000 records, about 1 000
// series of each kind, so every week holds thousands of entries) beside the
// day view on the same file: the three-week strip that a drag draws into its
// off-screen pages against the day view's three-day strip, both from data
// already read, and both again with the records read anew, as after an edit.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app/base_folder.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/page_state.h"
#include "core/calendar/termin_cache.h"
#include "gui/views/day_ctrl.h"
#include "gui/views/woche_ctrl.h"
#include "workloads.h"

namespace {

using namespace orvalo;

const CDate kShownDay(16, 12, 2026);

// A data folder of its own (settings, groups) with the stress record file.
class StressFolder {
public:
    StressFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvalo-weekview-XXXXXX").string();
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

template <typename View>
void Show(View& view) {
    view.show();
    view.resize(1040, 720);
    static_cast<void>(view.grab());  // the first paint reads the records
}

void BM_WeekThreeWeekStrip(benchmark::State& state) {
    const StressFolder folder;
    GetPageState().weekPageDate = kShownDay;
    CTerminCache::Get().Clear();
    CWocheCtrl view;
    Show(view);
    state.counters["entries"] = static_cast<double>(view.Entries().GetSize());
    for (auto _ : state) {
        // Laid out again and drawn, as the day view lays its days out on every render.
        view.RefreshData();
        view.CompleteStrip();
        benchmark::DoNotOptimize(view.StripPage(2).Image().constBits());
    }
}
BENCHMARK(BM_WeekThreeWeekStrip)->Unit(benchmark::kMillisecond);

void BM_DayThreeDayStrip(benchmark::State& state) {
    const StressFolder folder;
    CDayCtrl view;
    view.SetDate(kShownDay);
    Show(view);
    state.counters["entries"] = static_cast<double>(view.Entries().GetSize());
    for (auto _ : state) {
        view.RequestRender();
        view.CompleteStrip();
        benchmark::DoNotOptimize(view.StripPage(2).Image().constBits());
    }
}
BENCHMARK(BM_DayThreeDayStrip)->Unit(benchmark::kMillisecond);

void BM_WeekReadAndDrawThreeWeekStrip(benchmark::State& state) {
    const StressFolder folder;
    GetPageState().weekPageDate = kShownDay;
    CWocheCtrl view;
    Show(view);
    for (auto _ : state) {
        CTerminCache::Get().Clear();
        view.RefreshData();
        view.CompleteStrip();
        benchmark::DoNotOptimize(view.StripPage(2).Image().constBits());
    }
}
BENCHMARK(BM_WeekReadAndDrawThreeWeekStrip)->Unit(benchmark::kMillisecond);

void BM_DayReadAndDrawThreeDayStrip(benchmark::State& state) {
    const StressFolder folder;
    CDayCtrl view;
    view.SetDate(kShownDay);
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
