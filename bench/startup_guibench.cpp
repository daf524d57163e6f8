// Start-up of the program side by side with a bare Qt Widgets window and a
// plain Qt frame of the same kinds of widgets, all as child processes on Qt's
// offscreen platform, one after the other in every round: the time from the
// start of the process to its first completely painted window (each reports
// that moment through ORVALO_FIRST_PAINT_FD) and the peak memory (maxrss).
// The program runs on a data folder of 10 000 appointments and ends after its
// first paint (ORVALO_EXIT_AFTER_FIRST_PAINT=1). The counters give medians of
// the times, the highest maxrss, and the program's ratios to the bare window.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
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
    double firstPaintMs = 0;
    long maxRssKb = 0;
    bool painted = false;
};

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

ChildResult RunChild(const std::vector<std::string>& words) {
    const std::string root = Scratch();
    std::vector<std::string> environment = {
        "HOME=" + root, "XDG_CONFIG_HOME=" + root + "/config", "XDG_DATA_HOME=" + root + "/data",
        "XDG_RUNTIME_DIR=" + root + "/run", "QT_QPA_PLATFORM=offscreen", "LC_ALL=C.UTF-8",
        "ORVALO_EXIT_AFTER_FIRST_PAINT=1"};
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) return {};
    const std::int64_t start = MonotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        // A copy of the write end that survives the exec; the pipe's own ends close there.
        const int report = fcntl(channel[1], F_DUPFD, 10);
        environment.push_back("ORVALO_FIRST_PAINT_FD=" + std::to_string(report));
        std::vector<char*> argv, envp;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ::close(channel[1]);
    ChildResult result;
    std::int64_t painted = 0;
    const bool reported = ::read(channel[0], &painted, sizeof painted) == sizeof painted;
    ::close(channel[0]);
    struct rusage usage {};
    int status = 0;
    wait4(child, &status, 0, &usage);
    result.maxRssKb = usage.ru_maxrss;
    result.painted = reported && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.firstPaintMs = static_cast<double>(painted - start) / 1e6;
    return result;
}

// ORVALO_BENCH_PROGRAM names another build of the program to measure (a release build, say).
std::string Program() {
    const char* program = std::getenv("ORVALO_BENCH_PROGRAM");
    return program != nullptr && *program != 0 ? program : ORVALO_BIN_DIR "/orvalo2";
}

struct Series {
    explicit Series(std::vector<std::string> command) : words(std::move(command)) {}
    std::vector<std::string> words;
    std::vector<double> times;
    long peakKb = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_StartupSideBySide(benchmark::State& state) {
    Series bare({ORVALO_BENCH_DIR "/bare_qt_window"}), frame({ORVALO_BENCH_DIR "/plain_qt_frame"}),
        program({Program(), "--base", Scratch() + "/base"});
    for (auto _ : state) {
        for (Series* series : {&bare, &frame, &program}) {
            const ChildResult result = RunChild(series->words);
            if (!result.painted) {
                state.SkipWithError(("no first paint reported by " + series->words.front()).c_str());
                return;
            }
            series->times.push_back(result.firstPaintMs);
            series->peakKb = std::max(series->peakKb, result.maxRssKb);
        }
        state.SetIterationTime(program.times.back() / 1000);
    }
    const double bareMs = Median(bare.times), programMs = Median(program.times);
    state.counters["bare_ms"] = bareMs;
    state.counters["plain_frame_ms"] = Median(frame.times);
    state.counters["orvalo2_ms"] = programMs;
    state.counters["time_ratio"] = programMs / bareMs;
    state.counters["plain_frame_ratio"] = Median(frame.times) / bareMs;
    state.counters["bare_maxrss_kB"] = static_cast<double>(bare.peakKb);
    state.counters["plain_frame_maxrss_kB"] = static_cast<double>(frame.peakKb);
    state.counters["orvalo2_maxrss_kB"] = static_cast<double>(program.peakKb);
    state.counters["memory_ratio"] = static_cast<double>(program.peakKb) / static_cast<double>(bare.peakKb);
}

BENCHMARK(BM_StartupSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
