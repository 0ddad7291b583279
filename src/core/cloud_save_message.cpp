/*
 * Turns the progress record into bytes and back. Serialize appends the fields through WriteInt32
 * and WriteText; Deserialize pulls them in the same order through a Reader, whose position moves
 * only forward, and then requires that nothing is left. The bytes hold no tags or field names, so
 * the two orders must match, and changing them makes stored records misread. The names passed
 * along serve the error messages only.
 */
#include "core/cloud_save_message.h"

#include <limits>
#include <stdexcept>

namespace furrow {
namespace {

constexpr size_t kMaxPrefixBytes = 5;  // 32 bits in groups of 7

// The cast to unsigned keeps the two's complement bits, and shifting instead of copying memory
// puts the low byte first whatever the machine's byte order: 300 becomes 2C 01 00 00.
void WriteInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

void WriteText(std::vector<uint8_t>& out, const std::string& text, const char* field) {
    if (text.size() > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error(std::string("cloud save record: ") + field + " is longer than 2^32 - 1 bytes");
    }
    auto length = static_cast<uint32_t>(text.size());
    // The test comes last so that a length of 0 still writes one byte, 00. A length of 300 gives
    // AC 02: the low group 2C with the continuation bit, then 2.
    do {
        uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) group |= 0x80;
        out.push_back(group);
    } while (length != 0);
    out.insert(out.end(), text.begin(), text.end());
}

// Walks the bytes front to back; every read checks what is left first.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    int32_t ReadInt32(const char* field) {
        Need(4, field);
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return static_cast<int32_t>(bits);
    }

    std::string ReadText(const char* field) {
        const uint32_t length = ReadLength(field);
        // Checked before the string is built, so a false length near 4 GB fails here without an
        // allocation of that size.
        Need(length, field);
        const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(pos_);
        std::string text(first, first + static_cast<std::ptrdiff_t>(length));
        pos_ += length;
        return text;
    }

    void ExpectEnd() const {
        if (pos_ != bytes_.size()) {
            Fail("has " + std::to_string(bytes_.size() - pos_) + " bytes after the last field");
        }
    }

private:
    uint32_t ReadLength(const char* field) {
        const std::string prefix = std::string("length prefix of ") + field;
        uint32_t length = 0;
        for (size_t index = 0; index < kMaxPrefixBytes; ++index) {
            Need(1, field);
            const uint8_t group = bytes_[pos_++];
            // Groups arrive lowest first: AC 02 gives 0x2C + (2 << 7) = 300.
            length |= static_cast<uint32_t>(group & 0x7F) << (7 * index);
            if ((group & 0x80) != 0) continue;
            // The fifth group has room for the top 4 bits only.
            if (index == kMaxPrefixBytes - 1 && group > 0x0F) Fail(prefix + " exceeds 32 bits");
            // A zero last group after others means the same number had a shorter form.
            if (index > 0 && group == 0) Fail(prefix + " is not in its shortest form");
            return length;
        }
        Fail(prefix + " is longer than 5 bytes");
    }

    void Need(size_t count, const char* field) const {
        // The subtraction cannot wrap because pos_ never passes the end, whereas pos_ + count
        // could overflow where size_t has 32 bits.
        if (bytes_.size() - pos_ < count) {
            Fail(std::string("ends early in ") + field + " at byte " + std::to_string(pos_) + ": needs " +
                 std::to_string(count) + ", has " + std::to_string(bytes_.size() - pos_));
        }
    }

    [[noreturn]] static void Fail(const std::string& what) {
        throw std::runtime_error("cloud save record: " + what);
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace

std::vector<uint8_t> CloudSaveMessage::Serialize() const {
    std::vector<uint8_t> out;
    // An upper bound: three 4-byte numbers, three prefixes at full length and the texts, so the
    // appends below need no reallocation.
    out.reserve(12 + 3 * kMaxPrefixBytes + farms_info.size() + puchased_vehs.size() + puchased_farms.size());
    WriteInt32(out, xp);
    WriteInt32(out, money);
    WriteInt32(out, farm_level);
    WriteText(out, farms_info, "farms_info");
    WriteText(out, puchased_vehs, "puchased_vehs");
    WriteText(out, puchased_farms, "puchased_farms");
    return out;
}

CloudSaveMessage CloudSaveMessage::Deserialize(std::span<const uint8_t> bytes) {
    Reader reader(bytes);
    CloudSaveMessage record;
    record.xp = reader.ReadInt32("xp");
    record.money = reader.ReadInt32("money");
    record.farm_level = reader.ReadInt32("farm_level");
    record.farms_info = reader.ReadText("farms_info");
    record.puchased_vehs = reader.ReadText("puchased_vehs");
    record.puchased_farms = reader.ReadText("puchased_farms");
    reader.ExpectEnd();
    return record;
}

}  // namespace furrow
