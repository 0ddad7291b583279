#pragma once
#include "farming/field_tool.h"

namespace furrow {

// The plough: on a field waiting to be ploughed it turns the ground over where it passes,
// and while working it ploughs standing crops under: wheat and the stubble of a harvest go
// (stage 0), corn and sunflowers leave stubble (stage 4), oats stand.
class Plow : public FieldTool {
public:
    // ---- content ----
    int plow_width = 0;  // brush half-width in mask pixels

    // ---- state ----
    Ref<Plant> plant;    // the plant touched last

    static void Describe(FieldTable<Plow>& t);

    void StartAction() override;
    void Start() override;

protected:
    void Touched(Collider& other) override;
};

}  // namespace furrow
