#pragma once
// CTermin: one calendar entry as the record file stores it (record kind 1):
// a timed or all-day appointment, a birthday or anniversary, or an external
// birthday that only ever lives in memory. The occurrence copies that the
// cache hands to the views are CTermin objects too: copies of their record
// moved to one occurrence, with recurrence 0.

#include <cstdint>
#include <string>

#include "core/storage/var_base.h"
#include "core/storage/var_data.h"
#include "core/util/date.h"
#include "core/util/date_array.h"
#include "core/util/shared_text.h"
#include "core/util/time_of_day.h"

namespace orvalo {

struct ExternalContact;

enum TerminKind : std::int32_t {
    kTerminTimed = 0,
    kTerminAllDay = 1,
    kTerminAnniversary = 2,       // birthday or other anniversary kept by the user
    kTerminExternalBirthday = 3,  // from a contact source, never stored
};

enum Recurrence : std::int32_t {
    kRecurrenceNone = 0,
    kRecurrenceDaily = 1,
    kRecurrenceWeekly = 2,
    kRecurrenceFortnightly = 3,
    kRecurrenceMonthly = 4,
    kRecurrenceQuarterly = 5,
    kRecurrenceHalfYearly = 6,
    kRecurrenceYearly = 7,
};

// Series never reach beyond this year: the stepping rule stops before it.
constexpr int kFirstYearBeyondSeries = 2101;

class CTermin : public CVarData {
public:
    static constexpr int kRecordType = 1;
    // A damaged count cannot make loading a record read more dates than this.
    static constexpr std::int32_t kMaxCancelledOnLoad = 10000;
    // Ids from here up name external birthdays: (source << 24) + contact number above it.
    static constexpr std::uint32_t kFirstExternalId = kFirstForeignId;

    CTermin();

    void Reset() override;
    void Exchange(CVarArchive& archive) override;
    // Whether a stored appointment may have a day in [from, to], judged from
    // its leading fields without decoding its text: as OccursIn judges the
    // loaded record, except that a series (which a caller expands from the
    // whole record) always may. A filter for NextRecord.
    static bool StoredMayOccurIn(CVarArchive& stored, const CDate& from, const CDate& to);

    // Storage. An id below kFirstExternalId loads the stored record; one from
    // there up asks the contact source for the contact it names and builds
    // the external birthday (group "GebGruppe"). External entries are never
    // written: Save, Insert and Delete refuse them (false, nothing touched).
    bool Load(std::uint32_t id);
    bool Save();
    bool Insert();
    bool Delete();

    static bool IsExternalId(std::uint32_t id) { return id >= kFirstExternalId; }
    bool IsExternal() const { return IsExternalId(GetRecordId()); }

    // Takes the other's record id, every stored field and the occurrence
    // flag; this object's place in the file stays, so a following Insert
    // stores the copy as a new record. Text and cancelled dates are shared.
    void CopyEntry(const CTermin& other);
    // What CopyEntry makes of a fresh object, in one step.
    static CTermin EntryCopyOf(const CTermin& other);
    // Makes this the external birthday of a contact.
    void FromContact(const ExternalContact& contact, std::int32_t group);

    // Kinds 1 to 3: shown without times, before the timed entries of a day.
    bool IsAllDayLike() const { return kind >= kTerminAllDay && kind <= kTerminExternalBirthday; }
    bool IsAnniversary() const { return kind == kTerminAnniversary || kind == kTerminExternalBirthday; }
    bool IsRecurring() const { return recurrence >= kRecurrenceDaily && recurrence <= kRecurrenceYearly; }

    // Appends a cancelled date: false for a non-recurring entry, an empty
    // date, or a date that is cancelled already. The caller saves.
    bool CancelOccurrence(const CDate& date);
    // Index of the first cancelled date equal to date, or -1.
    int FindCancelled(const CDate& date) const { return cancelled.Find(date); }
    // No effect for an index out of range.
    void RemoveCancelled(int index) { cancelled.RemoveAt(index); }

    // The first line of the text, carriage returns removed.
    std::string GetTitle() const;
    // The last day an appointment takes: its end date, or its start date when
    // the end date is empty or before it (no entry ends before it begins).
    CDate LastDay() const { return LastDayOf(startDate, endDate); }
    static CDate LastDayOf(const CDate& start, const CDate& end);

    // Occurrence rules. Next steps a cursor through this record's occurrences:
    // a cursor with an empty start date becomes the first occurrence (a copy
    // with recurrence 0, never cancelled). Step is the same rule on bare
    // dates. Both return false once the series has ended.
    bool Next(CTermin& cursor) const;
    bool Step(CDate& start, CDate& end, bool& occurrenceIsCancelled) const;
    // Whether the entry takes place on any day of from..to (both included).
    // Birthdays and anniversaries every year on their day; a cancelled
    // occurrence still counts.
    bool OccursIn(const CDate& from, const CDate& to) const;

    // The order in the file is Exchange's. Here the fields every occurrence
    // copy is sorted, drawn and released by come first, so that a copy's first
    // two cache lines hold them.
    std::int32_t kind = kTerminTimed;
    CDate startDate;
    CDate endDate;
    CTimeOfDay startTime;
    CTimeOfDay endTime;
    bool done = false;
    // Set on an occurrence copy whose date was cancelled; never stored.
    bool occurrenceCancelled = false;
    CSharedText text;      // lines separated by '\n'; the first line is the title
    CDateArray cancelled;  // dates of occurrences that do not take place
    std::int32_t group = 0;
    std::int32_t recurrence = kRecurrenceNone;
    CDate recurrenceEnd;  // last date on which an occurrence may start; empty: no limit
    std::int32_t occasion = 0;  // kinds 2 and 3: 0 birthday, 1 other occasion
    std::int32_t reminderChoice = 0;
    std::int32_t repeatChoice = 0;
    CDate reminderDate;  // the moment of the next reminder; empty: none pending
    CTimeOfDay reminderTime;
    CDate repeatDate;
    CTimeOfDay repeatTime;
    std::int32_t contactSource = 0;
    std::int32_t contactNumber = 0;  // 0: no contact linked

private:
    // The fields before the text: kind, dates and times.
    void ExchangeMoment(CVarArchive& archive);

    // Written as 0 by this program; kept as read so that a save never drops
    // what another version may have put there.
    std::int32_t reserved_ = 0;
};

}  // namespace orvalo
