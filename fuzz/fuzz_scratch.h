#pragma once
// A scratch file in a folder of its own for the fuzz targets that go through
// the disk, removed at exit, and an error sink that keeps nothing.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/util/error_sink.h"

namespace orvalo::fuzz {

class SilentSink : public ErrorSink {
public:
    void ReportError(ErrorStyle, const std::string&) override {}
};

struct ScratchFile {
    explicit ScratchFile(const char* name) {
        char pattern[] = "/tmp/orvalo-fuzz-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/" + name;
        SetErrorSink(&sink);
    }
    ~ScratchFile() {
        SetErrorSink(nullptr);
        unlink(path.c_str());
        rmdir(folder.c_str());
    }
    void Write(const std::string& bytes) const { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }
    std::string Read() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string folder;
    std::string path;
    SilentSink sink;
};

// Stops the run with a message: libFuzzer keeps the input that did it.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace orvalo::fuzz
