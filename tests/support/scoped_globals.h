#pragma once
// Scoped changes of the process-wide state that dates and texts depend on:
// the clock, the date format, the week numbering rule and the interface
// language. Each restores the previous state when it goes out of scope.

#include "core/util/clock.h"
#include "core/util/date.h"
#include "core/util/language_table.h"

namespace orvalo::testutil {

// Installs a FixedClock standing at the given local date and time.
class ScopedFixedClock {
public:
    explicit ScopedFixedClock(int year, int month, int day, int hour = 12, int minute = 0)
        : clock_(LocalDateTime{year, month, day, hour, minute, 0, 0}) {
        SetClock(&clock_);
    }
    ~ScopedFixedClock() { SetClock(nullptr); }
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
    FixedClock& Clock() { return clock_; }

private:
    FixedClock clock_;
};

class ScopedDateFormat {
public:
    explicit ScopedDateFormat(int format) : old_(GetCurrentDateFormat()) { SetCurrentDateFormat(format); }
    ~ScopedDateFormat() { SetCurrentDateFormat(old_); }
    ScopedDateFormat(const ScopedDateFormat&) = delete;
    ScopedDateFormat& operator=(const ScopedDateFormat&) = delete;

private:
    int old_;
};

class ScopedWeekRule {
public:
    explicit ScopedWeekRule(int rule) : old_(GetWeekNumberRule()) { SetWeekNumberRule(rule); }
    ~ScopedWeekRule() { SetWeekNumberRule(old_); }
    ScopedWeekRule(const ScopedWeekRule&) = delete;
    ScopedWeekRule& operator=(const ScopedWeekRule&) = delete;

private:
    int old_;
};

// Loads a translation table and switches the interface language; back to
// German with an empty table afterwards.
class ScopedLanguage {
public:
    ScopedLanguage(const std::string& tablePath, int language) {
        GetLanguageTable().LoadFile(tablePath);
        SetCurrentLanguage(language);
    }
    ~ScopedLanguage() {
        SetCurrentLanguage(0);
        GetLanguageTable().Clear();
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

}  // namespace orvalo::testutil
