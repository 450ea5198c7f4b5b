// The headless front end: a key script played on a virtual clock, events handed out one at a
// time while the program waits, snapshots of the screen into a folder.
#include "platform/headless.h"

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"
#include "platform/png.h"
#include "platform/render.h"

namespace {

// The pair is what InputEvent carries: a plain key has its character in ch and scan 0, an extended
// key has ch 0 and its code in scan.
struct NamedKey {
    const char* name;
    unsigned char ch, scan;
};

// Names must be in lower case, since ScriptKey lowers the script's word before it compares. The
// space bar needs a name because arguments are split at blanks.
const NamedKey kKeys[] = {
    {"enter", 13, 0},    {"esc", 27, 0},      {"tab", 9, 0},       {"backspace", 8, 0}, {"space", ' ', 0},
    {"up", 0, 72},       {"down", 0, 80},     {"left", 0, 75},     {"right", 0, 77},    {"home", 0, 71},
    {"end", 0, 79},      {"pgup", 0, 73},     {"pgdn", 0, 81},     {"ins", 0, 82},      {"del", 0, 83},
    {"shift+tab", 0, 15}, {"f1", 0, 59},      {"f2", 0, 60},       {"f3", 0, 61},       {"f4", 0, 62},
    {"f5", 0, 63},       {"f6", 0, 64},       {"f7", 0, 65},       {"f8", 0, 66},       {"f9", 0, 67},
    {"f10", 0, 68},      {"f11", 0, 133},     {"f12", 0, 134},
};

// Scan codes of the letter keys A..Z, which Alt+letter sends.
const unsigned char kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Accepts an optional sign and digits, nothing else. value is written only on success, so a
// caller's default survives a refusal.
bool ParseInt(const std::string& s, int& value) {
    // Nine characters, sign included, keep atoi within int: 999999999 fits, while "-123456789" has
    // ten and is refused.
    if (s.empty() || s.size() > 9) return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    // A sign with no digit behind it.
    if (i == s.size()) return false;
    for (size_t j = i; j < s.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(s[j]))) return false;
    value = std::atoi(s.c_str());
    return true;
}

// The name becomes a file name with an extension added. With no slash and no leading dot it names
// a file directly in the output folder.
bool ValidSnapName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Events come from three places, in this order: keys left in the burst, a button release that is
// due, then the script's steps. The clock moves only by calls (a reading, a poll, a busy look) or
// by a jump inside a wait, so the same calls with the same script give the same run.
struct Headless : FrontEnd {
    std::deque<ScriptStep> steps;
    std::string outDir;
    int64_t clock = 0;
    // Compared with the clock, never cleared: a value the clock has reached holds nothing.
    int64_t holdUntil = 0;       // a `wait` holds the next steps until then
    // -1 while no release is pending.
    int64_t releaseAt = -1;      // a click's button goes up then
    // Pairs of character and scan code, handed out before anything else, even to a poll.
    std::deque<std::pair<unsigned char, unsigned char>> burst;
    long beeps = 0;
    bool behindWait = false;     // the last step taken was a `wait`

    // Starts from a fresh event so that no motion or button value of an earlier one stays in it.
    static void AsKey(InputEvent& e, unsigned char ch, unsigned char scan) {
        e = InputEvent{};
        e.kind = InputKind::Key;
        e.ch = ch;
        e.scan = scan;
    }

    // Handing out something here costs no virtual time. That lets the zero-timeout polls of
    // PumpInput collect a whole burst at one clock value; only the poll that finds nothing moves
    // the clock.
    bool TakeBurstOrRelease(InputEvent& e) {
        if (!burst.empty()) {
            AsKey(e, burst.front().first, burst.front().second);
            burst.pop_front();
            return true;
        }
        // "At or after", because readings and polls can carry the clock past the exact moment.
        // Clearing releaseAt makes the release come once.
        if (releaseAt >= 0 && clock >= releaseAt) {
            releaseAt = -1;
            e = InputEvent{};
            e.kind = InputKind::MouseButtons;
            e.buttons = 0;
            return true;
        }
        return false;
    }

