// Build tool: writes the glyph tables of font_data.h as C++ source from Debian's fonts.
// Usage: fontgen OUT.cpp TEXT8x16.psf GRAPH8x8.psf LATIN8x8.psf GOTHIC.jhf SCRIPT.jhf
// TEXT8x16 and LATIN8x8 are PSF fonts with a Unicode table; GRAPH8x8 is a PSF font laid out in
// the PC code page order, whose few glyphs that differ from code page 437 are taken from LATIN8x8.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

struct PsfFont {
    int count = 0, height = 0, bytesPerGlyph = 0;
    std::vector<uint8_t> glyphs;
    std::map<char32_t, int> unicode;  // code point -> first glyph showing it
};

bool Fail(const std::string& message) {
    std::fprintf(stderr, "fontgen: %s\n", message.c_str());
    return false;
}

uint32_t Le32(const std::string& d, size_t at) {
    return static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8 |
           static_cast<uint8_t>(d[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d[at + 3])) << 24;
}

bool ReadFile(const std::string& path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read " + path);
    data.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool LoadPsf(const std::string& path, PsfFont& font) {
    std::string d;
    if (!ReadFile(path, d)) return false;
    size_t offset = 0;
    bool hasTable = false, psf2 = false;
    if (d.size() >= 4 && static_cast<uint8_t>(d[0]) == 0x36 && static_cast<uint8_t>(d[1]) == 0x04) {
        int mode = static_cast<uint8_t>(d[2]);
        font.count = (mode & 1) ? 512 : 256;
        font.height = font.bytesPerGlyph = static_cast<uint8_t>(d[3]);
        hasTable = (mode & 2) != 0;
        offset = 4;
    } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
        offset = Le32(d, 8);
        hasTable = (Le32(d, 12) & 1) != 0;
        font.count = static_cast<int>(Le32(d, 16));
        font.bytesPerGlyph = static_cast<int>(Le32(d, 20));
        font.height = static_cast<int>(Le32(d, 24));
        if (Le32(d, 28) != 8) return Fail(path + ": not 8 pixels wide");
        psf2 = true;
    } else {
        return Fail(path + ": not a PSF font");
    }
    size_t size = static_cast<size_t>(font.count) * font.bytesPerGlyph;
    if (d.size() < offset + size) return Fail(path + ": truncated");
    font.glyphs.assign(d.begin() + offset, d.begin() + offset + size);
    if (!hasTable) return true;
    size_t p = offset + size;
    int glyph = 0;
    while (p < d.size() && glyph < font.count) {
        if (!psf2) {
            if (p + 1 >= d.size()) break;
            char32_t u = static_cast<uint8_t>(d[p]) | static_cast<uint8_t>(d[p + 1]) << 8;
            p += 2;
            if (u == 0xFFFF) ++glyph;
            else if (u != 0xFFFE) font.unicode.emplace(u, glyph);
            continue;
        }
        auto b = static_cast<uint8_t>(d[p]);
        if (b == 0xFF) { ++glyph; ++p; continue; }
        if (b == 0xFE) { ++p; continue; }
        int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t u = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < length && p + k < d.size(); ++k) u = (u << 6) | (static_cast<uint8_t>(d[p + k]) & 0x3F);
        font.unicode.emplace(u, glyph);
        p += length;
    }
    return true;
}

const uint8_t* GlyphFor(const PsfFont& font, char32_t code) {
    auto it = font.unicode.find(code);
    if (it == font.unicode.end()) return nullptr;
    return font.glyphs.data() + static_cast<size_t>(it->second) * font.bytesPerGlyph;
}

void WriteBitmaps(std::ostream& out, const char* name, int rows, const std::vector<std::vector<uint8_t>>& glyphs) {
    out << "const uint8_t " << name << "[256][" << rows << "] = {\n";
    for (int c = 0; c < 256; ++c) {
        out << "    {";
        for (int r = 0; r < rows; ++r) out << (r ? "," : "") << static_cast<int>(glyphs[c][r]);
        out << "},\n";
    }
    out << "};\n\n";
}

bool WriteHershey(std::ostream& out, const std::string& path, const char* name) {
    std::ifstream in(path);
    if (!in) return Fail("cannot read " + path);
    std::string line;
    std::ostringstream glyphs;
    int index = 0;
    while (std::getline(in, line) && index < 96) {
        if (line.size() < 10) return Fail(path + ": short line");
        std::string pairs = line.substr(10);
        out << "const int8_t " << name << "Points" << index << "[] = {";
        int count = 0;
        for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
            if (pairs[i] == ' ' && pairs[i + 1] == 'R') out << "-128,0,";
            else out << (pairs[i] - 'R') << "," << (pairs[i + 1] - 'R') << ",";
            ++count;
        }
        out << "0};\n";
        glyphs << "    {" << (line[8] - 'R') << "," << (line[9] - 'R') << "," << count << "," << name << "Points" << index
               << "},\n";
        ++index;
    }
    // Characters the file does not have (127) advance by nothing.
    for (; index < 96; ++index) glyphs << "    {0,0,0,nullptr},\n";
    out << "const StrokeGlyph " << name << "[96] = {\n" << glyphs.str() << "};\n\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: fontgen OUT.cpp TEXT8x16.psf GRAPH8x8.psf LATIN8x8.psf GOTHIC.jhf SCRIPT.jhf\n");
        return 2;
    }
    PsfFont text, graph, latin;
    if (!LoadPsf(argv[2], text) || !LoadPsf(argv[3], graph) || !LoadPsf(argv[4], latin)) return 1;
    if (text.height != 16 || graph.height != 8 || latin.height != 8) return Fail("unexpected font heights"), 1;

    std::vector<std::vector<uint8_t>> text16(256, std::vector<uint8_t>(16, 0));
    std::vector<std::vector<uint8_t>> graph8(256, std::vector<uint8_t>(8, 0));
    for (int c = 1; c < 256; ++c) {
        char32_t u = Cp437ToUnicode(static_cast<unsigned char>(c));
        const uint8_t* g = GlyphFor(text, u);
        if (!g) return Fail("the text font has no glyph for code " + std::to_string(c)), 1;
        std::copy(g, g + 16, text16[c].begin());
        // The code-page font differs from code page 437 at 155 (cent), 157 (yen) and 175 (guillemet).
        g = (c == 155 || c == 157 || c == 175) ? GlyphFor(latin, u) : graph.glyphs.data() + c * graph.bytesPerGlyph;
        if (!g) return Fail("the graphics font has no glyph for code " + std::to_string(c)), 1;
        std::copy(g, g + 8, graph8[c].begin());
    }
    std::fill(text16[255].begin(), text16[255].end(), 0);  // no-break space shows blank

    std::ostringstream out;
    out << "// Generated by fontgen from Debian's console and Hershey fonts. Do not edit.\n"
        << "#include \"platform/font_data.h\"\n\n";
    WriteBitmaps(out, "kTextFont8x16", 16, text16);
    WriteBitmaps(out, "kGraphFont8x8", 8, graph8);
    if (!WriteHershey(out, argv[5], "kGothicFont") || !WriteHershey(out, argv[6], "kScriptFont")) return 1;
    std::ofstream file(argv[1]);
    file << out.str();
    if (!file) return Fail(std::string("cannot write ") + argv[1]), 1;
    return 0;
}
