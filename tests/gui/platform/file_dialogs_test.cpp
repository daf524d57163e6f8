#include "gui/platform/file_dialogs.h"

#include <gtest/gtest.h>

namespace orvalo {
namespace {

// The save question adds this extension to a name typed without one.
TEST(FileDialogsTest, AFilterWithOnePatternGivesItsExtension) {
    struct Case {
        const char* filter;
        const char* extension;
    };
    for (const Case& c : {Case{"PDF-Datei (*.pdf)", "pdf"}, Case{"Sicherung (*.bk2)", "bk2"},
                          Case{"iCalendar-Dateien (*.ics)", "ics"}, Case{"Alle Dateien (*)", ""},
                          Case{"Bilder (*.png *.jpg)", ""}, Case{"", ""}}) {
        EXPECT_EQ(FilterExtension(c.filter), c.extension) << c.filter;
    }
}

}  // namespace
}  // namespace orvalo
