/*
 * A small printf that takes its arguments as FormatArg values and never hands the format text
 * itself to snprintf. FormatPrintf walks the format, ParseConversion accepts only limited
 * conversions (at most four digits of width or precision, a fixed set of letters), and FormatOne
 * builds a one-conversion format for snprintf with the argument converted to what its letter
 * needs. FormatConversionSpecs and FormatsAgree use the same parser to compare two formats.
 */
#include "core/util/text_format.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace orvalo {
namespace {

// A field width or precision of more digits than this is no conversion: a
// translation must not make a message take gigabytes.
constexpr std::size_t kMaxFieldDigits = 4;

struct Conversion {
    std::string flags;      // flags, width and precision as written
    std::string length;     // h, hh, l, ll, L, z, j, t
    char letter = 0;
    std::size_t end = 0;    // index behind the conversion
};

// Starts at the '%'. Flags, width, '.' and precision are collected into conv.flags as written;
// "%12345d" or "%*d" is no conversion.
bool ParseConversion(std::string_view format, std::size_t start, Conversion& conv) {
    std::size_t i = start + 1;
    auto isAny = [&](std::string_view set) { return i < format.size() && set.find(format[i]) != std::string_view::npos; };
    auto takeDigits = [&] {
        std::size_t digits = 0;
        for (; isAny("0123456789"); ++digits) conv.flags += format[i++];
        return digits <= kMaxFieldDigits;
    };
    while (isAny("-+ #0")) conv.flags += format[i++];
    if (!takeDigits()) return false;
    if (isAny(".")) {
        conv.flags += format[i++];
        if (!takeDigits()) return false;
    }
    while (isAny("hlLzjt")) conv.length += format[i++];
    if (!isAny("diuxXocsfFeEgG")) return false;
    conv.letter = format[i];
    conv.end = i + 1;
    return true;
}

long long AsInteger(const FormatArg& arg) {
    if (auto v = std::get_if<long long>(&arg)) return *v;
    if (auto v = std::get_if<double>(&arg)) return static_cast<long long>(*v);
    // A text read by an integer conversion is parsed in base 10; text that is not a number gives
    // 0.
    return std::strtoll(std::get<std::string>(arg).c_str(), nullptr, 10);
}

double AsDouble(const FormatArg& arg) {
    if (auto v = std::get_if<double>(&arg)) return *v;
    if (auto v = std::get_if<long long>(&arg)) return static_cast<double>(*v);
    // A text read by a floating conversion gives 0.0.
    return 0.0;
}

std::string AsText(const FormatArg& arg) {
    if (auto v = std::get_if<std::string>(&arg)) return *v;
    if (auto v = std::get_if<long long>(&arg)) return std::to_string(*v);
    char buffer[64];
    // A double read by "%s" is written as "%g".
    std::snprintf(buffer, sizeof buffer, "%g", std::get<double>(arg));
    return buffer;
}

// snprintf writes the locale's decimal point; files and texts want '.'.
void UseDotAsDecimalPoint(std::string& number) {
    const std::string_view point = std::localeconv()->decimal_point;
    if (point.empty() || point == ".") return;
    const std::size_t at = number.find(point);
    if (at == std::string::npos) return;
    // Only the first occurrence of the locale's decimal point is replaced.
    number = number.substr(0, at) + "." + number.substr(at + point.size());
}

std::string FormatOne(const Conversion& conv, const FormatArg& arg) {
    std::string conversion = "%" + conv.flags;
    // Numbers and characters are written into this 512-byte buffer; longer output is cut to 511
    // characters.
    std::string out(512, '\0');
    int written = 0;
    switch (conv.letter) {
        case 's': {
            const std::string text = AsText(arg);
            conversion += 's';
            // Strings are measured first with a null buffer, so the buffer fits any length.
            written = std::snprintf(nullptr, 0, conversion.c_str(), text.c_str());
            out.resize(static_cast<std::size_t>(written) + 1);
            std::snprintf(out.data(), out.size(), conversion.c_str(), text.c_str());
            break;
        }
        case 'c':
            conversion += 'c';
            written = std::snprintf(out.data(), out.size(), conversion.c_str(), static_cast<int>(AsInteger(arg)));
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
            conversion += conv.letter;
            written = std::snprintf(out.data(), out.size(), conversion.c_str(), AsDouble(arg));
            break;
        default:
            // Every integer is passed as a long long, so "ll" replaces whatever length the format
            // had: "%hd" is written as "%lld".
            conversion += "ll";
            conversion += conv.letter;
            written = std::snprintf(out.data(), out.size(), conversion.c_str(), AsInteger(arg));
            break;
    }
    // An encoding error (a negative count) gives the empty text.
    out.resize(written > 0 ? std::min<std::size_t>(static_cast<std::size_t>(written), out.size() - 1) : 0);
    if (std::string_view("fFeEgG").find(conv.letter) != std::string_view::npos) UseDotAsDecimalPoint(out);
    return out;
}

}  // namespace

std::string FormatPrintf(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') { out += format[i]; continue; }
        if (i + 1 < format.size() && format[i + 1] == '%') { out += '%'; ++i; continue; }
        Conversion conv;
        // No conversion: the '%' is copied, and the characters after it follow as plain text, so
        // "%12345d" appears as written.
        if (!ParseConversion(format, i, conv)) { out += '%'; continue; }
        // A conversion without an argument writes nothing but still uses up its position; extra
        // arguments are ignored.
        if (next < args.size()) out += FormatOne(conv, args[next]);
        ++next;
        i = conv.end - 1;
    }
    return out;
}

std::vector<std::string> FormatConversionSpecs(std::string_view format) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 < format.size() && format[i + 1] == '%') { ++i; continue; }
        Conversion conv;
        if (!ParseConversion(format, i, conv)) continue;
        // The normalised spec keeps flags and length, so "%d" and "%i" disagree, as do "%ld" and
        // "%d".
        result.push_back("%" + conv.flags + conv.length + conv.letter);
        i = conv.end - 1;
    }
    return result;
}

bool FormatsAgree(std::string_view original, std::string_view translation) {
    // The lists are compared in order, so swapped conversions disagree while the text around them
    // may differ freely.
    return FormatConversionSpecs(original) == FormatConversionSpecs(translation);
}

}  // namespace orvalo
