#pragma once
// Registers the dialogs of the options page with the dialog factory, so that
// they open by template id (the snapshot command shows them with the current data).

namespace orvalo {

void RegisterOptionDialogs();

}  // namespace orvalo
