// Both programs started headless with an empty script wait for their first input, leave the
// final snapshot and end with status 3; tessmars waits on its graphics title screen, kavrin in
// its problem-type menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/screen_test_common.h"

TEST(Programs, EmptyScriptEndsWithTheFinalSnapshotAndStatus3) {
    SKIP_WITHOUT_PROGRAM();
    SKIP_WITHOUT_KAVRIN();
    struct Case {
        const char* program;
        bool graphics;
    };
    for (const Case& c : {Case{Program, true}, Case{KavrinProgram, false}}) {
        ScreenRun run = RunHeadless(c.program, "");
        EXPECT_EQ(run.status, 3) << c.program << "\n" << run.output;
        ASSERT_TRUE(run.HasSnap("final")) << c.program;
        EXPECT_TRUE(std::filesystem::exists(run.PngPath("final"))) << c.program;
        EXPECT_EQ(run.Snap("final").Graphics(), c.graphics) << c.program;
    }
}
