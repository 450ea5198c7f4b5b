// kavrin: the differential-equations program; started by tessmars on the same screen, it returns
// to the main menu with exit code 0.
#include "deq/deq_program.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "shell/screen.h"

int main(int argc, char** argv) {
    InitPlatform(argc, argv);
    // The shared services, in the same order as in tessmars.
    RegisterGraphicsDriver();
    InitScreenToolkit();
    RunDeqProgram();
    Halt(0);
}
