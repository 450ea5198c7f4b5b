// Exec's choice of program: plain names beside the running executable, never a shell; MaxAvail.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Exec, ResolvesPlainNamesBesideTheExecutable) {
    // platform_probe is built beside this test program.
    struct Case {
        const char* path;
        const char* commandLine;
        bool found;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"C:\\COMMAND.COM", "/C PLATFORM_PROBE.exe", true, {}},
        {"c:\\command.com", "/c platform_probe child x", true, {"child", "x"}},
        {"PLATFORM_PROBE.COM", "one", true, {"one"}},
        {"C:\\TOOLS\\platform_probe", "", true, {}},
        {"C:\\COMMAND.COM", "", false, {}},
        {"C:\\COMMAND.COM", "PLATFORM_PROBE", false, {}},         // no /C
        {"C:\\COMMAND.COM", "/C platform_probe;ls", false, {}},   // not a plain name
        {"C:\\COMMAND.COM", "/C ..\\platform_probe", true, {}},   // the folder part is dropped
        {"C:\\COMMAND.COM", "/C $(reboot)", false, {}},
        {"/bin/sh", "-c true", false, {}},                        // only beside this program
        {"contents.com", "", false, {}},                          // no viewer beside the tests
        {"", "", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"stale"};
        std::string program = ResolveExecTarget(c.path, c.commandLine, args);
        EXPECT_EQ(!program.empty(), c.found) << c.path << " " << c.commandLine << " -> " << program;
        if (c.found) {
            EXPECT_EQ(program.substr(program.rfind('/') + 1), "platform_probe");
            EXPECT_EQ(args, c.args) << c.commandLine;
        }
    }
    EXPECT_EQ(Exec("C:\\COMMAND.COM", "/C NO_SUCH_PROGRAM.EXE"), -1);
}

TEST(MaxAvail, GenerousWithAHookForLowMemory) {
    unsetenv("TESSMAR_LOW_MEMORY");
    EXPECT_GE(MaxAvail(), 65000);
    setenv("TESSMAR_LOW_MEMORY", "1", 1);
    EXPECT_LT(MaxAvail(), 4000);
    unsetenv("TESSMAR_LOW_MEMORY");
}

}  // namespace
