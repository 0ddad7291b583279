#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "support/game_test.h"

namespace furrow {

// Each test gets a fresh store that was never written.
using PrefsFixture = testing::GameTest;

}  // namespace furrow
