// Feeds arbitrary bytes to the cloud save record reader. Whatever it accepts must be exactly
// the byte form of the record it returns, and that record must read back equal.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/cloud_save_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    furrow::CloudSaveMessage record;
    try {
        record = furrow::CloudSaveMessage::Deserialize(bytes);
    } catch (const std::runtime_error&) {
        return 0;  // rejected input is fine; any other exception escapes and counts as a crash
    }
    const std::vector<uint8_t> again = record.Serialize();
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
    if (!(furrow::CloudSaveMessage::Deserialize(again) == record)) std::abort();
    return 0;
}
