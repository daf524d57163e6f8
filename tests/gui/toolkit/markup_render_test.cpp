/*
 * Checks the markup layout engine against exact pixel positions. LayoutMarkup turns a markup
 * string into positioned items and link slots on a surface, and PaintMarkup replays a finished
 * layout onto another surface. RenderMarkup either measures only or lays out and draws in one
 * call, and HitMarkupLink maps a point to a link slot. The fixture lays out at 8 points on a
 * recording surface, whose fixed metrics let the expected coordinates be worked out by hand, and
 * its helpers pick items out of a layout by text or kind.
 */
#include "gui/toolkit/markup_render.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/platform/painter_surface.h"
#include "gui/platform/recording_surface.h"
#include "support/gui_test_support.h"

namespace orvalo {
namespace {

// With the recording surface's metrics an 8-point character is 5 pixels wide
// (bold 6), a normal line 13 high (bold 14), so the base line height is 16.
// The rectangle (0, 0, 300, 400) leaves the area (3, 2) to (297, 398).
constexpr PxRect kRect{0, 0, 300, 400};

class MarkupRenderTest : public ::testing::Test {
protected:
    // The image width defaults to 0, which the image test shows means no image list: image tags
    // then add no items and do not move the pen.
    MarkupLayout Layout(std::string_view text, PxRect rect = kRect, int imageWidth = 0) {
        return LayoutMarkup(surface_, rect, text, 8, imageWidth);
    }
    // Returns the first text item whose text matches exactly, trailing blanks included, or null;
    // with a repeated word only the first one is found.
    static const MarkupItem* Word(const MarkupLayout& layout, std::string_view text) {
        for (const MarkupItem& item : layout.items)
            if (item.kind == MarkupItemKind::Text && item.text == text) return &item;
        return nullptr;
    }
    // Collects pointers into layout.items in layout order, so the layout must outlive the returned
    // list.
    static std::vector<const MarkupItem*> Items(const MarkupLayout& layout, MarkupItemKind kind) {
        std::vector<const MarkupItem*> found;
        for (const MarkupItem& item : layout.items)
            if (item.kind == kind) found.push_back(&item);
        return found;
    }

    testutil::ProgramTheme theme_;
    RecordingSurface surface_;
};

TEST_F(MarkupRenderTest, BoldTitleLineIsTallerThanAPlainLine) {
    const MarkupLayout layout = Layout("<strong>Gruppe löschen</strong><br>Wollen Sie wirklich?");
    // The line heights here all fit a text height plus a quarter of it: 13 + 3 = 16, bold 14 + 3 =
    // 17, and the 21-pixel heading 21 + 5 = 26.
    EXPECT_EQ(layout.baseLineHeight, 16);
    const MarkupItem* title = Word(layout, "Gruppe ");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.IsBold());
    EXPECT_EQ(title->box, (PxRect{3, 2, 297, 2 + 17}));  // bold "Abq" 14 high, plus 14 / 4
    const MarkupItem* text = Word(layout, "Wollen ");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->font.IsBold());
    // The second line starts where the taller bold line ends (2 + 17 = 19), and a plain line adds
    // the base 16 to the bottom.
    EXPECT_EQ(text->box.top, 19);
    EXPECT_EQ(layout.bottom, 19 + 16);
}

TEST_F(MarkupRenderTest, HeadingRaisesItsLineToTheHeadingHeight) {
    const MarkupLayout layout = Layout("<h1>Kopf</h1><br>Text");
    // <h1> switches to 16 points, twice the base size given to Layout.
    EXPECT_EQ(Word(layout, "Kopf")->font.points, 16);
    EXPECT_EQ(Word(layout, "Text")->box.top, 2 + 26);  // 16 points: 21 pixels, line 26
}

