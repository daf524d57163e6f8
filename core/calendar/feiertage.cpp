/*
 * Keeps the region and the chosen holiday indices, reads them from and writes them to a
 * comma-separated setting, and computes their dates for one year. One shared instance is built on
 * first use from the settings; Reset drops it, so the next Get reads the settings again. dates_
 * runs parallel to holidays_ and holds values only after ComputeYear; SetDefaultList and
 * ParseSetting empty it. Remove keeps both in line, but Append extends only holidays_, so
 * ComputeYear must run again before the new holiday has a date.
 */
#include "core/calendar/feiertage.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <string_view>

#include "core/app/global_daten.h"
#include "core/util/locale_defaults.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

std::unique_ptr<CFeiertage>& Instance() {
    static std::unique_ptr<CFeiertage> instance;
    return instance;
}

// The leading decimal number of a setting piece (blanks and a sign allowed).
// False when the piece holds no number; values beyond int are clamped.
bool ReadNumber(std::string_view piece, int& value) {
    std::size_t i = 0;
    while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t')) ++i;
    bool negative = false;
    // Only a minus sign makes the number negative; a plus sign is skipped.
    if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
    if (i >= piece.size() || !std::isdigit(static_cast<unsigned char>(piece[i]))) return false;
    long long number = 0;
    for (; i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])); ++i)
        number = std::min(number * 10 + (piece[i] - '0'), 1LL << 32);
    if (negative) number = -number;
    // Example: "  -12x" reads -12, and the trailing characters are ignored.
    value = static_cast<int>(std::clamp<long long>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

}  // namespace

CFeiertage::CFeiertage() { SetDefaultList(); }

// The region is set before the default list is built, because that list is chosen by region.
CFeiertage::CFeiertage(int defaultRegion, const std::string& setting) : region_(defaultRegion) {
    SetDefaultList();
    ParseSetting(setting);
}

CFeiertage& CFeiertage::Get() {
    std::unique_ptr<CFeiertage>& instance = Instance();
    // Built on the first call only; later calls return the same object until Reset.
    if (!instance) instance = std::make_unique<CFeiertage>(FromSettings(CGlobalDaten()));
    return *instance;
}

void CFeiertage::Reset() { Instance().reset(); }

int CFeiertage::LocaleDefaultRegion() {
    CLocaleDefaults defaults;
    ReadLocaleDefaults(defaults);
    return defaults.country;
}

CFeiertage CFeiertage::FromSettings(const CGlobalDaten& settings) {
    return CFeiertage(LocaleDefaultRegion(), settings.GetFeiertageS());
}

void CFeiertage::SetDefaultList() {
    holidays_ = DefaultHolidayList(region_);
    // Old dates no longer match the new list, so they are dropped.
    dates_.clear();
}

void CFeiertage::ParseSetting(const std::string& text) {
    std::vector<std::string_view> pieces;
    const std::string_view all(text);
    for (std::size_t start = 0;;) {
        const std::size_t comma = all.find(',', start);
        // Empty pieces are kept: "7," gives the pieces "7" and "".
        pieces.push_back(all.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    int region = 0;
    // A first piece that holds no number keeps the current region.
    if (ReadNumber(pieces.front(), region)) region_ = region;
    // Only a region, with no comma, means the region's default list.
    if (pieces.size() == 1) {
        SetDefaultList();
        return;
    }
    // With a comma present the list is replaced, even by an empty one: "7," gives region 7 and no
    // holidays.
    holidays_.clear();
    dates_.clear();
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        // Stored lists may hold a holiday twice; they keep it, as they always did.
        int index = 0;
        // Pieces that hold no number or an unknown index are dropped without notice.
        if (ReadNumber(pieces[i], index) && IsHolidayIndex(index)) holidays_.push_back(index);
    }
}

std::string CFeiertage::FormatSetting() const {
    std::string text = std::to_string(region_);
    for (int index : holidays_) {
        text += ',';
        text += std::to_string(index);
    }
    // The trailing comma makes an empty list read back as empty rather than as the default list.
    if (holidays_.empty()) text += ",";
    return text;
}

void CFeiertage::ComputeYear(int year) {
    dates_.clear();
    // One date per listed holiday, at the same position.
    dates_.reserve(holidays_.size());
    for (int index : holidays_) dates_.push_back(HolidayDate(index, year, region_));
}

int CFeiertage::GetIndex(int position) const {
    // -1 for a position outside the list.
    if (position < 0 || position >= GetCount()) return -1;
    return holidays_[static_cast<std::size_t>(position)];
}

CDate CFeiertage::GetDate(int position) const {
    // The empty date for any position until ComputeYear has run for the list as it is now.
    if (position < 0 || position >= static_cast<int>(dates_.size())) return {};
    return dates_[static_cast<std::size_t>(position)];
}

std::string CFeiertage::GetName(int position) const {
    const int id = HolidayNameId(GetIndex(position));
    // A name id of 0 gives an empty name instead of a loaded text.
    return id == 0 ? std::string() : LoadText(id);
}

bool CFeiertage::Remove(int index) {
    // Only the first occurrence goes, when a stored list holds an index twice.
    const auto found = std::find(holidays_.begin(), holidays_.end(), index);
    if (found == holidays_.end()) return false;
    const auto position = static_cast<std::size_t>(found - holidays_.begin());
    holidays_.erase(found);
    // dates_ may still be empty, so it is trimmed only when it reaches that position.
    if (position < dates_.size()) dates_.erase(dates_.begin() + static_cast<long>(position));
    return true;
}

bool CFeiertage::Append(int index) {
    // Refuses an unknown index or one already listed; holidays_ keeps no duplicates added this
    // way.
    if (!IsHolidayIndex(index) || std::find(holidays_.begin(), holidays_.end(), index) != holidays_.end())
        return false;
    holidays_.push_back(index);
    return true;
}

}  // namespace orvalo
