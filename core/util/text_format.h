#pragma once
// printf-style formatting that cannot go wrong: the arguments carry their
// types, so a format string from a translation file can never read memory it
// should not. Numbers are written the same under every locale.

#include <concepts>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvalo {

using FormatArg = std::variant<long long, double, std::string>;

template <class T>
FormatArg ToFormatArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return FormatArg{static_cast<long long>(value)};
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return FormatArg{static_cast<long long>(value)};
    } else if constexpr (std::is_floating_point_v<T>) {
        return FormatArg{static_cast<double>(value)};
    } else {
        return FormatArg{std::string(value)};
    }
}

// Formats like printf for the conversions d i u x X o c s f e g (with flags,
// width, precision and length modifiers) and %%. A width or precision of more
// than four digits makes no conversion: the text is copied as it stands. A missing argument formats
// as nothing; an argument of the wrong kind is converted (a text given to %d
// reads as 0, a number given to %s is written in decimal).
std::string FormatPrintf(std::string_view format, const std::vector<FormatArg>& args);

// The conversions of a format as written, flags, width and precision
// included ("%02d", "%-10s", "%.2lf"), in order; "%%" is not a conversion.
std::vector<std::string> FormatConversionSpecs(std::string_view format);

// Whether a translated format may stand for the original: the same
// conversions in the same order, with the same flags, width and precision.
bool FormatsAgree(std::string_view original, std::string_view translation);

}  // namespace orvalo