    // Takes the script's next step: true when it gave an event, false for a snapshot, a `wait`,
    // an `idle` or a burst (whose keys then come from the burst).
    bool TakeStep(const ScreenState& screen, InputEvent& e) {
        // The caller must have checked that a step is left; front() of an empty deque is
        // undefined.
        ScriptStep s = std::move(steps.front());
        steps.pop_front();
        switch (s.kind) {
            case ScriptStep::Kind::Snap:
                // The picture is the screen as passed in by the caller of this wait. A failed
                // snapshot is reported and the script goes on. behindWait stays as it was, so a
                // key after `wait` and `snap` still counts as behind the wait.
                if (!WriteSnapshot(outDir, s.name, screen, beeps, clock))
                    std::fprintf(stderr, "headless: cannot write snapshot %s in %s\n", s.name.c_str(), outDir.c_str());
                return false;
            case ScriptStep::Kind::Wait:
                // Counted from the moment the step is taken, not from the step before: `wait 200`
                // taken at 500 holds until 700.
                holdUntil = clock + s.hundredths;
                behindWait = true;
                return false;
            case ScriptStep::Kind::Idle:  // taken only where the program waits: nothing to do
                behindWait = false;
                return false;
            case ScriptStep::Kind::Burst:
                // Replaces the burst without losing keys: both loops that call TakeStep drain the
                // burst first, so it is empty here.
                burst.assign(s.keys.begin(), s.keys.end());
                behindWait = false;
                return false;
            case ScriptStep::Kind::Key: AsKey(e, s.ch, s.scan); break;
            case ScriptStep::Kind::Motion:
                e = InputEvent{};
                e.kind = InputKind::MouseMotion;
                e.dx = s.dx;
                e.dy = s.dy;
                break;
            case ScriptStep::Kind::Click:
                e = InputEvent{};
                e.kind = InputKind::MouseButtons;
                e.buttons = s.buttons;
                releaseAt = clock + 10;  // held for a tenth of a second, as a person clicks
                break;
        }
        // Any step that gives an event uses up the `wait` before it, so a computation gets one
        // such step, or one burst, per `wait`.
        behindWait = false;
        return true;
    }

    // A running computation looks at the keyboard: time passes as at a poll; a `wait` at the head
    // of the script starts, and once it is over the steps behind it go on here (so a script can
    // break a computation off), up to an `idle`; nothing else of the script is handed to the
    // computation.
    bool BusyLook(const ScreenState& screen, InputEvent& e) {
        // Moves before the checks, so that a computation that does nothing but look still outlasts
        // a `wait`: `wait 50` taken at clock 100 is over at the fiftieth look after it, at 150.
        ++clock;
        for (;;) {
            if (TakeBurstOrRelease(e)) return true;
            // A `wait` just taken below ends the look here. `wait 0` holds nothing, so the step
            // behind it can come in the same look.
            if (holdUntil > clock || steps.empty()) return false;
            const ScriptStep::Kind next = steps.front().kind;
            // With `wait 50`, `key esc`, `key enter`, the computation gets Esc once the wait is
            // over; Enter stays at the head until the program really waits for input.
            if (next == ScriptStep::Kind::Idle || (next != ScriptStep::Kind::Wait && !behindWait)) return false;
            if (TakeStep(screen, e)) return true;
        }
    }

