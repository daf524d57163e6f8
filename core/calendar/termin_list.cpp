#include "core/calendar/termin_list.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

namespace orvalo {

// ---------------------------------------------------------------------------
// Sort
//
// The display order is defined by an exchange sort: for i = 0, 1, ... and
// every j > i in turn, the entries at i and j swap when the one at j "goes
// first". Between entries of different classes (start date, then the time
// key) that is a strict order. Within a class the tie rule is not: j goes
// first when its id is smaller, or when the one at i is a cancelled
// occurrence and j is not. A cancelled entry with a smaller id and a live one
// with a larger id each go before the other, and identical keys go before
// neither; the places such entries end in depend on the whole procedure.
//
// Comparing every pair costs n^2 / 2 steps, far too many for a year of daily
// series. What follows gives the same result in about n log n:
//
// 1. Entries without a start date are never compared, so they never move;
//    the sort runs on the others in their places.
// 2. Pass i leaves the first entry of the lowest class remaining at i, so
//    the result is ordered by class. Only the order inside a class is open.
// 3. If the tie rule is a strict order on a class (no cancelled id below a
//    live id, no two equal (id, cancelled) pairs), the class ends up sorted
//    by it: live entries by id, then cancelled ones by id.
// 4. Otherwise the class is followed through the passes. Entries of higher
//    classes never change its order; entries of lower classes act only
//    through their positions. Looking at the class's members and the lower
//    entries ("L") in position order, each pass that places an L entry
//    either removes an L that comes before every member (no effect) or runs
//    the tie rule over the members in front of the first L: the champion
//    chain moves each chain member to the next chain member's place, the
//    final champion lands after them where that L was, and the first member's
//    place is lost to the class. That is the rotation below. Members behind
//    the first L join once every L before them is gone. When no L remains,
//    the passes are exchange passes on the members alone.
//    Rotations repeat with a short period, so a long run of L entries is
//    handled by finding that period (Brent's method).
//
// The tests check the result against the pairwise procedure on generated
// lists full of ties, cycles and entries without dates.

namespace {

// Everything the order depends on, in one number that sorts like the rule:
// day (bits 44-63), time key (33-43), cancelled (32), record id (0-31).
using SortKey = std::uint64_t;

// Kinds 1 to 3: 0; timed entries: minutes of the start time + 1 (0 without a time).
int TimeKey(const CTermin& entry) {
    if (entry.IsAllDayLike()) return 0;
    return entry.startTime.IsEmpty() ? 0 : entry.startTime.GetMinutes() + 1;
}

// A number that orders dates as the calendar does: the month since year 0
// times 32 plus the day, below 2^20 for every date up to 2100.
SortKey DateOrdinal(const CDate& date) {
    const int months = std::clamp(date.GetYear() * 12 + date.GetMonth() - 1, 0, (1 << 15) - 1);
    return static_cast<SortKey>(months) << 5 | static_cast<SortKey>(date.GetDay() - 1);
}

// Entries without a start date take no part in the sort.
constexpr SortKey kUndated = ~SortKey{0};

// The key of the record's entry that starts on start.
SortKey KeyOf(const CTermin& record, const CDate& start, bool isCancelled) {
    if (start.IsEmpty()) return kUndated;
    return DateOrdinal(start) << 44 | static_cast<SortKey>(TimeKey(record)) << 33 |
           static_cast<SortKey>(isCancelled) << 32 | record.GetRecordId();
}
SortKey ClassOf(SortKey key) { return key >> 33; }
bool IsCancelledKey(SortKey key) { return (key >> 32 & 1) != 0; }
std::uint32_t IdOf(SortKey key) { return static_cast<std::uint32_t>(key); }

// Sorts the positions 0..n-1 by their keys (keys(p)), equal keys in position
// order. The result holds each position in its low 32 bits, its class above
// them: a radix sort on the class bytes, leaving out bytes that are the same
// everywhere, puts the classes in order; the few entries of a class are then
// ordered by the whole key. Eight bytes an entry and as many again while the
// radix passes run: a fill of three years must not need much more than the
// entries themselves.
template <class Keys>
std::vector<std::uint64_t> SortedPositions(const Keys& keys, std::size_t n) {
    constexpr int kClassBytes = 4;  // ClassOf fits in 31 bits
    std::vector<std::uint64_t> items(n);
    std::array<std::array<std::size_t, 256>, kClassBytes> counts{};
    for (std::size_t p = 0; p < n; ++p) {
        const SortKey keyClass = ClassOf(keys(p));
        items[p] = keyClass << 32 | p;
        for (int byte = 0; byte < kClassBytes; ++byte) ++counts[static_cast<std::size_t>(byte)][keyClass >> (8 * byte) & 0xFF];
    }
    {
        std::vector<std::uint64_t> scratch;
        for (int byte = 0; byte < kClassBytes; ++byte) {
            std::array<std::size_t, 256>& count = counts[static_cast<std::size_t>(byte)];
            if (std::find(count.begin(), count.end(), n) != count.end()) continue;  // one value everywhere
            if (scratch.empty()) scratch.resize(n);
            std::size_t start = 0;
            for (std::size_t& c : count) start += std::exchange(c, start);
            const int shift = 32 + 8 * byte;
            for (const std::uint64_t item : items) scratch[count[item >> shift & 0xFF]++] = item;
            items.swap(scratch);
        }
    }
    // Within a class the entries mostly stand in id order already: records
    // are appended with rising ids and their occurrences follow each other.
    const auto before = [&](std::uint64_t a, std::uint64_t b) {
        const SortKey keyA = keys(a & 0xFFFFFFFFu);
        const SortKey keyB = keys(b & 0xFFFFFFFFu);
        return keyA != keyB ? keyA < keyB : a < b;
    };
    for (std::size_t begin = 0, end = 1; begin < n; begin = end++) {
        bool sorted = true;
        for (; end < n && items[end] >> 32 == items[begin] >> 32; ++end)
            sorted = sorted && before(items[end - 1], items[end]);
        if (!sorted) std::sort(items.begin() + static_cast<long>(begin), items.begin() + static_cast<long>(end), before);
    }
    return items;
}

// The tie rule inside a class: whether x goes before the entry c.
bool GoesFirstInClass(SortKey x, SortKey c) { return IdOf(x) < IdOf(c) || (IsCancelledKey(c) && !IsCancelledKey(x)); }

template <class Keys>
class ClassRun {
public:
    explicit ClassRun(const Keys& keys) : keys_(keys) {}

