#pragma once
#include "platform/content/field_table.h"

namespace furrow {

// Where a label's text sits inside its rect, across and up and down.
enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Middle, Top, Bottom };

template <> struct EnumNames<TextAlign> {
    static constexpr const char* names[] = {"left", "center", "right"};
};
template <> struct EnumNames<VerticalAlign> {
    static constexpr const char* names[] = {"middle", "top", "bottom"};
};

}  // namespace furrow
