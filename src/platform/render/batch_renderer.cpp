/*
 * Keeps a flat list of instances, split into square grid chunks, and derives each chunk's bounds,
 * shown count and baked meshes only when asked. Setters change an instance and mark its chunk
 * stale with a new version; RefreshChunk later walks the chunk's members, fetches their meshes
 * through ModelMesh and clears the marks. Chunk membership depends on the layout values captured
 * by Rechunk, so that must run before ChunkOf is used.
 */
#include "platform/render/batch_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"

namespace furrow {

void BatchModel::Describe(FieldTable<BatchModel>& t) {
    t.Field("mesh", &BatchModel::mesh)
        .Field("parts", &BatchModel::parts)
        .Field("color", &BatchModel::color)
        .Field("farMesh", &BatchModel::farMesh)
        .Field("farParts", &BatchModel::farParts);
}

void BatchRenderer::Awake() {
    if (fillRows > 0) FillGrid(fillRows, spacing, fillModel);
}

void BatchRenderer::FillGrid(int rows, glm::vec2 cellSpacing, int model) {
    const int cols = std::max(1, columns);
    SetInstanceCount(rows * cols);
    const int modelCount = static_cast<int>(models.size());
    for (int i = 0; i < instanceCount(); ++i) {
        // Unsigned wrap-around makes the hash repeatable. For i = 1, h is 2654435761: h >> 16 is
        // 40503, which picks model 1 of 2, and the byte above the lowest is 121, a turn of about
        // 2.98 radians.
        const int column = i % cols, row = i / cols;
        // A small integer hash: the same mix and the same turn every time.
        const unsigned h = static_cast<unsigned>(i) * 2654435761u;
        const int chosen = model >= 0 ? model : (modelCount > 0 ? static_cast<int>((h >> 16) % static_cast<unsigned>(modelCount)) : -1);
        const float yaw = static_cast<float>((h >> 8) & 255u) / 255.0f * 6.2831853f;
        glm::mat4 pose(1.0f);
        // A turn about the y axis: glm matrices are indexed by column, and column 1 keeps its
        // identity value.
        pose[0] = glm::vec4(std::cos(yaw), 0, -std::sin(yaw), 0);
        pose[2] = glm::vec4(std::sin(yaw), 0, std::cos(yaw), 0);
        pose[3] = glm::vec4(static_cast<float>(column) * cellSpacing.x, 0, static_cast<float>(row) * cellSpacing.y, 1);
        SetInstance(i, pose, chosen);
    }
}

void BatchRenderer::SetModels(std::vector<BatchModel> looks) {
    models = std::move(looks);
    // ModelMesh reuses cached entries while the number of looks stays the same, so both caches
    // must be emptied here or old shapes would remain.
    modelMeshes_.clear();
    farMeshes_.clear();
    ++modelsVersion_;
    for (Chunk& c : chunks_) {
        c.dirty = c.bakeStale = true;
        c.version = ++changes_;
    }
}

int BatchRenderer::layer() const { return gameObject()->layer(); }

// Uses the captured layout, not the public fields, so an index agrees with the existing chunks.
// With 100 columns and chunks of 8 there are 13 chunk columns; index 1234 is column 34, row 12,
// giving 1 * 13 + 4 = chunk 17.
int BatchRenderer::ChunkOf(int index) const {
    const int column = index % layoutColumns_, row = index / layoutColumns_;
    return (row / layoutChunkSize_) * chunkColumns_ + column / layoutChunkSize_;
}

// Lays the grid out again after the count, the columns or the chunk size changed.
void BatchRenderer::Rechunk() {
    layoutColumns_ = std::max(1, columns);
    layoutChunkSize_ = std::max(1, chunkSize);
    // Rounds up so a partly filled last chunk still exists: (100 + 7) / 8 = 13.
    chunkColumns_ = (layoutColumns_ + layoutChunkSize_ - 1) / layoutChunkSize_;
    const int rows = (instanceCount() + layoutColumns_ - 1) / layoutColumns_;
    const int chunkRows = (rows + layoutChunkSize_ - 1) / layoutChunkSize_;
    chunks_.assign(static_cast<size_t>(chunkColumns_ * chunkRows), Chunk{});
    // The counter runs on across layouts, so a new chunk doesn't repeat the version of an old one
    // at the same position.
    for (Chunk& c : chunks_) c.version = ++changes_;
    for (int i = 0; i < instanceCount(); ++i) chunks_[static_cast<size_t>(ChunkOf(i))].members.push_back(i);
}

void BatchRenderer::SetInstanceCount(int count) {
    instances_.resize(static_cast<size_t>(std::max(0, count)));
    Rechunk();
}

void BatchRenderer::ClearInstances() {
    instances_.clear();
    Rechunk();
}

bool BatchRenderer::SetInstance(int index, const glm::mat4& pose, int modelIndex) {
    if (index < 0 || index >= instanceCount()) return false;
    // The public layout fields can change at any time, so the chunks are laid out again before one
    // is looked up.
    if (layoutColumns_ != std::max(1, columns) || layoutChunkSize_ != std::max(1, chunkSize)) Rechunk();
    Instance& inst = instances_[static_cast<size_t>(index)];
    if (modelIndex >= static_cast<int>(models.size())) modelIndex = -1;
    if (inst.model == modelIndex && inst.pose == pose) return true;  // unchanged: no rebuild
    inst.pose = pose;
    inst.model = modelIndex;
    // Only this chunk goes stale; the others keep their bounds and baked meshes.
    Chunk& c = chunks_[static_cast<size_t>(ChunkOf(index))];
    c.dirty = c.bakeStale = true;
    c.version = ++changes_;
    return true;
}

bool BatchRenderer::SetInstanceModel(int index, int modelIndex) {
    if (index < 0 || index >= instanceCount()) return false;
    return SetInstance(index, instances_[static_cast<size_t>(index)].pose, modelIndex);
}

// Gives -1 for an index out of range as well as for a hidden instance.
int BatchRenderer::GetInstanceModel(int index) const {
    if (index < 0 || index >= instanceCount()) return -1;
    return instances_[static_cast<size_t>(index)].model;
}

namespace {

// A shape with more shapes merged into it; built shapes are shared, so a merge is a copy.
std::shared_ptr<Mesh> MergedLook(const MeshShape& shape, const std::vector<MeshShape>& parts) {
    // Without parts this is the shape's shared mesh itself, so callers must not modify the result.
    auto mesh = shape.Build();
    if (parts.empty()) return mesh;
    auto merged = std::make_shared<Mesh>();
    if (mesh) merged->Append(*mesh, glm::mat4(1.0f));
    for (const MeshShape& part : parts) {
        if (auto built = part.Build()) merged->Append(*built, glm::mat4(1.0f));
    }
    merged->RecalculateBounds();
    return merged;
}

}  // namespace

std::shared_ptr<Mesh> BatchRenderer::ModelMesh(int model, bool far) const {
    if (model < 0 || model >= static_cast<int>(models.size())) return nullptr;
    const BatchModel& look = models[static_cast<size_t>(model)];
    // A look without a far mesh falls back to the full one and its cache.
    far = far && look.hasFarLook();
    auto& cache = far ? farMeshes_ : modelMeshes_;
    if (cache.size() != models.size()) cache.assign(models.size(), nullptr);
    auto& mesh = cache[static_cast<size_t>(model)];
    if (!mesh) mesh = far ? MergedLook(look.farMesh, look.farParts) : MergedLook(look.mesh, look.parts);
    return mesh;
}

bool BatchRenderer::HasFarLooks() const {
    return std::any_of(models.begin(), models.end(), [](const BatchModel& m) { return m.hasFarLook(); });
}

void BatchRenderer::RefreshChunk(int index, bool bake) {
    Chunk& c = chunks_.at(static_cast<size_t>(index));
    // Bounds and bake go stale together but are cleared separately: a bounds-only refresh leaves
    // bakeStale set, so a later call with bake still does its work.
    bake = bake && c.bakeStale;
    if (!c.dirty && !bake) return;
    c.shown = 0;
    bool first = true;
    std::shared_ptr<Mesh> baked = bake ? std::make_shared<Mesh>() : nullptr;
    std::shared_ptr<Mesh> bakedFar = bake && HasFarLooks() ? std::make_shared<Mesh>() : nullptr;
    for (int member : c.members) {
        const Instance& inst = instances_[static_cast<size_t>(member)];
        auto mesh = ModelMesh(inst.model);
        if (!mesh) continue;
        ++c.shown;
        const Bounds b = mesh->bounds().Transformed(inst.pose);
        // The first shown member replaces the old bounds; otherwise a chunk could never shrink.
        if (first) c.bounds = b;
        c.bounds.Encapsulate(b.min);
        c.bounds.Encapsulate(b.max);
        first = false;
        // The index is valid here because ModelMesh returned a mesh for it.
        const glm::vec4 tint = models[static_cast<size_t>(inst.model)].color;
        if (baked) baked->Append(*mesh, inst.pose, tint);
        // Looks without a far mesh add their full one, so they don't vanish from the far bake.
        if (bakedFar) bakedFar->Append(*ModelMesh(inst.model, true), inst.pose, tint);
    }
    if (bake) {
        // A chunk with nothing shown holds null rather than an empty mesh, yet still counts as a
        // rebuild.
        c.baked = c.shown > 0 ? baked : nullptr;
        c.bakedFar = c.shown > 0 ? bakedFar : nullptr;
        c.bakeStale = false;
        ++rebuilds_;
    }
    c.dirty = false;
}

int BatchRenderer::ChunkInstanceCount(int index) const {
    if (index < 0 || index >= chunkCount()) return 0;
    // This const call may write the chunk's bounds and count, but it never bakes.
    const_cast<BatchRenderer*>(this)->RefreshChunk(index, false);
    return chunks_[static_cast<size_t>(index)].shown;
}

bool BatchRenderer::ChunkBounds(int index, Bounds& out) const {
    if (index < 0 || index >= chunkCount()) return false;
    const_cast<BatchRenderer*>(this)->RefreshChunk(index, false);
    const Chunk& c = chunks_[static_cast<size_t>(index)];
    // With nothing shown, c.bounds may still hold earlier values, so the count decides and `out`
    // stays untouched.
    if (c.shown == 0) return false;
    out = c.bounds;
    return true;
}

}  // namespace furrow