TEST_F(MarkupRenderTest, TabLeftOfThePenKeepsXButIndentsWrappedLines) {
    // Area 3..100: "Anfang " ends at 38, past the tab at 3 + 20.
    const MarkupLayout layout = Layout("Anfang <tab20>eins zwei drei vier", {0, 0, 103, 200});
    // "eins " starts at the pen (38) and takes 25, so "zwei " spans 63 to 88; "drei " would end at
    // 113, past 100, and wraps.
    EXPECT_EQ(Word(layout, "eins ")->box.left, 38);
    EXPECT_EQ(Word(layout, "zwei ")->box.left, 63);
    const MarkupItem* wrapped = Word(layout, "drei ");
    // The wrapped line starts at the tab position 23, one base line lower (2 + 16), and "drei "
    // ends at 48, where "vier" begins.
    EXPECT_EQ(wrapped->box.left, 3 + 20);
    EXPECT_EQ(wrapped->box.top, 18);
    EXPECT_EQ(Word(layout, "vier")->box.left, 48);
}

TEST_F(MarkupRenderTest, BreakEndsTheWrapIndent) {
    // In the area 3..80 the tab puts the pen at 43 and "eins " fills 43..68; each later word
    // before <br> overflows 80 and wraps back to 43.
    const MarkupLayout layout = Layout("<tab40>eins zwei drei<br>vier fünf sechs sieben", {0, 0, 83, 200});
    EXPECT_EQ(Word(layout, "drei")->box.left, 3 + 40);  // wrapped under the tab
    EXPECT_EQ(Word(layout, "sechs ")->box.left, 3);      // after <br> wrapped lines start at the edge
}

TEST_F(MarkupRenderTest, WordWiderThanTheLineStartsAtTheLeftEdgeAndIsClipped) {
    // The area is 57 wide, but the 22-character word needs 110.
    const MarkupLayout layout = Layout("Donaudampfschifffahrt kurz", {0, 0, 63, 100});
    const MarkupItem* wide = Word(layout, "Donaudampfschifffahrt ");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->box, (PxRect{3, 2, 60, 18}));  // no empty line before it
    // A cleared no-clip flag means the word is cut off at its box, whose right edge is 60.
    EXPECT_EQ(wide->flags & kTextNoClip, 0u);
    // "kurz" gets the next line, 2 + 16.
    EXPECT_EQ(Word(layout, "kurz")->box.top, 18);
}

TEST_F(MarkupRenderTest, RightTabEndsTheWordAtTheTabAndContinuesFromThere) {
    const MarkupLayout layout = Layout("Name<rtab200>12,50 danach");
    // "12,50 " is 6 characters, 30 pixels, so it spans 173 to 203, its right edge on the tab at 3
    // + 200.
    const MarkupItem* amount = Word(layout, "12,50 ");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->box.right, 3 + 200);
    EXPECT_NE(amount->flags & kTextRight, 0u);
    RecordingSurface drawn;
    PaintMarkup(drawn, layout, {});
    const DrawOp* op = drawn.FindText("12,50 ");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->lines.at(0).x + op->lines.at(0).width, 203);  // the trailing blank counts
    // The pen continues from the tab position, not from where "Name" ended.
    EXPECT_EQ(Word(layout, "danach")->box.left, 203);
}

TEST_F(MarkupRenderTest, ImageNearTheRightEdgeMovesDownWithoutResettingTheLineHeight) {
    // "Kopfzeile " in the 16-point heading is 100 wide: x = 103, past the edge.
    const MarkupLayout layout = Layout("<h1>Kopfzeile <img0><br>Text", {0, 0, 103, 200}, 32);
    // The 16-point heading is 10 pixels a character, twice the 5 of the 8-point text.
    const auto images = Items(layout, MarkupItemKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->box.left, 3);
    // The image wraps to the start of the next line, 26 lower because that line keeps the
    // heading's height.
    EXPECT_EQ(images[0]->box.top, 2 + 26);
    // "Text" follows <br> another 26 lower, so the line holding the wrapped image also kept the
    // height 26.
    EXPECT_EQ(Word(layout, "Text")->box.top, 2 + 26 + 26);
}

