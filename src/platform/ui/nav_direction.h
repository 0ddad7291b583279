#pragma once

namespace furrow {

// A key or controller navigation step between HUD controls.
enum class NavDirection { Up, Down, Left, Right, Next, Previous };

}  // namespace furrow
