#pragma once
#include <cstdint>
#include <memory>

#include "platform/render/device_slot.h"
#include "platform/render/gl_context.h"

namespace furrow {

// A GL device's copy of one resource (its buffers, texture or framebuffer names). The names
// are deleted with the copy only while the context they were made in is the live one; a
// context that went took them along. Renderer internal.
class GlCopy : public DeviceSlot::Copy {
public:
    explicit GlCopy(uint64_t device) : device_(device) {}

    // The device's copy of the kind T in the slot, made on first use.
    template <class T> static T& In(DeviceSlot& slot, uint64_t device) {
        if (DeviceSlot::Copy* copy = slot.Get(device)) return static_cast<T&>(*copy);
        return static_cast<T&>(slot.Set(device, std::make_unique<T>(device)));
    }

protected:
    bool contextLive() const { return GlContext::Live(device_); }

private:
    uint64_t device_;
};

}  // namespace furrow
