/*
 * Collects each page's PDF content operators as text in page_, moves finished pages into pages_,
 * and keeps picture paths until BuildPdf. BuildPdf loads the pictures, then writes into output_
 * the catalog, outlines, page tree, pages with their content streams, one shared resources object,
 * two fonts, the images and their indexed colour spaces. It records each object's byte offset for
 * the cross-reference table. Drawing calls turn top-down y into PDF's bottom-up y through height_.
 * SavePdf writes output_ only after a successful BuildPdf.
 */
#include "core/output/pdf_writer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <type_traits>

#include "core/output/ascii85.h"
#include "core/output/helvetica_widths.h"
#include "core/output/pdf_image.h"
#include "core/util/atomic_file.h"
#include "core/util/cp1252.h"
#include "core/util/error_sink.h"
#include "core/util/string_table.h"

namespace orvalo {

namespace {

// Identifier of the warning text BuildPdf reports when a picture cannot be loaded; FormatText
// fills in the path.
constexpr int kImageLoadFailedText = 39300;

// Integers through std::to_chars, never through the locale.
void AppendPiece(std::string& out, std::string_view text) { out.append(text); }
void AppendPiece(std::string& out, char c) { out += c; }
template <class Integer>
    requires std::is_integral_v<Integer>
void AppendPiece(std::string& out, Integer value) {
    // 24 characters hold any 64-bit integer: at most 20 digits and a sign.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Appends each piece in order through the matching AppendPiece, so text, characters and integers
// build one operator line.
template <class... Pieces>
void Append(std::string& out, const Pieces&... pieces) {
    (AppendPiece(out, pieces), ...);
}

// A colour component as a fraction with two decimals: 255 -> "1.00", 128 -> "0.50".
void AppendComponent(std::string& out, int component) {
    // component * 1000 / 256 is in thousandths; adding 5 and dividing by 10 rounds to hundredths:
    // 255 -> 996 -> 100 -> "1.00", 0 -> "0.00".
    const int hundredths = (component * 1000 / 256 + 5) / 10;
    Append(out, static_cast<char>('0' + hundredths / 100), '.', static_cast<char>('0' + hundredths / 10 % 10),
           static_cast<char>('0' + hundredths % 10));
}

void AppendColor(std::string& out, PrintColor color, std::string_view op) {
    AppendComponent(out, color.red);
    out += ' ';
    AppendComponent(out, color.green);
    out += ' ';
    AppendComponent(out, color.blue);
    Append(out, ' ', op, "\r\n");
}

// Byte offsets in the cross-reference table: ten digits, zero-padded.
void AppendOffset(std::string& out, std::size_t offset) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, offset);
    const auto length = static_cast<std::size_t>(result.ptr - digits);
    // Each cross-reference entry must be exactly 20 bytes, so offsets are padded to ten digits:
    // 1234 becomes 0000001234.
    if (length < 10) out.append(10 - length, '0');
    out.append(digits, length);
}

// A backslash or either parenthesis would end or change a literal string, so each gets a backslash
// in front.
std::string EscapePdfString(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 8);
    for (const char c : bytes) {
        if (c == '\\' || c == '(' || c == ')') out += '\\';
        out += c;
    }
    return out;
}

void AppendHex(std::string& out, std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out.reserve(out.size() + bytes.size() * 2 + 1);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    // The '>' marks the end of the ASCIIHexDecode data.
    out += '>';
}

std::string IndexedColorSpace(const std::vector<PrintColor>& palette) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // The highest palette index comes first, 255 for a 256-entry palette, then each entry as six
    // hex digits.
    Append(out, "[ /Indexed /DeviceRGB ", palette.size() - 1, " <");
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (i > 0) out += ' ';
        for (const std::uint8_t component : {palette[i].red, palette[i].green, palette[i].blue}) {
            out += kDigits[component >> 4];
            out += kDigits[component & 0xF];
        }
    }
    out += ">]";
    return out;
}

}  // namespace

struct CPdfWriter::LoadedImage {
    PdfImageData data;
};

// The truncate and hex-contents settings are left as they were, so they carry over to the next
// document.
void CPdfWriter::ResetPdf(int width, int height) {
    output_.clear();
    offsets_.clear();
    built_ = false;
    page_.clear();
    pages_.clear();
    imagePaths_.clear();
    font_ = kFontRegular;
    fontSize_ = 10;
    width_ = width;
    height_ = height;
    fillColor_ = kPrintBlack;
}

void CPdfWriter::EndPdfPage() {
    if (page_.empty()) return;
    pages_.push_back(std::move(page_));
    // A moved-from string is valid but has an unspecified value, so it is cleared before the next
    // page's operators go in.
    page_.clear();
}

