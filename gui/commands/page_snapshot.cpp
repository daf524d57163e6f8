/*
 * Renders one page of the main window offscreen and writes it as a PNG. RunPageSnapshot parses the
 * switches, selects the language, opens the record file for reading and, for --date, installs a
 * fixed clock so the pages take that day as today. It then creates the snapshot application,
 * registers images and pages, lays any --print printout into the shared print document, sets the
 * preview zoom and calls Render, which sizes, shows, grabs and frames the window. The clock is
 * reset before returning.
 */
#include "gui/commands/page_snapshot.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>

#include "core/app/startup_files.h"
#include "core/calendar/day_layout.h"
#include "core/calendar/task_list.h"
#include "core/output/birthday_month_print.h"
#include "core/output/day_print.h"
#include "core/output/month_print.h"
#include "core/output/task_print.h"
#include "core/output/week_print.h"
#include "core/output/year_print.h"
#include "core/util/atomic_file.h"
#include "core/util/error_sink.h"
#include "core/util/clock.h"
#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "cli/record_reading.h"
#include "gui/app/drucken_dlg.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_pages.h"
#include "gui/commands/snapshot_command.h"
#include "gui/commands/snapshot_session.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kUsageText = 39803;
constexpr int kBadPageText = 39804;
constexpr int kBadDateText = 39805;
constexpr int kBadSizeText = 39806;
constexpr int kNoPageText = 39807;
constexpr int kNotSavedText = 39703;
constexpr int kBadLanguageText = 39704;
constexpr int kUnknownSwitchText = 39706;
constexpr int kBadPrintoutText = 41503;
constexpr int kPreviewUsageText = 41504;

// Without --size the picture is 1280 by 800; language stays -1 without --lang, and date stays
// empty unless --date was given.
struct PageArgs {
    int page = 0;
    std::string out;
    std::optional<LocalDateTime> date;
    int width = 1280;
    int height = 800;
    int language = -1;
    std::string printout;  // laid out before the page is shown: "day", "week", ... "tasks"
    bool zoom = false;     // the preview page's zoom
};

// The values --print accepts; LayOutPrintout treats any of them past the first five as the task
// list.
constexpr const char* kPrintouts[] = {"day", "week", "month", "year", "birthdays", "tasks"};

bool IsPrintout(const std::string& what) {
    return std::find(std::begin(kPrintouts), std::end(kPrintouts), what) != std::end(kPrintouts);
}

// Lays the printout of the day, week, month, year or birthday month that
// holds the date, or of the task list, into the program's print document,
// as the pages' "Drucken" does.
void LayOutPrintout(const std::string& what, const CDate& day) {
    // The shared document is cleared first, so only this printout is in it.
    CPrintDoc& document = GetPrintDoc();
    document.ClearPrintDoc();
    if (what == "day") {
        const WorkingHours hours = ReadWorkingHours();
        PrintStoredDay(document, day, hours.begin, hours.end, kDayPrintMargins);
    } else if (what == "week") {
        PrintStoredWeek(document, day, kWeekPrintMargins);
    } else if (what == "month") {
        PrintStoredMonth(document, day, kMonthPrintMargins);
    } else if (what == "year") {
        PrintStoredYear(document, day.GetYear(), kYearPrintMargins);
    } else if (what == "birthdays") {
        PrintStoredBirthdayMonth(document, day, kBirthdayPrintMargins);
    } else {
        // IsPrintout has already limited what, so only tasks arrive here; the task rows are read
        // as of the given day.
        PrintTaskRows(document, ReadTaskRows(day));
    }
}

// Writes both the page and the preview usage lines and returns the usage exit code, so callers can
// return it directly.
int Usage(std::ostream& err) {
    err << LoadText(kUsageText) << '\n' << LoadText(kPreviewUsageText) << '\n';
    return cli::kExitUsage;
}

// The clock shows noon of the day, so the pages see it as today.
bool ParseDate(const std::string& text, LocalDateTime& date) {
    CDate day;
    if (!cli::ParseIsoDate(text, day)) return false;
    // Any valid ISO date becomes 12:00:00 on that day.
    date = LocalDateTime{day.GetYear(), day.GetMonth(), day.GetDay(), 12, 0, 0, 0};
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    // The first x splits the text: 1024x768 gives width 1024 and height 768 and passes; 300x200
    // fails because the width is under 400. Both bounds are inclusive.
    const std::size_t x = text.find('x');
    if (x == std::string::npos || !ParseSnapshotNumber(text.substr(0, x), width) || !ParseSnapshotNumber(text.substr(x + 1), height))
        return false;
    return width >= 400 && width <= 4000 && height >= 300 && height <= 3000;
}

