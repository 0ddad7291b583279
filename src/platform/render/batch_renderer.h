#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/render/device_slot.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_shape.h"
#include "platform/scene/component.h"

namespace furrow {

// One look a batched object can take (a crop's growth stage): a shape, more shapes merged
// into it (a sunflower's head on its stem, a clump of stalks), and its tint. "farMesh" and
// "farParts" are the same look with fewer triangles, drawn instead beyond the batch's
// lodDistance; without them the look is drawn whole at every distance.
struct BatchModel {
    MeshShape mesh;
    std::vector<MeshShape> parts;
    glm::vec4 color{1.0f};
    MeshShape farMesh;
    std::vector<MeshShape> farParts;
    static void Describe(FieldTable<BatchModel>& t);
    bool hasFarLook() const { return farMesh.shape != MeshKind::None; }
    bool operator==(const BatchModel& o) const = default;
};

// Thousands of small identical meshes (plants of a field) drawn cheaply. Instances are laid
// out in a grid of `columns` per row (index = row * columns + column) and grouped into
// chunks of chunkSize × chunkSize grid cells; whole chunks are culled by the view frustum
// and the camera's cull distance for the object's layer. Poses are in the batch object's
// local space, so moving the object (a field's growth offset) moves every instance.
//
// Content of both kinds:
//   { "type": "ChunkedBatch", "columns": 100, "chunkSize": 8,
//     "models": [ { "mesh": { "shape": "crossed_quads", "size": [0.4, 0.6, 0] },
//                   "color": [0.3, 0.6, 0.2] }, ... ],
//     "material": { "doubleSided": true },
//     "fillRows": 0, "spacing": [0.5, 0.5], "fillModel": -1, "lodDistance": 0 }
// InstancedBatch draws each chunk's instances of a model with one instanced call per
// model; ChunkedBatch bakes each chunk into one static mesh, rebuilt only when one of its
// instances changes model or pose, and draws all visible chunks in one multi-draw call.
class BatchRenderer : public Component {
public:
    int columns = 64;
    int chunkSize = 8;
    std::vector<BatchModel> models;
    Material material;
    // Content-only planting (scenery, showcases): fillRows > 0 fills fillRows × columns
    // instances on Awake, `spacing` metres apart (x across, z along), with model fillModel
    // (-1: a repeatable mix of all models). Game fields set their instances from code.
    int fillRows = 0;
    glm::vec2 spacing{0.5f, 0.5f};
    int fillModel = -1;
    // Metres from the eye to a chunk's centre beyond which the chunk is drawn with its looks'
    // far meshes (ChunkedBatch; 0: always the full looks).
    float lodDistance = 0.0f;

    void Awake() override;
    // Fills rows × columns instances on the grid, as fillRows does from content.
    void FillGrid(int rows, glm::vec2 cellSpacing, int model);
    // Replaces the looks; every chunk is baked again with the new ones.
    void SetModels(std::vector<BatchModel> looks);

    // Instances beyond the count are dropped; new ones are empty (model -1).
    void SetInstanceCount(int count);
    int instanceCount() const { return static_cast<int>(instances_.size()); }
    // modelIndex -1 hides the instance. Out-of-range indices are ignored (false).
    bool SetInstance(int index, const glm::mat4& pose, int modelIndex);
    bool SetInstanceModel(int index, int modelIndex);
    int GetInstanceModel(int index) const;
    void ClearInstances();

    int chunkCount() const { return static_cast<int>(chunks_.size()); }
    // Local bounds of a chunk's shown instances; empty chunks have no bounds (false).
    bool ChunkBounds(int chunk, Bounds& out) const;
    int ChunkInstanceCount(int chunk) const;
    int layer() const;
    // How many times chunk meshes were rebuilt (ChunkedBatch); for tests and benchmarks.
    int rebuildCount() const { return rebuilds_; }

    // Renderer internal.
    struct Instance {
        glm::mat4 pose{1.0f};
        int model = -1;
    };
    struct Chunk {
        std::vector<int> members;  // instance indices
        Bounds bounds;
        int shown = 0;
        bool dirty = true;          // bounds out of date
        bool bakeStale = true;      // baked mesh out of date (culling refreshes only the bounds)
        uint64_t version = 0;       // changes with the chunk: a device's copy of another version is re-sent
        std::shared_ptr<Mesh> baked;
        std::shared_ptr<Mesh> bakedFar;  // with the far looks, when any look has one
    };
    const std::vector<Instance>& instances() const { return instances_; }
    Chunk& chunk(int i) { return chunks_.at(static_cast<size_t>(i)); }
    // A look's mesh; `far` asks for its far look (the full one when it has none).
    std::shared_ptr<Mesh> ModelMesh(int model, bool far = false) const;
    // Whether any look has a far mesh, so chunks are baked twice.
    bool HasFarLooks() const;
    // Brings a chunk's bounds (and, when bake is set, its baked mesh) up to date.
    void RefreshChunk(int chunk, bool bake);
    virtual bool bakesChunks() const = 0;
    // Grows with every SetModels: a device's copies of the looks' meshes are made again.
    uint64_t modelsVersion() const { return modelsVersion_; }
    // For render devices: where the device keeps its copy of the whole batch.
    DeviceSlot& deviceSlot() const { return deviceSlot_; }

protected:
    template <class T> static void DescribeCommon(FieldTable<T>& t) {
        t.Field("columns", static_cast<int T::*>(&BatchRenderer::columns))
            .Field("chunkSize", static_cast<int T::*>(&BatchRenderer::chunkSize))
            .Field("models", static_cast<std::vector<BatchModel> T::*>(&BatchRenderer::models))
            .Field("material", static_cast<Material T::*>(&BatchRenderer::material))
            .Field("fillRows", static_cast<int T::*>(&BatchRenderer::fillRows))
            .Field("spacing", static_cast<glm::vec2 T::*>(&BatchRenderer::spacing))
            .Field("fillModel", static_cast<int T::*>(&BatchRenderer::fillModel))
            .Field("lodDistance", static_cast<float T::*>(&BatchRenderer::lodDistance));
    }

private:
    int ChunkOf(int index) const;
    void Rechunk();
    std::vector<Instance> instances_;
    std::vector<Chunk> chunks_;
    int chunkColumns_ = 0;
    int layoutColumns_ = 0;
    int layoutChunkSize_ = 0;
    mutable std::vector<std::shared_ptr<Mesh>> modelMeshes_;
    mutable std::vector<std::shared_ptr<Mesh>> farMeshes_;
    int rebuilds_ = 0;
    uint64_t changes_ = 0;  // the last chunk version handed out
    uint64_t modelsVersion_ = 0;
    mutable DeviceSlot deviceSlot_;
};

}  // namespace furrow
