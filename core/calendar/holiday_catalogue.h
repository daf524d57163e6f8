#pragma once
// The holidays the calendar knows and the regions it offers. A holiday is
// named by its catalogue index; its date in a year comes from a rule, and a
// few rules depend on the region (the same name falls on different days in
// different places) or on the year (when a country moved the day).

#include <vector>

#include "core/util/date.h"

namespace orvalo {

// Catalogue indexes 0..66; settings store these numbers, so they never change.
constexpr int kHolidayCount = 67;
// Region indexes 0..42. Region 20 and every region outside 0..42 list all holidays.
constexpr int kRegionCount = 43;
constexpr int kRegionAllHolidays = 20;
// Nordrhein-Westfalen: the region when the locale names no other.
constexpr int kRegionFallback = 9;

// Holiday names are the strings 29596 + index (65 and 66 continue the run).
constexpr int kFirstHolidayNameId = 29596;
constexpr int kFirstRegionNameId = 29532;

bool IsHolidayIndex(int index);
bool IsRegionIndex(int region);

// The string id of a holiday's German name, or 0 outside the catalogue.
int HolidayNameId(int index);
// The string id of a region's name, or 0 outside 0..42.
int RegionNameId(int region);

// The date of a holiday in a year as observed in the region. The empty date
// for an index outside the catalogue or a year outside 100..2100.
CDate HolidayDate(int index, int year, int region);

// The holidays a region brings when it is chosen, in the order they are listed.
std::vector<int> DefaultHolidayList(int region);

}  // namespace orvalo
