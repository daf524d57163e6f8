/*
 * Holds what the reading commands share: strict ISO date parsing and printing, a check of the
 * record file before it is used, and an error sink that sends storage errors to the command's err.
 * OpenRecordFileToRead settles the base folder, checks termine.vdt in the data folder and points
 * the shared record base at it read-only. Commands construct a CollectingSink before reading so
 * that errors raised during reading are written out and counted.
 */
#include "cli/record_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "cli/data_folder.h"
#include "core/app/base_folder.h"
#include "core/storage/record_file_error.h"
#include "core/storage/var_base.h"
#include "core/util/file_error.h"
#include "core/util/string_table.h"

namespace orvalo::cli {
namespace {

constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2100;
constexpr int kNoRecordFileText = 39402;  // "Die Datei %s hat keinen gültigen Kopf..."

// A record file that exists must be readable; a missing one is an empty calendar.
bool CheckRecordFile(const std::string& path, std::ostream& err) {
    struct stat info {};
    int failure = 0;
    // stat decides the case: a missing file is an empty calendar, a directory or other non-regular
    // file is refused, and a regular file is opened once only to learn whether it can be read.
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        failure = errno;
    } else if (!S_ISREG(info.st_mode)) {
        failure = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFileError;
    } else {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) failure = errno;
        else ::close(fd);
    }
    if (failure != 0) {
        err << FormatText(39656, path, RecordFileReasonText(failure)) << '\n';
        return false;
    }
    // Whatever else the file holds, a record file starts with its header's mark.
    char mark[4] = {};
    std::ifstream(path, std::ios::binary).read(mark, sizeof mark);
    // An empty file passes as an empty calendar; any other file must start with the four-byte
    // mark, and a file shorter than four bytes is compared with its missing bytes left zero.
    if (info.st_size > 0 && std::string(mark, sizeof mark) != std::string("\x01\0\0\0", 4)) {
        err << FormatText(kNoRecordFileText, path) << '\n';
        return false;
    }
    return true;
}

}  // namespace

bool ParseIsoDate(const std::string& text, CDate& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    // All eight digit positions were checked, so stoi sees only digits; a day beyond what
    // CDate::DaysInMonth gives for that month and year is refused, not rolled over.
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > CDate::DaysInMonth(month, year))
        return false;
    return date.Set(day, month, year);
}

std::string IsoDate(const CDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return text;
}

bool OpenRecordFileToRead(std::ostream& err) {
    if (!SettleBaseFolder(err)) return false;
    const std::string recordFile = DataFilePath("termine.vdt");
    if (!CheckRecordFile(recordFile, err)) return false;
    CVarBase& base = GetTerminBase();
    base.SetFileName(recordFile);
    base.SetReadOnly(true);
    return true;
}

// The sink is installed for the object's lifetime, and the destructor resets the program's sink to
// none.
CollectingSink::CollectingSink(std::ostream& err) : err_(err) { SetErrorSink(this); }

CollectingSink::~CollectingSink() { SetErrorSink(nullptr); }

void CollectingSink::ReportError(ErrorStyle, const std::string& text) {
    err_ << MarkupToPlainText(text) << '\n';
    failed = true;
}

}  // namespace orvalo::cli
