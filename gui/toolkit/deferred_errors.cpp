/*
 * Puts itself in as the error sink for its lifetime and queues every report. On destruction it
 * restores the earlier sink and replays the queue after the current event.
 */
#include "gui/toolkit/deferred_errors.h"

#include <QCoreApplication>
#include <QTimer>

namespace orvalo {

ScopedDeferredErrors::ScopedDeferredErrors() : previous_(&GetErrorSink()) { SetErrorSink(this); }

ScopedDeferredErrors::~ScopedDeferredErrors() {
    // The earlier sink is restored first so that replayed reports cannot land back here. When the
    // lambda runs, it reports to whichever sink is current at that time.
    SetErrorSink(previous_);
    if (kept_.empty()) return;
    auto report = [reports = std::move(kept_)] {
        for (const auto& [style, text] : reports) GetErrorSink().ReportError(style, text);
    };
    if (QCoreApplication::instance() != nullptr) QTimer::singleShot(0, QCoreApplication::instance(), std::move(report));
    else report();
}

void ScopedDeferredErrors::ReportError(ErrorStyle style, const std::string& text) { kept_.emplace_back(style, text); }

}  // namespace orvalo
