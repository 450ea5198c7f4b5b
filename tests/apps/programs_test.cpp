// Both programs started headless with an empty script wait for their first input, leave the
// final snapshot and end with status 3; tessmars waits on its graphics title screen, kavrin in
// its problem-type menu. Started for a window where there is no display, they say so and end.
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

// No X or Wayland display and no video driver chosen: SDL would only offer a driver that shows
// nothing. The programs must not run on unseen. (A driver chosen by name, as the window tests
// choose "offscreen", is taken: those tests open their windows that way.)
TEST(Programs, WithoutADisplayTheySaySoAndEndWithStatus1) {
    SKIP_WITHOUT_PROGRAM();
    SKIP_WITHOUT_KAVRIN();
    RunOptions options;
    options.unset = {"TESSMAR_SCRIPT", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    options.timeoutSeconds = 20;
    for (const char* program : {Program, KavrinProgram}) {
        ScreenRun run = RunHeadless(program, "", options);
        EXPECT_EQ(run.status, 1) << program << "\n" << run.output;
        EXPECT_NE(run.output.find("Cannot open a window (no display?)"), std::string::npos) << program << "\n"
                                                                                          << run.output;
    }
}
