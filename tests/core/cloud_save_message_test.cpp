/*
 * Checks the byte form of a cloud save record in both directions. Serialize writes three 32-bit
 * integers in twelve bytes, then three texts, each behind a length prefix of seven bits per byte.
 * Deserialize has to give back an equal record or throw std::runtime_error. The tests fix the
 * layout first, then the round trip, then the inputs that must be refused: cut records, malformed
 * prefixes and leftover bytes.
 */
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cloud_save_message.h"

namespace furrow {
namespace {

using Bytes = std::vector<uint8_t>;

// Twelve bytes of integers, then the prefixes and texts given.
Bytes WithIntegers(const Bytes& tail) {
    // Round brackets matter here: they make twelve zero bytes, while braces would make a vector of
    // the two elements 12 and 0.
    Bytes bytes(12, 0);
    for (uint8_t byte : tail) bytes.push_back(byte);
    return bytes;
}

CloudSaveMessage SampleRecord() {
    CloudSaveMessage record;
    record.xp = INT32_MIN;
    record.money = -2;
    record.farm_level = 2;
    record.farms_info = "0.0.-1,1.4.0,";
    record.puchased_vehs = std::string(20000, 'v');  // three-byte prefix
    record.puchased_farms = "Feld \xC3\xBC,";          // UTF-8 passes byte for byte
    return record;
}

TEST(CloudSaveMessageTest, EmptyRecordIsFifteenBytes) {
    // Twelve integer bytes plus one zero prefix for each of the three empty texts.
    EXPECT_EQ(CloudSaveMessage{}.Serialize(), Bytes(15, 0));
}

TEST(CloudSaveMessageTest, IntegersAreLittleEndianTwosComplement) {
    CloudSaveMessage record;
    record.xp = 0x01020304;
    record.money = -2;
    record.farm_level = INT32_MIN;
    const Bytes bytes = record.Serialize();
    ASSERT_EQ(bytes.size(), 15u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12),
              (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}));
}

TEST(CloudSaveMessageTest, LengthPrefixIsLeb128) {
    CloudSaveMessage record;
    record.farms_info = std::string(300, 'a');
    record.puchased_vehs = std::string(127, 'b');
    record.puchased_farms = std::string(128, 'c');
    const Bytes bytes = record.Serialize();
    ASSERT_EQ(bytes.size(), 12u + 2 + 300 + 1 + 127 + 2 + 128);
    // 300 is 0b10'0101100: the low seven bits 0x2C with the continue bit give 0xAC, and the
    // remaining 2 follows in the next byte.
    EXPECT_EQ(bytes[12], 0xAC);
    EXPECT_EQ(bytes[13], 0x02);
    EXPECT_EQ(bytes[14], 'a');
    // The first text fills bytes 14 to 313, so the next prefix sits at 314. 127 is the largest
    // length that fits in one byte.
    EXPECT_EQ(bytes[314], 0x7F);
    // 315 + 127 = 442. 128 needs a second byte: 0x80 carries seven zero bits and the continue bit,
    // 0x01 the eighth bit.
    EXPECT_EQ(bytes[442], 0x80);
    EXPECT_EQ(bytes[443], 0x01);
}

TEST(CloudSaveMessageTest, RoundTripGivesBackAllSixValues) {
    const CloudSaveMessage record = SampleRecord();
    EXPECT_EQ(CloudSaveMessage::Deserialize(record.Serialize()), record);
}

TEST(CloudSaveMessageTest, EveryTruncationFails) {
    CloudSaveMessage record = SampleRecord();
    record.puchased_vehs = std::string(200, 'v');  // keeps the loop short, still two prefix bytes
    const Bytes bytes = record.Serialize();
    // The full length is left out, as only that one parses. Even one missing byte must throw,
    // because the last prefix then promises more text than is there.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(CloudSaveMessage::Deserialize(cut), std::runtime_error) << "length " << length;
    }
}

TEST(CloudSaveMessageTest, MalformedPrefixesAndExtraBytesFail) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each tail differs from a valid record in one respect. The fifth prefix byte may add only
    // four bits: 0x0F still makes 0xFFFFFFFF, while 0x10 sets bit 32. 0x80 0x00 is zero written
    // longer than needed, which is refused so that a length has a single spelling.
    const Case cases[] = {
        {"six prefix bytes", WithIntegers({0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0, 0})},
        {"fifth byte still continues", WithIntegers({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0})},
        {"value above 32 bits", WithIntegers({0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0, 0})},
        {"largest length, few bytes", WithIntegers({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0})},
        {"zero in two bytes", WithIntegers({0x80, 0x00, 0, 0})},
        {"one in three bytes", WithIntegers({0x81, 0x80, 0x00, 'x', 0, 0})},
        {"length beyond the end", WithIntegers({0x05, 'a', 'b', 0, 0})},
        {"last text too long", WithIntegers({0x00, 0x00, 0x02, 'a'})},
        {"byte after the record", WithIntegers({0x00, 0x00, 0x00, 0x00})},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(CloudSaveMessage::Deserialize(c.bytes), std::runtime_error) << c.what;
    }
}

TEST(CloudSaveMessageTest, ShortestFormsOfEdgeLengthsAreAccepted) {
    // 0x7F and 0x80 0x01 are the lengths on either side of the step from one prefix byte to two,
    // each in its shortest form.
    Bytes bytes = WithIntegers({0x7F});
    bytes.insert(bytes.end(), 127, 'a');
    bytes.push_back(0x80);
    bytes.push_back(0x01);
    bytes.insert(bytes.end(), 128, 'b');
    bytes.push_back(0x00);
    const CloudSaveMessage record = CloudSaveMessage::Deserialize(bytes);
    EXPECT_EQ(record.farms_info, std::string(127, 'a'));
    EXPECT_EQ(record.puchased_vehs, std::string(128, 'b'));
    EXPECT_EQ(record.puchased_farms, "");
}

}  // namespace
}  // namespace furrow
