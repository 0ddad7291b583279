// Plants and other batched instances: instanced draws per chunk, or baked chunk meshes
// drawn with one multi-draw per batch.
#include <GL/glew.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/batch_renderer.h"
#include "platform/render/gl_copy.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_vertex.h"
#include "platform/render/visible_set.h"
#include "platform/scene/bounds.h"
#include "platform/scene/transform.h"

namespace furrow {

namespace {

// The GPU copy of one batch, kept in the batch's device slot.
struct BatchGpu : GlCopy {
    using GlCopy::GlCopy;
    // Baked: one buffer of fixed-size slots, one slot per chunk (and, for a batch with far
    // looks, a second slot per chunk after them), so a rebuilt chunk is re-sent alone and
    // every chunk can be drawn by one multi-draw call.
    unsigned vao = 0, vbo = 0, ibo = 0;
    // Capacities per slot, in vertices and indices, and the number of slots. Slot s begins at
    // vertex s * slotVertices and index s * slotIndices, so changing any of these moves the data
    // and calls for a full resend.
    size_t slotVertices = 0, slotIndices = 0, slots = 0;
    // Per slot, how many indices to draw; 0 means the slot is skipped. The near mesh of chunk c is
    // at c, its far one at chunkCount + c.
    std::vector<GLsizei> indexCounts;
    // The version of each chunk sent, baked or as instances.
    std::vector<uint64_t> sent;
    // Instanced: per chunk a buffer of model matrices sorted by model, with each model's range.
    struct Range {
        // first and count are in matrices, not bytes.
        int model, first, count;
    };
    struct ChunkInstances {
        unsigned vbo = 0;
        std::vector<Range> ranges;
    };
    // Sized for baked batches too, as GpuOf compares this size with the batch's chunk count to
    // notice a new grid.
    std::vector<ChunkInstances> chunks;
    // By model index, grown on demand; 0 where no vertex array has been made yet.
    std::vector<unsigned> modelVaos;
    std::vector<unsigned> modelBuffers;
    uint64_t modelsVersion = 0;  // of the looks the model buffers were made from

