// Start-up of the program against a bare Qt Widgets window, both as child
// processes on Qt's offscreen platform: the time from the start to the first
// painted window, and the peak memory (maxrss). The program runs on a data
// folder of 10 000 appointments and ends after its first paint
// (ORVALO_EXIT_AFTER_FIRST_PAINT=1).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/base_folder.h"
#include "core/calendar/termin.h"
#include "core/storage/var_base.h"

namespace {

using namespace orvalo;

constexpr int kRecords = 10000;

std::string Scratch() {
    // Never destroyed: the clean-up at exit runs after static objects are gone and still needs the name.
    static const std::string& folder = *[] {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvalo-startup-XXXXXX").string();
        auto* made = new std::string(mkdtemp(pattern.data()));
        std::atexit([] { std::filesystem::remove_all(Scratch()); });
        for (const char* sub : {"/run", "/base/daten"}) std::filesystem::create_directories(*made + sub);
        ::chmod((*made + "/run").c_str(), 0700);
        SetBaseFolder(*made + "/base");
        GetTerminBase().SetFileName(DataFilePath("termine.vdt"));
        for (int i = 0; i < kRecords; ++i) {
            CTermin termin;
            termin.startDate = termin.endDate = CDate(1 + i % 28, 1 + i / 28 % 12, 2020 + i / 336 % 10);
            termin.startTime = CTimeOfDay(8 + i % 10, 15 * (i % 4));
            termin.endTime = CTimeOfDay(9 + i % 10, 15 * (i % 4));
            termin.text = "Besprechung " + std::to_string(i);
            termin.group = i % 100;
            termin.Insert();
        }
        return made;
    }();
    return folder;
}

struct ChildResult {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
};

ChildResult RunChild(const std::vector<std::string>& words) {
    const std::string root = Scratch();
    const std::vector<std::string> environment = {
        "HOME=" + root, "XDG_CONFIG_HOME=" + root + "/config", "XDG_DATA_HOME=" + root + "/data",
        "XDG_RUNTIME_DIR=" + root + "/run", "QT_QPA_PLATFORM=offscreen", "LC_ALL=C.UTF-8",
        "ORVALO_EXIT_AFTER_FIRST_PAINT=1"};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv, envp;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ChildResult result;
    struct rusage usage {};
    int status = 0;
    wait4(child, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.maxRssKb = usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void Measure(benchmark::State& state, const std::vector<std::string>& words) {
    long peak = 0;
    for (auto _ : state) {
        const ChildResult result = RunChild(words);
        if (result.status != 0) {
            state.SkipWithError("the child did not end cleanly");
            return;
        }
        state.SetIterationTime(result.seconds);
        peak = std::max(peak, result.maxRssKb);
    }
    state.counters["maxrss_kB"] = static_cast<double>(peak);
}

void BM_BareQtWindow(benchmark::State& state) { Measure(state, {ORVALO_BENCH_DIR "/bare_qt_window"}); }
// ORVALO_BENCH_PROGRAM names another build of the program to measure (a release build, say).
std::string Program() {
    const char* program = std::getenv("ORVALO_BENCH_PROGRAM");
    return program != nullptr && *program != 0 ? program : ORVALO_BIN_DIR "/orvalo2";
}

void BM_Orvalo2Window(benchmark::State& state) { Measure(state, {Program(), "--base", Scratch() + "/base"}); }

BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Orvalo2Window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
