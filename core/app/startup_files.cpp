/*
 * Prepares the data folder at start-up and fills the command image table. FindDataFolderProblem
 * first classifies stat's error, then tests writability by opening a file for writing, and that
 * file is left in place.
 */
#include "core/app/startup_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/app/base_folder.h"
#include "core/app/command_images.h"
#include "core/app/user_folders.h"

namespace orvalo {

void CreateDefaultDataFolder() {
    if (IsBaseFolderChosen()) return;
    MakeFolders(GetBaseFolder() + "daten");
}

DataFolderCheck FindDataFolderProblem() {
    // An empty name yields the data folder itself, ending in "daten/".
    const std::string folder = DataFilePath("");
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT) return {DataFolderProblem::Missing, error};
        if (error == ENOTDIR) return {DataFolderProblem::NotAFolder, error};
        // Other stat errors, such as denied search permission, count as not writable.
        return {DataFolderProblem::NotWritable, error};
    }
    if (!S_ISDIR(info.st_mode)) return {DataFolderProblem::NotAFolder, ENOTDIR};
    // O_NONBLOCK: a FIFO of that name must not make the start wait.
    const std::string path = folder + "writecheck.txt";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return {DataFolderProblem::NotWritable, errno};
    ::close(fd);
    return {};
}

bool DataFolderIsWritable() { return FindDataFolderProblem().problem == DataFolderProblem::None; }

void RegisterCommandImages(int language) {
    // Pairs of command id and image index; several commands share an image, such as 10, 6, 23 and
    // 29.
    static const int table[][2] = {
        {32773, 3},  {32779, 11}, {32784, 18}, {32802, 16}, {32804, 17}, {32806, 19}, {32808, 38},
        {32815, 23}, {32820, 24}, {32822, 25}, {32835, 30}, {32846, 31}, {32823, 10}, {32827, 10},
        {57664, 22}, {57665, 6},  {32856, 6},  {32771, 7},  {32867, 23}, {32790, 8},  {32791, 9},
        {32852, 34}, {32793, 20}, {32795, 21}, {32873, 40}, {32836, 27}, {32838, 28}, {32837, 29},
        {32840, 29}, {32847, 35}, {32848, 36}, {32849, 37}, {40004, 39}, {49157, 26},
        {32842, 47}, {32826, 56}, {32828, 57},
    };
    for (const auto& [command, image] : table) SetCommandImage(command, image);
    // Flags start at image 41: language 3 gives 44, and anything outside 0..5 gives 41.
    SetCommandImage(32879, 41 + (language < 0 || language > 5 ? 0 : language));
}

}  // namespace orvalo
