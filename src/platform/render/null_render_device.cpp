/*
 * Keeps the headless size at least one pixel each way.
 */
#include "platform/render/null_render_device.h"

#include <algorithm>

namespace furrow {

NullRenderDevice::NullRenderDevice(int width, int height) : size_(std::max(1, width), std::max(1, height)) {}

}  // namespace furrow
