/*
 * Decodes UTF-8 and gathers the non-Latin code points of texts into a sorted set, which Ranges
 * turns into the pairs a font atlas takes. AddText and CoversText share the same decoding and the
 * same limits.
 */
#include "platform/ui/glyph_set.h"

namespace furrow {

namespace {
constexpr uint32_t kReplacement = 0xFFFD;

// Length of the UTF-8 sequence that starts with this byte; 0 for a continuation/invalid byte.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}
}  // namespace

std::vector<uint32_t> GlyphSet::Decode(const std::string& utf8) {
    std::vector<uint32_t> out;
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int len = SequenceLength(lead);
        // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
        // below within the string.
        if (len == 0 || i + static_cast<size_t>(len) > n) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for E9 87 91, 0xE9 & 0x0F gives 9, then the two
        // continuation bytes make 0x247 and 0x91D1.
        uint32_t cp = len == 1 ? lead : (lead & (0x7F >> len));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok || cp > 0x10FFFF) {
            out.push_back(kReplacement);
            // Only the lead byte is skipped, so a valid character right after it survives: C3 41
            // gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

bool GlyphSet::IsLatin(uint32_t cp) { return cp < 0x0250 || (cp >= 0x2000 && cp <= 0x206F); }

bool GlyphSet::AddText(const std::string& utf8) {
    bool added = false;
    for (uint32_t cp : Decode(utf8)) {
        // Only the Basic Multilingual Plane: the atlas uses 16-bit characters.
        if (IsLatin(cp) || cp > 0xFFFF) continue;
        added |= extra_.insert(cp).second;
    }
    return added;
}

bool GlyphSet::CoversText(const std::string& utf8) const {
    for (uint32_t cp : Decode(utf8)) {
        // Characters that AddText leaves out count as covered, so a text it has taken in always
        // passes.
        if (!IsLatin(cp) && cp <= 0xFFFF && !extra_.count(cp)) return false;
    }
    return true;
}

std::vector<uint32_t> GlyphSet::Ranges() const {
    std::vector<uint32_t> ranges;
    for (uint32_t cp : extra_) {
        // The set iterates in ascending order, so neighbours extend the last pair: 4E00, 4E01,
        // 4E03 become 4E00-4E01 and 4E03-4E03, then the closing 0.
        if (!ranges.empty() && ranges.back() + 1 == cp) {
            ranges.back() = cp;
        } else {
            ranges.push_back(cp);
            ranges.push_back(cp);
        }
    }
    ranges.push_back(0);
    return ranges;
}

}  // namespace furrow
