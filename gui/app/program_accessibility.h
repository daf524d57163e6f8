#pragma once
// Screen readers for the whole program: the views, the toolkit's controls and
// the options board tell what they show through Qt's accessibility.

namespace orvalo {

// Registers every described class and installs the factory; safe to call again.
void InstallProgramAccessibility();

}  // namespace orvalo