TEST_F(MarkupRenderTest, ImagesAdvanceByTheirWidthAndFour) {
    const MarkupLayout layout = Layout("<img1>Text<img-1><img2>", kRect, 16);
    const auto images = Items(layout, MarkupItemKind::Image);
    ASSERT_EQ(images.size(), 2u);  // the negative index draws nothing
    // Each image advances by its width 16 plus 4: <img1> sits at 3 and the 20-wide "Text" at 23,
    // so <img2> starts at 43; <img-1> moves nothing.
    EXPECT_EQ(Word(layout, "Text")->box.left, 3 + 20);
    EXPECT_EQ(images[1]->box.left, 23 + 20);
    EXPECT_TRUE(Items(Layout("<img0>Text"), MarkupItemKind::Image).empty());  // no image list
    EXPECT_EQ(Word(Layout("<img0>Text"), "Text")->box.left, 3);
}

TEST_F(MarkupRenderTest, RuleAfterTextBreaksTheLineFirst) {
    const MarkupLayout layout = Layout("Text<hr>Danach<smallhr>Ende");
    const auto rules = Items(layout, MarkupItemKind::Rule);
    ASSERT_EQ(rules.size(), 2u);
    // "Text" occupies the line at 2, so <hr> first moves to the next line at 18 and draws 8 below
    // that line's top, across the whole area from 3 to 297.
    EXPECT_EQ(rules[0]->from, (PxPoint{3, 18 + 8}));
    EXPECT_EQ(rules[0]->to, (PxPoint{297, 18 + 8}));
    // A full rule line takes 16, like a text line: 18 + 16 = 34.
    EXPECT_EQ(Word(layout, "Danach")->box.top, 34);
    EXPECT_EQ(rules[1]->from, (PxPoint{3, 50 + 2}));  // small rule: again a new line, 2 below
    // A small rule line takes only 5: line top 50, rule at 52, "Ende" at 55.
    EXPECT_EQ(Word(layout, "Ende")->box.top, 55);
}

TEST_F(MarkupRenderTest, NewlineAdvancesByItsPixelsAndYellowLineLiesBehindLaterText) {
    const MarkupLayout layout = Layout("A<newline30>B<yellowline>C");
    EXPECT_EQ(Word(layout, "B")->box.top, 32);
    // Items 0 and 1 are "A" and "B", so the band is the third item, and painting follows item
    // order.
    ASSERT_EQ(layout.items[2].kind, MarkupItemKind::Band);
    // The band reaches one pixel past the area on the left and right (2 and 298) and spans 31 to
    // 49.
    EXPECT_EQ(layout.items[2].box, (PxRect{2, 31, 298, 49}));
    EXPECT_EQ(layout.items[2].colour, kMarkupYellow);
    EXPECT_EQ(layout.items[3].text, "C");  // drawn after the band, on top of it
}

TEST_F(MarkupRenderTest, RedTextAndTheRedEnd) {
    const MarkupLayout layout = Layout("<red>Achtung</red> gut");
    // Words before </red> take the red colour; after it the colour returns to black.
    EXPECT_EQ(Word(layout, "Achtung")->colour, kMarkupRed);
    EXPECT_EQ(Word(layout, "gut")->colour, Rgb(0, 0, 0));
}

