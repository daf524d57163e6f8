#pragma once
// The PDF tools of poppler-utils and qpdf, run on files the tests wrote, so a
// test sees what a PDF reader sees. A missing tool fails the test with a hint.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace orvalo::testing {

struct ToolResult {
    int status = -1;  // exit status, -1 when it did not run
    std::string output;  // standard output and standard error
};

inline ToolResult RunTool(const std::string& command) {
    ToolResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer;
    std::size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), got);
    const int wait = pclose(pipe);
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return result;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

inline bool HasTool(const std::string& name) {
    return RunTool("command -v " + name).status == 0;
}

#define ORVALO_REQUIRE_TOOL(name)                                                                        \
    ASSERT_TRUE(::orvalo::testing::HasTool(name))                                                        \
        << name << " is missing; scripts/install-deps installs it (packages qpdf and poppler-utils)"

// qpdf --check: exit status 0 and no warnings.
inline ::testing::AssertionResult PassesQpdfCheck(const std::string& path) {
    const ToolResult result = RunTool("qpdf --check " + Quoted(path));
    if (result.status == 0 && result.output.find("No syntax or stream encoding errors found") != std::string::npos &&
        result.output.find("WARNING") == std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "qpdf --check " << path << " (status " << result.status << "):\n"
                                         << result.output;
}

// The text of the PDF as pdftotext reads it (UTF-8).
inline std::string PdfToText(const std::string& path) {
    return RunTool("pdftotext -enc UTF-8 " + Quoted(path) + " -").output;
}

// A page rendered by pdftoppm at 72 dpi (one pixel per point), read from its PPM file.
struct RenderedPage {
    int width = 0;
    int height = 0;
    std::string rgb;  // three bytes per pixel, rows from the top
    std::array<int, 3> Pixel(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return {static_cast<unsigned char>(rgb[at]), static_cast<unsigned char>(rgb[at + 1]),
                static_cast<unsigned char>(rgb[at + 2])};
    }
};

// Renders page (from 1) of the PDF to <prefix>.ppm and, with png set, also to <prefix>.png.
inline ::testing::AssertionResult RenderPdfPage(const std::string& pdf, int page, const std::string& prefix,
                                                RenderedPage& rendered, bool png = false) {
    const std::string range = " -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile ";
    ToolResult result = RunTool("pdftoppm -r 72" + range + Quoted(pdf) + " " + Quoted(prefix));
    if (result.status != 0) return ::testing::AssertionFailure() << "pdftoppm failed:\n" << result.output;
    if (png && (result = RunTool("pdftoppm -r 72 -png" + range + Quoted(pdf) + " " + Quoted(prefix))).status != 0) {
        return ::testing::AssertionFailure() << "pdftoppm -png failed:\n" << result.output;
    }
    std::ifstream in(prefix + ".ppm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> rendered.width >> rendered.height >> maxValue;
    in.get();
    if (magic != "P6" || maxValue != 255 || rendered.width <= 0 || rendered.height <= 0) {
        return ::testing::AssertionFailure() << "pdftoppm wrote no readable PPM file";
    }
    rendered.rgb.resize(static_cast<std::size_t>(rendered.width) * rendered.height * 3);
    in.read(rendered.rgb.data(), static_cast<std::streamsize>(rendered.rgb.size()));
    if (!in) return ::testing::AssertionFailure() << "the PPM file is cut short";
    return ::testing::AssertionSuccess();
}

// Every cross-reference entry of the file points at the start of its object,
// and startxref at the table.
inline ::testing::AssertionResult CrossReferencesPointAtTheirObjects(const std::string& pdf) {
    const std::size_t startxref = pdf.rfind("startxref\r\n");
    if (startxref == std::string::npos) return ::testing::AssertionFailure() << "no startxref";
    const std::size_t table = std::stoul(pdf.substr(startxref + 11));
    if (pdf.compare(table, 8, "xref\r\n0 ") != 0) return ::testing::AssertionFailure() << "startxref misses the table";
    const int entries = std::stoi(pdf.substr(table + 8));
    std::size_t entry = pdf.find("\r\n", table + 8) + 2;
    if (pdf.compare(entry, 20, "0000000000 65535 f\r\n") != 0) return ::testing::AssertionFailure() << "bad entry 0";
    for (int object = 1; object < entries; ++object) {
        entry += 20;
        const std::size_t offset = std::stoul(pdf.substr(entry, 10));
        const std::string start = std::to_string(object) + " 0 obj\r\n";
        if (pdf.compare(entry + 10, 10, " 00000 n\r\n") != 0 || pdf.compare(offset, start.size(), start) != 0) {
            return ::testing::AssertionFailure() << "entry of object " << object << " points at offset " << offset;
        }
    }
    if (pdf.compare(entry + 20, 9, "trailer\r\n") != 0) return ::testing::AssertionFailure() << "no trailer";
    return ::testing::AssertionSuccess();
}

// What a reader must manage with every PDF the program writes: qpdf finds no
// fault, and (for a file with pages) pdftoppm renders its first page.
inline void ExpectReadableByPdfTools(const std::string& path, bool hasPages = true) {
    ORVALO_REQUIRE_TOOL("qpdf");
    ORVALO_REQUIRE_TOOL("pdftoppm");
    EXPECT_TRUE(PassesQpdfCheck(path));
    if (!hasPages) return;
    RenderedPage page;
    EXPECT_TRUE(RenderPdfPage(path, 1, path + "-page", page));
}

}  // namespace orvalo::testing
