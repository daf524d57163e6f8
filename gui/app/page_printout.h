#pragma once
// What the calendar pages do with their printout once it is laid out into
// the print document: the preview page shows it; a build without that page
// writes it straight into a PDF file the user names.

class QWidget;

namespace orvalo {

void ShowPrintout(QWidget* page);

}  // namespace orvalo