TEST_F(MarkupRenderTest, WebAndMailAddressesBecomeLinksInTheirSlots) {
    const MarkupLayout layout =
        Layout("Siehe www.orvalo.de oder HTTPS://orvalo.de/x, www. und mailto:info@orvalo.de bitte");
    ASSERT_EQ(layout.links[0].kind, MarkupLinkKind::Web);
    EXPECT_EQ(layout.links[0].text, "www.orvalo.de");
    EXPECT_EQ(layout.links[1].kind, MarkupLinkKind::Web);
    EXPECT_EQ(layout.links[1].text, "HTTPS://orvalo.de/x,");
    EXPECT_EQ(layout.links[2].kind, MarkupLinkKind::Mail);
    EXPECT_EQ(layout.links[2].text, "info@orvalo.de");
    // A slot past the last found link reports Free.
    EXPECT_EQ(layout.links[3].kind, MarkupLinkKind::Free);

    const MarkupItem* web = Word(layout, "www.orvalo.de ");
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->colour, kMarkupLinkBlue);
    EXPECT_TRUE(web->font.underline);
    EXPECT_FALSE(web->font.IsBold());
    // The link rect is as wide as the word with its trailing blank (14 characters of 5 pixels),
    // but only the text height 13 high (2 to 15), not the 16 of the line.
    EXPECT_EQ(layout.links[0].rect, (PxRect{web->box.left, 2, web->box.left + 14 * 5, 15}));

    const MarkupItem* plain = Word(layout, "www. ");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->font.underline);

    // The mail link shows and measures the address without "mailto:".
    const MarkupItem* mail = Word(layout, "info@orvalo.de ");
    ASSERT_NE(mail, nullptr);
    // The rect is 15 characters wide: the 14-character address plus its trailing blank, without
    // the 7 characters of "mailto:".
    EXPECT_EQ(layout.links[2].rect.Width(), 15 * 5);
    // The pen advances by the shown text only, so the next word follows right after the address.
    EXPECT_EQ(Word(layout, "bitte")->box.left, mail->box.left + 15 * 5);
}

TEST_F(MarkupRenderTest, OnlyTenAddressesAreLinks) {
    std::string text;
    for (int i = 0; i < 11; ++i) text += "www.seite" + std::to_string(i) + ".de ";
    const MarkupLayout layout = Layout(text);
    // Slots 0 to 9 take the first ten addresses in text order.
    EXPECT_EQ(layout.links[9].text, "www.seite9.de");
    EXPECT_EQ(layout.links[10].kind, MarkupLinkKind::Free);
    // The eleventh address gets no slot and is drawn as plain text.
    EXPECT_FALSE(Word(layout, "www.seite10.de ")->font.underline);
}

TEST_F(MarkupRenderTest, ButtonRegionsTakeSlotsAndHitTestsReadThem) {
    const MarkupLayout layout = Layout("<button>Jetzt beenden</button> www.orvalo.de");
    ASSERT_EQ(layout.links[0].kind, MarkupLinkKind::Button);
    // The region rect covers "Jetzt beenden" (13 characters, 65 pixels) and, unlike a web link,
    // the full line height from 2 to 18.
    EXPECT_EQ(layout.links[0].rect, (PxRect{3, 2, 3 + 13 * 5, 18}));
    // The button took slot 0, so the web address after it got slot 1.
    EXPECT_EQ(HitMarkupLink(layout, {10, 10}), 0);
    const PxRect web = layout.links[1].rect;
    EXPECT_EQ(HitMarkupLink(layout, {web.left + 1, web.top + 1}), 1);
    // Rects are half open: right is the first column outside.
    EXPECT_EQ(HitMarkupLink(layout, {web.right, web.top + 1}), -1);  // right edge is outside
    EXPECT_EQ(HitMarkupLink(layout, {200, 300}), -1);
}

TEST_F(MarkupRenderTest, ButtonRegionWhoseWordWrapsStartsOnTheNewLine) {
    // "Ende " reaches 28; the region's word "Weiter" (30) no longer fits in 3..50.
    const MarkupLayout layout = Layout("Ende <button>Weiter</button>", {0, 0, 53, 100});
    // The region begins on the new line at 3 and ends after "Weiter" at 33, from 18 to 34.
    EXPECT_EQ(layout.links[0].rect, (PxRect{3, 18, 33, 34}));
}

