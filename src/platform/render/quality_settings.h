#pragma once
#include <string>
#include <vector>

namespace furrow {

// Presets for weaker and stronger machines. Level 0 (Low) renders the 3-D image at 65 %
// and lights plants by lamps at their vertices,
// 1 (Medium) at 75 %, 2 (High) at full size. 2× MSAA is a switch of its own, off by default:
// on software GL it more than halves the frame rate. Fields may be changed after.
class QualitySettings {
public:
    static int GetQualityLevel() { return level_; }
    static void SetQualityLevel(int level);  // clamped to the presets
    static const std::vector<std::string>& names();

    static inline float renderScale = 1.0f;            // 3-D image size / window size
    // Pixels a mesh's coarser level of detail may stray on screen; 0 draws every mesh whole.
    static inline float detailPixels = 0.0f;
    static inline int antiAliasing = 0;                // MSAA samples: 0 or 2; kept by SetQualityLevel
    static inline float cullDistanceScale = 1.0f;  // multiplies every non-zero layer cull distance
    static inline bool shadows = false;
    // Plants take the lamps' light at their vertices instead of every pixel: the look of the
    // night barely changes while dense crossing leaves cover many pixels over and over.
    static inline bool plantLampsPerVertex = false;

private:
    static inline int level_ = 2;
};

}  // namespace furrow
