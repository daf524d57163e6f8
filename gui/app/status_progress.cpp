#include "gui/app/status_progress.h"

#include <QProgressBar>

namespace orvalo {

StatusProgress::StatusProgress(QWidget* pane) : pane_(pane) {}

StatusProgress::~StatusProgress() { End(); }

int StatusProgress::StepValue(std::uint32_t done, std::uint32_t total) {
    if (total == 0) return 0;
    return static_cast<int>(static_cast<std::uint64_t>(done) * 100 / total / 5);
}

bool StatusProgress::Begin(std::uint32_t total) {
    if (bar_ != nullptr || pane_ == nullptr) return false;
    total_ = total;
    value_ = -1;
    bar_ = new QProgressBar(pane_);
    bar_->setRange(0, 20);
    bar_->setTextVisible(false);
    bar_->setGeometry(pane_->rect().adjusted(20, 1, -2, -1));
    bar_->show();
    return true;
}

void StatusProgress::Step(std::uint32_t done) {
    if (bar_ == nullptr) return;
    const int value = StepValue(done, total_);
    if (value == value_) return;
    value_ = value;
    bar_->setValue(value);
    // Long reads block the event loop, so the bar draws itself at once
    // (running the loop here could start a reminder check in the middle of the read).
    bar_->repaint();
}

void StatusProgress::End() {
    delete bar_;
    bar_ = nullptr;
}

}  // namespace orvalo
