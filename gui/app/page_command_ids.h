#pragma once
// The menu and toolbar commands the calendar and list pages handle, by their
// ids in the menu resources.

namespace orvalo {

enum PageCommand : int {
    kCmdNewTermin = 32771,
    kCmdMonthPage = 32784,
    kCmdEdit = 32790,
    kCmdDelete = 32791,
    kCmdCopy = 32793,
    kCmdPaste = 32795,
    kCmdCancelOccurrence = 32799,
    kCmdDayPage = 32802,
    kCmdToday = 32808,
    kCmdList = 32820,
    kCmdSearch = 32822,
    kCmdPrint = 32823,
    kCmdDetails = 32852,
    kCmdOfferImport = 32864,
    kCmdNewBirthday = 32867,
    kCmdShowDay = 32873,
};

}  // namespace orvalo
