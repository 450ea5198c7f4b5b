// Start and end of a program: the parent's screen (started by Exec), the headless script, or the window.
#include "platform/platform.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/remote.h"
#include "platform/sdl_frontend.h"

namespace {

void ChooseFrontEnd() {
    const char* fd = std::getenv(kFrontEndFdVariable);
    if (fd && *fd) {
        int socket = std::atoi(fd);
        unsetenv(kFrontEndFdVariable);  // not for a program this one starts: it gets its own
        struct stat st{};
        if (socket > 2 && fstat(socket, &st) == 0 && S_ISSOCK(st.st_mode)) {
            SetFrontEnd(MakeRemoteFrontEnd(socket));
            return;
        }
        std::fprintf(stderr, "%s does not name a socket; ignored\n", kFrontEndFdVariable);
    }
    const char* script = std::getenv("TESSMAR_SCRIPT");
    if (script && *script) {
        SetFrontEnd(MakeHeadlessFrontEndFromEnvironment());
        return;
    }
    std::unique_ptr<FrontEnd> window = MakeSdlFrontEnd();
    if (!window) {
        std::fprintf(stderr,
                     "Cannot open a window (no display?). For a run without a window, set TESSMAR_SCRIPT to a "
                     "key script (see docs/headless.md).\n");
        std::exit(1);
    }
    SetFrontEnd(std::move(window));
}

}  // namespace

void InitPlatform(int /*argc*/, char** /*argv*/) {
    ChooseFrontEnd();
    // A program that ends by returning from main or by exit still closes its window in order.
    std::atexit(ShutdownPlatform);
}

void ShutdownPlatform() {
    std::fflush(nullptr);
    SetFrontEnd(nullptr);
}
