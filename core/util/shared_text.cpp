#include "core/util/shared_text.h"

#include <ostream>

namespace orvalo {

// Keeps the text in an immutable shared string. An empty text stores nothing, += builds a new
// string instead of editing the shared one, and str() falls back to one static empty string.
CSharedText::CSharedText(std::string text) {
    if (!text.empty()) text_ = std::make_shared<const std::string>(std::move(text));
}

CSharedText& CSharedText::operator+=(std::string_view more) {
    if (!more.empty()) text_ = std::make_shared<const std::string>(str() + std::string(more));
    return *this;
}

const std::string& CSharedText::Empty() {
    static const std::string empty;
    return empty;
}

std::ostream& operator<<(std::ostream& out, const CSharedText& text) { return out << text.str(); }

}  // namespace orvalo
