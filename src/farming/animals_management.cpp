/*
 * Runs the economy of five kinds of farm animal: money buys animals, the herd adds stock once per
 * cycle, the stock is given a value, and a sale pays that value out. The numbers that count are
 * the ones in Level; the component's own fields mirror them, so a change goes to the store and to
 * the field together. A table of rules supplies the prices and store access of a kind, and Slots
 * supplies its fields, which lets one piece of code serve all five. Start finds the labels and
 * loads the mirrors, LateUpdate drives production, and the labels are rewritten after a change.
 */
#include "farming/animals_management.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/level.h"
#include "frontend/fly_panel.h"
#include "frontend/point_panels.h"
#include "platform/content/component_registry.h"
#include "platform/content/prefab.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {

// What the store keeps of one kind, and the kind's fixed rules.
struct Rules {
    const char* herdKey;         // the kind's name in the state dump, as its herd's store key
    const char* herdLabel;       // the panel's labels of the herd, the stock and its value
    const char* stockLabel;
    const char* valueLabel;
    int price;                   // one animal
    // With 10 a head, a herd of 4 cows adds 40 to the stock each cycle.
    int share;                   // stock one animal adds per cycle
    int stockPerAnimalUsedUp;    // selling this much stock uses up one animal (0: never)
    // Plain function pointers are enough because Level's accessors are static. They go straight to
    // the store, so a getter called after a setter already gives the new number.
    int (*herd)();
    void (*setHerd)(int);
    int (*stock)();
    void (*setStock)(int);
    int (*value)();
    void (*setValue)(int);
};

// The rows are picked by the numeric value of the kind, so they must stand in the order of Kind,
// the same order Template and Spawned rely on. The columns are positional too: a new member of
// Rules needs its place in every row. There is no range check on the kind.
const Rules& RulesOf(AnimalsManagement::Kind kind) {
    static const Rules rules[AnimalsManagement::kKinds] = {
        {"cows", "cow_number", "milk_q", "milk_m", 800, 10, 0, Level::GetCows, Level::SetCows, Level::GetMilkQuantity, Level::SetMilkQuantity,
         Level::GetMilkMoney, Level::SetMilkMoney},
        {"sheeps", "sheep_number", "cheese_q", "cheese_m", 350, 2, 0, Level::GetSheeps, Level::SetSheeps, Level::GetCheeseQuantity, Level::SetCheeseQuantity,
         Level::GetCheeseMoney, Level::SetCheeseMoney},
        {"chickens", "chicken_number", "eggs_q", "eggs_m", 5, 3, 0, Level::GetChickens, Level::SetChickens, Level::GetEggsQuantity, Level::SetEggsQuantity,
         Level::GetEggsMoney, Level::SetEggsMoney},
        {"pigs", "pigs_number", "pigs_q", "pigs_m", 500, 2, 50, Level::GetPigs, Level::SetPigs, Level::GetPigsQuantity, Level::SetPigsQuantity,
         Level::GetPigsMoney, Level::SetPigsMoney},
        {"turkeys", "turkeys_number", "turkeys_q", "turkeys_m", 85, 2, 10, Level::GetTurkeys, Level::SetTurkeys, Level::GetTurkeysQuantity,
         Level::SetTurkeysQuantity, Level::GetTurkeysMoney, Level::SetTurkeysMoney},
    };
    return rules[kind];
}

constexpr AnimalsManagement::Kind kAllKinds[] = {AnimalsManagement::Cow, AnimalsManagement::Sheep,
                                                 AnimalsManagement::Chicken, AnimalsManagement::Pig,
                                                 AnimalsManagement::Turkey};

// A big herd left unsold for long enough would run past the largest number the store keeps:
// it stays at that number instead of wrapping round to a debt.
int Saturated(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// An empty label is skipped, so the farm keeps working when the panel or one of its labels is
// absent.
void SetText(const Ref<Label>& label, int value) {
    if (Label* l = label.get()) l->text = std::to_string(value);
}

}  // namespace

// The fields that belong to one kind.
struct AnimalsManagement::Slots {
    // The members are references, so writing through a temporary Slots changes the component
    // itself. A Slots must not outlive the component it was made from.
    int& herd;
    int& stock;
    int& value;
    // Money for one unit of stock, set by content, unlike the price of an animal, which is fixed
    // in Rules.
    int& unitPrice;
    Ref<Transform>& spawn;
    Ref<Label>& herdLabel;
    Ref<Label>& stockLabel;
    Ref<Label>& valueLabel;
};

