/*
 * Numbers devices from 1 with an atomic counter, so threads cannot draw the same serial.
 */
#include "platform/render/render_device.h"

#include <atomic>

namespace furrow {

namespace {
std::atomic<uint64_t> g_lastSerial{0};
}

RenderDevice::RenderDevice() : serial_(++g_lastSerial) {}

}  // namespace furrow
