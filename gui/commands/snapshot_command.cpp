/*
 * Renders one dialog offscreen, framed as a window, into a PNG. RunSnapshotCommand hands page
 * snapshots to RunPageSnapshot. Otherwise it parses the switches, selects the language, creates
 * the snapshot application, registers the dialogs and silences the sound player. It then builds
 * the dialog, shows it, lets events run, frames its client picture with FrameSnapshot, saves it
 * and restores the sound player.
 */
#include "gui/commands/snapshot_command.h"

#include <QCoreApplication>

#include <cerrno>
#include <ostream>

#include "core/util/file_error.h"
#include "core/util/atomic_file.h"
#include "core/util/error_sink.h"
#include "core/util/string_table.h"
#include "gui/app/problem_dlg.h"
#include "gui/commands/page_snapshot.h"
#include "gui/commands/snapshot_session.h"
#include "gui/dialogs/calendar_dialogs.h"
#include "gui/dialogs/option_dialogs.h"
#include "gui/dialogs/termin_show_dlg.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/dialog_factory.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kUsageText = 39701;
constexpr int kNoDialogText = 39702;
constexpr int kNotSavedText = 39703;
constexpr int kBadLanguageText = 39704;
constexpr int kUnknownSwitchText = 39706;
constexpr int kBadNumberText = 39707;
constexpr int kBadVariantText = 39970;
// The message box is built here with a sample text instead of through CreateDialogById.
constexpr int kMessageBoxTemplate = 112;

// Height in pixels of the drawn title bar, followed by the colours of the frame, title fill, title
// rule and caption.
constexpr int kTitleHeight = 28;
constexpr Rgb kFrameColour{112, 124, 140};
constexpr Rgb kTitleFill{233, 237, 242};
constexpr Rgb kTitleRule{200, 206, 214};
constexpr Rgb kTitleText{32, 36, 44};

// flags -1 means no --flags was given and selects the warning icon; textId 0 means no --text was
// given and selects the sample file error.
struct SnapshotArgs {
    int dialog = 0;
    std::string out;
    int language = -1;
    int flags = -1;
    int textId = 0;
    std::string variant;
};

// The access-problem dialog's samples: "missing", "notafolder", or (no name)
// a folder that refuses to be written.
bool IsProblemVariant(const std::string& variant) {
    // An empty variant counts as one of the problem dialog's own samples.
    return variant.empty() || variant == "missing" || variant == "notafolder";
}

std::unique_ptr<CNewDialog> SampleProblemDialog(const std::string& variant) {
    // Unless the variant names another sample, the sample is a folder that refuses writing.
    DataFolderCheck check{DataFolderProblem::NotWritable, EACCES};
    if (variant == "missing") check = {DataFolderProblem::Missing, ENOENT};
    if (variant == "notafolder") check = {DataFolderProblem::NotAFolder, ENOTDIR};
    return std::make_unique<CProblemDlg>("/home/anna/.local/share/Orvalo2/daten/", check);
}

// Returns 0 when the arguments are usable; the exit code otherwise (the message is written).
int ParseArgs(const std::vector<std::string>& args, SnapshotArgs& parsed, std::ostream& err) {
    if (args.size() < 2 || args[0] != "dialog") {
        err << LoadText(kUsageText) << '\n';
        return cli::kExitUsage;
    }
    if (!ParseSnapshotNumber(args[1], parsed.dialog)) {
        err << FormatText(kNoDialogText, args[1]) << '\n';
        return cli::kExitUsage;
    }
    // Every switch here takes a value, so i steps by two; a repeated switch keeps its last value.
    for (std::size_t i = 2; i < args.size(); i += 2) {
        const std::string& name = args[i];
        const bool known = name == "--out" || name == "--lang" || name == "--flags" || name == "--text" ||
                           name == "--variant";
        if (!known) {
            err << FormatText(kUnknownSwitchText, name) << '\n';
            return cli::kExitUsage;
        }
        if (i + 1 >= args.size()) {
            err << LoadText(kUsageText) << '\n';
            return cli::kExitUsage;
        }
        const std::string& value = args[i + 1];
        if (name == "--out" || name == "--variant") {
            (name == "--out" ? parsed.out : parsed.variant) = value;
            continue;
        }
        int number = 0;
        // --lang, --flags and --text share one number parse, and the message names both the value
        // and the switch.
        if (!ParseSnapshotNumber(value, number)) {
            err << FormatText(kBadNumberText, value, name) << '\n';
            return cli::kExitUsage;
        }
        if (name == "--lang") parsed.language = number;
        else if (name == "--flags") parsed.flags = number;
        else parsed.textId = number;
    }
    if (parsed.out.empty()) {
        err << LoadText(kUsageText) << '\n';
        return cli::kExitUsage;
    }
    // Only the upper bound of the language is checked here.
    if (parsed.language > 5) {
        err << FormatText(kBadLanguageText, std::to_string(parsed.language)) << '\n';
        return cli::kExitUsage;
    }
    // The problem dialog's own samples skip ChooseSampleVariant; every other dialog, and any other
    // variant name, must pass it, even with no --variant.
    const bool problemVariant = parsed.dialog == CProblemDlg::kTemplateId && IsProblemVariant(parsed.variant);
    if (!problemVariant && !ChooseSampleVariant(parsed.dialog, parsed.variant)) {
        err << FormatText(kBadVariantText, parsed.variant, args[1]) << '\n';
        return cli::kExitUsage;
    }
    return 0;
}

