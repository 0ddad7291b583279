#pragma once

namespace furrow {

// A widget that a script (or a key binding) can press by the widget's object name:
// `press BtnEngine` sends Press(true) on one frame and Press(false) on the next.
class Pressable {
public:
    virtual ~Pressable() = default;
    virtual void Press(bool down) = 0;
};

}  // namespace furrow