    ~BatchGpu() override {
        // Once the context is gone its object names mean nothing, so there is nothing left to
        // delete.
        if (!contextLive()) return;
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        for (auto& c : chunks) {
            if (c.vbo) glDeleteBuffers(1, &c.vbo);
        }
        for (unsigned v : modelVaos) {
            if (v) glDeleteVertexArrays(1, &v);
        }
        if (!modelBuffers.empty()) glDeleteBuffers(static_cast<GLsizei>(modelBuffers.size()), modelBuffers.data());
    }
};

// Marks a chunk as unsent: it differs from a chunk's version as long as no version reaches the
// largest 64-bit value.
constexpr uint64_t kNeverSent = ~0ull;

// The batch's copy for this device, with its per-chunk arrays sized to the present grid. Replacing
// the copy destroys the old one and its buffers, so a reference from an earlier call must not be
// kept across this one.
BatchGpu& GpuOf(BatchRenderer& batch, uint64_t device) {
    BatchGpu* gpu = &GlCopy::In<BatchGpu>(batch.deviceSlot(), device);
    if (gpu->chunks.size() != static_cast<size_t>(batch.chunkCount()) || gpu->modelsVersion != batch.modelsVersion()) {
        // The grid was laid out anew or the looks changed: start over.
        gpu = &static_cast<BatchGpu&>(batch.deviceSlot().Set(device, std::make_unique<BatchGpu>(device)));
        gpu->modelsVersion = batch.modelsVersion();
        gpu->chunks.resize(static_cast<size_t>(batch.chunkCount()));
        // Two entries per chunk whether or not the batch has far looks: with 10 chunks there are
        // 20, and chunk 3 uses entries 3 and 13.
        gpu->indexCounts.assign(static_cast<size_t>(batch.chunkCount()) * 2, 0);
        gpu->sent.assign(static_cast<size_t>(batch.chunkCount()), kNeverSent);
    }
    return *gpu;
}

// Needs a copy from GpuOf, which sizes `sent`. A difference in either direction counts, not just a
// newer version.
bool Stale(BatchRenderer& batch, const BatchGpu& gpu, int chunk) {
    return gpu.sent[static_cast<size_t>(chunk)] != batch.chunk(chunk).version;
}

// Makes the slot buffers big enough for the largest chunk with the largest model.
void EnsureSlots(BatchRenderer& batch, BatchGpu& gpu) {
    // The fullest chunk times the largest mesh is an upper bound for a mix of models: 50 members
    // with meshes of 8 and 12 vertices give slots of 50 * 12 = 600 vertices.
    size_t maxMembers = 0, maxVertices = 0, maxIndices = 0;
    for (int c = 0; c < batch.chunkCount(); ++c) maxMembers = std::max(maxMembers, batch.chunk(c).members.size());
    for (int m = 0; m < static_cast<int>(batch.models.size()); ++m) {
        // Near and far meshes share one slot size, so a single multiplication finds either kind of
        // slot.
        for (bool far : {false, true}) {
            if (auto mesh = batch.ModelMesh(m, far)) {
                maxVertices = std::max(maxVertices, mesh->vertices.size());
                maxIndices = std::max(maxIndices, mesh->indices.size());
            }
        }
    }
    const size_t slotVertices = maxMembers * maxVertices, slotIndices = maxMembers * maxIndices;
    const size_t slots = static_cast<size_t>(batch.chunkCount()) * (batch.HasFarLooks() ? 2 : 1);
    // The vertex array is tested as well because a batch without members has sizes of 0, which
    // would match those of a fresh copy. Sizes are compared for equality, so smaller needs also
    // lead to new storage.
    if (gpu.vao && slotVertices == gpu.slotVertices && slotIndices == gpu.slotIndices && slots == gpu.slots) return;
    if (!gpu.vao) {
        GlVertex::CreateVertexArray(gpu.vao, gpu.vbo, gpu.ibo);
    }
    gpu.slotVertices = slotVertices;
    gpu.slotIndices = slotIndices;
    gpu.slots = slots;
    // The index buffer binding belongs to the vertex array, so binding this one selects the index
    // buffer resized below. The GL_ARRAY_BUFFER binding does not, hence the separate call.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(1, slots * slotVertices) * sizeof(GlVertex)), nullptr,
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(1, slots * slotIndices) * sizeof(uint32_t)),
                 nullptr, GL_STATIC_DRAW);
    // The new storage has undefined contents, so all chunks become stale; each is sent again when
    // it is next drawn.
    gpu.sent.assign(static_cast<size_t>(batch.chunkCount()), kNeverSent);
}

// One baked mesh into its slot; false when it no longer fits (the looks changed: the slots
// are made again next frame).
bool UploadSlot(BatchGpu& gpu, const Mesh* baked, size_t slot) {
    // Expects the batch's vertex array to be bound, since the index writes go to the element
    // buffer attached to it. A null mesh leaves both lists empty and so records a count of 0.
    std::vector<GlVertex> vertices;
    std::vector<uint32_t> indices;
    if (baked) {
        GlVertex::AppendMesh(*baked, vertices);
        // The multi-draw call takes no base vertex, so indices are stored relative to the whole
        // buffer: with 600 vertices per slot, index 5 of slot 3 becomes 1805.
        const uint32_t base = static_cast<uint32_t>(slot * gpu.slotVertices);
        indices.reserve(baked->indices.size());
        for (uint32_t i : baked->indices) indices.push_back(base + i);
    }
    // Checked before anything is written, because a larger mesh would run over into the next slot.
    if (vertices.size() > gpu.slotVertices || indices.size() > gpu.slotIndices) return false;
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(slot * gpu.slotVertices * sizeof(GlVertex)),
                    static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(slot * gpu.slotIndices * sizeof(uint32_t)),
                    static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data());
    gpu.indexCounts[slot] = static_cast<GLsizei>(indices.size());
    return true;
}

void UploadBakedChunk(BatchRenderer& batch, BatchGpu& gpu, int index) {
    BatchRenderer::Chunk& chunk = batch.chunk(index);
    // Refreshed before the meshes and the version are read, so that what is sent and the version
    // recorded for it belong together.
    batch.RefreshChunk(index, true);
    const size_t c = static_cast<size_t>(index);
    if (!UploadSlot(gpu, chunk.baked.get(), c)) return;
    if (batch.HasFarLooks() && !UploadSlot(gpu, chunk.bakedFar.get(), static_cast<size_t>(batch.chunkCount()) + c)) return;
    // Recorded only after the uploads succeeded; a chunk that did not fit stays stale and is tried
    // again at its next draw.
    gpu.sent[c] = chunk.version;
}

