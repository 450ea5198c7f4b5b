// The front end shared with a program started by Exec: requests and answers over a socket pair.
#include "platform/remote.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/events.h"
#include "platform/graph_state.h"

namespace {

// Lets a child program draw and read input through its parent's front end, over a stream socket.
// Remote is the child's end and ServeChild the parent's loop; each message opens with a four-byte
// request number that tells the loop what else to read. Hello, Wait and Now get a reply of fixed
// size, while Show and Beep get none, so both ends must change together or the stream loses step.
// Structs travel as raw memory, which requires the same layout and byte order in both programs.
enum class Request : uint32_t { Hello = 1, Wait = 2, Show = 3, Beep = 4, Now = 5 };

// The fixed part of a screen as sent; the 4000 bytes of video memory always follow, the
// 640 x 480 pixels only when they changed since the last message.
struct WireScreen {
    // Must stay the first member: ServeChild reads these four bytes alone to learn the request,
    // then fills the struct from just behind them.
    uint32_t request = 0;
    int32_t timeout = 0;
    // Five single bytes and three of padding make eight, so the int32_t fields after them stay
    // aligned without hidden gaps.
    uint8_t graphics = 0, hasPixels = 0, mouseVisible = 0, cursorStart = 6, cursorEnd = 7, pad[3] = {};
    int32_t cursorX = 1, cursorY = 1, mouseX = 0, mouseY = 0;
    int32_t palette[16] = {};
};

// Sent in full even when no event came, with got left at 0, so the child can always read a fixed
// size.
struct WireEvent {
    uint8_t got = 0, kind = 0, ch = 0, scan = 0;
    int32_t dx = 0, dy = 0, buttons = 0;
};

constexpr size_t kPixels = 640 * 480;

// One send may take only part of the data, so the loop goes on until all of it is handed over.
// MSG_NOSIGNAL turns a closed peer into a false return instead of a SIGPIPE that would end the
// process.
bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A read of 0 bytes means the peer closed its end; that gives false even when part of the data has
// already arrived.
bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

struct Remote : FrontEnd {
    int fd;
    bool virtualClock = false;
    // The largest value serves as "nothing sent yet", so the first screen with pixels sends them.
    uint64_t sentGeneration = ~uint64_t{0};
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    // Owns the socket from here on and blocks until the parent answers. The handshake has to come
    // first because its answer decides which clock Now uses.
    explicit Remote(int socket) : fd(socket) {
        uint32_t hello = static_cast<uint32_t>(Request::Hello);
        uint8_t answer = 0;
        if (!WriteAll(fd, &hello, sizeof hello) || !ReadAll(fd, &answer, 1)) Gone();
        virtualClock = answer != 0;
    }
    ~Remote() override { close(fd); }

    // Ends the process at once, without running destructors or atexit handlers.
    [[noreturn]] static void Gone() { std::_Exit(3); }

    void SendScreen(Request request, const ScreenState& s, int timeout) {
        WireScreen w;
        w.request = static_cast<uint32_t>(request);
        w.timeout = timeout;
        w.graphics = s.graphics;
        w.mouseVisible = s.mouseVisible;
        w.cursorStart = s.cursorStart;
        w.cursorEnd = s.cursorEnd;
        w.cursorX = s.cursorX;
        w.cursorY = s.cursorY;
        w.mouseX = s.mouseX;
        w.mouseY = s.mouseY;
        for (int i = 0; i < 16; ++i) w.palette[i] = s.palette[i];
        uint64_t generation = GraphicsGeneration();
        // Pixels go out only when the generation moved on: a second Wait at the same generation
        // sends just the struct and the 4000 video bytes. The parent keeps the earlier pixels for
        // that case.
        w.hasPixels = s.pixels && generation != sentGeneration;
        if (!WriteAll(fd, &w, sizeof w) || !WriteAll(fd, s.video, 4000)) Gone();
        if (w.hasPixels) {
            if (!WriteAll(fd, s.pixels, kPixels)) Gone();
            sentGeneration = generation;
        }
    }

    bool WaitEvent(const ScreenState& s, InputEvent& e, int timeout) override {
        SendScreen(Request::Wait, s, timeout);
        WireEvent w;
        if (!ReadAll(fd, &w, sizeof w)) Gone();
        // On a timeout e is left untouched.
        if (!w.got) return false;
        e = InputEvent{};
        e.kind = static_cast<InputKind>(w.kind);
        e.ch = w.ch;
        e.scan = w.scan;
        e.dx = w.dx;
        e.dy = w.dy;
        e.buttons = w.buttons;
        return true;
    }