// Content sets unit prices, templates, spawn points, the holder and labels. Herds, stock and
// values are left out because Start loads them from the store.
void AnimalsManagement::Describe(FieldTable<AnimalsManagement>& t) {
    t.Field("milk_price", &AnimalsManagement::milk_price)
        .Field("cheese_price", &AnimalsManagement::cheese_price)
        .Field("egg_price", &AnimalsManagement::egg_price)
        .Field("pigs_price", &AnimalsManagement::pigs_price)
        .Field("turkey_price", &AnimalsManagement::turkey_price)
        .Field("cow", &AnimalsManagement::cow)
        .Field("sheep", &AnimalsManagement::sheep)
        .Field("chicken", &AnimalsManagement::chicken)
        .Field("pig", &AnimalsManagement::pig)
        .Field("turkey", &AnimalsManagement::turkey)
        .Field("animals_holder", &AnimalsManagement::animals_holder)
        .Field("animalspawn_cow", &AnimalsManagement::animalspawn_cow)
        .Field("animalspawn_sheep", &AnimalsManagement::animalspawn_sheep)
        .Field("animalspawn_chicken", &AnimalsManagement::animalspawn_chicken)
        .Field("animalspawn_pig", &AnimalsManagement::animalspawn_pig)
        .Field("animalspawn_turkey", &AnimalsManagement::animalspawn_turkey)
        .Field("cow_number", &AnimalsManagement::cow_number)
        .Field("sheep_number", &AnimalsManagement::sheep_number)
        .Field("chicken_number", &AnimalsManagement::chicken_number)
        .Field("pigs_number", &AnimalsManagement::pigs_number)
        .Field("turkeys_number", &AnimalsManagement::turkeys_number)
        .Field("milk_q", &AnimalsManagement::milk_q)
        .Field("cheese_q", &AnimalsManagement::cheese_q)
        .Field("eggs_q", &AnimalsManagement::eggs_q)
        .Field("pigs_q", &AnimalsManagement::pigs_q)
        .Field("turkeys_q", &AnimalsManagement::turkeys_q)
        .Field("milk_m", &AnimalsManagement::milk_m)
        .Field("cheese_m", &AnimalsManagement::cheese_m)
        .Field("eggs_m", &AnimalsManagement::eggs_m)
        .Field("pigs_m", &AnimalsManagement::pigs_m)
        .Field("turkeys_m", &AnimalsManagement::turkeys_m);
}

// Gives null while no world is current, so callers must test the result.
AnimalsManagement* AnimalsManagement::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<AnimalsManagement>() : nullptr;
}

int AnimalsManagement::BuyPrice(Kind kind) { return RulesOf(kind).price; }

int AnimalsManagement::StockPerCycle(Kind kind) { return RulesOf(kind).share; }

// The initialisers follow the member order of Slots; swapping two of the same type would still
// compile and mix up the numbers. Cow is served by the default branch.
AnimalsManagement::Slots AnimalsManagement::SlotsOf(Kind kind) {
    switch (kind) {
        case Sheep:
            return {sheeps, cheese_quantity, cheese_money, cheese_price, animalspawn_sheep, sheep_number, cheese_q, cheese_m};
        case Chicken:
            return {chickens, eggs_quantity, eggs_money, egg_price, animalspawn_chicken, chicken_number, eggs_q, eggs_m};
        case Pig: return {pigs, ham_quantity, ham_money, pigs_price, animalspawn_pig, pigs_number, pigs_q, pigs_m};
        case Turkey:
            return {turkeys, turkey_quantity, turkey_money, turkey_price, animalspawn_turkey, turkeys_number, turkeys_q,
                    turkeys_m};
        default: return {cows, milk_quantity, milk_money, milk_price, animalspawn_cow, cow_number, milk_q, milk_m};
    }
}

const PrefabRef& AnimalsManagement::Template(Kind kind) const {
    const PrefabRef* templates[kKinds] = {&cow, &sheep, &chicken, &pig, &turkey};
    return *templates[kind];
}

std::vector<Ref<GameObject>>& AnimalsManagement::Spawned(Kind kind) {
    std::vector<Ref<GameObject>>* lists[kKinds] = {&spawned_cows, &spawned_sheeps, &spawned_chickens, &spawned_pigs,
                                                  &spawned_turkeys};
    return *lists[kind];
}

