/*
 * Gives a note record its record kind, clears its fields on Reset and exchanges text, x, y and
 * stack index with the archive in that fixed order.
 */
#include "core/calendar/notiz.h"

namespace orvalo {

CNotiz::CNotiz() : CVarData(kRecordType) {}

void CNotiz::Reset() {
    CVarData::Reset();
    text.clear();
    x = 0;
    y = 0;
    stackIndex = 0;
}

void CNotiz::Exchange(CVarArchive& archive) {
    archive.ExchangeText(text);
    archive.ExchangeInt(x);
    archive.ExchangeInt(y);
    archive.ExchangeInt(stackIndex);
}

}  // namespace orvalo
