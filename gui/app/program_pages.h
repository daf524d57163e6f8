#pragma once
// The pages this build of the program has. Each page registers its factory
// (RegisterPageFactory) here, so that the program and the snapshot command
// know the same pages.

namespace orvalo {

void RegisterProgramPages();

}  // namespace orvalo
