// The animal farm on its own: buying, the models in the pen, selling and a production cycle,
// on a headless world with the real animal templates and no gameplay controller.
#include <climits>
#include <cmath>

#include "core/level.h"
#include "farming/animal_grazing.h"
#include "farming/animals_management.h"
#include "platform/scene/random.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/ui/label.h"
#include "support/game_test.h"

namespace furrow::testing {
namespace {

using Kind = AnimalsManagement::Kind;

// The herd, the stock and its value of a kind, as the store keeps them.
struct Stored {
    int herd, stock, value;
};

Stored Read(Kind kind) {
    switch (kind) {
        case Kind::Cow: return {Level::GetCows(), Level::GetMilkQuantity(), Level::GetMilkMoney()};
        case Kind::Sheep: return {Level::GetSheeps(), Level::GetCheeseQuantity(), Level::GetCheeseMoney()};
        case Kind::Chicken: return {Level::GetChickens(), Level::GetEggsQuantity(), Level::GetEggsMoney()};
        case Kind::Pig: return {Level::GetPigs(), Level::GetPigsQuantity(), Level::GetPigsMoney()};
        default: return {Level::GetTurkeys(), Level::GetTurkeysQuantity(), Level::GetTurkeysMoney()};
    }
}

void Write(Kind kind, Stored s) {
    switch (kind) {
        case Kind::Cow: Level::SetCows(s.herd), Level::SetMilkQuantity(s.stock), Level::SetMilkMoney(s.value); break;
        case Kind::Sheep:
            Level::SetSheeps(s.herd), Level::SetCheeseQuantity(s.stock), Level::SetCheeseMoney(s.value);
            break;
        case Kind::Chicken:
            Level::SetChickens(s.herd), Level::SetEggsQuantity(s.stock), Level::SetEggsMoney(s.value);
            break;
        case Kind::Pig: Level::SetPigs(s.herd), Level::SetPigsQuantity(s.stock), Level::SetPigsMoney(s.value); break;
        default: Level::SetTurkeys(s.herd), Level::SetTurkeysQuantity(s.stock), Level::SetTurkeysMoney(s.value); break;
    }
}

constexpr Kind kKinds[] = {Kind::Cow, Kind::Sheep, Kind::Chicken, Kind::Pig, Kind::Turkey};

class AnimalFarm : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Random::InitState(3);
    }

    // The farm in a new world on the test's store; it starts on the first frame.
    AnimalsManagement& Open() {
        World& world = NewWorld();
        GameObject* root = world.CreateGameObject("Animals");
        farm_ = root->AddComponent<AnimalsManagement>();
        farm_->animals_holder = &world.CreateGameObject("Herd", &root->transform())->transform();
        Ref<Transform>* spawns[] = {&farm_->animalspawn_cow, &farm_->animalspawn_sheep, &farm_->animalspawn_chicken,
                                    &farm_->animalspawn_pig, &farm_->animalspawn_turkey};
        PrefabRef* templates[] = {&farm_->cow, &farm_->sheep, &farm_->chicken, &farm_->pig, &farm_->turkey};
        const char* names[] = {"cow", "sheep", "chicken", "pig", "turkey"};
        for (int i = 0; i < AnimalsManagement::kKinds; ++i) {
            GameObject* spawn = world.CreateGameObject(std::string("Spawn_") + names[i], &root->transform());
            spawn->transform().SetPosition({100.0f, 0.0f, 40.0f * static_cast<float>(i)});
            *spawns[i] = &spawn->transform();
            *templates[i] = PrefabRef(std::string("Animals/") + names[i]);
        }
        farm_->pigs_price = 15;
        farm_->turkey_price = 12;
        Frame();
        return *farm_;
    }

    AnimalsManagement& farm() { return *farm_; }

    // Game time runs on until just past the given second of the world's life.
    void RunUntil(double seconds) {
        while (Time::time < seconds) Frame();
    }

    Ref<AnimalsManagement> farm_;
};

// The money must be more than the price: with the price exactly, nothing is bought.
TEST_F(AnimalFarm, AnAnimalIsBoughtOnlyWithMoreMoneyThanItsPrice) {
    for (Kind kind : kKinds) {
        const int price = AnimalsManagement::BuyPrice(kind);
        for (int money : {price, price + 1}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " with " + std::to_string(money));
            Write(kind, {0, 0, 0});
            Level::SetMoney(money);
            Open();
            const bool bought = farm().Buy(kind);
            EXPECT_EQ(bought, money > price);
            EXPECT_EQ(Level::GetMoney(), bought ? money - price : money);
            EXPECT_EQ(Read(kind).herd, bought ? 1 : 0);
            EXPECT_EQ(farm().Models(kind), bought ? 1 : 0);
        }
    }
}

TEST_F(AnimalFarm, FifteenModelsStandHoweverBigTheHerd) {
    Level::SetCows(15);
    Level::SetMoney(100000);
    Open();
    EXPECT_EQ(farm().Models(Kind::Cow), 15);
    ASSERT_TRUE(farm().Buy(Kind::Cow));
    EXPECT_EQ(Level::GetCows(), 16);
    EXPECT_EQ(farm().Models(Kind::Cow), 15) << "the sixteenth cow places no model";

    Open();  // the game started again on the same store
    EXPECT_EQ(Level::GetCows(), 16);
    EXPECT_EQ(farm().Models(Kind::Cow), 15);
    for (const Ref<GameObject>& cow : farm().spawned_cows) {
        const glm::vec3 at = cow->transform().position();
        EXPECT_TRUE(at.x >= 100.0f && at.x <= 119.0f && at.z >= 0.0f && at.z <= 19.0f) << "near the cows' spawn point";
        EXPECT_EQ(cow->transform().parent(), farm().animals_holder.get());
    }
}

