#pragma once
// The progress pane of the status bar, driven by long table reads. Only one
// progress runs at a time; the bar counts in 20 steps.

#include <QWidget>

#include <cstdint>

#include "core/storage/table_base.h"

class QProgressBar;

namespace orvalo {

class StatusProgress : public TableProgress {
public:
    static constexpr int kPaneId = 59142;

    // The pane: a widget of the status bar that the bar is placed in.
    explicit StatusProgress(QWidget* pane);
    ~StatusProgress() override;

    bool Begin(std::uint32_t total) override;
    void Step(std::uint32_t done) override;
    void End() override;

    QProgressBar* Bar() const { return bar_; }
    // The bar's value for the index of a total.
    static int StepValue(std::uint32_t done, std::uint32_t total);

private:
    QWidget* pane_;
    QProgressBar* bar_ = nullptr;
    std::uint32_t total_ = 0;
    int value_ = -1;
};

}  // namespace orvalo
