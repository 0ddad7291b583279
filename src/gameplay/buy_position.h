#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

// A place where a bought machine appears. Its trigger volume tells whether something stands
// on it, so a purchase never drops a machine onto another one. It counts what is inside:
// with two machines on it, one driving off leaves it busy.
class BuyPosition : public Component {
public:
    bool isBusy = false;

    static void Describe(FieldTable<BuyPosition>& t);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    int inside_ = 0;
};

}  // namespace furrow