    bool GoesFirst(int x, int c) const {
        return GoesFirstInClass(keys_(static_cast<std::size_t>(x)), keys_(static_cast<std::size_t>(c)));
    }

    // One pass that ends in front of a lower entry (see 4. above).
    void Rotate(std::vector<int>& run) const {
        if (run.empty()) return;
        chain_.assign(1, 0);
        int champion = run[0];
        for (std::size_t j = 1; j < run.size(); ++j) {
            if (GoesFirst(run[j], champion)) {
                chain_.push_back(static_cast<int>(j));
                champion = run[j];
            }
        }
        for (std::size_t t = chain_.size() - 1; t > 0; --t)
            run[static_cast<std::size_t>(chain_[t])] = run[static_cast<std::size_t>(chain_[t - 1])];
        run.erase(run.begin());
        run.push_back(champion);
    }

    // `count` rotations.
    void RotateTimes(std::vector<int>& run, long long count) const {
        if (count <= 0 || run.size() < 2) return;  // a single member rotates onto itself
        if (count <= 2 * static_cast<long long>(run.size()) + 16) {
            for (long long k = 0; k < count; ++k) Rotate(run);
            return;
        }
        // Brent's method: first the period of the rotations from this run...
        std::vector<int> tortoise = run;
        std::vector<int> hare = run;
        Rotate(hare);
        long long power = 1;
        long long period = 1;
        for (long long steps = 1; tortoise != hare; ++steps) {
            if (steps == count) {  // no repetition within `count` rotations: hare is the answer
                run = std::move(hare);
                return;
            }
            if (power == period) {
                tortoise = hare;
                power *= 2;
                period = 0;
            }
            Rotate(hare);
            ++period;
        }
        // ...then the number of rotations before the cycle begins.
        tortoise = run;
        hare = run;
        for (long long k = 0; k < period; ++k) Rotate(hare);
        long long tail = 0;
        while (tortoise != hare && tail < count) {
            Rotate(tortoise);
            Rotate(hare);
            ++tail;
        }
        // tortoise stands `tail` rotations on, at the cycle's start (or at `count`).
        const long long rest = tail == count ? 0 : (count - tail) % period;
        for (long long k = 0; k < rest; ++k) Rotate(tortoise);
        run = std::move(tortoise);
    }