// Returns 0 when the arguments are usable; the exit code otherwise (the message is written).
int ParseArgs(const std::vector<std::string>& args, PageArgs& parsed, std::ostream& err) {
    if (args.size() < 2 || args[0] != "page") return Usage(err);
    // Only numbers above 9 are refused here; the lower end is whatever ParseSnapshotNumber
    // accepts.
    if (!ParseSnapshotNumber(args[1], parsed.page) || parsed.page > 9) {
        err << FormatText(kBadPageText, args[1]) << '\n';
        return cli::kExitUsage;
    }
    // Switches come as name and value, so i steps by two; --zoom has no value and steps back one.
    // For page 3 --zoom --out a.png, i is 2 at --zoom, then 3 at --out.
    for (std::size_t i = 2; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (name == "--zoom") {
            parsed.zoom = true;
            --i;  // a switch without a value
            continue;
        }
        if (name != "--out" && name != "--date" && name != "--size" && name != "--lang" && name != "--print") {
            err << FormatText(kUnknownSwitchText, name) << '\n';
            return cli::kExitUsage;
        }
        // A known name as the last word has no value, which is a usage error.
        if (i + 1 >= args.size()) return Usage(err);
        const std::string& value = args[i + 1];
        LocalDateTime date{};
        if (name == "--out") {
            parsed.out = value;
        } else if (name == "--date") {
            if (!ParseDate(value, date)) {
                err << FormatText(kBadDateText, value) << '\n';
                return cli::kExitUsage;
            }
            parsed.date = date;
        } else if (name == "--print") {
            if (!IsPrintout(value)) {
                err << FormatText(kBadPrintoutText, value) << '\n';
                return cli::kExitUsage;
            }
            parsed.printout = value;
        } else if (name == "--size") {
            if (!ParseSize(value, parsed.width, parsed.height)) {
                err << FormatText(kBadSizeText, value) << '\n';
                return cli::kExitUsage;
            }
        } else if (!ParseSnapshotNumber(value, parsed.language) || parsed.language > 5) {
            err << FormatText(kBadLanguageText, value) << '\n';
            return cli::kExitUsage;
        }
    }
    // --out is the one required switch; the rest have defaults.
    if (parsed.out.empty()) return Usage(err);
    return 0;
}

int Render(const PageArgs& args, std::ostream& err) {
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    frame.resize(args.width, args.height);
    frame.show();
    // A page that cannot be shown is reported, yet the window is still grabbed, and a saved
    // picture still exits with success.
    if (!frame.ShowPage(args.page)) err << FormatText(kNoPageText, std::to_string(args.page)) << '\n';
    // Pending events run before the grab, so the shown page is laid out and painted.
    QCoreApplication::processEvents();
    const Bitmap client(frame.grab().toImage());
    if (!FrameSnapshot(client, FromQString(frame.windowTitle())).SavePng(args.out)) {
        // errno is read at once, before writing the message can change it.
        const int error = errno;
        err << FormatText(kNotSavedText, args.out) << '\n'
               << MarkupToPlainText(WriteFailureMessage(args.out, error)) << '\n';
        return cli::kExitUsage;
    }
    return cli::kExitOk;
}

}  // namespace

int RunPageSnapshot(cli::CommandContext& context) {
    PageArgs args;
    if (const int failed = ParseArgs(context.args, args, context.err); failed != 0) return failed;
    if (!SelectSnapshotLanguage(args.language, context.err)) return cli::kExitUsage;
    // A picture only looks at the data: a damaged or missing record file is
    // reported as agenda reports it, and nothing is created or repaired.
    if (!cli::OpenRecordFileToRead(context.err)) return cli::kExitUsage;
    // The fixed clock lives until the function returns; SetClock(nullptr) below drops the pointer
    // before the clock is destroyed.
    std::unique_ptr<FixedClock> clock;
    if (args.date) {
        clock = std::make_unique<FixedClock>(*args.date);
        SetClock(clock.get());
    }

    const SnapshotApplication application;
    RegisterCommandImages(GetCurrentLanguage());
    RegisterProgramPages();
    // CDate::Today() is the --date day when the clock was fixed and the real day otherwise; the
    // printout is laid out before Render, so the page shown finds it in the print document.
    if (!args.printout.empty()) LayOutPrintout(args.printout, CDate::Today());
    // This is set on every run, so the zoom is off unless --zoom was given.
    CDruckenDlg::ZoomFlag() = args.zoom;
    const int exitCode = Render(args, context.err);
    SetClock(nullptr);
    return exitCode;
}

}  // namespace orvalo
