#pragma once

namespace furrow {

// Whether an OpenGL context is current on this thread, and which one: GPU objects made
// under an older context are stale and are made again. Renderer internal.
class GraphicsDevice {
public:
    static bool available() { return available_; }
    static unsigned generation() { return generation_; }
    static void ContextCreated() {
        available_ = true;
        ++generation_;
    }
    static void ContextDestroyed() { available_ = false; }
    // A GL object of this generation may be deleted now.
    static bool Owns(unsigned generation) { return available_ && generation == generation_ && generation != 0; }

private:
    static inline bool available_ = false;
    static inline unsigned generation_ = 0;
};

}  // namespace furrow