    // The exchange passes on the members alone, on their keys at hand.
    void ExchangeSort(std::vector<int>& run) const {
        runKeys_.resize(run.size());
        for (std::size_t t = 0; t < run.size(); ++t) runKeys_[t] = keys_(static_cast<std::size_t>(run[t]));
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            for (std::size_t j = i + 1; j < run.size(); ++j) {
                if (GoesFirstInClass(runKeys_[j], runKeys_[i])) {
                    std::swap(run[i], run[j]);
                    std::swap(runKeys_[i], runKeys_[j]);
                }
            }
        }
    }

private:
    const Keys& keys_;
    mutable std::vector<int> chain_;
    mutable std::vector<SortKey> runKeys_;
};

// Counts of positions, for "how many lower entries lie between two members".
class PositionCounter {
public:
    explicit PositionCounter(std::size_t size) : tree_(size + 1, 0) {}
    void Add(int position) {
        for (std::size_t i = static_cast<std::size_t>(position) + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
    }
    // Positions added below `position`.
    long long Below(int position) const {
        long long sum = 0;
        for (std::size_t i = static_cast<std::size_t>(position); i > 0; i -= i & (~i + 1)) sum += tree_[i];
        return sum;
    }

private:
    std::vector<int> tree_;
};

}  // namespace

void CTerminList::Sort() {
    std::size_t n = 0;
    for (const Entry& entry : entries_) n += entry.sortKey != kUndated ? 1 : 0;
    if (n < 2) return;
    // List indexes of the entries that take part, kept only when some do not.
    std::vector<std::uint32_t> slots;
    if (n != entries_.size()) {
        slots.reserve(n);
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].sortKey != kUndated) slots.push_back(static_cast<std::uint32_t>(i));
    }
    const auto slotOf = [&](std::size_t p) -> std::size_t { return slots.empty() ? p : slots[p]; };
    const auto keys = [&](std::size_t p) { return entries_[slotOf(p)].sortKey; };

    // By class, then by the tie rule where it is a strict order.
    std::vector<std::uint64_t> order = SortedPositions(keys, n);
    const auto positionAt = [&](std::size_t k) { return static_cast<int>(order[k] & 0xFFFFFFFFu); };
    const auto keyAt = [&](std::size_t k) { return keys(static_cast<std::size_t>(positionAt(k))); };

    // Classes in which the tie rule is no strict order.
    struct Span {
        std::size_t begin;
        std::size_t end;
    };
    std::vector<Span> tangled;
    for (std::size_t begin = 0; begin < n;) {
        std::size_t end = begin + 1;
        bool strict = true;
        for (; end < n && ClassOf(keyAt(end)) == ClassOf(keyAt(begin)); ++end) {
            // Live entries come first by id, then cancelled ones by id: a repeated
            // key, or a cancelled id below the live id before it, breaks the order.
            const SortKey before = keyAt(end - 1);
            const SortKey key = keyAt(end);
            if (key == before || (IsCancelledKey(key) && !IsCancelledKey(before) && IdOf(key) < IdOf(before)))
                strict = false;
        }
        if (!strict) tangled.push_back(Span{begin, end});
        begin = end;
    }

    if (!tangled.empty()) {
        // Follow each tangled class through the passes (4. above). The counter
        // holds the positions of every class below the one looked at.
        PositionCounter lower(n);
        const ClassRun rules(keys);
        std::size_t added = 0;
        std::vector<int> members;
        std::vector<int> run;
        for (const Span& span : tangled) {
            for (; added < span.begin; ++added) lower.Add(positionAt(added));
            members.clear();
            for (std::size_t k = span.begin; k < span.end; ++k) members.push_back(positionAt(k));
            std::sort(members.begin(), members.end());  // by position
            run.clear();
            long long lowerSeen = lower.Below(members[0]);
            for (int member : members) {
                const long long lowerBefore = lower.Below(member);
                rules.RotateTimes(run, lowerBefore - lowerSeen);
                lowerSeen = lowerBefore;
                run.push_back(member);
            }
            rules.RotateTimes(run, static_cast<long long>(added) - lowerSeen);
            rules.ExchangeSort(run);
            for (std::size_t t = 0; t < run.size(); ++t)
                order[span.begin + t] = (order[span.begin + t] & ~std::uint64_t{0xFFFFFFFFu}) | static_cast<std::uint32_t>(run[t]);
        }
    }

    // Place k takes the entry at position order[k]: the permutation is
    // carried out in place, cycle by cycle, the top bit marking places done.
    constexpr std::uint64_t kDone = std::uint64_t{1} << 63;
    for (std::size_t k = 0; k < n; ++k) {
        if ((order[k] & kDone) != 0) continue;
        const Entry held = entries_[slotOf(k)];
        std::size_t place = k;
        for (;;) {
            order[place] |= kDone;
            const std::size_t from = order[place] & 0xFFFFFFFFu;
            if (from == k) {
                entries_[slotOf(place)] = held;
                break;
            }
            entries_[slotOf(place)] = entries_[slotOf(from)];
            place = from;
        }
    }
}

