/*
 * Maps face names from the program's texts onto installed Qt families. ResolveFontFace lowercases
 * the name and caches Resolve's answer under it, so each name is resolved once per process.
 * Resolve picks the sans face, Liberation Sans, a handwriting face, or the name unchanged.
 * MakeQFont builds a QFont from the resolved family and the FontSpec's size, weight and
 * attributes.
 */
#include "gui/platform/font_faces.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace orvalo {
namespace {

std::string Lowered(std::string_view text) {
    // Each byte goes through unsigned char, because std::tolower needs values in that range.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A family installed from two foundries is listed once for each, as "Z003 [urw]".
QString WithoutFoundry(const QString& family) {
    // "Z003 [urw]" becomes "Z003"; a name without " [" is returned whole.
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return bracket < 0 ? family : family.left(bracket);
}

// The order of the wanted list decides priority, not the installed order. The spelling returned is
// the wanted one.
QString FirstInstalled(std::initializer_list<const char*> families,
                       const QStringList& installed = QFontDatabase::families()) {
    for (const char* family : families) {
        const QString wanted = QString::fromLatin1(family);
        for (const QString& name : installed)
            if (WithoutFoundry(name).compare(wanted, Qt::CaseInsensitive) == 0) return wanted;
    }
    return {};
}

QString SansFamily() {
    // The family is computed once per process, so fonts installed later do not change it.
    static const QString family = [] {
        QString found = FirstInstalled({"Liberation Sans", "DejaVu Sans"});
        return found.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : found;
    }();
    return family;
}

ResolvedFace Resolve(const std::string& lower, std::string_view face) {
    // An empty face name also gets the sans face.
    if (lower == "ms shell dlg" || lower == "ms shell dlg 2" || lower == "ms sans serif" || lower.empty())
        return {SansFamily(), false};
    if (lower == "arial") {
        const QString liberation = FirstInstalled({"Liberation Sans"});
        return {liberation.isEmpty() ? SansFamily() : liberation, false};
    }
    if (lower == "segoe script") return HandwritingFace(QFontDatabase::families());
    // Any other name is passed on in its original case; the lowercased form is used only for
    // matching.
    return {QString::fromUtf8(face.data(), static_cast<int>(face.size())), false};
}

}  // namespace

ResolvedFace HandwritingFace(const QStringList& installed) {
    const QString hand = FirstInstalled({"Segoe Script", "Comic Neue", "Purisa", "Kalam", "Z003"}, installed);
    // Without a handwriting face, italic is set, and MakeQFont adds it to the font.
    return hand.isEmpty() ? ResolvedFace{SansFamily(), true} : ResolvedFace{hand, false};
}

ResolvedFace ResolveFontFace(std::string_view face) {
    // The cache is keyed by the lowercased name, so "ARIAL" and "Arial" share one entry. Entries
    // are never refreshed.
    static std::map<std::string, ResolvedFace> cache;
    const std::string lower = Lowered(face);
    auto found = cache.find(lower);
    if (found == cache.end()) found = cache.emplace(lower, Resolve(lower, face)).first;
    return found->second;
}

QFont MakeQFont(const FontSpec& fontSpec) {
    const ResolvedFace face = ResolveFontFace(fontSpec.face);
    QFont font(face.family);
    // The size is at least 1, because a font of 0 points has a pixel size of 0.
    font.setPixelSize(std::max(1, fontSpec.PixelSize()));
    // A weight of 0 or below means normal (400). Other weights are clamped to 100 through 900.
    font.setWeight(static_cast<QFont::Weight>(fontSpec.weight <= 0 ? 400 : std::clamp(fontSpec.weight, 100, 900)));
    font.setItalic(fontSpec.italic || face.italic);
    font.setUnderline(fontSpec.underline);
    font.setStrikeOut(fontSpec.strikeout);
    return font;
}

}  // namespace orvalo