// Ham and turkey meat use up animals: a pig for each 50 ham sold, a turkey for each 10 meat.
TEST_F(AnimalFarm, SellingHamAndTurkeyMeatUsesUpAnimals) {
    struct Case {
        Kind kind;
        int herd, stock, herdLeft;
    };
    const Case cases[] = {
        {Kind::Pig, 3, 99, 2},    // 99 / 50 = 1
        {Kind::Pig, 3, 49, 3},    // 49 / 50 = 0
        {Kind::Pig, 1, 150, 0},   // three asked for, one there: none left, not fewer
        {Kind::Turkey, 4, 25, 2},
        {Kind::Cow, 4, 500, 4},   // milk costs no cows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.herd) + " animals, stock " + std::to_string(c.stock));
        Write(c.kind, {c.herd, c.stock, 777});
        Level::SetMoney(1000);
        Open();
        farm().Sell(c.kind);
        const Stored after = Read(c.kind);
        EXPECT_EQ(after.herd, c.herdLeft);
        EXPECT_EQ(after.stock, 0);
        EXPECT_EQ(after.value, 0);
        EXPECT_EQ(Level::GetMoney(), 1000 + 777) << "paid the stored value";
        EXPECT_EQ(farm().Models(c.kind), std::min(c.herd, 15)) << "the models already standing stay";
    }
}

// Each cycle adds herd × share to every stock and works every value out again from the
// stock at the unit price; a cow bought just before the cycle ends gives its full share.
TEST_F(AnimalFarm, AProductionCycleAddsEachHerdsShareAndReplacesTheValues) {
    const Stored before[] = {{2, 5, 9999}, {3, 0, 9999}, {4, 1, 0}, {1, 0, 0}, {5, 7, 9999}};
    for (Kind kind : kKinds) Write(kind, before[kind]);
    Level::SetMoney(10000);
    Open();
    const double start = farm().last_update_cycle;
    RunUntil(start + AnimalsManagement::kCycleSeconds - 1.0);
    for (Kind kind : kKinds) EXPECT_EQ(Read(kind).stock, before[kind].stock) << "nothing before the cycle ends";
    ASSERT_TRUE(farm().Buy(Kind::Cow));

    RunUntil(start + AnimalsManagement::kCycleSeconds + 0.1);
    const int prices[] = {4, 4, 1, 15, 12};
    for (Kind kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const int herd = before[kind].herd + (kind == Kind::Cow ? 1 : 0);
        const int stock = before[kind].stock + herd * AnimalsManagement::StockPerCycle(kind);
        EXPECT_EQ(Read(kind).stock, stock);
        EXPECT_EQ(Read(kind).value, stock * prices[kind]);
    }
    EXPECT_EQ(Read(Kind::Cow).stock, 5 + 3 * 10);

    RunUntil(start + 2 * AnimalsManagement::kCycleSeconds - 1.0);
    EXPECT_EQ(Read(Kind::Cow).stock, 35) << "one cycle at a time";
}

// A herd left unsold long enough stops at the largest stock the store keeps; it never
// wraps round to a negative stock, value or money.
TEST_F(AnimalFarm, AHugeStockStaysAtTheLargestNumberInsteadOfWrappingRound) {
    Write(Kind::Cow, {INT_MAX / 10, INT_MAX - 5, 0});
    Level::SetMoney(INT_MAX - 5);
    Open();
    farm().Produce();
    EXPECT_EQ(Read(Kind::Cow).stock, INT_MAX);
    EXPECT_EQ(Read(Kind::Cow).value, INT_MAX);
    farm().SellMilk();
    EXPECT_EQ(Level::GetMoney(), INT_MAX);
}

TEST_F(AnimalFarm, ThePanelsLabelsShowThePlainNumbers) {
    Write(Kind::Pig, {12, 1500, 22500});
    Open();
    Label* labels[3];
    for (Label*& l : labels) l = world_->CreateGameObject("Label")->AddComponent<Label>();
    farm().pigs_number = labels[0];
    farm().pigs_q = labels[1];
    farm().pigs_m = labels[2];
    farm().UpdateUI();
    EXPECT_EQ(labels[0]->text, "12");
    EXPECT_EQ(labels[1]->text, "1500");
    EXPECT_EQ(labels[2]->text, "22500");
    farm().sellHam();
    EXPECT_EQ(labels[0]->text, "0") << "1500 ham used up all 12 pigs";
    EXPECT_EQ(labels[1]->text, "0");
}

// An animal stays on its spot, turns now and then and lowers its head to graze.
TEST_F(AnimalFarm, AnAnimalStandsTurnsAndGrazesWhereItWasPlaced) {
    Level::SetSheeps(1);
    Open();
    GameObject* sheep = farm().spawned_sheeps.at(0).get();
    AnimalGrazing* grazing = sheep->GetComponent<AnimalGrazing>();
    ASSERT_NE(grazing, nullptr);
    ASSERT_TRUE(grazing->head) << "the model's Head node";
    const glm::vec3 at = sheep->transform().position();
    const float yaw = sheep->transform().eulerAngles().y;
    bool turned = false, grazed = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frame();
        turned |= std::abs(std::remainder(sheep->transform().eulerAngles().y - yaw, 360.0f)) > 10.0f;
        grazed |= grazing->head_pitch >= grazing->graze_pitch;
    }
    EXPECT_TRUE(turned);
    EXPECT_TRUE(grazed);
    EXPECT_EQ(sheep->transform().position(), at);
}

}  // namespace
}  // namespace furrow::testing