// Rewrites the chunk's whole matrix buffer and its ranges together, as the ranges are positions in
// that buffer.
void UploadInstances(BatchRenderer& batch, BatchGpu& gpu, int index) {
    BatchRenderer::Chunk& chunk = batch.chunk(index);
    batch.RefreshChunk(index, false);
    auto& target = gpu.chunks[static_cast<size_t>(index)];
    // A copy, because the filtering and sorting below must not disturb the chunk's own list.
    std::vector<int> members = chunk.members;
    const auto& instances = batch.instances();
    // Instances with a negative model have nothing to draw, and the value would later be used as
    // an array index.
    members.erase(std::remove_if(members.begin(), members.end(), [&](int i) { return instances[static_cast<size_t>(i)].model < 0; }),
                  members.end());
    // Sorting puts equal models side by side, which gives one range, and so one instanced draw,
    // per model. Being stable, it keeps the chunk's order within a model.
    std::stable_sort(members.begin(), members.end(),
                     [&](int a, int b) { return instances[static_cast<size_t>(a)].model < instances[static_cast<size_t>(b)].model; });
    std::vector<glm::mat4> matrices;
    matrices.reserve(members.size());
    target.ranges.clear();
    // Members with models 0, 0, 2 give the ranges {0, 0, 2} and {2, 2, 1}: model, first matrix,
    // count.
    for (int i : members) {
        const int model = instances[static_cast<size_t>(i)].model;
        if (target.ranges.empty() || target.ranges.back().model != model) {
            target.ranges.push_back({model, static_cast<int>(matrices.size()), 0});
        }
        ++target.ranges.back().count;
        matrices.push_back(instances[static_cast<size_t>(i)].pose);
    }
    if (!target.vbo) glGenBuffers(1, &target.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, target.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * sizeof(glm::mat4)), matrices.data(), GL_DYNAMIC_DRAW);
    gpu.sent[static_cast<size_t>(index)] = chunk.version;
}

// A VAO over the model's mesh buffers with attributes 4..7 free for instance matrices.
unsigned ModelVao(BatchRenderer& batch, BatchGpu& gpu, int model) {
    // The model must have a mesh, which the caller checks first. The vector is grown before the
    // reference below is taken, since resizing can move its elements.
    if (gpu.modelVaos.size() <= static_cast<size_t>(model)) gpu.modelVaos.resize(static_cast<size_t>(model) + 1, 0);
    unsigned& vao = gpu.modelVaos[static_cast<size_t>(model)];
    auto mesh = batch.ModelMesh(model);
    if (!vao) {
        std::vector<GlVertex> vertices;
        GlVertex::AppendMesh(*mesh, vertices);
        unsigned buffers[2];
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, buffers);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(), GL_STATIC_DRAW);
        // The attribute setup captures the buffer bound to GL_ARRAY_BUFFER at that moment, so the
        // vertex buffer has to be bound by now.
        GlVertex::SetAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                     GL_STATIC_DRAW);
        // Deleting them now would detach them from this bound VAO: keep them with the batch.
        gpu.modelBuffers.insert(gpu.modelBuffers.end(), buffers, buffers + 2);
        // A mat4 input takes four attribute locations, one per column. The divisor of 1 advances
        // them once per instance instead of per vertex; their pointers are set at each draw, as
        // they depend on the chunk.
        for (int column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(4 + column);
            glVertexAttribDivisor(4 + column, 1);
        }
    }
    // Left bound on return: the caller sets the instance pointers on it and draws with it.
    glBindVertexArray(vao);
    return vao;
}

}  // namespace

