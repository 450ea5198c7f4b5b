// The headless driver end to end, on the small probe program: events only while the program
// waits, typed-ahead keys, snapshots, the final snapshot with status 3, mouse, clock, beeps, Exec.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/headless.h"
#include "tests/support/screen_run.h"

namespace {

const std::string kProbe = PROBE_BIN;

RunOptions Args(const std::string& mode) {
    RunOptions o;
    o.arguments = {mode};
    return o;
}

std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Screen(const ScreenRun& run, const std::string& name = "final") { return run.Snap(name).Text(); }

// The PNG's width and height from its IHDR chunk.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

TEST(Headless, EmptyScriptEndsWithFinalAndStatus3) {
    for (const char* mode : {"read", "poll"}) {
        ScreenRun run = RunHeadless(kProbe, "# nothing\n\n", Args(mode));
        EXPECT_EQ(run.status, 3) << run.output;
        ASSERT_TRUE(run.HasSnap("final"));
        Snapshot s = run.Snap("final");
        ASSERT_TRUE(s.valid);
        EXPECT_EQ(s.RowUtf8(1), "probe ready");
        EXPECT_EQ(s.Attr(1, 1), 0x07);
        EXPECT_EQ(s.Cursor(), std::make_pair(1, 2));
        EXPECT_TRUE(std::filesystem::exists(run.PngPath("final")));
        EXPECT_EQ(PngSize(run.PngPath("final")), std::make_pair(640, 400));
    }
}

TEST(Headless, KeysAndTextInBothWaitingStyles) {
    const std::string script = "type a\xCF\x80\nkey Up\nkey Enter 2\nkey Alt+X\nkey Ctrl+C\nsnap keys\n";
    for (const char* mode : {"read", "poll"}) {
        ScreenRun run = RunHeadless(kProbe, script, Args(mode));
        EXPECT_EQ(run.status, 3) << run.output;
        std::string expected = "probe ready\nkey 97\nkey 227\next 72\nkey 13\nkey 13\next 45\nkey 3\n\n";
        EXPECT_EQ(Screen(run, "keys").substr(0, expected.size()), expected) << mode;
    }
}

TEST(Headless, TypedAheadKeysComeTogetherOthersOneAtATime) {
    // "A" drains whatever is already in the keyboard buffer.
    ScreenRun ahead = RunHeadless(kProbe, "ahead Abc\n");
    EXPECT_EQ(ahead.Snap("final").RowUtf8(2), "drained 2");
    ScreenRun typed = RunHeadless(kProbe, "type Abc\n");
    Snapshot s = typed.Snap("final");
    EXPECT_EQ(s.RowUtf8(2), "drained 0");
    EXPECT_EQ(s.RowUtf8(3), "key 98");
    // Consecutive ahead lines form one burst; aheadkey adds named keys.
    ScreenRun mixed = RunHeadless(kProbe, "ahead A\naheadkey Down 2\nahead x\n", Args("poll"));
    EXPECT_EQ(mixed.Snap("final").RowUtf8(2), "drained 5");
}

// Script keys come only where the program waits: never to a loop that discards typed-ahead keys
// (even when the menu before it looked for more keys and the screen comes back unchanged), never
// to a computation's looks for Esc; behind a `wait` a key reaches the running computation.
TEST(Headless, ScriptKeysAreNeitherDiscardedNorTakenByAComputation) {
    struct Case {
        const char* script;
        const char* mode;
        std::vector<std::string> rows;  // rows 2.. of the final screen (of the child after X)
    };
    const Case cases[] = {
        {"type R\ntype x\n", "read", {"discarded 0", "key 120"}},
        {"type R\ntype x\n", "poll", {"discarded 0", "key 120"}},
        {"ahead Rxy\n", "read", {"discarded 2"}},  // typed ahead: gone, as the menus want
        {"type K\ntype xy\n", "read", {"computed 500 eaten 0", "key 120", "key 121"}},
        {"type K\ntype x\n", "poll", {"computed 500 eaten 0", "key 120"}},
        {"type O\ntype x\n", "poll", {"computed 3000 eaten 0", "key 120"}},
        {"type L\ntype x\n", "poll", {"computed 200000 eaten 0", "key 120"}},  // reseeds: no delay
        {"type X\ntype K\ntype x\n", "read", {"computed 500 eaten 0", "key 120"}},  // in a child
        {"type K\nwait 100\nkey Esc\ntype x\n", "read", {"broken off at 102 eaten 0", "key 120"}},
        {"type K\nwait 0\ntype ab\n", "read", {"computed 500 eaten 1", "key 98"}},
        {"type K\nidle\nwait 0\ntype ab\n", "read", {"computed 500 eaten 0", "key 97", "key 98"}},
    };
    for (const Case& c : cases) {
        ScreenRun run = RunHeadless(kProbe, c.script, Args(c.mode));
        EXPECT_EQ(run.status, 3) << c.script << run.output;
        Snapshot s = run.Snap("final");
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(s.RowUtf8(2 + static_cast<int>(i)), c.rows[i]) << c.script << " (" << c.mode << ")\n" << s.Text();
    }
}

TEST(Headless, SnapshotBehindAWaitShowsTheRunningComputation) {
    ScreenRun run = RunHeadless(kProbe, "type O\nwait 1200\nsnap running\nkey Esc\nsnap stopped\n", Args("poll"));
    Snapshot running = run.Snap("running");
    ASSERT_TRUE(running.valid) << run.output;
    EXPECT_EQ(running.RowUtf8(2), "");
    int step = 0;
    ASSERT_EQ(std::sscanf(running.Chars(70, 1, 10).c_str(), "%d", &step), 1) << running.Text();
    EXPECT_GT(step, 1000);
    EXPECT_LT(step, 3000);
    std::string stopped = run.Snap("stopped").RowUtf8(2);
    EXPECT_EQ(stopped.rfind("broken off at ", 0), 0u) << stopped;
    // `idle` holds the commands behind it, a `wait` too, until the program waits for input: they
    // never reach the computation.
    ScreenRun after = RunHeadless(kProbe, "type O\nwait 0\nsnap running\nidle\nsnap done\nwait 5\ntype x\n", Args("poll"));
    Snapshot first = after.Snap("running");
    ASSERT_TRUE(first.valid) << after.output;
    EXPECT_EQ(first.RowUtf8(2), "");
    Snapshot done = after.Snap("done");
    EXPECT_EQ(done.RowUtf8(2), "computed 3000 eaten 0") << done.Text();
    EXPECT_EQ(after.Snap("final").RowUtf8(3), "key 120");
}

TEST(Headless, SnapshotFiles) {
    ScreenRun run = RunHeadless(kProbe, "type \xE2\x95\x94\nsnap one\n");  // U+2554 is code page 437 201
    ASSERT_EQ(run.status, 3);
    Snapshot s = run.Snap("one");
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.Row(2).substr(0, 7), "key 201");
    EXPECT_TRUE(s.Contains("probe"));
    EXPECT_EQ(s.Find("key 201"), std::make_pair(1, 2));
    std::ifstream txt(run.outDir + "/one.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(txt)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.substr(0, 20), "probe ready\nkey 201\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    EXPECT_EQ(std::filesystem::file_size(run.outDir + "/one.cells"), 4000u);
    EXPECT_TRUE(std::filesystem::exists(run.PngPath("one")));
}

TEST(Headless, GraphicsSnapshotIsAPngOfTheWholeScreen) {
    ScreenRun run = RunHeadless(kProbe, "type G\nsnap graph\nkey Enter\nsnap text\n");
    ASSERT_EQ(run.status, 3) << run.output;
    Snapshot g = run.Snap("graph");
    EXPECT_TRUE(g.Graphics());
    EXPECT_FALSE(g.valid);  // no cells in graphics mode
    EXPECT_EQ(PngSize(run.PngPath("graph")), std::make_pair(640, 480));
    EXPECT_EQ(run.Snap("text").RowUtf8(1), "text again");  // the text screen came back blank
}

TEST(Headless, BeepsAreCounted) {
    ScreenRun run = RunHeadless(kProbe, "type BB\nsnap two\ntype B\n");
    EXPECT_EQ(run.Snap("two").Beeps(), 2);
    EXPECT_EQ(run.Snap("final").Beeps(), 3);
    EXPECT_EQ(run.Snap("final").RowUtf8(2), "");  // the bell is no glyph
}

TEST(Headless, MouseMotionAndClicks) {
    // Motion counts from where the pointer is when it is read; a click is held for a tenth of a
    // second of the program's clock ("P" waits for a press and measures how long it lasts).
    ScreenRun run = RunHeadless(kProbe, "mouse 8 -8\ntype M\ntype P\nclick left\nmouse -1000 0\ntype M\nclick right\n");
    Snapshot s = run.Snap("final");
    EXPECT_EQ(s.RowUtf8(2), "mouse 0 328 92");
    int held = 0;
    ASSERT_EQ(std::sscanf(s.RowUtf8(3).c_str(), "pressed 1 held %d", &held), 1) << s.RowUtf8(3);
    EXPECT_GE(held, 9);  // its first reading of the clock comes one hundredth after the press
    EXPECT_LE(held, 11);
    EXPECT_EQ(s.RowUtf8(4), "mouse 0 0 92");
}

TEST(Headless, VirtualClock) {
    ScreenRun run = RunHeadless(kProbe, "type T\nwait 150\ntype T\n");
    Snapshot s = run.Snap("final");
    int h1, m1, s1, c1, h2, m2, s2, c2;
    ASSERT_EQ(std::sscanf(s.RowUtf8(2).c_str(), "time %d:%d:%d.%d", &h1, &m1, &s1, &c1), 4);
    ASSERT_EQ(std::sscanf(s.RowUtf8(3).c_str(), "time %d:%d:%d.%d", &h2, &m2, &s2, &c2), 4);
    EXPECT_EQ(h1, 12);  // a headless run starts at noon
    EXPECT_EQ(m1, 0);
    int elapsed = ((h2 - h1) * 3600 + (m2 - m1) * 60 + (s2 - s1)) * 100 + (c2 - c1);
    EXPECT_GE(elapsed, 150);
    EXPECT_LE(elapsed, 160);  // the wait, and a little for the polls and readings
}

TEST(Headless, ExecSharesTheScreenAndTheScript) {
    ScreenRun run = RunHeadless(kProbe, "type X\ntype k\nsnap child\nkey Esc\nsnap back\ntype C\n");
    ASSERT_EQ(run.status, 3) << run.output;
    Snapshot child = run.Snap("child");
    EXPECT_EQ(child.RowUtf8(1), "child ready");
    EXPECT_EQ(child.RowUtf8(2), "key 107");
    EXPECT_EQ(child.Attr(1, 1), 0x1E);
    Snapshot back = run.Snap("back");
    // The parent goes on over the screen the child left (its cursor was on row 2).
    EXPECT_EQ(back.RowUtf8(1), "child ready");
    EXPECT_EQ(back.RowUtf8(2), "child status 7");
    EXPECT_EQ(run.Snap("final").RowUtf8(3), "contents -1");  // no viewer beside the probe
    std::string log = ReadFileText(run.outDir + "/exec.log");
    EXPECT_EQ(log,
              "exec C:\\COMMAND.COM | /C PLATFORM_PROBE.exe child -> platform_probe\n"
              "exit platform_probe 7\n"
              "exec contents.com |  -> (none)\n");
}

TEST(Headless, GraphicsOfTheChildReachTheParent) {
    // The same drawing by the parent and by the child gives the same snapshot.
    ScreenRun run = RunHeadless(kProbe, "type G\nsnap parent\nkey Enter\ntype X\ntype G\nsnap child\n");
    ASSERT_EQ(run.status, 3) << run.output;
    EXPECT_TRUE(run.Snap("child").Graphics());
    std::string parent = ReadFileText(run.PngPath("parent")), child = ReadFileText(run.PngPath("child"));
    EXPECT_GT(parent.size(), 1000u);
    EXPECT_TRUE(parent == child);
}

TEST(Headless, ScriptUsedUpInsideTheChild) {
    ScreenRun run = RunHeadless(kProbe, "type X\ntype z\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.Snap("final").RowUtf8(2), "key 122");
    EXPECT_EQ(run.Snap("final").RowUtf8(1), "child ready");
}

TEST(Headless, FaultyScripts) {
    const char* faults[] = {"key Foo\n", "key Enter x\n", "mouse 1\n", "click middle\n", "wait -1\n",
                            "snap ../x\n", "frobnicate\n", "idle 5\n"};
    for (const char* script : faults) {
        ScreenRun run = RunHeadless(kProbe, script);
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_NE(run.output.find("line 1"), std::string::npos) << run.output;
    }
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_TRUE(ParseScript("# c\n  \nkey Down 3\r\ntype  two\nwait 5\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 3u + 4u + 1u);  // "type  two" types " two"
    EXPECT_EQ(steps[3].ch, ' ');
    EXPECT_FALSE(ParseScript("key Up\nkey Up 0\n", steps, error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
}

}  // namespace
