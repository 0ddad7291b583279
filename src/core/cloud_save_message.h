#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace furrow {

// The compact summary of the player's progress that the pause menu builds for a cloud save.
//
// Byte form, in field order and with no header: xp, money and farm_level as 4-byte
// little-endian two's complement; then farms_info, puchased_vehs and puchased_farms, each as
// its byte count in unsigned LEB128 followed by the bytes. Texts are carried byte for byte.
class CloudSaveMessage {
public:
    int32_t xp = 0;
    int32_t money = 0;
    int32_t farm_level = 0;
    std::string farms_info;
    std::string puchased_vehs;  // the field names are part of the record as shipped
    std::string puchased_farms;

    // Throws std::length_error for a text longer than 2^32 - 1 bytes.
    std::vector<uint8_t> Serialize() const;

    // Reads a whole record, or throws std::runtime_error without returning any part of one.
    // Rejected: bytes that end early; a length prefix longer than 5 bytes, above 2^32 - 1,
    // or not in its shortest form; a length beyond the bytes left; bytes after the record.
    // Every accepted input is therefore exactly what Serialize makes of the result.
    static CloudSaveMessage Deserialize(std::span<const uint8_t> bytes);

    bool operator==(const CloudSaveMessage&) const = default;
};

}  // namespace furrow
