#pragma once
// What the calendar pages do with their printout once it is laid out into
// the print document: the main window shows the print preview page, from
// where it is printed or saved as a PDF file.

class QWidget;

namespace orvalo {

void ShowPrintout(QWidget* page);

}  // namespace orvalo
