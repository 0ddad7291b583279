/*
 * Turns a preset number into the shared static quality fields, overwriting whatever was set in
 * them before, except antiAliasing.
 */
#include "platform/render/quality_settings.h"

#include <algorithm>

namespace furrow {

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels = {"Low", "Medium", "High"};
    return levels;
}

void QualitySettings::SetQualityLevel(int level) {
    // Clamped first because level_ indexes both tables: 7 becomes 2, -1 becomes 0. Each name needs
    // an entry in both.
    level_ = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
    static constexpr float kScale[] = {0.65f, 0.75f, 1.0f};
    static constexpr float kCull[] = {0.75f, 1.0f, 1.0f};
    renderScale = kScale[level_];
    cullDistanceScale = kCull[level_];
    shadows = level_ >= 2;
    plantLampsPerVertex = level_ == 0;
    // Under a pixel: the switch between two levels does not show.
    detailPixels = level_ >= 2 ? 0.0f : 0.75f;
}

}  // namespace furrow
