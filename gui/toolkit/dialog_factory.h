#pragma once
// Which class opens a dialog template. Dialogs with behaviour of their own
// register a maker; any other template opens as a plain CNewDialog. The
// snapshot command uses this to show every dialog with default data.

#include <functional>
#include <memory>

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

using DialogMaker = std::function<std::unique_ptr<CNewDialog>(QWidget* parent)>;

void RegisterDialogClass(int templateId, DialogMaker maker);
// The registered class, else a plain CNewDialog; nullptr for an id with neither a maker nor a template.
std::unique_ptr<CNewDialog> CreateDialogById(int templateId, QWidget* parent = nullptr);

// Registers the toolkit's own dialogs (date picker, period chooser, language dialog, about box).
void RegisterToolkitDialogs();

}  // namespace orvalo