    bool WaitEvent(const ScreenState& screen, InputEvent& e, int timeout) override {
        if (TakeBurstOrRelease(e)) return true;
        // Must come before the test for a poll: kBusyLook is -1 and would pass as one.
        if (timeout == kBusyLook) return BusyLook(screen, e);
        if (timeout <= 0) {
            // A poll: the program is not waiting, but a little time passes, so that a loop that
            // only polls (for a button to go up) also comes to an end.
            ++clock;
            return false;
        }
        // Fixed on entry, so the steps and jumps inside the loop share one timeout.
        int64_t deadline = clock + timeout;
        for (;;) {
            if (TakeBurstOrRelease(e)) return true;
            // Time passes up to the next thing that is due (the end of a click, of a `wait`), at
            // most to the end of this wait; the script goes on only when neither is pending.
            int64_t due = -1;
            // No comparison with the clock is needed: a release already due was handed out at the
            // top of the loop, so this one lies ahead.
            if (releaseAt >= 0) due = releaseAt;
            if (holdUntil > clock) due = due < 0 ? holdUntil : std::min(due, holdUntil);
            if (due >= 0) {
                // At clock 100 with timeout 50, a hold until 300 lies beyond the deadline: the
                // clock goes to 150 and nothing arrives. The hold stays, and a later wait of 200
                // from 150 reaches 300 and goes on with the script. Something due exactly at the
                // deadline is still served.
                if (due > deadline) {
                    clock = deadline;
                    return false;
                }
                clock = due;
                // Back to the top, where a release now due is handed out, or the script goes on
                // after a hold.
                continue;
            }
            // The program wants input and the script has none left, with no release or hold
            // pending. The last screen is kept as "final" and the program ends with 3, as under
            // the quiet front end.
            if (steps.empty()) {
                WriteSnapshot(outDir, "final", screen, beeps, clock);
                std::fflush(nullptr);
                std::exit(3);
            }
            if (TakeStep(screen, e)) return true;
        }
    }

    void Beep() override { ++beeps; }
    int64_t Now() override { return clock++; }  // every reading of the clock lets time pass
    bool VirtualClock() const override { return true; }
};

}  // namespace

// Looks in the table first, then tries ctrl+letter and alt+letter. ch and scan are written only on
// success. A single letter is no key name; the `type` command sends those.
bool ScriptKey(const std::string& name, unsigned char& ch, unsigned char& scan) {
    std::string n = Lower(name);
    for (const auto& k : kKeys)
        if (n == k.name) {
            ch = k.ch;
            scan = k.scan;
            return true;
        }
    // The length is tested first, so n[5] exists. ctrl+a gives 1 and ctrl+z 26, hence ctrl+m gives
    // 13, the same event as enter.
    if (n.size() == 6 && (n.rfind("ctrl+", 0) == 0) && n[5] >= 'a' && n[5] <= 'z') {
        ch = static_cast<unsigned char>(n[5] - 'a' + 1);
        scan = 0;
        return true;
    }
    // alt+x is letter 23 counted from 0, so it gives character 0 and scan code 45.
    if (n.size() == 5 && (n.rfind("alt+", 0) == 0) && n[4] >= 'a' && n[4] <= 'z') {
        ch = 0;
        scan = kLetterScan[n[4] - 'a'];
        return true;
    }
    return false;
}

