// Lays out a 20-page document of text boxes, as a month of list printouts
// would, and writes it as PDF.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/output/print_doc.h"

namespace {

using namespace orvalo;

// 20 pages of 60 rows, each row two texts and a line: 20 headings plus 2400 row texts make 2420
// texts, beside 1200 lines.
constexpr int kPages = 20;
constexpr int kRowsPerPage = 60;

void LayOutTwentyPages(CPrintDoc& doc) {
    doc.ClearPrintDoc();
    for (int page = 0; page < kPages; ++page) {
        // A break before every page but the first gives 20 pages 19 breaks.
        if (page > 0) doc.AddPrintPageBreak();
        doc.AddPrintText("Terminliste März – Seite " + std::to_string(page + 1), {100, 100, 2000, 200},
                         kTextCenter | kTextSingleLine, 14, true);
        for (int row = 0; row < kRowsPerPage; ++row) {
            // Rows step 42 units down from 250; row 59 starts at 250 + 59 × 42 = 2728 and ends at
            // 2770.
            const int top = 250 + row * 42;
            // row % 28 + 1 cycles the day labels through 1..28, so row 28 reads "1.03." again.
            doc.AddPrintText(std::to_string(row % 28 + 1) + ".03.", {100, top, 400, top + 42},
                             kTextSingleLine | kTextVCenter);
            doc.AddPrintText("Besprechung mit Frau Müller über die Planung (Raum 3), danach Grüße an das Team",
                             {420, top, 2000, top + 42}, kTextWordBreak, 9);
            doc.SetPrintLineColor(MakeRgb(192, 192, 192));
            doc.AddPrintLine(100, top + 42, 2000, top + 42);
        }
    }
}

void BM_BuildPdfOfTwentyPages(benchmark::State& state) {
    CPrintDoc doc;
    // The layout is built once before the loop, so only BuildPdfOutput is timed; the byte counter
    // reads the output of the last build.
    LayOutTwentyPages(doc);
    for (auto _ : state) {
        if (!doc.BuildPdfOutput()) state.SkipWithError("building failed");
        benchmark::DoNotOptimize(doc.PdfWriter().Output().data());
    }
    state.counters["bytes"] = static_cast<double>(doc.PdfWriter().Output().size());
}
BENCHMARK(BM_BuildPdfOfTwentyPages)->Unit(benchmark::kMillisecond);

void BM_LayOutBuildAndSaveTwentyPages(benchmark::State& state) {
    char folder[] = "/tmp/orvalo-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/Termine.pdf";
    CPrintDoc doc;
    for (auto _ : state) {
        // Here layout and saving both sit inside the loop, so this timing includes the layout the
        // benchmark above leaves out.
        LayOutTwentyPages(doc);
        if (!doc.ExportPdf(path)) state.SkipWithError("export failed");
    }
    // The file is unlinked first so that rmdir finds the folder empty.
    unlink(path.c_str());
    rmdir(folder);
}
BENCHMARK(BM_LayOutBuildAndSaveTwentyPages)->Unit(benchmark::kMillisecond);

}  // namespace
