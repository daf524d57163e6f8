/*
 * Pure functions that compute the preview's page area, scroll limits and page steps from the
 * values passed in.
 */
#include "core/output/preview_geometry.h"

#include <algorithm>

namespace orvalo {

PrintRect PreviewPageArea(int clientWidth, int clientHeight, bool zoomed, bool landscape, int scroll) {
    if (!zoomed) return {0, 0, clientWidth, clientHeight};
    // Integer arithmetic truncates exactly where a real ratio could land a hair below.
    const long long tall = landscape ? 2100 : 2970;
    const long long wide = landscape ? 2970 : 2100;
    // Zoomed, a 600-pixel-wide client gives a portrait page 600 * 2970 / 2100 = 848 pixels tall
    // (848.57 truncated), and a landscape page 424.
    const int height = static_cast<int>(clientWidth * tall / wide);
    return {0, -scroll, clientWidth, -scroll + height};
}

int PreviewScrollMax(const PrintRect& pageArea, int clientHeight) {
    return std::max(0, pageArea.Height() - clientHeight);
}

int ClampPreviewScroll(int position, int maximum) { return std::clamp(position, 0, std::max(0, maximum)); }

int StepPreviewPage(int page, int pageCount, int step) {
    // Moves one page whatever the step's size; a pageCount of 0 counts as one page, so the result
    // is then 0.
    const int last = std::max(1, pageCount) - 1;
    const int direction = step > 0 ? 1 : (step < 0 ? -1 : 0);
    return std::clamp(page + direction, 0, last);
}

}  // namespace orvalo