void CPdfWriter::SetPdfFillColor(PrintColor color) {
    fillColor_ = color;
    // fillColor_ is remembered so PdfFillRect can restore it after painting with its own colour.
    AppendColor(page_, color, "rg");
}

void CPdfWriter::SetPdfStrokeColor(PrintColor color) { AppendColor(page_, color, "RG"); }

void CPdfWriter::PdfLine(int x1, int y1, int x2, int y2) {
    // y is flipped to the bottom-up system and kept at 0 or above: with height_ 842, y 100 becomes
    // 742.
    Append(page_, x1, ' ', std::max(0, height_ - y1), " m\r\n", x2, ' ', std::max(0, height_ - y2), " l\r\nS\r\n");
}

void CPdfWriter::PdfFrameRect(const PrintRect& rect) {
    // A PDF rectangle starts at its lower-left corner, the bottom edge flipped: bottom 200 on an
    // 842-point page gives 642.
    Append(page_, rect.left, ' ', height_ - rect.bottom, ' ', rect.Width(), ' ', rect.Height(), " re\r\nS\r\n");
}

void CPdfWriter::PdfFillRect(const PrintRect& rect, PrintColor color) {
    AppendColor(page_, color, "rg");
    Append(page_, rect.left, ' ', height_ - rect.bottom, ' ', rect.Width(), ' ', rect.Height(), " re\r\nf\r\n");
    AppendColor(page_, fillColor_, "rg");
}

void CPdfWriter::SetPdfFont(int index, int size) {
    // Any index but kFontBold selects the regular font; the choice takes effect in each later text
    // line through /F0 or /F1.
    font_ = index == kFontBold ? kFontBold : kFontRegular;
    fontSize_ = size;
}

int CPdfWriter::BytesWidth(std::string_view bytes) const {
    long long sum = 0;
    for (const char c : bytes) sum += HelveticaByteWidth(static_cast<unsigned char>(c), font_ == kFontBold);
    // Widths are per 1000 units of font size: bytes summing 2500 units at 10 points measure 25
    // points, rounded down.
    return static_cast<int>(sum * fontSize_ / 1000);
}

int CPdfWriter::PdfTextWidth(std::string_view text) const { return BytesWidth(Utf8ToCp1252(text)); }

std::vector<std::string> CPdfWriter::SplitPdfLines(std::string_view text, int width, bool wrap) const {
    // Split as Windows-1252 bytes so the widths match the font, then each line is turned back into
    // UTF-8.
    std::vector<std::string> lines = SplitBytes(Utf8ToCp1252(text), width, wrap);
    for (std::string& line : lines) line = Cp1252ToUtf8(line);
    return lines;
}