void GlRenderer::DrawChunks(const VisibleSet& visible, RenderStats& stats) {
    // Plants are dense, crossing quads: drawn nearest first, the ones behind fail the early
    // depth test instead of being shaded and then painted over.
    std::vector<ChunkGroup> groups = NearestFirst(visible);
    for (ChunkGroup& group : groups) {
        BatchRenderer& batch = *group.batch;
        // Chunks are refreshed inside the draw functions, so the difference in the batch's running
        // count is what this draw rebuilt.
        const int rebuildsBefore = batch.rebuildCount();
        if (batch.bakesChunks()) DrawBakedBatch(batch, group.chunks, stats);
        else DrawInstancedBatch(batch, group.chunks, stats);
        stats.chunkRebuilds += batch.rebuildCount() - rebuildsBefore;
        stats.chunksDrawn += static_cast<int>(group.chunks.size());
        for (int c : group.chunks) stats.plantsDrawn += batch.ChunkInstanceCount(c);
    }
}

// Sorts chunks within each batch, then batches by their nearest chunk; batches are not
// interleaved. With batch A at 5 and 40 metres and B at 12, the order is A 5, A 40, B 12.
std::vector<GlRenderer::ChunkGroup> GlRenderer::NearestFirst(const VisibleSet& visible) const {
    const glm::vec3 eye = frame_->cameraPosition;
    std::vector<ChunkGroup> groups;
    std::vector<std::pair<float, int>> byDistance;
    // The visible set lists a batch's chunks together.
    size_t i = 0;
    while (i < visible.chunks.size()) {
        BatchRenderer* batch = visible.chunks[i].batch;
        const glm::mat4 toWorld = batch->transform().localToWorldMatrix();
        byDistance.clear();
        for (; i < visible.chunks.size() && visible.chunks[i].batch == batch; ++i) {
            const int c = visible.chunks[i].chunk;
            Bounds local;
            // Measured to the centre of the box in world space. A chunk without bounds counts as
            // distance 0 and sorts to the front.
            const float d = batch->ChunkBounds(c, local) ? glm::distance(eye, local.Transformed(toWorld).center()) : 0.0f;
            byDistance.push_back({d, c});
        }
        std::stable_sort(byDistance.begin(), byDistance.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // The list cannot be empty here: the inner loop takes at least the chunk that the batch
        // was read from.
        ChunkGroup group{batch, {}, byDistance.front().first};
        for (auto& [d, c] : byDistance) group.chunks.push_back(c);
        groups.push_back(std::move(group));
    }
    std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.nearest < b.nearest; });
    return groups;
}

// The union of the lights reaching the chunks, one bit per slot. A chunk without bounds adds none.
unsigned GlRenderer::LightsReachingChunks(BatchRenderer& batch, const std::vector<int>& chunks, const glm::mat4& toWorld) const {
    unsigned lights = 0;
    for (int c : chunks) {
        Bounds local;
        if (batch.ChunkBounds(c, local)) lights |= LightsReaching(local.Transformed(toWorld));
    }
    return lights;
}

