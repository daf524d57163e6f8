#pragma once
// The windowed program's resources as data: menus, toolbars, accelerator
// tables and dialog templates, read from the text files under resources/
// that are compiled into the binary. Plain C++; the toolkit builds widgets
// from these descriptions.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvalo {

struct MenuItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    int command = 0;               // 0 for separators and popups
    std::string text;              // German, "&" marks the mnemonic
    std::vector<MenuItem> items;   // a popup's entries
};

struct MenuResource {
    int id = 0;
    std::vector<MenuItem> items;   // the menu bar's popups, or a context menu's one popup
};

struct ToolbarResource {
    int id = 0;
    int bitmap = 0;
    std::vector<int> buttons;      // command ids; 0 is a separator
};

struct Accelerator {
    std::string keys;              // a key sequence as Qt writes it: "Ctrl+N"
    int command = 0;
};

struct AcceleratorTable {
    int id = 0;
    std::vector<Accelerator> keys;
};

struct ControlTemplate {
    int id = -1;
    std::string className;         // button, edit, static, combobox, listbox, listview, updown, monthcal, ...
    std::string caption;           // German, possibly starting with a tag such as "<html>"
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    std::set<std::string> styles;  // "default", "autocheckbox", "multiline", ...
    bool Has(std::string_view style) const { return styles.count(std::string(style)) != 0; }
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int width = 0, height = 0;     // dialog units
    int fontPoints = 8;
    std::string fontFace;
    std::set<std::string> flags;   // "child", "nowiden", "resizable"
    std::vector<ControlTemplate> controls;  // in tab order
    bool Has(std::string_view flag) const { return flags.count(std::string(flag)) != 0; }
    const ControlTemplate* Find(int controlId) const;
};

// Parsers of the four formats. Problems are appended as "<source>:<line>: <message>".
std::vector<MenuResource> ParseMenus(std::string_view text, const std::string& source, std::vector<std::string>& problems);
std::vector<ToolbarResource> ParseToolbars(std::string_view text, const std::string& source,
                                           std::vector<std::string>& problems);
std::vector<AcceleratorTable> ParseAccelerators(std::string_view text, const std::string& source,
                                                std::vector<std::string>& problems);
std::vector<DialogTemplate> ParseDialogs(std::string_view text, const std::string& source,
                                         std::vector<std::string>& problems);

// The program's compiled-in resources, parsed on first use; nullptr for an unknown id.
const MenuResource* FindMenuResource(int id);
const ToolbarResource* FindToolbarResource(int id);
const AcceleratorTable* FindAcceleratorTable(int id);
const DialogTemplate* FindDialogTemplate(int id);
std::vector<int> AllDialogIds();
// Problems found while parsing the compiled-in resources (empty in a sound build).
const std::vector<std::string>& ResourceProblems();

}  // namespace orvalo
