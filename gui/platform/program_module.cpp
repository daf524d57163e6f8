#include "gui/platform/program_module.h"

#include <dlfcn.h>

#include <map>

#include "core/app/user_folders.h"

namespace orvalo {

std::string ModuleFileName(const std::string& module) { return "liborvalo2_" + module + ".so"; }

void* FindModuleFunction(const std::string& module, const char* function) {
    // By path, so that a module folder set later (tests) is looked at afresh;
    // a module that was not there is not searched for again.
    static std::map<std::string, void*> loaded;
    const std::string path = ProgramModuleFolder() + ModuleFileName(module);
    auto found = loaded.find(path);
    if (found == loaded.end()) {
        found = loaded.emplace(path, ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)).first;
    }
    return found->second != nullptr ? ::dlsym(found->second, function) : nullptr;
}

}  // namespace orvalo
