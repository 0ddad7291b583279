#pragma once
#include <vector>

namespace furrow {

class BatchRenderer;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;

// What one camera draws in one frame. The pointers are valid only during the call that
// produced the set (the frame it was collected in).
struct VisibleSet {
    struct Chunk {
        BatchRenderer* batch = nullptr;
        int chunk = 0;
    };
    std::vector<MeshRenderer*> opaque;       // front to back
    std::vector<MeshRenderer*> transparent;  // back to front
    std::vector<Chunk> chunks;
    std::vector<LineRenderer*> lines;        // by sortingOrder
    std::vector<ParticleSystem*> particles;

    bool Contains(const MeshRenderer* r) const {
        for (auto* m : opaque) if (m == r) return true;
        for (auto* m : transparent) if (m == r) return true;
        return false;
    }
    int plantCount() const;
};

}  // namespace furrow
