#pragma once
// A private user (home, configuration, data and runtime folders) and the
// test pages that stand in for the real pages of the main window.

#include <sys/stat.h>

#include <memory>
#include <string>

#include "core/app/base_folder.h"
#include "core/app/command_images.h"
#include "core/app/startup_files.h"
#include "core/app/user_folders.h"
#include "gui/app/app_hooks.h"
#include "gui/app/main_child_dlg.h"
#include "gui/toolkit/new_dialog.h"
#include "support/gui_test_support.h"
#include "support/temp_folder.h"

namespace orvalo::testutil {

class PrivateUser {
public:
    PrivateUser()
        : home_("HOME", root_.Path()),
          config_("XDG_CONFIG_HOME", root_ / "config"),
          data_("XDG_DATA_HOME", root_ / "data"),
          runtime_("XDG_RUNTIME_DIR", root_ / "run") {
        ::mkdir(Runtime().c_str(), 0700);
        ResetBaseFolder();
    }
    ~PrivateUser() { ResetBaseFolder(); }
    std::string Runtime() const { return root_ / "run"; }
    std::string DefaultDataFolder() const { return root_ / "data/Orvalo2/daten"; }
    const TempFolder& Root() const { return root_; }

private:
    TempFolder root_;
    ScopedEnv home_, config_, data_, runtime_;
};

// Points the program's installed data folder elsewhere for one test; the
// build's own data folder (with its manual) comes back afterwards.
class ScopedProgramDataFolder {
public:
    explicit ScopedProgramDataFolder(const std::string& folder) { SetProgramDataFolder(folder); }
    ~ScopedProgramDataFolder() { SetProgramDataFolder(ORVALO_DATA_DIR); }
    ScopedProgramDataFolder(const ScopedProgramDataFolder&) = delete;
    ScopedProgramDataFolder& operator=(const ScopedProgramDataFolder&) = delete;
};

// A page with a panel (control 1000), an edit and a combo box.
inline DialogTemplate TestPageTemplate() {
    DialogTemplate page;
    page.id = 30000;
    page.width = 200;
    page.height = 100;
    page.flags = {"child", "nowiden"};
    page.controls = {
        ControlTemplate{1000, "static", "", 10, 10, 180, 80, {"hidden"}},
        ControlTemplate{1001, "edit", "", 20, 20, 100, 12, {"tabstop"}},
        ControlTemplate{1002, "combobox", "", 20, 40, 100, 60, {"dropdownlist", "tabstop"}},
    };
    return page;
}

class TestPage : public CMainChildDlg {
public:
    TestPage(int menuId, int toolbarId, QWidget* parent) : CMainChildDlg(TestPageTemplate(), menuId, toolbarId, parent) {}
    std::optional<std::string> MenuText(int command) const override {
        if (command == 32808) return std::string("&Heute zeigen");
        return std::nullopt;
    }
};

// Pages 0 (month), 2 (day, with toolbar 155), 4 (year) and 5 (week); the others cannot be created.
class TestPages {
public:
    TestPages() {
        for (int index : {0, 2, 4, 5}) {
            RegisterPageFactory(index, [this, index](QWidget* parent) {
                ++created;
                return std::make_unique<TestPage>(128, index == 2 ? 155 : 0, parent);
            });
        }
    }
    ~TestPages() { ClearPageFactories(); }
    int created = 0;
};

}  // namespace orvalo::testutil
