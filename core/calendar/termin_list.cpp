#include "core/calendar/termin_list.h"

#include <algorithm>
#include <new>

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

struct SortItem {
    std::int64_t keyClass;  // start day * 2048 + time key
    std::uint32_t id;
    bool cancelled;
    int position;  // among the entries that have a start date
};

// Kinds 1 to 3: 0; timed entries: minutes of the start time + 1 (0 without a time).
int TimeKey(const CTermin& entry) {
    if (entry.IsAllDayLike()) return 0;
    return entry.startTime.IsEmpty() ? 0 : entry.startTime.GetMinutes() + 1;
}

// The tie rule inside a class: whether x goes before the entry c.
bool GoesFirstInClass(const SortItem& x, const SortItem& c) { return x.id < c.id || (c.cancelled && !x.cancelled); }

class ClassRun {
public:
    explicit ClassRun(const std::vector<SortItem>& items) : items_(items) {}

    // One pass that ends in front of a lower entry (see 4. above).
    void Rotate(std::vector<int>& run) const {
        if (run.empty()) return;
        chain_.assign(1, 0);
        int champion = run[0];
        for (std::size_t j = 1; j < run.size(); ++j) {
            if (GoesFirstInClass(items_[static_cast<std::size_t>(run[j])], items_[static_cast<std::size_t>(champion)])) {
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

    // The exchange passes on the members alone.
    void ExchangeSort(std::vector<int>& run) const {
        for (std::size_t i = 0; i + 1 < run.size(); ++i)
            for (std::size_t j = i + 1; j < run.size(); ++j)
                if (GoesFirstInClass(items_[static_cast<std::size_t>(run[j])], items_[static_cast<std::size_t>(run[i])]))
                    std::swap(run[i], run[j]);
    }

private:
    const std::vector<SortItem>& items_;
    mutable std::vector<int> chain_;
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
    std::vector<int> slots;  // list indexes of the entries that take part
    slots.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i]->startDate.IsEmpty()) slots.push_back(static_cast<int>(i));
    const std::size_t n = slots.size();
    if (n < 2) return;

    std::vector<SortItem> items(n);
    for (std::size_t p = 0; p < n; ++p) {
        const CTermin& entry = *entries_[static_cast<std::size_t>(slots[p])];
        items[p] = SortItem{static_cast<std::int64_t>(entry.startDate.DayNumber()) * 2048 + TimeKey(entry),
                            entry.GetRecordId(), entry.occurrenceCancelled, static_cast<int>(p)};
    }
    // By class, then by the tie rule where it is a strict order.
    std::vector<int> order(n);
    for (std::size_t p = 0; p < n; ++p) order[p] = static_cast<int>(p);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const SortItem& x = items[static_cast<std::size_t>(a)];
        const SortItem& y = items[static_cast<std::size_t>(b)];
        if (x.keyClass != y.keyClass) return x.keyClass < y.keyClass;
        if (x.cancelled != y.cancelled) return !x.cancelled;
        if (x.id != y.id) return x.id < y.id;
        return x.position < y.position;
    });

    // Classes in which the tie rule is no strict order.
    struct Span {
        std::size_t begin;
        std::size_t end;
    };
    std::vector<Span> tangled;
    for (std::size_t begin = 0; begin < n;) {
        std::size_t end = begin + 1;
        while (end < n && items[static_cast<std::size_t>(order[end])].keyClass ==
                              items[static_cast<std::size_t>(order[begin])].keyClass)
            ++end;
        bool strict = true;
        std::size_t firstCancelled = end;
        for (std::size_t k = begin; k < end; ++k) {
            const SortItem& item = items[static_cast<std::size_t>(order[k])];
            if (item.cancelled && firstCancelled == end) firstCancelled = k;
            if (k > begin) {
                const SortItem& before = items[static_cast<std::size_t>(order[k - 1])];
                if (before.cancelled == item.cancelled && before.id == item.id) strict = false;
            }
        }
        if (firstCancelled > begin && firstCancelled < end &&
            items[static_cast<std::size_t>(order[firstCancelled])].id <
                items[static_cast<std::size_t>(order[firstCancelled - 1])].id)
            strict = false;
        if (!strict) tangled.push_back(Span{begin, end});
        begin = end;
    }

    if (!tangled.empty()) {
        // Follow each tangled class through the passes (4. above). The counter
        // holds the positions of every class below the one looked at.
        PositionCounter lower(n);
        const ClassRun rules(items);
        std::size_t added = 0;
        std::vector<int> members;
        std::vector<int> run;
        for (const Span& span : tangled) {
            for (; added < span.begin; ++added) lower.Add(items[static_cast<std::size_t>(order[added])].position);
            members.assign(order.begin() + static_cast<long>(span.begin), order.begin() + static_cast<long>(span.end));
            std::sort(members.begin(), members.end(), [&](int a, int b) {
                return items[static_cast<std::size_t>(a)].position < items[static_cast<std::size_t>(b)].position;
            });
            run.clear();
            long long lowerSeen = lower.Below(items[static_cast<std::size_t>(members[0])].position);
            for (int member : members) {
                const long long lowerBefore = lower.Below(items[static_cast<std::size_t>(member)].position);
                rules.RotateTimes(run, lowerBefore - lowerSeen);
                lowerSeen = lowerBefore;
                run.push_back(member);
            }
            rules.RotateTimes(run, static_cast<long long>(added) - lowerSeen);
            rules.ExchangeSort(run);
            std::copy(run.begin(), run.end(), order.begin() + static_cast<long>(span.begin));
        }
    }

    std::vector<std::unique_ptr<CTermin>> taking(n);
    for (std::size_t p = 0; p < n; ++p) taking[p] = std::move(entries_[static_cast<std::size_t>(slots[p])]);
    for (std::size_t p = 0; p < n; ++p)
        entries_[static_cast<std::size_t>(slots[p])] = std::move(taking[static_cast<std::size_t>(order[p])]);
}

// ---------------------------------------------------------------------------

int CTerminList::AddCopy(const CTermin& entry) {
    try {
        auto copy = std::make_unique<CTermin>();
        copy->CopyEntry(entry);
        entries_.push_back(std::move(copy));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return GetSize() - 1;
}

int CTerminList::AddOccurrence(const CTermin& record, const CDate& start, const CDate& end, bool isCancelled) {
    const int index = AddCopy(record);
    if (index < 0) return index;
    CTermin& copy = *entries_.back();
    copy.startDate = start;
    copy.endDate = end;
    copy.recurrence = kRecurrenceNone;
    copy.occurrenceCancelled = isCancelled;
    return index;
}

const CTermin& CTerminList::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return empty_;
    return *entries_[static_cast<std::size_t>(index)];
}

void CTerminList::RemoveAt(int index) {
    if (index >= 0 && index < GetSize()) entries_.erase(entries_.begin() + index);
}

void CTerminList::Swap(int i, int j) {
    if (i < 0 || j < 0 || i >= GetSize() || j >= GetSize()) return;
    std::swap(entries_[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(j)]);
}

int CTerminList::RemoveRecord(std::uint32_t recordId) {
    const auto removed = std::erase_if(entries_, [&](const auto& entry) { return entry->GetRecordId() == recordId; });
    return static_cast<int>(removed);
}

}  // namespace orvalo
