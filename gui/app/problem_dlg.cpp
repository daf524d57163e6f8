/*
 * Explains why the data folder cannot be used. The one-argument constructor checks the current
 * data folder at construction time. OnInitDialog fills the cause and remedy texts according to the
 * kind of problem, naming the folder in the cause. The manual button opens the manual without
 * closing the dialog.
 */
#include "gui/app/problem_dlg.h"

#include "core/app/base_folder.h"
#include "core/util/file_error.h"
#include "core/util/string_table.h"
#include "gui/app/manual.h"

namespace orvalo {
namespace {

constexpr int kMissingText = 39450;
constexpr int kMissingRemedy = 39451;
constexpr int kNotAFolderText = 39452;
constexpr int kNotAFolderRemedy = 39453;
constexpr int kNotWritableText = 39454;
constexpr int kNotWritableRemedy = 39455;
constexpr int kUnknownErrorCause = 1;

// FileErrorReasonText may give nothing for an error code; the text of kUnknownErrorCause is used
// in its place.
std::string ReasonText(int error) {
    const std::string reason = FileErrorReasonText(error);
    return reason.empty() ? FileErrorCauseText(kUnknownErrorCause) : reason;
}

}  // namespace

// Delegates with DataFilePath("") and a fresh FindDataFolderProblem(), so the check reflects the
// folder at the moment the dialog is made.
CProblemDlg::CProblemDlg(QWidget* parent) : CProblemDlg(DataFilePath(""), FindDataFolderProblem(), parent) {}

CProblemDlg::CProblemDlg(const std::string& folder, const DataFolderCheck& check, QWidget* parent)
    : CNewDialog(kTemplateId, parent), folder_(folder), check_(check) {}

void CProblemDlg::OnInitDialog() {
    switch (check_.problem) {
        case DataFolderProblem::Missing:
            SetText(kCauseText, FormatText(kMissingText, folder_));
            SetText(kRemedyText, LoadText(kMissingRemedy));
            break;
        case DataFolderProblem::NotAFolder:
            SetText(kCauseText, FormatText(kNotAFolderText, folder_));
            SetText(kRemedyText, LoadText(kNotAFolderRemedy));
            break;
        // None shares the not-writable texts, so the cause line is always filled.
        case DataFolderProblem::None:
        case DataFolderProblem::NotWritable:
            SetText(kCauseText, FormatText(kNotWritableText, folder_, ReasonText(check_.error)));
            SetText(kRemedyText, LoadText(kNotWritableRemedy));
            break;
    }
}

void CProblemDlg::OnCommand(int id) {
    // Other ids are not handled here.
    if (id == kManualButton) OpenManual("", this);
}

}  // namespace orvalo