// An example message for the message box: the file error of the record file.
std::string SampleMessage(const SnapshotArgs& args) {
    // A --text id replaces the sample file error.
    if (args.textId != 0) return LoadText(args.textId);
    return FileErrorMessage("/home/anna/.local/share/Orvalo2/daten/termine.vdt", EACCES);
}

}  // namespace

// The client is drawn below a title bar inside a one-pixel frame: a 400 by 300 client gives a 402
// by 330 picture, with the client at (1, 29).
Bitmap FrameSnapshot(const Bitmap& client, const std::string& caption) {
    const double ratio = client.DevicePixelRatio();
    // The whole bitmap starts in the frame colour, which remains visible only as the border.
    Bitmap framed(client.Width() + 2, client.Height() + kTitleHeight + 2, ratio, kFrameColour);
    PainterSurface surface(framed);
    const PxRect title{1, 1, framed.Width() - 1, 1 + kTitleHeight};
    surface.FillRect(title, kTitleFill);
    surface.DrawLine({title.left, title.bottom - 1}, {title.right, title.bottom - 1}, Pen{kTitleRule});
    // The caption leaves 40 pixels on the right for the close cross and ends with an ellipsis when
    // it is too long.
    surface.DrawText(caption, title.Deflated(10, 0, 40, 0), FontSpec::Of("Ms Shell Dlg", 9, 700), kTitleText,
                     kTextSingleLine | kTextVCenter | kTextNoPrefix | kTextEndEllipsis);
    // The close cross, so the picture reads as a window.
    const int cx = title.right - 18;
    // For a 402-pixel-wide picture the title's right edge is 401, so the cross is centred at 383,
    // 15 and each stroke spans nine pixels.
    const int cy = (title.top + title.bottom) / 2;
    const Pen cross{kTitleText, 1};
    surface.DrawLine({cx - 4, cy - 4}, {cx + 5, cy + 5}, cross);
    surface.DrawLine({cx + 4, cy - 4}, {cx - 5, cy + 5}, cross);
    surface.DrawBitmap(client, {1, 1 + kTitleHeight});
    return framed;
}

int RunSnapshotCommand(cli::CommandContext& context) {
    // Page snapshots are handed off before the dialog switches are parsed.
    if (!context.args.empty() && context.args[0] == "page") return RunPageSnapshot(context);
    SnapshotArgs args;
    if (const int failed = ParseArgs(context.args, args, context.err); failed != 0) return failed;

    if (!SelectSnapshotLanguage(args.language, context.err)) return cli::kExitUsage;

    const SnapshotApplication application;
    RegisterCalendarDialogs();
    RegisterOptionDialogs();
    // The reminder sample stays silent.
    SetSoundPlayer([](const std::string&) {});

    std::unique_ptr<CNewDialog> dialog;
    // Message boxes get the sample text and the given flags, and the problem dialog gets its
    // sample; anything else comes from CreateDialogById, which may return null.
    if (args.dialog == kMessageBoxTemplate)
        dialog = std::make_unique<CMyMessageBoxDlg>(SampleMessage(args), args.flags < 0 ? kMbIconWarning : args.flags);
    else if (args.dialog == CProblemDlg::kTemplateId)
        dialog = SampleProblemDialog(args.variant);
    else
        dialog = CreateDialogById(args.dialog);
    int exitCode = cli::kExitOk;
    if (dialog == nullptr) {
        context.err << FormatText(kNoDialogText, std::to_string(args.dialog)) << '\n';
        exitCode = cli::kExitUsage;
    } else {
        dialog->show();
        // Pending events run before the client is rendered.
        QCoreApplication::processEvents();
        const Bitmap framed = FrameSnapshot(dialog->RenderClient(), FromQString(dialog->windowTitle()));
        if (!framed.SavePng(args.out)) {
            // errno is read at once, before writing the message can change it.
            const int error = errno;
            context.err << FormatText(kNotSavedText, args.out) << '\n'
                           << MarkupToPlainText(WriteFailureMessage(args.out, error)) << '\n';
            exitCode = cli::kExitUsage;
        }
        // The dialog is destroyed before the sound player is restored.
        dialog.reset();
    }
    // Every path reaches this line after the silent player was set.
    SetSoundPlayer({});
    return exitCode;
}

}  // namespace orvalo