// ---------------------------------------------------------------------------

CTerminList::~CTerminList() = default;

CTerminList& CTerminList::operator=(CTerminList&& other) noexcept {
    if (this != &other) {
        entries_ = std::move(other.entries_);
        records_ = std::move(other.records_);
        freeRecords_ = std::move(other.freeRecords_);
        sharing_ = std::exchange(other.sharing_, false);
        sharedCopy_ = other.sharedCopy_;
        other.entries_.clear();
        other.records_.clear();
        other.freeRecords_.clear();
    }
    return *this;
}

std::uint32_t CTerminList::NewRecordCopy(const CTermin& record) {
    auto copy = std::make_unique<const CTermin>(CTermin::EntryCopyOf(record));
    if (freeRecords_.empty()) {
        records_.push_back(RecordCopy{std::move(copy), 0});
        return static_cast<std::uint32_t>(records_.size() - 1);
    }
    const std::uint32_t index = freeRecords_.back();
    records_[index].record = std::move(copy);
    freeRecords_.pop_back();
    return index;
}

void CTerminList::Release(std::uint32_t recordIndex) {
    RecordCopy& copy = records_[recordIndex];
    if (--copy.uses > 0) return;
    copy.record.reset();
    if (sharedCopy_ == recordIndex) sharing_ = false;
    try {
        freeRecords_.push_back(recordIndex);
    } catch (const std::bad_alloc&) {
        // The slot stays unused until the list is emptied; nothing is lost.
    }
}

int CTerminList::Append(const Entry& entry) {
    const std::uint32_t index = entry.record & kRecordMask;
    try {
        entries_.push_back(entry);
    } catch (const std::bad_alloc&) {
        ++records_[index].uses;
        Release(index);  // a copy made for this entry alone goes again
        return -1;
    }
    ++records_[index].uses;
    return GetSize() - 1;
}

