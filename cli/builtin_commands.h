#pragma once

namespace orvalo::cli {

// Registers every command that needs only the core. Called once by the
// program before it reads its command line (static registration would be
// dropped by the linker, since nothing references those objects).
void RegisterBuiltinCommands();

}  // namespace orvalo::cli