    void Show(const ScreenState& s) override { SendScreen(Request::Show, s, 0); }

    void Beep() override {
        uint32_t r = static_cast<uint32_t>(Request::Beep);
        if (!WriteAll(fd, &r, sizeof r)) Gone();
    }

    // Counts hundredths of a second: 1234 ms gives 123. A real clock is read locally from the
    // child's own start; a virtual one lives in the parent, so each call is a round trip.
    int64_t Now() override {
        if (!virtualClock)
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                       .count() / 10;
        uint32_t r = static_cast<uint32_t>(Request::Now);
        int64_t now = 0;
        if (!WriteAll(fd, &r, sizeof r) || !ReadAll(fd, &now, sizeof now)) Gone();
        return now;
    }

    bool VirtualClock() const override { return virtualClock; }
};

}  // namespace

std::unique_ptr<FrontEnd> MakeRemoteFrontEnd(int fd) { return std::make_unique<Remote>(fd); }

bool ServeChild(int fd) {
    FrontEnd& fe = CurrentFrontEnd();
    // Both buffers outlive the single request: pixels may be omitted from a message, and the video
    // bytes are needed after the loop.
    std::vector<uint8_t> video(4000), pixels(kPixels, 0);
    bool childTextMode = false, quit = false;
    for (;;) {
        uint32_t request = 0;
        // The normal end, when the child closes between messages. Only this way out reaches the
        // copy of the text screen below.
        if (!ReadAll(fd, &request, sizeof request)) break;
        switch (static_cast<Request>(request)) {
            case Request::Hello: {
                uint8_t answer = fe.VirtualClock() ? 1 : 0;
                if (!WriteAll(fd, &answer, 1)) return quit;
                break;
            }
            case Request::Beep: fe.Beep(); break;
            case Request::Now: {
                int64_t now = fe.Now();
                if (!WriteAll(fd, &now, sizeof now)) return quit;
                break;
            }
            case Request::Wait:
            case Request::Show: {
                WireScreen w;
                w.request = request;
                // The request number is already consumed, so reading resumes right behind it.
                auto* rest = reinterpret_cast<char*>(&w) + sizeof request;
                if (!ReadAll(fd, rest, sizeof w - sizeof request) || !ReadAll(fd, video.data(), 4000)) return quit;
                if (w.hasPixels && !ReadAll(fd, pixels.data(), kPixels)) return quit;
                ScreenState s;
                s.graphics = w.graphics;
                s.video = video.data();
                // Points at the kept copy, which still holds the last pixels received when this
                // message brought none.
                s.pixels = pixels.data();
                s.cursorX = w.cursorX;
                s.cursorY = w.cursorY;
                s.cursorStart = w.cursorStart;
                s.cursorEnd = w.cursorEnd;
                s.mouseVisible = w.mouseVisible;
                s.mouseX = w.mouseX;
                s.mouseY = w.mouseY;
                for (int i = 0; i < 16; ++i) s.palette[i] = w.palette[i];
                childTextMode = !s.graphics;
                // Show must not be answered: the child would take the bytes for the reply to its
                // next request.
                if (static_cast<Request>(request) == Request::Show) {
                    fe.Show(s);
                    break;
                }
                InputEvent e;
                WireEvent answer;
                if (fe.WaitEvent(s, e, w.timeout)) {
                    answer.got = 1;
                    answer.kind = static_cast<uint8_t>(e.kind);
                    answer.ch = e.ch;
                    answer.scan = e.scan;
                    answer.dx = e.dx;
                    answer.dy = e.dy;
                    answer.buttons = e.buttons;
                    // The event still goes to the child and serving continues, so the child can
                    // end by itself; quit is only remembered for the return value.
                    if (e.kind == InputKind::Quit) quit = true;
                    // The buttons are the one mouse both programs share: a release that the
                    // child gets must not leave the button held for the parent.
                    if (e.kind == InputKind::MouseButtons) MouseSetButtons(e.buttons);
                }
                if (!WriteAll(fd, &answer, sizeof answer)) return quit;
                break;
            }
            default: return quit;  // a confused child: stop serving it
        }
    }
    // Skipped when the child's last screen was graphics or it never sent one, so the parent's text
    // is not overwritten with zeros.
    if (childTextMode) std::memcpy(VideoMemory().data(), video.data(), 4000);
    return quit;
}
