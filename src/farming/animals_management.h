#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/app/state_contributor.h"
#include "platform/content/field_table.h"
#include "platform/content/prefab_ref.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/ui/label.h"

namespace furrow {

// The animal farm in the yard: cows, sheep, chickens, pigs and turkeys. Every 200 s of game
// time each animal adds its share of milk, cheese, eggs, ham or turkey meat to the stock and
// the stock's value is worked out again at the unit prices; the player sells a whole stock
// at once, or buys more animals. Herds, stock and values live in the store and survive a
// restart; up to 15 models of each kind stand in the pen.
//   { "type": "AnimalsManagement", "animals_holder": "@Animals/Herd",
//     "animalspawn_cow": "@Animals/Spawn_cow", ..., "cow": "Animals/cow", ...,
//     "pigs_price": 6, "turkey_price": 9 }
// The fifteen labels sit on the animal panel of the gameplay screen, named after the fields
// ("cow_number", "milk_q", "milk_m"...); the farm finds them there when content leaves them empty.
class AnimalsManagement : public Component, public StateContributor {
public:
    // The kinds, in the order production and the tables go.
    enum Kind { Cow, Sheep, Chicken, Pig, Turkey, kKinds };

    // ---- content ----
    int milk_price = 4, cheese_price = 4, egg_price = 1, pigs_price = 0, turkey_price = 0;
    PrefabRef cow, sheep, chicken, pig, turkey;  // one model template per kind
    Ref<Transform> animals_holder;                // parent of every placed model
    Ref<Transform> animalspawn_cow, animalspawn_sheep, animalspawn_chicken, animalspawn_pig, animalspawn_turkey;
    Ref<Label> cow_number, sheep_number, chicken_number, pigs_number, turkeys_number;
    Ref<Label> milk_q, cheese_q, eggs_q, pigs_q, turkeys_q;
    Ref<Label> milk_m, cheese_m, eggs_m, pigs_m, turkeys_m;

    // ---- state ----
    int cows = 0, sheeps = 0, chickens = 0, pigs = 0, turkeys = 0;  // herds as read at start
    int milk_quantity = 0, cheese_quantity = 0, eggs_quantity = 0, ham_quantity = 0, turkey_quantity = 0;
    int milk_money = 0, cheese_money = 0, eggs_money = 0, ham_money = 0, turkey_money = 0;
    double last_update_cycle = 0.0;  // start of the running production cycle (game time)
    double last_feeding = 0.0;       // when the animals were last fed
    std::vector<Ref<GameObject>> spawned_cows, spawned_sheeps, spawned_chickens, spawned_pigs, spawned_turkeys;

    static constexpr float kCycleSeconds = 200.0f;
    static constexpr int kMaxModels = 15;  // per kind; the herd itself has no limit
    static constexpr int kSpread = 20;     // models stand up to this many metres from their spawn point

    static void Describe(FieldTable<AnimalsManagement>& t);
    // The farm of the running game, or null.
    static AnimalsManagement* Find();
    // What one animal of a kind costs, and adds to its product's stock each cycle.
    static int BuyPrice(Kind kind);
    static int StockPerCycle(Kind kind);

    void BuyCows() { Buy(Cow); }
    void BuySheeps() { Buy(Sheep); }
    void BuyChickens() { Buy(Chicken); }
    void BuyPigs() { Buy(Pig); }
    void BuyTurkeys() { Buy(Turkey); }
    void SellMilk() { Sell(Cow); }
    void SellCheese() { Sell(Sheep); }
    void SellEggs() { Sell(Chicken); }
    void sellHam() { Sell(Pig); }
    void sellTurkeys() { Sell(Turkey); }
    void SpawnCow() { Spawn(Cow); }
    void SpawnSheep() { Spawn(Sheep); }
    void SpawnChicken() { Spawn(Chicken); }
    void SpawnPig() { Spawn(Pig); }
    void SpawnTurkey() { Spawn(Turkey); }

    // Buys one animal when the money is more than its price; false (nothing changes) otherwise.
    bool Buy(Kind kind);
    // Sells the kind's whole stock for its value.
    void Sell(Kind kind);
    // Places one more model of the kind in the pen.
    void Spawn(Kind kind);
    // One production cycle: stock grows by herd × share, values are worked out again.
    void Produce();
    void UpdateUI();
    // Every stock goes to 0; the stored values stay until the next cycle works them out again.
    void ResetQuantity();
    void FeedAnimals();
    // Models of a kind standing in the pen now.
    int Models(Kind kind) const;

    void Start() override;
    void LateUpdate() override;
    void WriteState(DumpValue& game) const override;

private:
    struct Slots;
    Slots SlotsOf(Kind kind);
    const PrefabRef& Template(Kind kind) const;
    std::vector<Ref<GameObject>>& Spawned(Kind kind);
    const std::vector<Ref<GameObject>>& Spawned(Kind kind) const;
    void Init();
    void PlaceStartingModels();
    void FindPanelLabels();
    void UseUpAnimals(Kind kind);
};

}  // namespace furrow
