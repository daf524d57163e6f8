#pragma once
// The arithmetic of the print preview: where the page lies in the preview
// control, how far a zoomed page scrolls, and which page the arrows turn to.
// All in pixels of the control's client area.

#include "core/output/print_types.h"

namespace orvalo {

// Scroll steps of a zoomed page: a line, a page, and a wheel turn.
constexpr int kPreviewLineStep = 1;
constexpr int kPreviewPageStep = 10;
// A notch of the wheel (120) scrolls 24 pixels; turning it away from the user scrolls up.
constexpr int PreviewWheelStep(int wheelDelta) { return -wheelDelta / 5; }

// The area the page is fitted into: the client area; zoomed, the client's
// width and as tall as a page of that width (truncated), moved up by the
// scroll position, so that the page fills the width.
PrintRect PreviewPageArea(int clientWidth, int clientHeight, bool zoomed, bool landscape, int scroll);

// The largest scroll position: how much taller the page area is than the client (0 when it is not).
int PreviewScrollMax(const PrintRect& pageArea, int clientHeight);

// A scroll position kept within 0 and the maximum.
int ClampPreviewScroll(int position, int maximum);

// The page (from 0) one step back (step < 0) or forward (step > 0) from
// page, kept within the document's pages; a document always has one.
int StepPreviewPage(int page, int pageCount, int step);

}  // namespace orvalo
