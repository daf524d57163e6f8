#pragma once
// CFeiertage: the chosen region and the list of holidays the calendar marks,
// and their dates in one year at a time. The views call Get, ComputeYear for
// the year they draw, and compare each day with GetDate; several holidays may
// fall on one day and are met in list order.
//
// The "FeiertageS" setting keeps region and list as decimal numbers separated
// by commas, the region first: "9,0,1,2,3,4,8,10,11,12,13,14,15,16".

#include <string>
#include <vector>

#include "core/calendar/holiday_catalogue.h"
#include "core/util/date.h"

namespace orvalo {

class CGlobalDaten;

class CFeiertage {
public:
    // Nordrhein-Westfalen with its default list.
    CFeiertage();
    // The region with its default list, then the stored setting applied with ParseSetting.
    CFeiertage(int defaultRegion, const std::string& setting);

    // The process-wide instance. On first use: the default region of the
    // locale (Nordrhein-Westfalen when the locale names no other), then the
    // data folder's "FeiertageS" setting.
    static CFeiertage& Get();
    // Forgets the process-wide instance, so that the next Get reads locale and setting again.
    static void Reset();
    // The default region of the process's locale.
    static int LocaleDefaultRegion();
    // What Get builds, from the given settings file.
    static CFeiertage FromSettings(const CGlobalDaten& settings);

    int GetRegion() const { return region_; }
    // Sets the region without touching the list (the holidays dialog's OK).
    void SetRegion(int region) { region_ = region; }

    // The current region's default list; the dates are emptied.
    void SetDefaultList();
    // Applies a stored setting: an empty text keeps the region and sets its
    // default list; a region alone sets that region with its default list;
    // otherwise the region and exactly the listed holidays. Pieces that are
    // no number or no catalogue index are skipped; a region piece without a
    // number keeps the current region.
    void ParseSetting(const std::string& text);
    // The setting text of region and list. An emptied list is written with a
    // trailing comma ("16,") so that it is not read back as the default list.
    std::string FormatSetting() const;

    // The dates of the listed holidays in the year, parallel to the list.
    void ComputeYear(int year);

    int GetCount() const { return static_cast<int>(holidays_.size()); }
    // The catalogue index at a list position, or -1.
    int GetIndex(int position) const;
    // The date at a list position from the last ComputeYear, or the empty date.
    CDate GetDate(int position) const;
    // The holiday's name in the interface language, or an empty text.
    std::string GetName(int position) const;

    // Removes the first position holding the holiday (and its date); false if it is not listed.
    bool Remove(int index);
    // Appends a holiday that is not listed yet; false (nothing changes) for
    // one that is already listed or is no catalogue index.
    bool Append(int index);

    const std::vector<int>& Holidays() const { return holidays_; }

private:
    int region_ = kRegionFallback;
    std::vector<int> holidays_;
    // Parallel to holidays_ after ComputeYear; an empty date where a rule gives none.
    std::vector<CDate> dates_;
};

}  // namespace orvalo
