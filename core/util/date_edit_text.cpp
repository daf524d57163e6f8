/*
 * Converts dates and times to and from dialog-field text. Text read back is cut to
 * kEditTextMaxChars UTF-8 characters before it is parsed.
 */
#include "core/util/date_edit_text.h"

namespace orvalo {

std::string_view EditTextPrefix(std::string_view text) {
    std::size_t characters = 0;
    // characters counts the starts seen so far. When a start arrives with the count already at 63,
    // the text is cut just before it, so a text of 63 characters comes back whole.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every byte that does not continue a UTF-8 sequence starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u && characters++ == kEditTextMaxChars)
            return text.substr(0, i);
    }
    return text;
}

std::string DateToEditText(const CDate& date) { return date.Format(); }

std::string TimeToEditText(const CTimeOfDay& time) { return time.Format(); }

CDate DateFromEditText(std::string_view text) {
    CDate date;
    text = EditTextPrefix(text);
    // An empty date text skips Parse and keeps the default date; a rejected text is cleared.
    if (!text.empty() && !date.Parse(text)) date.Clear();
    return date;
}

CTimeOfDay TimeFromEditText(std::string_view text) {
    CTimeOfDay time;
    // Unlike the date, an empty time text also goes to Parse; a failed parse clears it.
    if (!time.Parse(EditTextPrefix(text))) time.Clear();
    return time;
}

}  // namespace orvalo