std::vector<std::string> CPdfWriter::SplitBytes(std::string_view bytes, int width, bool wrap) const {
    std::vector<std::string> lines;
    std::string line;
    std::string word;
    const int blank = BytesWidth(" ");
    // A word goes onto the current line when line, blank and word fit the width.
    const auto overflows = [&] { return wrap && BytesWidth(line) + blank + BytesWidth(word) > width; };
    const auto addWordToLine = [&] {
        if (!line.empty()) line += ' ';
        line += word;
    };
    // The loop runs one past the end with a made-up blank, so the last word is placed like any
    // other.
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const bool atEnd = i == bytes.size();
        const char c = atEnd ? ' ' : bytes[i];
        if (c == '\r') continue;
        if (c == ' ') {
            // With width 100, a line measuring 70, a blank of 3 and a word of 30 give 103 > 100,
            // so the line is stored and the word starts the next; a word wider than the whole
            // width still stands alone on its line, never broken.
            if (overflows()) {
                if (!line.empty()) lines.push_back(line);
                line = word;
            } else {
                addWordToLine();
            }
            word.clear();
        } else if (c == '\n') {
            // At a line break the word either ends the current line or, when it does not fit,
            // becomes a line of its own; with nothing pending an empty line is stored, so blank
            // lines are kept.
            if (overflows()) {
                if (!line.empty()) lines.push_back(line);
                lines.push_back(word);
            } else {
                addWordToLine();
                lines.push_back(line);
            }
            line.clear();
            word.clear();
        } else {
            word += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void CPdfWriter::PdfTextLine(std::string bytes, int left, int right, int baseline, int flags) {
    // Alignment uses the width before any shortening, and max keeps right or centred text from
    // starting left of the box: a 40-point text in a 100-point box centres at left + 30.
    const int textWidth = BytesWidth(bytes);
    int x = left;
    if (flags & kTextRight) x = std::max(left, right - textWidth);
    else if (flags & kTextCenter) x = std::max(left, left + (right - left - textWidth) / 2);
    // Shortened before escaping, so a cut can never split an escape sequence.
    if (truncate_) {
        while (bytes.size() >= 2 && BytesWidth(bytes) > right - left) bytes.pop_back();
    }
    // Each line is its own BT/ET block with font, size and absolute position, so no text state
    // carries between lines; shortening stops at one byte even if that still overflows.
    Append(page_, "BT\r\n/F", font_, ' ', fontSize_, " Tf\r\n", x, ' ', baseline, " Td\r\n(", EscapePdfString(bytes),
           ") Tj\r\nET\r\n");
}

int CPdfWriter::PdfText(std::string_view text, PrintRect& box, int flags) {
    const std::string bytes = Utf8ToCp1252(text);
    // Box edges are flipped to PDF coordinates; the first baseline sits one font size below the
    // top.
    int pdfTop = height_ - box.top;
    const int pdfBottom = height_ - box.bottom;
    if (flags & kTextSingleLine) {
        if (flags & kTextCalcRect) {
            box.right = box.left + BytesWidth(bytes);
            return fontSize_;
        }
        if (flags & kTextVCenter) {
            // Vertical centring moves the top down by half the spare height: a 30-point box at 10
            // points has 20 spare, so the baseline drops 10.
            const int free = pdfTop - pdfBottom - fontSize_;
            if (free > 1) pdfTop -= free / 2;
        }
        PdfTextLine(bytes, box.left, box.right, pdfTop - fontSize_, flags);
        return fontSize_;
    }
    const std::vector<std::string> lines = SplitBytes(bytes, box.Width(), (flags & kTextWordBreak) != 0);
    // Line spacing is 1.2 times the size in whole points: 10 points gives 12.
    const int lineHeight = fontSize_ + fontSize_ * 200 / 1000;
    std::size_t count = lines.size();
    if (truncate_ && lineHeight > 0) {
        // Truncating keeps as many whole lines as fit, at least one: a 30-point box with spacing
        // 12 keeps 2.
        const int fitting = std::max(1, (pdfTop - pdfBottom) / lineHeight);
        count = std::min(count, static_cast<std::size_t>(fitting));
    }
    if (flags & kTextCalcRect) {
        int widest = 0;
        for (std::size_t i = 0; i < count; ++i) widest = std::max(widest, BytesWidth(lines[i]));
        box.right = box.left + widest;
    } else {
        // Truncating has fitted the lines; otherwise lines that start below the box cannot show.
        const std::size_t drawn =
            truncate_ ? count : std::min(count, LinesStartingInBox(pdfTop - pdfBottom, lineHeight));
        // Without truncation a 30-point box with spacing 12 draws ceil(30 / 12) = 3 lines, the
        // third clipped by PdfTextLines.
        PdfTextLines(lines, drawn, box, flags);
    }
    // The height counts every line truncation kept, or every line when not truncating, including
    // lines not drawn.
    return static_cast<int>(count) * lineHeight;
}

std::size_t CPdfWriter::LinesStartingInBox(int boxHeight, int lineHeight) {
    if (boxHeight <= 0 || lineHeight <= 0) return 0;
    // Rounds up, because a line whose top lies inside the box shows at least in part.
    return static_cast<std::size_t>((boxHeight + lineHeight - 1) / lineHeight);
}

void CPdfWriter::PdfTextLines(const std::vector<std::string>& lines, std::size_t count, const PrintRect& box,
                              int flags) {
    const int pdfTop = height_ - box.top;
    const int pdfBottom = height_ - box.bottom;
    const int lineHeight = fontSize_ + fontSize_ * 200 / 1000;
    // Text stays inside its box, as on screen: what runs past it is clipped.
    // (Truncating has fitted the lines already and keeps at least one whole.)
    bool overflows = static_cast<long long>(count) * lineHeight > pdfTop - pdfBottom;
    // Clipping is needed when the lines run past the bottom or any one of them is wider than the
    // box.
    for (std::size_t i = 0; i < count && !overflows; ++i) overflows = BytesWidth(lines[i]) > box.Width();
    overflows = overflows && !truncate_;
    // q saves the graphics state, "re W n" makes the box the clipping path without painting it,
    // and Q at the end restores the state.
    if (overflows)
        Append(page_, "q\r\n", box.left, ' ', pdfBottom, ' ', box.Width(), ' ', pdfTop - pdfBottom, " re\r\nW\r\nn\r\n");
    for (std::size_t i = 0; i < count; ++i)
        PdfTextLine(lines[i], box.left, box.right, pdfTop - fontSize_ - static_cast<int>(i) * lineHeight, flags);
    if (overflows) Append(page_, "Q\r\n");
}

int CPdfWriter::AddPdfImage(const std::string& path) {
    // Numbers are positions in imagePaths_ from 1; BuildPdf names each /Im<number> in the same
    // order, and a path added twice gets two numbers.
    imagePaths_.push_back(path);
    return static_cast<int>(imagePaths_.size());
}

void CPdfWriter::PdfImage(int x, int y, int width, int height, int number) {
    // cm scales the unit-square image to width x height and moves its lower-left corner to the
    // flipped bottom edge: y 100 and height 50 on an 842-point page give 692.
    Append(page_, "q\r\n", width, " 0 0 ", height, ' ', x, ' ', std::max(0, height_ - y - height), " cm\r\n/Im", number,
           " Do\r\nQ\r\n");
}

void CPdfWriter::BeginObject(int object) {
    // The offset is taken before the header; the cross-reference table reads the n-th offset as
    // object n, so objects must be begun in increasing order with no gaps.
    offsets_.push_back(output_.size());
    Append(output_, object, " 0 obj\r\n");
}

void CPdfWriter::AppendPage(int index, int contentsObject, int resourcesObject) {
    // The page object is numbered just before its contents object, which keeps the order
    // BeginObject needs.
    BeginObject(contentsObject - 1);
    Append(output_, "<< /Type /Page\r\n/Parent 3 0 R\r\n/MediaBox [0 0 ", width_, ' ', height_, "]\r\n/Contents ",
           contentsObject, " 0 R\r\n/Resources ", resourcesObject, " 0 R\r\n>>\r\nendobj\r\n");
    const std::string& content = pages_[static_cast<std::size_t>(index)];
    BeginObject(contentsObject);
    if (hexContents_) {
        // Hex doubles each byte and adds the closing '>', hence size * 2 + 1.
        Append(output_, "<< /Length ", content.size() * 2 + 1, "\r\n/Filter /ASCIIHexDecode >>\r\nstream\r\n");
        AppendHex(output_, content);
    } else {
        Append(output_, "<< /Length ", content.size(), " >>\r\nstream\r\n", content);
    }
    Append(output_, "endstream\r\nendobj\r\n");
}

void CPdfWriter::AppendResources(int object, const std::vector<LoadedImage>& images) {
    BeginObject(object);
    // Every page shares this one resources object; the two fonts follow it as object + 1 and + 2,
    // and the images start at object + 3.
    Append(output_, "<< /ProcSet [/PDF /Text /ImageB]\r\n/Font <<\r\n/F0 ", object + 1, " 0 R\r\n/F1 ", object + 2,
           " 0 R\r\n>>\r\n");
    if (!images.empty()) {
        Append(output_, "/XObject <<\r\n");
        for (std::size_t j = 0; j < images.size(); ++j) {
            Append(output_, "/Im", j + 1, ' ', static_cast<std::size_t>(object) + 3 + j, " 0 R\r\n");
        }
        Append(output_, ">>\r\n");
    }
    const int firstColorSpace = object + 3 + static_cast<int>(images.size());
    int colorSpaces = 0;
    for (const LoadedImage& image : images) {
        if (image.data.kind != PdfImageKind::Indexed) continue;
        if (colorSpaces == 0) Append(output_, "/ColorSpace <<\r\n");
        const int number = firstColorSpace + colorSpaces++;
        // Each indexed colour space is named /Cs plus its own object number, counted in image
        // order among the indexed images only, as BuildPdf numbers them.
        Append(output_, "/Cs", number, ' ', number, " 0 R\r\n");
    }
    if (colorSpaces > 0) Append(output_, ">>\r\n");
    Append(output_, ">>\r\nendobj\r\n");
}

void CPdfWriter::AppendImage(int object, int number, const LoadedImage& image, int colorSpaceObject) {
    const PdfImageData& data = image.data;
    std::string colorSpace = data.colorSpace;
    std::string filter = "/ASCII85Decode";
    std::string encoded;
    if (data.kind == PdfImageKind::Indexed) {
        colorSpace.clear();
        // An indexed image refers to its colour-space object directly instead of naming a device
        // space.
        Append(colorSpace, colorSpaceObject, " 0 R");
    }
    if (data.kind == PdfImageKind::Jpeg) filter = "/DCTDecode";
    // encoded holds the ASCII85 text for the rest of this call, since stream refers to it; JPEG
    // bytes go out as read.
    const std::string& stream = data.kind == PdfImageKind::Jpeg ? data.data : (encoded = EncodeAscii85(data.data));
    BeginObject(object);
    Append(output_, "<< /Type /XObject\r\n/Subtype /Image\r\n/Name /Im", number, "\r\n/Width ", data.width,
           "\r\n/Height ", data.height, "\r\n/ColorSpace ", colorSpace, "\r\n/BitsPerComponent 8\r\n/Filter ", filter,
           "\r\n/Length ", stream.size(), "\r\n>>\r\nstream\r\n", stream, "\r\nendstream\r\nendobj\r\n");
}

bool CPdfWriter::BuildPdf() {
    output_.clear();
    offsets_.clear();
    built_ = false;
    // Every picture loads before anything is written; one failure stops the build with output_
    // empty and built_ false, so SavePdf refuses.
    std::vector<LoadedImage> images(imagePaths_.size());
    for (std::size_t j = 0; j < imagePaths_.size(); ++j) {
        if (!LoadPdfImage(imagePaths_[j], images[j].data)) {
            GetErrorSink().ReportError(ErrorStyle::PlainWarning, FormatText(kImageLoadFailedText, imagePaths_[j]));
            return false;
        }
    }
    const int pageCount = static_cast<int>(pages_.size());
    // Objects: 1 catalog, 2 outlines, 3 page tree, 4 + 2i page i, 5 + 2i its contents. With 2
    // pages the resources are 8, the fonts 9 and 10, and the images start at 11.
    const int resources = 2 * pageCount + 4;
    const int firstImage = resources + 3;
    const int firstColorSpace = firstImage + static_cast<int>(images.size());

    Append(output_, "%PDF-1.4\r\n");
    BeginObject(1);
    Append(output_, "<< /Type /Catalog\r\n/Outlines 2 0 R\r\n/Pages 3 0 R\r\n>>\r\nendobj\r\n");
    BeginObject(2);
    Append(output_, "<< /Type /Outlines\r\n/Count 0\r\n>>\r\nendobj\r\n");
    BeginObject(3);
    Append(output_, "<< /Type /Pages\r\n/Kids [");
    for (int i = 0; i < pageCount; ++i) Append(output_, 4 + 2 * i, " 0 R\r\n");
    Append(output_, "]\r\n/Count ", pageCount, "\r\n>>\r\nendobj\r\n");
    for (int i = 0; i < pageCount; ++i) AppendPage(i, 5 + 2 * i, resources);
    AppendResources(resources, images);
    static constexpr const char* kFontNames[] = {"Helvetica", "Helvetica-Bold"};
    for (int font = 0; font < 2; ++font) {
        BeginObject(resources + 1 + font);
        Append(output_, "<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F", font, "\r\n/BaseFont /", kFontNames[font],
               "\r\n/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n");
    }
    std::vector<const PdfImageData*> indexed;
    for (std::size_t j = 0; j < images.size(); ++j) {
        // Taken before this image is counted, so an indexed image gets the next free colour-space
        // object; other images pass a number they ignore.
        const int colorSpace = firstColorSpace + static_cast<int>(indexed.size());
        if (images[j].data.kind == PdfImageKind::Indexed) indexed.push_back(&images[j].data);
        AppendImage(firstImage + static_cast<int>(j), static_cast<int>(j) + 1, images[j], colorSpace);
    }
    for (std::size_t i = 0; i < indexed.size(); ++i) {
        BeginObject(firstColorSpace + static_cast<int>(i));
        Append(output_, IndexedColorSpace(indexed[i]->palette), "\r\nendobj\r\n");
    }

    const std::size_t xref = output_.size();
    // One entry more for object 0, the head of the free list with generation 65535.
    const std::size_t entries = offsets_.size() + 1;
    Append(output_, "xref\r\n0 ", entries, "\r\n0000000000 65535 f\r\n");
    for (const std::size_t offset : offsets_) {
        AppendOffset(output_, offset);
        Append(output_, " 00000 n\r\n");
    }
    Append(output_, "trailer\r\n<< /Size ", entries, "\r\n/Root 1 0 R\r\n>>\r\nstartxref\r\n", xref, "\r\n%%EOF\r\n");
    built_ = true;
    return true;
}

bool CPdfWriter::SavePdf(const std::string& path) const {
    if (!built_) {
        // EINVAL tells the caller that nothing was built, in the same way errno explains a failed
        // write.
        errno = EINVAL;
        return false;
    }
    return WriteFileAtomically(path, output_);
}

}  // namespace orvalo