// The cast is harmless because the other overload only selects a list, and the result is handed
// out as const again.
const std::vector<Ref<GameObject>>& AnimalsManagement::Spawned(Kind kind) const {
    return const_cast<AnimalsManagement*>(this)->Spawned(kind);
}

// Counts only the references that still hold an object, so the result can be lower than the length
// of the list, which is what Buy compares with the limit.
int AnimalsManagement::Models(Kind kind) const {
    const auto& list = Spawned(kind);
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Ref<GameObject>& m) { return bool(m); }));
}

// ---------------------------------------------------------------- start

void AnimalsManagement::Start() {
    // The first production comes one whole cycle after the world starts.
    last_update_cycle = Time::time;
    // The labels must be found before UpdateUI runs, since it passes over empty ones and the panel
    // would otherwise keep its old text until the next change.
    FindPanelLabels();
    Init();
    for (Kind kind : kAllKinds) SlotsOf(kind).herd = RulesOf(kind).herd();
    UpdateUI();
    PlaceStartingModels();
}

// Loads stock and value only; Start fills the herd mirrors itself right after.
void AnimalsManagement::Init() {
    for (Kind kind : kAllKinds) {
        Slots s = SlotsOf(kind);
        s.value = RulesOf(kind).value();
        s.stock = RulesOf(kind).stock();
    }
}

void AnimalsManagement::PlaceStartingModels() {
    for (Kind kind : kAllKinds) Spawned(kind).clear();
    // This order keeps a seeded game's herd standing where it stood before.
    for (Kind kind : {Chicken, Cow, Pig, Sheep, Turkey}) {
        // A negative stored count places nothing, and a herd above kMaxModels shows only that many
        // models while its full number still counts for production.
        const int count = std::min(std::max(RulesOf(kind).herd(), 0), kMaxModels);
        for (int i = 0; i < count; ++i) Spawn(kind);
    }
}

// The panel lives on the gameplay screen, the farm in the world scene: the labels content
// leaves empty are found there by their names.
void AnimalsManagement::FindPanelLabels() {
    // Without the panel the labels stay as content set them, and the rest of Start goes on.
    PointPanels* panels = PointPanels::Find();
    FlyPanel* panel = panels ? panels->Get(PointPanel::Animals) : nullptr;
    if (!panel) return;
    const std::vector<Label*> labels = panel->gameObject()->GetComponentsInChildren<Label>(true);
    // Compares the name of the label's object, not the text it shows. The first match wins, and no
    // match gives null.
    auto named = [&labels](const char* name) -> Label* {
        for (Label* label : labels) {
            if (label->gameObject()->name() == name) return label;
        }
        return nullptr;
    };
    for (Kind kind : kAllKinds) {
        const Rules& rules = RulesOf(kind);
        Slots s = SlotsOf(kind);
        // A label already set by content is kept; the search only fills gaps.
        if (!s.herdLabel) s.herdLabel = named(rules.herdLabel);
        if (!s.stockLabel) s.stockLabel = named(rules.stockLabel);
        if (!s.valueLabel) s.valueLabel = named(rules.valueLabel);
    }
}

// ---------------------------------------------------------------- models

void AnimalsManagement::Spawn(Kind kind) {
    const PrefabRef& model = Template(kind);
    Transform* spawn = SlotsOf(kind).spawn.get();
    // Returns before any random number is drawn, so a kind without a template or spawn point does
    // not shift the placement of the kinds after it.
    if (model.empty() || !spawn) return;
    // The offset spreads the herd along x and z and keeps the height of the spawn point.
    const glm::vec3 offset(static_cast<float>(Random::Range(0, kSpread)), 0.0f,
                           static_cast<float>(Random::Range(0, kSpread)));
    const glm::quat turn = Transform::EulerToQuat({0.0f, static_cast<float>(Random::Range(0, 360)), 0.0f});
    GameObject* made = model.get()->Instantiate(*World::Current(), spawn->position() + offset, turn, animals_holder.get());
    Spawned(kind).push_back(made);
}

// ---------------------------------------------------------------- buying, selling, producing

