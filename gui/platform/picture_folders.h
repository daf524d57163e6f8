#pragma once
// How the program's pictures are laid out under resources/images, shared by
// the program and by the build step that draws them ahead of time.

#include <string_view>

namespace orvalo {

// The files of these folders are cells of a strip, all of one size in
// logical pixels; a picture anywhere else has the size its SVG declares.
struct PictureFolder {
    const char* name;
    int cellWidth;
    int cellHeight;
};
inline constexpr PictureFolder kCellFolders[] = {
    {"commands", 16, 16},
    {"checkbox", 13, 13},
    {"msgbox", 32, 32},
    {"cursors", 32, 32},
    {"options", 32, 32},
    {"taskstates", 32, 32},
    {"seasons", 48, 48},
    {"symbols", 16, 16},
};

// The scales drawn at build time. Starting the program then needs no SVG
// renderer; other scales are drawn when first asked for.
inline constexpr int kBakedRatios[] = {1, 2};

// The cell folder a picture's path ("commands/07-new.svg") lies in, or nullptr.
constexpr const PictureFolder* CellFolderOf(std::string_view path) {
    const std::string_view folder = path.substr(0, path.find('/'));
    for (const PictureFolder& entry : kCellFolders)
        if (folder == entry.name) return &entry;
    return nullptr;
}

}  // namespace orvalo
