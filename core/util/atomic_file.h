#pragma once
// Files the program writes whole (settings, groups, PDF files, pictures):
// the new content goes into a temporary file beside the target, reaches the
// disk, and replaces the target by a rename, so a crash or a full disk never
// leaves half a file. Only a regular file is replaced; a symbolic link is
// followed and the file it names is written, the link stays. A folder, a
// device, a FIFO or a socket is never replaced by a file.

#include <cstddef>
#include <string>

namespace orvalo {

// The same, for content written piece by piece (backups): Open makes the
// temporary file, Write appends, Commit makes it durable and renames it over
// the target. A writer dropped or killed before Commit never touches the
// target; dropped, it also removes its temporary file. Each step returns
// false with errno on failure, and after a failure the writer is finished.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open(const std::string& path);
    bool Write(const char* bytes, std::size_t count);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

private:
    bool Fail(int errnum);

    std::string path_;       // as the caller named it
    std::string target_;     // after its links
    std::string temporary_;
    int fd_ = -1;
    bool replaces_ = false;  // the target existed: its permissions carry over
    unsigned mode_ = 0;
};

// Writes the bytes to path as described above. False on any failure, with
// errno telling why (EISDIR for a folder, ENODEV for a device, ESPIPE for a
// FIFO or socket, ELOOP for a loop of links); nothing is left behind then.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Whether path (after its links) names something other than a regular file
// and so is refused by WriteFileAtomically. A missing path is no such thing.
bool IsSpecialFile(const std::string& path);

// The markup message of a whole-file write of path that failed with errnum:
// the refusal of a folder, device or FIFO, or the file error with its cause.
std::string WriteFailureMessage(const std::string& path, int errnum);

}  // namespace orvalo