bool AnimalsManagement::Buy(Kind kind) {
    const Rules& rules = RulesOf(kind);
    const int money = Level::GetMoney();
    // The purchase must leave at least 1 in hand: a cow at 800 is refused with 800 and sold with
    // 801.
    if (money - rules.price <= 0) return false;
    Level::SetMoney(money - rules.price);
    // The sum is made in 64 bits and cut afterwards, because adding 1 to the largest int would
    // overflow before Saturated could act.
    rules.setHerd(Saturated(int64_t{rules.herd()} + 1));
    SlotsOf(kind).herd = rules.herd();
    // Beyond the limit the animal is bought and counted but gets no model.
    if (static_cast<int>(Spawned(kind).size()) < kMaxModels) Spawn(kind);
    UpdateUI();
    return true;
}

void AnimalsManagement::Sell(Kind kind) {
    const Rules& rules = RulesOf(kind);
    // Must come before the stock is cleared, since the number of animals used up is worked out
    // from it.
    UseUpAnimals(kind);
    // Pays the value stored by the last production rather than multiplying stock by price here.
    Level::SetMoney(Saturated(int64_t{Level::GetMoney()} + rules.value()));
    rules.setStock(0);
    rules.setValue(0);
    Slots s = SlotsOf(kind);
    s.stock = 0;
    s.value = 0;
    UpdateUI();
}

// Ham and turkey meat are the animals themselves: selling them costs the herd its share.
void AnimalsManagement::UseUpAnimals(Kind kind) {
    const Rules& rules = RulesOf(kind);
    if (rules.stockPerAnimalUsedUp == 0) return;
    // Whole division: 12 pigs with a stock of 120 lose 120 / 50 = 2 and leave 10. The remaining 20
    // units cost no animal, and the herd never drops below 0.
    const int left = std::max(rules.herd() - rules.stock() / rules.stockPerAnimalUsedUp, 0);
    rules.setHerd(left);
    SlotsOf(kind).herd = left;
}

// Stock is raised first and valued second, so the value covers the new units as well as those left
// unsold. It is worked out afresh rather than added to: 4 pigs with a stock of 10 reach 18, worth
// 54 at a unit price of 3.
void AnimalsManagement::Produce() {
    for (Kind kind : kAllKinds) {
        const Rules& rules = RulesOf(kind);
        const int stock = Saturated(int64_t{rules.stock()} + int64_t{rules.herd()} * rules.share);
        rules.setStock(stock);
        SlotsOf(kind).stock = stock;
    }
    for (Kind kind : kAllKinds) {
        const Rules& rules = RulesOf(kind);
        Slots s = SlotsOf(kind);
        const int value = Saturated(int64_t{rules.stock()} * s.unitPrice);
        rules.setValue(value);
        s.value = value;
    }
    UpdateUI();
}

void AnimalsManagement::LateUpdate() {
    // The wait must be longer than kCycleSeconds, not equal to it. The timer restarts from the
    // current time, so one very long frame brings a single production and the excess is not
    // carried over.
    if (Time::time - last_update_cycle <= kCycleSeconds) return;
    last_update_cycle = Time::time;
    Produce();
}

// Shows the store's numbers, not the mirrors, so it must run after the setters.
void AnimalsManagement::UpdateUI() {
    for (Kind kind : kAllKinds) {
        const Rules& rules = RulesOf(kind);
        Slots s = SlotsOf(kind);
        SetText(s.herdLabel, rules.herd());
        SetText(s.stockLabel, rules.stock());
        SetText(s.valueLabel, rules.value());
    }
}

// Herds and stored values are left alone; the next Produce works the values out again from the new
// stock.
void AnimalsManagement::ResetQuantity() {
    for (Kind kind : kAllKinds) {
        RulesOf(kind).setStock(0);
        SlotsOf(kind).stock = 0;
    }
    UpdateUI();
}

void AnimalsManagement::FeedAnimals() { last_feeding = Time::time; }

// ---------------------------------------------------------------- state dump

void AnimalsManagement::WriteState(DumpValue& game) const {
    DumpValue animals = DumpValue::Object();
    for (Kind kind : kAllKinds) {
        const Rules& rules = RulesOf(kind);
        DumpValue entry = DumpValue::Object();
        entry["count"] = rules.herd();
        // Taken from the scene while the other three come from the store, so it can be below
        // count, for instance when the herd is larger than kMaxModels.
        entry["models"] = Models(kind);
        entry["stock"] = rules.stock();
        entry["value"] = rules.value();
        animals[rules.herdKey] = std::move(entry);
    }
    game["animals"] = std::move(animals);
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::AnimalsManagement)
