#pragma once
// Runs the real orvalo2 binary as a user would, but in a private home folder
// and without a display, so nothing it reads or writes touches the machine's
// own settings.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace orvalo::testutil {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
    std::string Output() const { return out + err; }
};

// HOME and the XDG folders point into `home`; extraEnv is added as "NAME=value ...".
inline ProgramRun RunProgram(const std::string& home, const std::string& arguments, const std::string& locale = "C",
                             const std::string& extraEnv = "") {
    std::string errFile = (std::filesystem::temp_directory_path() / "orvalo-stderr-XXXXXX").string();
    const int fd = mkstemp(errFile.data());
    if (fd >= 0) close(fd);
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANG -u LC_TIME HOME=" + home +
                                " XDG_CONFIG_HOME=" + home + "/config XDG_DATA_HOME=" + home +
                                "/data XDG_RUNTIME_DIR=" + home + " LC_ALL=" + locale + " " + extraEnv + " " +
                                ORVALO_BIN_DIR + "/orvalo2 " + arguments + " 2>" + errFile;
    ProgramRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.out += buffer.data();
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream in(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(errFile);
    return run;
}

// The same with the standard output going to a file (such as /dev/full) instead of being read.
inline ProgramRun RunProgramWithOutputTo(const std::string& home, const std::string& arguments,
                                         const std::string& outputFile) {
    return RunProgram(home, arguments + " >" + outputFile);
}

// Every file below the folder with its bytes (folders and other special files
// as "/"), to show that nothing changed.
inline std::map<std::string, std::string> FilesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Only regular files are opened: a FIFO would wait for a writer.
        std::error_code unreadable;
        if (!entry.is_regular_file(unreadable)) {
            files[entry.path().string()] = "/";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

}  // namespace orvalo::testutil
