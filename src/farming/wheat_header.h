#pragma once
#include "farming/harvest_header.h"

namespace furrow {

// The header for wheat and oats, with a reel in front that turns while the combine works.
class WheatHeader : public HarvestHeader {
public:
    // ---- content ----
    Ref<Transform> spiner;  // the reel

    static constexpr float kReelDegreesPerSecond = 150.0f;

    static void Describe(FieldTable<WheatHeader>& t);
    bool Cuts(const std::string& cropTag) const override;
    void LateUpdate() override;

private:
    void TurnReel();
};

}  // namespace furrow
