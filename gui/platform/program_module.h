#pragma once
// The program's loadable parts. Sound (and whatever else drags in a large
// library stack only a few users ever need) lives in small modules under
// ProgramModuleFolder(), loaded the first time they are asked for, so that
// starting the program does not pay for linking them.

#include <string>

namespace orvalo {

// The address of a function a module exports, or nullptr when the module or
// the function is missing. A module stays loaded for the rest of the run.
void* FindModuleFunction(const std::string& module, const char* function);

// The file name of a module: "liborvalo2_<module>.so".
std::string ModuleFileName(const std::string& module);

}  // namespace orvalo
