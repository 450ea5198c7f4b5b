// Internal to platform/: a program started by Exec uses its parent's front end over a socket.
#pragma once
#include <memory>

#include "platform/frontend.h"

// The environment variable that hands the child its end of the socket pair.
inline constexpr const char* kFrontEndFdVariable = "TESSMAR_FRONTEND_FD";

// The child's front end: sends its screen and asks the parent for events. A parent that is gone
// ends the child quietly (status 3, as the parent's script is used up then).
std::unique_ptr<FrontEnd> MakeRemoteFrontEnd(int fd);

// The parent's side: answers the child's requests from the parent's own front end until the child
// closes the socket. Leaves the child's last text screen in the parent's video memory, as a
// program that ends leaves the screen as it was. Returns true when the user closed the window
// meanwhile (the parent then ends too).
bool ServeChild(int fd);