// Stops at the first bad line and returns false with its number, the reason and its text in error.
// steps then still holds what came before that line, so it is of use only after true.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
    steps.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Neighbouring `ahead` and `aheadkey` lines join one burst: `ahead ab` and then `aheadkey
    // enter` make a single step of three keys. Blank and comment lines between them do not split
    // it, since they skip the update at the end of the loop.
    bool lastWasAhead = false;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why + ": " + raw;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // The script is read in binary mode, so a CRLF line end leaves its '\r' here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        // Only the first space separates the command from its text. Further spaces stay in rest,
        // so `type` and `ahead` can send leading and trailing blanks.
        size_t sp = line.find(' ');
        std::string cmd = Lower(line.substr(0, sp));
        std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
        std::vector<std::string> args = Words(rest);
        bool isAhead = false;
        // The `key` and `type` branches set no kind and rely on a new step being a Key.
        ScriptStep s;
        s.line = lineNo;
        if (cmd == "key") {
            int count = 1;
            if (args.empty() || args.size() > 2) return fail("key takes a name and an optional count");
            if (!ScriptKey(args[0], s.ch, s.scan)) return fail("unknown key name");
            if (args.size() == 2 && (!ParseInt(args[1], count) || count < 1 || count > 10000))
                return fail("bad key count");
            // One step per press, so each press waits for its own turn: `key down 3` is three
            // steps, whereas a count on `aheadkey` fills one burst.
            for (int i = 0; i < count; ++i) steps.push_back(s);
        } else if (cmd == "type" || cmd == "ahead") {
            // After the conversion one char is one PC character, so the loops below can make a key
            // of each.
            std::string cp = Utf8ToCp437(rest);
            if (cmd == "type") {
                for (char c : cp) {
                    s.ch = static_cast<unsigned char>(c);
                    steps.push_back(s);
                }
            } else {
                isAhead = true;
                if (!lastWasAhead) {
                    s.kind = ScriptStep::Kind::Burst;
                    steps.push_back(s);
                }
                // back() is a burst here: either it was just added, or the line before left one,
                // which it does even for an empty text.
                for (char c : cp) steps.back().keys.emplace_back(static_cast<unsigned char>(c), 0);
            }
        } else if (cmd == "aheadkey") {
            int count = 1;
            unsigned char ch = 0, scan = 0;
            if (args.empty() || args.size() > 2) return fail("aheadkey takes a name and an optional count");
            if (!ScriptKey(args[0], ch, scan)) return fail("unknown key name");
            if (args.size() == 2 && (!ParseInt(args[1], count) || count < 1 || count > 10000))
                return fail("bad key count");
            isAhead = true;
            if (!lastWasAhead) {
                s.kind = ScriptStep::Kind::Burst;
                steps.push_back(s);
            }
            for (int i = 0; i < count; ++i) steps.back().keys.emplace_back(ch, scan);
        } else if (cmd == "mouse") {
            s.kind = ScriptStep::Kind::Motion;
            if (args.size() != 2 || !ParseInt(args[0], s.dx) || !ParseInt(args[1], s.dy))
                return fail("mouse takes DX DY");
            steps.push_back(s);
        } else if (cmd == "click") {
            s.kind = ScriptStep::Kind::Click;
            // A missing or surplus argument becomes an empty word and fails in the last branch
            // below.
            std::string b = args.size() == 1 ? Lower(args[0]) : "";
            if (b == "left") s.buttons = 1;
            else if (b == "right") s.buttons = 2;
            else if (b == "both") s.buttons = 3;
            else return fail("click takes left, right or both");
            steps.push_back(s);
        } else if (cmd == "wait") {
            s.kind = ScriptStep::Kind::Wait;
            // ParseInt accepts a sign, so a negative time is refused separately.
            if (args.size() != 1 || !ParseInt(args[0], s.hundredths) || s.hundredths < 0)
                return fail("wait takes hundredths of a second");
            steps.push_back(s);
        } else if (cmd == "idle") {
            s.kind = ScriptStep::Kind::Idle;
            if (!args.empty()) return fail("idle takes nothing");
            steps.push_back(s);
        } else if (cmd == "snap") {
            s.kind = ScriptStep::Kind::Snap;
            if (args.size() != 1 || !ValidSnapName(args[0]))
                return fail("snap takes a name of letters, digits, '_', '-' and '.'");
            s.name = args[0];
            steps.push_back(s);
        } else {
            return fail("unknown command");
        }
        lastWasAhead = isAhead;
    }
    return true;
}

std::unique_ptr<FrontEnd> MakeHeadlessFrontEnd(std::vector<ScriptStep> steps, const std::string& outDir) {
    auto h = std::make_unique<Headless>();
    h->steps.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
    h->outDir = outDir.empty() ? "." : outDir;
    return h;
}