TEST_F(MarkupRenderTest, UnrecognisedAndMalformedTagsChangeNothing) {
    // Missing, zero or negative numbers, numbers above 32767 and names outside the tag set all
    // fall back to no effect, whatever the case.
    for (const char* tag : {"<tab>", "<b>", "</b>", "<tab0>", "<tab-5>", "<img>", "<rtab>", "<newline0>", "<TAB99999>",
                            "<nonsense>", "<>"}) {
        const MarkupLayout layout = Layout(std::string("A") + tag + "B");
        // Only "A" and "B" become items, and "B" follows right after "A" (3 + 5) on the first
        // line.
        ASSERT_EQ(layout.items.size(), 2u) << tag;
        EXPECT_EQ(layout.items[1].box.left, 3 + 5) << tag;
        EXPECT_EQ(layout.items[1].box.top, 2) << tag;
    }
}

TEST_F(MarkupRenderTest, TagsIgnoreCase) {
    // Mixed-case opening and closing tags act like their lowercase forms.
    const MarkupLayout layout = Layout("<STRONG>A</Strong><BR>B<Tab40>C");
    EXPECT_TRUE(Word(layout, "A")->font.IsBold());
    // "B" sits below the bold line of "A" (2 + 17), and <Tab40> moves "C" to 3 + 40.
    EXPECT_EQ(Word(layout, "B")->box.top, 2 + 17);
    EXPECT_EQ(Word(layout, "C")->box.left, 43);
}

TEST_F(MarkupRenderTest, OpenTagEndsTheTextWithTheSyntaxErrorWord) {
    // The tag after "fett " never closes, so everything from it to the end becomes one word.
    const MarkupLayout layout = Layout("Gut <strong>fett <br kaputt");
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_EQ(layout.items[2].text, "[Syntax Error]");
    // The error word still takes the bold style from the open <strong>.
    EXPECT_TRUE(layout.items[2].font.IsBold());
}

TEST_F(MarkupRenderTest, BitmapsDrawAtThePenWithoutAdvancing) {
    // <tab10> puts the pen at 13; the numbered bitmap and "Text" both start there, and <hbmp>
    // follows at 13 + 20, after the 4-character text.
    const MarkupLayout layout = Layout("<tab10><bmp113>Text<hbmp>");
    const auto bitmaps = Items(layout, MarkupItemKind::Bitmap);
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_EQ(bitmaps[0]->number, 113);
    EXPECT_EQ(bitmaps[0]->box.left, 13);
    EXPECT_EQ(Word(layout, "Text")->box.left, 13);
    EXPECT_EQ(Items(layout, MarkupItemKind::AssignedBitmap).at(0)->box.left, 13 + 20);

    RecordingSurface drawn;
    const Bitmap assigned(40, 30);
    // The paint context supplies the bitmap drawn for <hbmp>; its 40 by 30 size sets the drawn
    // rect from the item's corner (33, 2).
    PaintMarkup(drawn, layout, MarkupPaintContext{Rgb(255, 255, 255), nullptr, &assigned});
    const auto ops = drawn.OpsOf(DrawOpKind::Bitmap);
    ASSERT_EQ(ops.size(), 2u);
    // Painting follows item order: the numbered bitmap first, then the assigned one.
    EXPECT_EQ(ops[0].image, "bitmap 113");
    EXPECT_EQ(ops[1].rect, (PxRect{33, 2, 73, 32}));

    RecordingSurface missing;  // an unknown resource and no assigned bitmap draw nothing
    PaintMarkup(missing, Layout("<bmp4711><hbmp>"), {});
    EXPECT_TRUE(missing.OpsOf(DrawOpKind::Bitmap).empty());
}

