#pragma once
// The block markup of messages and longer texts: taking it apart into words
// and tags, and telling the tags apart.

#include <string>
#include <string_view>

namespace orvalo {

// Takes the next token off the front of `rest`: a tag from "<" up to and
// including the next ">", or a word (up to the next blank or "<") with the
// blanks that follow it. A "<" without ">" gives the word "[Syntax Error]" and
// empties `rest`. False when `rest` is empty.
bool NextMarkupToken(std::string_view& rest, std::string& token);

enum class MarkupTag {
    Unknown,
    Br,
    Strong,
    EndStrong,
    Red,
    EndRed,
    Hr,
    YellowLine,
    Tab,
    Img,
    Bmp,
    H1,
    EndH1,
    RTab,
    SmallHr,
    Newline,
    Hbmp,
    Button,
    EndButton,
};

struct MarkupTagInfo {
    MarkupTag tag = MarkupTag::Unknown;
    int number = 0;  // the parameter of "<tabN>", "<rtabN>", "<imgN>", "<bmpN>", "<newlineN>"
};

// Parameters beyond this size are out of range: the tag is not recognised.
constexpr int kMaxMarkupNumber = 32767;

// Classifies a tag (including its angle brackets) without regard to case.
MarkupTagInfo ClassifyMarkupTag(std::string_view tag);

}  // namespace orvalo
