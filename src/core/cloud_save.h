#pragma once
#include <cstdint>
#include <vector>

#include "core/cloud_save_message.h"

namespace furrow {

// The pause menu's cloud-save buttons. Saving builds the progress record from the store and
// keeps its bytes; nothing sends them anywhere yet, and loading does nothing.
class CloudSave {
public:
    static constexpr int kRecordedFields = 20;  // farms_info covers fields 0..19
    static constexpr int kOwnedFarmIds = 40;    // puchased_farms covers fields 0..39

    // The record as the store holds it now. money stays 0: the record does not carry it.
    static CloudSaveMessage BuildRecord();

    // Builds the record, logs farms_info, and keeps and returns the byte form.
    std::vector<uint8_t> SaveToCloud();
    void LoadFromCloud();

    const std::vector<uint8_t>& LastSavedBytes() const { return lastSaved_; }

private:
    std::vector<uint8_t> lastSaved_;
};

}  // namespace furrow
