// Drawing the day view of a busy day: the shown day, as a paint at rest after
// a change of date or selection does; the three-day strip (the previous, the
// shown and the next day) that a drag draws into its off-screen pages; and the
// strip with the records read again, as after an edit.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app/base_folder.h"
#include "core/calendar/gruppen_liste.h"
#include "core/storage/var_base.h"
#include "gui/views/day_ctrl.h"
#include "support/busy_day.h"

namespace {

using namespace orvalo;

class BusyDayView {
public:
    BusyDayView() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvalo-dayview-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(folder_ + "/daten");
        SetBaseFolder(folder_);
        GetTerminBase().SetFileName(DataFilePath("termine.vdt"));
        testutil::StoreBusyDay();
        CGruppenListe::Get().Load();
        view.show();
        view.resize(1040, 720);
        view.SetDate(testutil::BusyDayDate());
        static_cast<void>(view.grab());  // the first paint reads the records
    }
    ~BusyDayView() { std::filesystem::remove_all(folder_); }

    CDayCtrl view;

private:
    std::string folder_;
};

// A paint at rest draws the shown day only (here into a pixmap of the view's size).
void BM_DrawShownDay(benchmark::State& state) {
    BusyDayView busy;
    for (auto _ : state) {
        busy.view.RequestRender();
        benchmark::DoNotOptimize(busy.view.grab());
    }
}
BENCHMARK(BM_DrawShownDay)->Unit(benchmark::kMicrosecond);

// A drag or slide needs the neighbouring days as well.
void BM_DrawThreeDayStrip(benchmark::State& state) {
    BusyDayView busy;
    for (auto _ : state) {
        busy.view.RequestRender();
        busy.view.CompleteStrip();
        benchmark::DoNotOptimize(busy.view.StripPage(2).Image().constBits());
    }
}
BENCHMARK(BM_DrawThreeDayStrip)->Unit(benchmark::kMicrosecond);

void BM_ReadAndDrawThreeDayStrip(benchmark::State& state) {
    BusyDayView busy;
    for (auto _ : state) {
        busy.view.RefreshData();
        busy.view.CompleteStrip();
        benchmark::DoNotOptimize(busy.view.StripPage(2).Image().constBits());
    }
}
BENCHMARK(BM_ReadAndDrawThreeDayStrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
