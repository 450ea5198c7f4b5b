// The documentation viewer run headless: paging through a manual, the end keys, a missing manual.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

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
    // The title stands once, in the viewer's own top row; the manual begins right below it.
    EXPECT_EQ(s.RowUtf8(1), " Tessmar user manual");
    EXPECT_EQ(s.RowUtf8(2).rfind(" Tessmar is a package of engineering mathematics.", 0), 0u) << s.Text();
}

// The project manual paged through to its end: every line of an indented block (the chapter list,
// the functions) fits into one row of the viewer, and the statements on keys say what the programs do.
TEST(Contents, TheProjectManualFitsTheViewer) {
    std::ifstream in(std::string(TESSMAR_SOURCE_DIR) + "/docs/manual.md");
    ASSERT_TRUE(in) << "docs/manual.md";
    std::vector<std::string> blockLines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("    ", 0) == 0) blockLines.push_back(line);
    ASSERT_FALSE(blockLines.empty());
    std::string script;
    for (int page = 0; page < 12; ++page) script += "snap p" + std::to_string(page) + "\nkey PgDn\n";
    ScreenRun run = RunHeadless(CONTENTS_BIN, script);
    std::string all;   // the text rows of every page, one line each
    std::string flat;  // the same rows without their indents, joined by blanks
    for (int page = 0; page < 12; ++page) {
        Snapshot s = run.Snap("p" + std::to_string(page));
        ASSERT_TRUE(s.valid) << page;
        for (int row = 2; row <= 24; ++row) {
            const std::string text = s.RowUtf8(row);
            all += text + "\n";
            const size_t start = text.find_first_not_of(' ');
            if (start != std::string::npos) flat += text.substr(start) + " ";
        }
    }
    for (const std::string& line : blockLines)
        EXPECT_NE(all.find("\n " + line + "\n"), std::string::npos) << "broken: " << line;
    EXPECT_EQ(all.find(" Tessmar user manual"), std::string::npos);
    for (const char* said : {"PgUp magnifies and PgDn reduces it in both directions",
                             "Capacity: 15 variables and 10 constraints.",
                             "Esc after typing keeps the value as typed",
                             "Any key that the graph does not use (Esc, for example) ends it"})
        EXPECT_NE(flat.find(said), std::string::npos) << said;
    for (const char* wrong : {"+ and - zoom", "Esc leaves an input", "Esc leaves the graph"})
        EXPECT_EQ(flat.find(wrong), std::string::npos) << wrong;
}

#endif
