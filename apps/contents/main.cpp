// contents: the documentation viewer; pages through the user manual docs/manual.md on the text screen.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

namespace {

constexpr int kTextRows = 23;  // rows 2..24; row 1 is the title, row 25 the key line
constexpr int kWidth = 78;     // one blank column at either side
constexpr uint8_t kTitleAttr = 0x70, kTextAttr = 0x1F, kHeadingAttr = 0x1E, kKeyAttr = 0x30, kNoticeAttr = 0x1C;

struct Line {
    std::string text;  // code page 437
    bool heading = false;
};

// TESSMAR_MANUAL names the manual (tests); else it is looked for around the program.
std::string ManualPath() {
    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    if (const char* named = std::getenv("TESSMAR_MANUAL"); named && *named)
        return std::filesystem::is_regular_file(named, ec) ? named : "";
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path folder = exe.parent_path();
        for (int up = 0; up < 4; ++up) {  // beside the program, and up from apps/contents in a build tree
            candidates.push_back(folder / "docs" / "manual.md");
            folder = folder.parent_path();
        }
    }
    candidates.emplace_back(TESSMAR_MANUAL);
    for (const auto& path : candidates)
        if (std::filesystem::is_regular_file(path, ec)) return path.string();
    return "";
}

// Breaks a paragraph at blanks into lines of at most kWidth characters; the lines after the
// first are indented by hang (a list item's text).
void AddWrapped(std::vector<Line>& lines, std::string rest, size_t hang, bool heading) {
    hang = std::min<size_t>(hang, kWidth / 2);
    bool first = true;
    while (true) {
        std::string prefix = first ? "" : std::string(hang, ' ');
        size_t room = kWidth - prefix.size();
        if (rest.size() <= room) {
            lines.push_back({prefix + rest, heading});
            return;
        }
        size_t cut = rest.rfind(' ', room);
        if (cut == std::string::npos || cut == 0) cut = room;  // one long word: cut it
        lines.push_back({prefix + rest.substr(0, cut), heading});
        rest = rest.substr(cut);
        rest.erase(0, rest.find_first_not_of(' '));
        if (rest.empty()) return;
        first = false;
    }
}

// The manual is Markdown: the lines of a paragraph or a list item are joined and wrapped to the
// screen; headings lose their '#' and get a colour of their own; indented blocks stay as they are.
std::vector<Line> LoadManual(const std::string& path) {
    std::vector<Line> lines;
    std::ifstream in(path);
    std::string raw, paragraph;
    size_t hang = 0;
    auto flush = [&] {
        if (!paragraph.empty()) AddWrapped(lines, paragraph, hang, false);
        paragraph.clear();
        hang = 0;
    };
    while (std::getline(in, raw)) {
        std::string text;
        for (char c : Utf8ToCp437(raw)) {
            if (c == '\t') text.append(4 - text.size() % 4, ' ');
            else if (static_cast<unsigned char>(c) >= 32) text.push_back(c);
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        size_t indent = text.find_first_not_of(' ');
        if (indent == std::string::npos) {
            flush();
            lines.push_back({"", false});
        } else if (text[0] == '#') {
            flush();
            text.erase(0, text.find_first_not_of('#'));
            text.erase(0, text.find_first_not_of(' '));
            AddWrapped(lines, text, 0, true);
        } else if (text.compare(indent, 2, "- ") == 0 || text.compare(indent, 2, "* ") == 0) {
            flush();
            paragraph = text;
            hang = indent + 2;
        } else if (paragraph.empty() && indent >= 4) {
            AddWrapped(lines, text, indent, false);
        } else if (paragraph.empty()) {
            paragraph = text;
        } else {
            paragraph += " " + text.substr(indent);
        }
    }
    flush();
    while (!lines.empty() && lines.back().text.empty()) lines.pop_back();
    return lines;
}

void PutRow(int row, const std::string& text, uint8_t attr) {
    VideoBuffer& video = VideoMemory();
    for (int col = 0; col < 80; ++col) {
        size_t at = static_cast<size_t>((row - 1) * 80 + col) * 2;
        int i = col - 1;  // text starts in column 2
        video[at] = (i >= 0 && i < static_cast<int>(text.size())) ? static_cast<uint8_t>(text[i]) : ' ';
        video[at + 1] = attr;
    }
}

void Draw(const std::vector<Line>& lines, int top, const std::string& notice) {
    PutRow(1, "Tessmar user manual", kTitleAttr);
    for (int r = 0; r < kTextRows; ++r) {
        int i = top + r;
        if (i < static_cast<int>(lines.size())) PutRow(2 + r, lines[i].text, lines[i].heading ? kHeadingAttr : kTextAttr);
        else PutRow(2 + r, "", kTextAttr);
    }
    if (!notice.empty()) PutRow(3, notice, kNoticeAttr);
    std::string keys = "PgUp PgDn \x18 \x19 Home End: page through    Esc: end";
    if (!lines.empty()) {
        int last = std::min<int>(top + kTextRows, static_cast<int>(lines.size()));
        std::string where = "Lines " + std::to_string(top + 1) + "-" + std::to_string(last) + " of " +
                            std::to_string(lines.size());
        keys += std::string(std::max<size_t>(1, 78 - keys.size() - where.size()), ' ') + where;
    }
    PutRow(25, keys, kKeyAttr);
}

}  // namespace

int main(int argc, char** argv) {
    InitPlatform(argc, argv);
    uint8_t cursorStart = 6, cursorEnd = 7;
    GetCursorShape(cursorStart, cursorEnd);
    SetCursorShape(0x20, 0);  // hidden while paging

    std::string path = ManualPath();
    std::vector<Line> lines;
    std::string notice;
    if (path.empty()) notice = "The user manual (docs/manual.md) was not found.";
    else lines = LoadManual(path);
    if (!path.empty() && lines.empty()) notice = "The user manual " + path + " is empty or cannot be read.";

    int maxTop = std::max(0, static_cast<int>(lines.size()) - kTextRows);
    int top = 0;
    for (;;) {
        Draw(lines, top, notice);
        unsigned char key = ReadKey();
        if (key == 27) break;
        if (key != 0) continue;
        switch (ReadKey()) {
            case 72: top -= 1; break;          // Up
            case 80: top += 1; break;          // Down
            case 73: top -= kTextRows; break;  // PgUp
            case 81: top += kTextRows; break;  // PgDn
            case 71: top = 0; break;           // Home
            case 79: top = maxTop; break;      // End
            default: break;
        }
        top = std::clamp(top, 0, maxTop);
    }

    // Leave the screen as a program does when it ends: blank, the cursor back.
    SetTextAttr(0x07);
    Window(1, 1, 80, 25);
    ClrScr();
    SetCursorShape(cursorStart, cursorEnd);
    ShutdownPlatform();
    return 0;
}