TEST_F(MarkupRenderTest, RenderFillsTheBackgroundUnlessMeasuring) {
    RecordingSurface measured;
    // In measuring mode (true) it returns the layout bottom, two base lines below the top margin,
    // and draws nothing.
    const int bottom = RenderMarkup(measured, kRect, "Ein Satz.<br>Noch einer.", true, 8);
    EXPECT_EQ(bottom, 2 + 16 + 16);
    EXPECT_TRUE(measured.OpsOf(DrawOpKind::Fill).empty());
    EXPECT_TRUE(measured.Texts().empty());

    RecordingSurface drawn;
    // Drawing gives the same bottom, first fills the whole rect in the given colour and draws each
    // word as its own text.
    EXPECT_EQ(RenderMarkup(drawn, kRect, "Ein Satz.<br>Noch einer.", false, 8, {Rgb(1, 2, 3)}), bottom);
    const auto fills = drawn.OpsOf(DrawOpKind::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].rect, kRect);
    EXPECT_EQ(fills[0].colour, Rgb(1, 2, 3));
    EXPECT_EQ(drawn.Texts(), (std::vector<std::string>{"Ein ", "Satz.", "Noch ", "einer."}));
    EXPECT_EQ(drawn.Ops().front().kind, DrawOpKind::Save);
    EXPECT_EQ(drawn.Ops().back().kind, DrawOpKind::Restore);
}

TEST_F(MarkupRenderTest, LineFeedsCountAsBlanks) {
    const MarkupLayout layout = Layout("eins\nzwei");
    // The line feed acts as the blank after "eins", so both words stay on the first line and
    // "zwei" follows at 3 + 25.
    EXPECT_EQ(Word(layout, "eins ")->box.top, 2);
    EXPECT_EQ(Word(layout, "zwei")->box.left, 3 + 25);
}

TEST_F(MarkupRenderTest, HighDpiImagesKeepTheLayoutAndGetSharper) {
    const std::string text = "<strong>Titel</strong><br>Ein Satz mit www.orvalo.de und mehr Text.";
    // Same logical size, but the sharp bitmap has two device pixels per logical pixel.
    Bitmap normal(300, 80, 1.0);
    Bitmap sharp(300, 80, 2.0);
    PainterSurface normalSurface(normal);
    PainterSurface sharpSurface(sharp);
    const MarkupLayout a = LayoutMarkup(normalSurface, {0, 0, 300, 80}, text, 8);
    const MarkupLayout b = LayoutMarkup(sharpSurface, {0, 0, 300, 80}, text, 8);
    // Layout works in logical pixels, so both scales give the same bottom and the same link rect.
    EXPECT_EQ(a.bottom, b.bottom);
    EXPECT_EQ(a.links[0].rect, b.links[0].rect);
    PaintMarkup(sharpSurface, b, {});
    EXPECT_EQ(sharp.Image().width(), 600);
    // The bold title darkens device pixels at the doubled resolution.
    int dark = 0;
    // The scanned device region is logical x 3 to 40 and y 2 to 16, where the bold title starts.
    for (int y = 4; y < 2 * 16; ++y)
        for (int x = 6; x < 2 * 40; ++x)
            if (sharp.Image().pixelColor(x, y).lightness() < 80) ++dark;
    EXPECT_GT(dark, 40);
}

TEST_F(MarkupRenderTest, HostileTextsNeitherCrashNorOverflow) {
    std::string manyLines;
    // 100000 newlines of 32767 pixels add up to about 3.3 billion, more than an int holds.
    for (int i = 0; i < 100000; ++i) manyLines += "<newline32767>";
    const std::string hugeWord(200000, 'x');
    for (const std::string& text : {manyLines, hugeWord + " y", std::string("<<<<>>>><tab32767><rtab32767>x<img32767>"),
                                    std::string("<button><button></button></button></button>"), std::string("<"),
                                    std::string(5000, '<')}) {
        const MarkupLayout layout = Layout(text, kRect, 16);
        // For each text the bottom must stay between the top margin and 2 to the 28th.
        EXPECT_LE(layout.bottom, 1 << 28);
        EXPECT_GE(layout.bottom, 2);
    }
}

}  // namespace
}  // namespace orvalo
