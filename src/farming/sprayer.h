#pragma once
#include <vector>

#include "farming/field_tool.h"

namespace furrow {

class ParticleSystem;

// The sprayer: its jets spray whenever it works, and on a seeded field the spraying counts
// (the field's mask marks where it has been). It has no minimap icon of its own.
class Sprayer : public FieldTool {
public:
    // ---- content ----
    std::vector<Ref<ParticleSystem>> spray_particles;  // the spray jets

    // The brush half-width of every sprayer, in mask pixels (a square of 31 × 31).
    static constexpr int kSprayWidth = 15;

    static void Describe(FieldTable<Sprayer>& t);

    void StartAction() override;
    void StopAction() override;
    void Start() override;

private:
    void Spray(bool on);
};

}  // namespace furrow
