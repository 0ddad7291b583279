#pragma once
#include <cstdint>
#include <memory>

namespace furrow {

// Where a render resource (a mesh, a texture, a render texture, a shadow map, a plant batch)
// keeps the render device's own copy of it: GPU buffers and names in a window, nothing
// headless. The resource owns the copy, so the copy goes with it. A copy is tagged with the
// serial of the device that made it: only that device reads it, and the next device (a
// window closed and opened again) replaces it on first use.
class DeviceSlot {
public:
    // One device's copy of one resource; each device defines its own kinds.
    class Copy {
    public:
        virtual ~Copy() = default;
    };

    DeviceSlot() = default;
    DeviceSlot(const DeviceSlot&) = delete;
    DeviceSlot& operator=(const DeviceSlot&) = delete;

    // The copy the device with this serial made, or null.
    Copy* Get(uint64_t device) const { return device == device_ ? copy_.get() : nullptr; }
    Copy& Set(uint64_t device, std::unique_ptr<Copy> copy) {
        copy_ = std::move(copy);
        device_ = device;
        return *copy_;
    }

private:
    uint64_t device_ = 0;
    std::unique_ptr<Copy> copy_;
};

}  // namespace furrow
