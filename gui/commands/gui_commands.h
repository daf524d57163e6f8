#pragma once

namespace orvalo {

// Registers the commands that draw (snapshot ...). They create their own
// application object on Qt's offscreen platform, so they need no display.
void RegisterGuiCommands();

}  // namespace orvalo
