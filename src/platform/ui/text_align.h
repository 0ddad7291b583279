#pragma once
#include "platform/content/field_table.h"

namespace furrow {

// Where a label's text sits inside its rect (vertically always centred).
enum class TextAlign { Left, Center, Right };

template <> struct EnumNames<TextAlign> {
    static constexpr const char* names[] = {"left", "center", "right"};
};

}  // namespace furrow