// A script that cannot be read or parsed ends the program with 2, distinct from the 3 of a script
// that ran out.
std::unique_ptr<FrontEnd> MakeHeadlessFrontEndFromEnvironment() {
    const char* path = std::getenv("TESSMAR_SCRIPT");
    const char* out = std::getenv("TESSMAR_OUT");
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "TESSMAR_SCRIPT: cannot read the script %s\n", path ? path : "");
        std::exit(2);
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptStep> steps;
    std::string error;
    if (!ParseScript(text.str(), steps, error)) {
        std::fprintf(stderr, "TESSMAR_SCRIPT %s: %s\n", path, error.c_str());
        std::exit(2);
    }
    return MakeHeadlessFrontEnd(std::move(steps), out && *out ? out : ".");
}

namespace {

// A file-size limit set on the program (a test trying its saves on a "full disk") must not cut
// the snapshots, the test's record of the screen: it is lifted while they are written.
struct FileSizeLimitLifted {
    rlimit saved{};
    bool lifted = false;
    FileSizeLimitLifted() {
        // Nothing to lift when the soft limit already equals the hard one. Raising the soft limit
        // up to the hard one needs no privilege; a low hard limit still applies.
        if (getrlimit(RLIMIT_FSIZE, &saved) != 0 || saved.rlim_cur == saved.rlim_max) return;
        rlimit open = saved;
        open.rlim_cur = open.rlim_max;
        lifted = setrlimit(RLIMIT_FSIZE, &open) == 0;
    }
    ~FileSizeLimitLifted() {
        // Restores only what was really changed.
        if (lifted) setrlimit(RLIMIT_FSIZE, &saved);
    }
};

}  // namespace

bool WriteSnapshot(const std::string& outDir, const std::string& name, const ScreenState& screen, long beeps,
                   int64_t clock) {
    namespace fs = std::filesystem;
    // Declared before the streams, so it is destroyed after them: what they still hold in their
    // buffers is written out before the limit returns.
    FileSizeLimitLifted unlimited;
    std::error_code ec;
    // The error is dropped on purpose of the flow below: without the folder the files cannot be
    // opened, and that makes the result false.
    fs::create_directories(outDir, ec);
    std::string base = (fs::path(outDir) / name).string();
    bool ok = true;
    // Text mode gives .txt and .cells besides the picture and the .info; graphics mode gives only
    // the latter two.
    if (!screen.graphics && screen.video) {
        std::ofstream txt(base + ".txt", std::ios::binary);
        for (int row = 0; row < 25; ++row) {
            std::string cells;
            // A cell is two bytes, character first: row 2, column 5 is cell 165, byte 330.
            for (int col = 0; col < 80; ++col) cells.push_back(static_cast<char>(screen.video[(row * 80 + col) * 2]));
            std::string line = Cp437ToUtf8(cells);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            txt << line << '\n';
        }
        // The raw 80 x 25 cells of two bytes, which keep the attributes that the .txt loses.
        std::ofstream cells(base + ".cells", std::ios::binary);
        cells.write(reinterpret_cast<const char*>(screen.video), 4000);
        ok = ok && txt.good() && cells.good();
    }
    RgbImage image;
    RenderScreen(screen, true, image);
    // WritePng stands first so that the picture is written even when a text file failed.
    ok = WritePng(base + ".png", image) && ok;
    std::ofstream info(base + ".info", std::ios::binary);
    // One "name values" pair per line. The cursor shape is converted to int because a uint8_t
    // would be written as a character.
    info << "mode " << (screen.graphics ? "graphics" : "text") << '\n'
         << "cursor " << screen.cursorX << ' ' << screen.cursorY << '\n'
         << "cursor-shape " << int(screen.cursorStart) << ' ' << int(screen.cursorEnd) << '\n'
         << "beeps " << beeps << '\n'
         << "mouse " << (screen.mouseVisible ? "shown" : "hidden") << ' ' << screen.mouseX << ' ' << screen.mouseY
         << '\n'
         << "clock " << clock << '\n';
    return ok && info.good();
}
