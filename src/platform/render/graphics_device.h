#pragma once
#include <string>

namespace furrow {

// Whether an OpenGL context is current on this thread, and which one: GPU objects made
// under an older context are stale and are made again. Renderer internal.
class GraphicsDevice {
public:
    static bool available() { return available_; }
    static unsigned generation() { return generation_; }
    // software: the context draws on the processor (Mesa's llvmpipe and the like), where
    // every pixel costs; the renderer picks lighter settings there.
    static void ContextCreated(bool software = false) {
        available_ = true;
        software_ = software;
        ++generation_;
    }
    static bool software() { return software_; }
    static bool IsSoftwareRenderer(const std::string& rendererName) {
        for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
            if (rendererName.find(name) != std::string::npos) return true;
        }
        return false;
    }
    static void ContextDestroyed() { available_ = false; }
    // A GL object of this generation may be deleted now.
    static bool Owns(unsigned generation) { return available_ && generation == generation_ && generation != 0; }

private:
    static inline bool available_ = false;
    static inline unsigned generation_ = 0;
    static inline bool software_ = false;
};

}  // namespace furrow
