#pragma once
// Translating dialog texts when an interface language other than German is
// active, and the rule by which a longer translation widens its control.

#include <string>

#include "gui/platform/text_layout.h"
#include "gui/toolkit/resource_templates.h"

namespace orvalo {

// A language other than German is chosen and the translation table holds rows.
bool IsTranslationActive();

// The caption without the tags that take no room on screen ("<text>",
// "<html>", "<line>", "<strong>", "</strong>", "</big>", "<link>", "</link>").
std::string StripMeasureTags(std::string caption);

// The width a control gets for its translated caption. It widens only when
// the translation is longer than a non-empty German caption, the control is
// less than 25 pixels tall and is no combo box; then it becomes as wide as
// the measured translation plus the width of "0" (plus 15 for check boxes),
// if that is more than it has. Dialogs measure the caption without the
// tags above; property pages measure it unchanged.
int WidenedWidth(const ControlTemplate& control, const std::string& german, const std::string& translated, int widthPx,
                 int heightPx, bool stripTags, const TextWidthFn& measure);

}  // namespace orvalo