int CTerminList::AddCopy(const CTermin& entry) {
    try {
        const std::uint32_t index = NewRecordCopy(entry);
        return Append(Entry{KeyOf(entry, entry.startDate, entry.occurrenceCancelled), index, 0, 0});
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

namespace {
// The date packed, when unpacking gives back exactly its stored fields.
bool PackExactly(const CDate& date, std::uint32_t& packed) {
    packed = date.PackDate();
    CDate back;
    return back.UnpackDate(packed) && back.GetStoredDay() == date.GetStoredDay() && back.GetMonth() == date.GetMonth() &&
           back.GetYear() == date.GetYear();
}
}  // namespace

bool CTerminList::ShareRecord(const CTermin& record) {
    // A copy that no occurrence took goes first.
    if (sharing_ && records_[sharedCopy_].uses == 0) {
        ++records_[sharedCopy_].uses;
        Release(sharedCopy_);
    }
    sharing_ = false;
    try {
        sharedCopy_ = NewRecordCopy(record);
    } catch (const std::bad_alloc&) {
        return false;
    }
    sharing_ = true;
    return true;
}

int CTerminList::AddOccurrence(const CDate& start, const CDate& end, bool isCancelled) {
    if (!sharing_) return -1;
    const CTermin& record = *records_[sharedCopy_].record;
    std::uint32_t packedStart = 0;
    std::uint32_t packedEnd = 0;
    if (!PackExactly(start, packedStart) || !PackExactly(end, packedEnd)) {
        // Dates the packed form cannot hold (only a damaged record has
        // them): this occurrence keeps a copy of its own.
        try {
            CTermin copy = CTermin::EntryCopyOf(record);
            copy.startDate = start;
            copy.endDate = end;
            copy.recurrence = kRecurrenceNone;
            copy.occurrenceCancelled = isCancelled;
            return AddCopy(copy);
        } catch (const std::bad_alloc&) {
            return -1;
        }
    }
    const std::uint32_t flags = kOwnDates | (isCancelled ? kCancelled : 0);
    return Append(Entry{KeyOf(record, start, isCancelled), sharedCopy_ | flags, packedStart, packedEnd});
}

CTermin CTerminList::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return empty_;
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    CTermin copy(RecordOf(entry));
    if ((entry.record & kOwnDates) != 0) {
        copy.startDate.UnpackDate(entry.start);
        copy.endDate.UnpackDate(entry.end);
        copy.recurrence = kRecurrenceNone;
        copy.occurrenceCancelled = (entry.record & kCancelled) != 0;
    }
    return copy;
}

const CTermin& CTerminList::RecordAt(int index) const {
    if (index < 0 || index >= GetSize()) return empty_;
    return RecordOf(entries_[static_cast<std::size_t>(index)]);
}

CDate CTerminList::StartDateAt(int index) const {
    if (index < 0 || index >= GetSize()) return CDate();
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    if ((entry.record & kOwnDates) == 0) return RecordOf(entry).startDate;
    CDate start;
    start.UnpackDate(entry.start);
    return start;
}

CDate CTerminList::EndDateAt(int index) const {
    if (index < 0 || index >= GetSize()) return CDate();
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    if ((entry.record & kOwnDates) == 0) return RecordOf(entry).endDate;
    CDate end;
    end.UnpackDate(entry.end);
    return end;
}

void CTerminList::RemoveAt(int index) {
    if (index < 0 || index >= GetSize()) return;
    const auto at = entries_.begin() + index;
    Release(at->record & kRecordMask);
    entries_.erase(at);
}

void CTerminList::RemoveAll() {
    entries_.clear();
    records_.clear();
    freeRecords_.clear();
    sharing_ = false;
}

void CTerminList::Swap(int i, int j) {
    if (i < 0 || j < 0 || i >= GetSize() || j >= GetSize()) return;
    std::swap(entries_[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(j)]);
}

int CTerminList::RemoveRecord(std::uint32_t recordId) {
    const auto removed = std::erase_if(entries_, [&](const Entry& entry) {
        if (RecordOf(entry).GetRecordId() != recordId) return false;
        Release(entry.record & kRecordMask);
        return true;
    });
    return static_cast<int>(removed);
}

}  // namespace orvalo
