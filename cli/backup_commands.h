#pragma once
// "orvalo2 [--base DIR] backup FILE.bk2" writes the backup of the data folder;
// "orvalo2 [--base DIR] restore FILE.bk2" puts it back. Neither asks anything,
// and a restore that fails has changed nothing.

namespace orvalo::cli {

void RegisterBackupCommands();

}  // namespace orvalo::cli
