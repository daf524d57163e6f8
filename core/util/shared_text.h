#pragma once
// CSharedText: a text that copies share until one of them changes it.
// Every occurrence copy of a recurring appointment shows its record's text;
// a daily series in a year view would otherwise hold hundreds of copies of
// the same bytes. Reads go through str() or the conversion to const
// std::string&; assignment and += give the changed object a text of its own.

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace orvalo {

class CSharedText {
public:
    CSharedText() = default;
    // Implicit on purpose: `entry.text = "..."` reads like the plain string it replaces.
    CSharedText(std::string text);  // NOLINT(google-explicit-constructor)
    CSharedText(std::string_view text) : CSharedText(std::string(text)) {}  // NOLINT
    CSharedText(const char* text) : CSharedText(std::string(text)) {}       // NOLINT

    const std::string& str() const { return text_ ? *text_ : Empty(); }
    operator const std::string&() const { return str(); }  // NOLINT(google-explicit-constructor)

    bool empty() const { return str().empty(); }
    std::size_t size() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }
    void clear() { text_.reset(); }
    CSharedText& operator+=(std::string_view more);

    // True when both objects read the very same bytes (not merely equal ones).
    bool SharesWith(const CSharedText& other) const { return text_ && text_ == other.text_; }

    friend bool operator==(const CSharedText& a, const CSharedText& b) { return a.str() == b.str(); }
    friend bool operator==(const CSharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const CSharedText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const CSharedText& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const CSharedText& text);

private:
    static const std::string& Empty();

    // Never changed once built: every change builds a new one.
    std::shared_ptr<const std::string> text_;
};

}  // namespace orvalo
