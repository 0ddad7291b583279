#pragma once

namespace furrow {

// Counts of one rendered frame, for the benchmark and the debug overlay.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshesDrawn = 0;
    int trianglesDrawn = 0;  // by the meshes, at the levels of detail they were drawn with
    int chunksDrawn = 0;
    int farChunksDrawn = 0;  // of those, drawn with their far looks
    int plantsDrawn = 0;
    int lights = 0;
    int chunkRebuilds = 0;
    int shadowCasters = 0;  // meshes drawn into the shadow map
};

}  // namespace furrow
