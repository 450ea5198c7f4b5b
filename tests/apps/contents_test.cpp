// The documentation viewer run headless: paging through a manual, the end keys, a missing manual.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_run.h"

#ifdef CONTENTS_BIN

namespace {

// A manual of 60 numbered paragraphs, a heading and a list item too long for one row.
std::string Manual() {
    std::string text = "# Test manual\n\n- A list item that is much longer than one row of the screen, so that it "
                       "goes on in the next row, indented under its text.\n\n";
    for (int i = 1; i <= 60; ++i) text += "Paragraph " + std::to_string(i) + "\n\n";
    return text;
}

RunOptions WithManual() {
    RunOptions options;
    options.files = {{"manual.md", Manual()}};
    return options;
}

}  // namespace

TEST(Contents, ShowsTheFirstPageAndEndsWithEsc) {
    RunOptions options = WithManual();
    options.environment.push_back({"TESSMAR_MANUAL", "manual.md"});  // relative to the working folder
    ScreenRun run = RunHeadless(CONTENTS_BIN, "snap first\nkey Esc\n", options);
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot first = run.Snap("first");
    ASSERT_TRUE(first.valid);
    EXPECT_EQ(first.RowUtf8(1), " Tessmar user manual");
    EXPECT_EQ(first.RowUtf8(2), " Test manual");
    EXPECT_EQ(first.Attr(2, 2), 0x1E);  // the heading colour
    EXPECT_EQ(first.RowUtf8(4), " - A list item that is much longer than one row of the screen, so that it goes");
    EXPECT_EQ(first.RowUtf8(5), "   on in the next row, indented under its text.");
    EXPECT_EQ(first.RowUtf8(7), " Paragraph 1");
    EXPECT_NE(first.RowUtf8(25).find("Esc: end"), std::string::npos);
    EXPECT_NE(first.RowUtf8(25).find("Lines 1-23 of 124"), std::string::npos);
}

TEST(Contents, PagesWithTheCursorKeys) {
    struct Case {
        std::string keys;
        std::string row2;  // the first text row after the keys
    };
    const Case cases[] = {
        {"key Down\n", ""},
        {"key Down 2\n", " - A list item that is much longer than one row of the screen, so that it goes"},
        {"key Down 3\nkey Up\n", " - A list item that is much longer than one row of the screen, so that it goes"},
        {"key PgDn\n", " Paragraph 10"},
        {"key PgDn 2\nkey PgUp\n", " Paragraph 10"},
        {"key End\n", " Paragraph 49"},
        {"key End\nkey Home\n", " Test manual"},
        {"key Up 5\n", " Test manual"},
        {"key PgDn 20\n", " Paragraph 49"},
    };
    RunOptions options = WithManual();
    options.environment.push_back({"TESSMAR_MANUAL", "manual.md"});
    for (const Case& c : cases) {
        ScreenRun run = RunHeadless(CONTENTS_BIN, c.keys + "snap s\n", options);
        Snapshot s = run.Snap("s");
        ASSERT_TRUE(s.valid) << c.keys;
        EXPECT_EQ(s.RowUtf8(2), c.row2) << c.keys;
        if (c.row2 == " Paragraph 49") {  // the last page
            EXPECT_EQ(s.RowUtf8(24), " Paragraph 60") << c.keys;
            EXPECT_NE(s.RowUtf8(25).find("Lines 102-124 of 124"), std::string::npos) << c.keys;
        }
    }
}

TEST(Contents, SaysSoWhenTheManualIsMissing) {
    RunOptions options;
    options.environment.push_back({"TESSMAR_MANUAL", "no-such-manual.md"});
    ScreenRun run = RunHeadless(CONTENTS_BIN, "snap missing\n", options);
    EXPECT_EQ(run.status, 3);
    Snapshot s = run.Snap("missing");
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.RowUtf8(3), " The user manual (docs/manual.md) was not found.");
}

TEST(Contents, FindsTheProjectManual) {
    ScreenRun run = RunHeadless(CONTENTS_BIN, "snap start\n");
    Snapshot s = run.Snap("start");
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.RowUtf8(3).find("was not found"), std::string::npos);
    EXPECT_EQ(s.RowUtf8(2), " Tessmar user manual");  // the manual's own first heading
}

#endif
