#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"

namespace furrow {

// Each test gets a fresh store that was never written.
class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override { PrefsStore::SetCurrent(store_.get()); }
    void TearDown() override { PrefsStore::SetCurrent(nullptr); }

    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
};

}  // namespace furrow
