#include "core/contacts/contact_name.h"

namespace orvalo {
namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "before, after" from the two sides of the character at split.
std::string Joined(std::string_view before, std::string_view after) {
    return std::string(Trimmed(before)) + ", " + std::string(Trimmed(after));
}

bool Inside(std::size_t at, std::string_view text) { return at != std::string_view::npos && at > 0 && at + 1 < text.size(); }

constexpr int kUnchangedKind = 2;         // sources 2, 3 and 4 store such names as they are shown
constexpr int kUnchangedKindSource0 = 0;  // source 0 says so with 0

}  // namespace

std::string FormatContactName(std::string_view name, bool reorder) {
    if (!reorder) return std::string(name);
    const std::string_view trimmed = Trimmed(name);
    // "Müller, Hans" is in its order already; turning it at its blank would
    // give "Hans, Müller,".
    const std::size_t comma = trimmed.find(',');
    if (Inside(comma, trimmed)) return Joined(trimmed.substr(0, comma), trimmed.substr(comma + 1));
    const std::size_t blank = trimmed.rfind(' ');
    if (Inside(blank, trimmed)) return Joined(trimmed.substr(blank + 1), trimmed.substr(0, blank));
    return std::string(trimmed);
}

bool NameIsReordered(const ContactRecord& record) {
    switch (record.source) {
        case 0: return record.nameKind != kUnchangedKindSource0;
        case 1: return false;
        case 3: return record.nameKind <= 1;
        default: return record.nameKind != kUnchangedKind;
    }
}

std::string ContactDisplayName(const ContactRecord& record) {
    return FormatContactName(record.Text(2), NameIsReordered(record));
}

std::string ContactListName(const ContactRecord& record) {
    const bool keepsCompany = record.source == 0 || record.source == 2 || record.source == 4;
    if (keepsCompany && !record.Text(1).empty()) return record.Text(1);
    return ContactDisplayName(record);
}

}  // namespace orvalo
