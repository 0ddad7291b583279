#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace furrow {

// The characters the HUD font must hold beyond Latin: collected from the texts the game
// shows, so the CJK fallback font contributes only the glyphs really used (a whole CJK
// font would make a huge atlas).
class GlyphSet {
public:
    // Adds every code point of a UTF-8 text outside the Latin ranges; true if any was new.
    bool AddText(const std::string& utf8);
    bool Contains(uint32_t codepoint) const { return extra_.count(codepoint) > 0; }
    bool CoversText(const std::string& utf8) const;
    size_t size() const { return extra_.size(); }

    // Pairs of first/last code points, zero-terminated, as font atlases take them.
    std::vector<uint32_t> Ranges() const;

    // Decodes UTF-8; malformed bytes become U+FFFD.
    static std::vector<uint32_t> Decode(const std::string& utf8);
    // Code points the Latin font covers (Basic Latin, Latin-1, Latin Extended-A/B, punctuation).
    static bool IsLatin(uint32_t codepoint);

private:
    std::set<uint32_t> extra_;
};

}  // namespace furrow
