// Code page 437 and Unicode in both directions, and UTF-8 text.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, EveryByteComesBack) {
    for (int ch = 1; ch < 256; ++ch) {
        char32_t u = Cp437ToUnicode(static_cast<unsigned char>(ch));
        if (ch < 32) {
            EXPECT_EQ(UnicodeToCp437(static_cast<char32_t>(ch)), ch);  // the control code itself
        }
        EXPECT_EQ(UnicodeToCp437(u), ch) << ch;
        std::string one(1, static_cast<char>(ch));
        EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << ch;
    }
    EXPECT_EQ(Cp437ToUnicode(0), U' ');
}

TEST(Cp437, KnownCharacters) {
    EXPECT_EQ(Cp437ToUtf8("\xE3\xFB\xF8\xDB\x18\x1B"), "\u03C0\u221A\u00B0\u2588\u2191\u2190");
    EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\xB3"), "\u2554\u2550\u2557\u2502");
    EXPECT_EQ(Utf8ToCp437("2\u03C0r \u00B1 x\u00B2"), "2\xE3r \xF1 x\xFD");
    EXPECT_EQ(Utf8ToCp437("\u03B2 \u03BC"), "\xE1 \xE6");  // look-alikes of sharp s and micro
}

TEST(Cp437, UnmappableAndBrokenInputIsDropped) {
    EXPECT_EQ(Utf8ToCp437("a\u20ACb"), "ab");           // euro sign
    EXPECT_EQ(Utf8ToCp437("a\U0001F600b"), "ab");       // four-byte sequence
    EXPECT_EQ(Utf8ToCp437("a\xC3"), "a");               // cut off
    EXPECT_EQ(Utf8ToCp437("a\x80z"), "az");             // stray continuation byte
    EXPECT_EQ(Utf8ToCp437(std::string("a\0b", 3)), "ab");  // NUL
    EXPECT_EQ(UnicodeToCp437(0x20AC), -1);
}

}  // namespace