void GlRenderer::DrawBakedBatch(BatchRenderer& batch, const std::vector<int>& chunks, RenderStats& stats) {
    BatchGpu& gpu = GpuOf(batch, device_);
    // Must come before the staleness checks, since making new storage marks all chunks as unsent.
    EnsureSlots(batch, gpu);
    // Bound before the loop because the chunk uploads write their indices through this vertex
    // array.
    glBindVertexArray(gpu.vao);
    // One multi-draw per set of lamps reaching the chunks: the chunks no lamp reaches (most of
    // a field at night) are drawn without a light loop.
    struct LightGroup {
        // counts and offsets run in parallel: entry i of both describes one chunk's draw.
        unsigned lights = 0;
        std::vector<GLsizei> counts;
        std::vector<const void*> offsets;
    };
    std::vector<LightGroup> groups;
    const glm::mat4 model = batch.transform().localToWorldMatrix();
    // Without far looks the buffers have no second half, so the shift to a far slot below would
    // point past their end.
    const bool lod = batch.lodDistance > 0.0f && batch.HasFarLooks();
    for (int c : chunks) {
        if (Stale(batch, gpu, c)) UploadBakedChunk(batch, gpu, c);
        size_t slot = static_cast<size_t>(c);
        Bounds local;
        const bool bounded = batch.ChunkBounds(c, local);
        const Bounds world = bounded ? local.Transformed(model) : Bounds{};
        // Far meshes lie chunkCount slots after the near ones: with 10 chunks, chunk 3 moves from
        // slot 3 to 13. At exactly lodDistance the near mesh is still used.
        if (lod && bounded && glm::distance(frame_->cameraPosition, world.center()) > batch.lodDistance) {
            slot += static_cast<size_t>(batch.chunkCount());
            ++stats.farChunksDrawn;
        }
        const GLsizei count = gpu.indexCounts[slot];
        if (count == 0) continue;
        const unsigned lights = bounded ? LightsReaching(world) : 0u;
        // Groups are added in the order their lights first turn up, and chunks keep their order
        // inside a group, so the nearest-first order survives within each multi-draw.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const LightGroup& g) { return g.lights == lights; });
        if (group == groups.end()) group = groups.insert(groups.end(), LightGroup{lights, {}, {}});
        group->counts.push_back(count);
        // With an element buffer bound, GL reads these pointers as byte offsets into it: slot 13
        // with 900 indices per slot starts at 13 * 900 * 4 = 46800.
        group->offsets.push_back(reinterpret_cast<const void*>(slot * gpu.slotIndices * sizeof(uint32_t)));
    }
    const unsigned features = MaterialFeatures(batch.material);
    for (const LightGroup& group : groups) {
        GlProgram* program = UseSurfaceProgram(features, group.lights);
        if (!program) return;
        BindMaterial(*program, batch.material, features);
        glUniformMatrix4fv(program->Uniform("model"), 1, GL_FALSE, glm::value_ptr(model));
        // Bound again so the draw does not depend on which vertex array the calls above leave
        // bound.
        glBindVertexArray(gpu.vao);
        glMultiDrawElements(GL_TRIANGLES, group.counts.data(), GL_UNSIGNED_INT, group.offsets.data(),
                            static_cast<GLsizei>(group.counts.size()));
        ++stats.drawCalls;
    }
}

void GlRenderer::DrawInstancedBatch(BatchRenderer& batch, const std::vector<int>& chunks, RenderStats& stats) {
    BatchGpu& gpu = GpuOf(batch, device_);
    const unsigned features = MaterialFeatures(batch.material) | GlShaders::kInstanced;
    const glm::mat4 model = batch.transform().localToWorldMatrix();
    GlProgram* bound = nullptr;
    for (int c : chunks) {
        if (Stale(batch, gpu, c)) UploadInstances(batch, gpu, c);
        // Lights are chosen per chunk, so neighbouring chunks may need different programs. This
        // runs for each chunk even if the program stays the same, because the light uniforms can
        // still differ.
        GlProgram* program = UseSurfaceProgram(features, LightsReachingChunks(batch, {c}, model));
        if (!program) continue;
        // The material and model matrix are the same for the whole batch, so they are set again
        // only when the program changes.
        if (program != bound) {
            bound = program;
            BindMaterial(*program, batch.material, features);
            glUniformMatrix4fv(program->Uniform("model"), 1, GL_FALSE, glm::value_ptr(model));
        }
        const auto& target = gpu.chunks[static_cast<size_t>(c)];
        for (const auto& range : target.ranges) {
            auto mesh = batch.ModelMesh(range.model);
            if (!mesh) continue;
            ModelVao(batch, gpu, range.model);
            // The per-model tint rides on the base colour.
            const glm::vec4 tint = batch.material.color * batch.models[static_cast<size_t>(range.model)].color;
            // Set for each range, replacing the previous model's tint, as the program is shared by
            // all of the chunk's models.
            glUniform4fv(program->Uniform("baseColour"), 1, glm::value_ptr(tint));
            // glVertexAttribPointer captures the buffer bound here. A model's vertex array is
            // shared between chunks, so its instance pointers are redirected to this chunk's
            // matrices before each draw.
            glBindBuffer(GL_ARRAY_BUFFER, target.vbo);
            for (int column = 0; column < 4; ++column) {
                // The range's start goes into the pointer because OpenGL 3.3 has no base instance
                // for draws. For first = 2, column 1 begins at 2 * 64 + 16 = 144 bytes.
                const size_t offset = static_cast<size_t>(range.first) * sizeof(glm::mat4) + static_cast<size_t>(column) * sizeof(glm::vec4);
                glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4), reinterpret_cast<void*>(offset));
            }
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_INT, nullptr, range.count);
            ++stats.drawCalls;
        }
    }
}

}  // namespace furrow
