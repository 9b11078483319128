#pragma once
// A level-flow fixture built in code: the level singletons, six panels, the result labels and stars,
// debris templates, coin groups, a praise container, and enemies made on request. Contacts are delivered
// straight to the handlers; one test in the knock-out suite lets the physics deliver them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "match/ZombiePieces.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GameEvents.h"
#include "services/HapticFeedback.h"
#include "tests/services/RecordingAnalytics.h"

namespace matchtest {

// Counts the feedback kinds asked of the vibrator.
class RecordingVibrator final : public IVibrator {
public:
    explicit RecordingVibrator(std::vector<UIFeedbackType>& log) : log_(log) {}
    void Vibrate(UIFeedbackType type) override { log_.push_back(type); }

private:
    std::vector<UIFeedbackType>& log_;
};

// Debris of `pieces` children, each with its own rigid body, skinned from `material` with `textures`.
inline ef::PrefabPtr debrisTemplate(const std::string& name, int pieces,
                                    const std::shared_ptr<ef::Material>& material,
                                    const std::vector<std::shared_ptr<ef::Texture>>& textures) {
    return std::make_shared<ef::CodePrefab>(name, [=](ef::World& world, ef::Entity* parent) -> ef::Entity& {
        ef::Entity& root = world.createEntity(name, parent);
        auto& skin = root.addComponent<ZombiePieces>();
        skin._mat = material;
        skin._tex = textures;
        for (int i = 0; i < pieces; ++i) {
            ef::Entity& piece = world.createEntity("piece" + std::to_string(i), &root);
            piece.transform().setLocalPosition({0.3f * static_cast<float>(i), 0.0f, 0.0f});
            piece.addComponent<ef::Rigidbody>().setMass(4.0f);
        }
        return root;
    });
}

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        HapticFeedback::of(world).vibrator = std::make_unique<RecordingVibrator>(vibrations);
        for (int i = 0; i < 5; ++i) skins.push_back(std::make_shared<ef::Texture>());
        debrisMaterial = std::make_shared<ef::Material>();

        ef::Entity& managerObject = world.createEntity("GameManager");
        manager = &managerObject.addComponent<GameManager>();
        ef::Entity& flow = world.createEntity("GamePlay");
        play = &flow.addComponent<GamePlay>();
        world.step();  // the level start runs (with no waves to spawn)
        analytics.events.clear();

        for (int i = 0; i < 6; ++i) {
            ef::Entity& panel = world.createEntity("Panel" + std::to_string(i));
            panel.setActive(i == 0);
            play->Panels.emplace_back(&panel);
        }
        play->Txt_Perentage = &label("Percentage");
        play->Txt_TotalCoins = &label("TotalCoins");
        for (int i = 0; i < 3; ++i) {
            auto& star = world.createEntity("Star" + std::to_string(i)).addComponent<ef::Image>();
            star.imageType = ef::ImageType::Filled;
            star.setFillAmount(0.0f);
            play->RatingStar.emplace_back(&star);
        }
        play->ZombiePieces = debrisTemplate("Debris", 10, debrisMaterial, skins);
        play->bigZombiePieces = debrisTemplate("BigDebris", 12, debrisMaterial, skins);

        ef::Entity& banner = world.createEntity("ZoneCleared");
        banner.setActive(false);
        play->ZoneClearedImg = &banner;
        for (int g = 0; g < 4; ++g) {  // environments 0 and 1, two rounds each
            ef::Entity& group = world.createEntity("Coins" + std::to_string(g));
            for (int c = 0; c < 3; ++c) world.createEntity("coin", &group).setActive(false);
            play->CoinsGroup.emplace_back(&group);
        }
        ef::Entity& praise = world.createEntity("IncentiveText");
        for (int c = 0; c < 4; ++c)
            world.createEntity("praise" + std::to_string(c), &praise).setActive(false);
        praise.setActive(false);
        play->IncentiveText = &praise;
    }

    ef::Text& label(const std::string& name) { return world.createEntity(name).addComponent<ef::Text>(); }

    // An enemy of the live wave, counted as spawned and (in advance) knocked out, like a wave spawn does.
    ef::Entity& enemy(int material = 0, bool big = false) {
        ef::Entity& e = world.createEntity("enemy" + std::to_string(play->listEnemy.size()));
        e.setTag("Enemy");
        auto& agent = e.addComponent<Enemy>();
        agent.MaterialNumber = material;
        agent.isEnemyEnemy = big;
        play->listEnemy.emplace_back(&e);
        play->ZoneTotalPlayer += 1;
        play->ZoneDeadPlayer += 1;
        return e;
    }

    static ef::Contact touchBy(ef::Entity& other) {
        ef::Contact contact;
        contact.other = &other;
        return contact;
    }

    bool panelActive(int i) const { return play->Panels[static_cast<std::size_t>(i)]->activeSelf(); }

    // The debris copies alive now.
    int debrisCount(const std::string& name) const {
        int n = 0;
        for (const auto& root : world.roots()) n += (root->name() == name && !root->isDestroying()) ? 1 : 0;
        return n;
    }

    ef::PrefStore& store() { return world.module<ef::PrefStore>(); }

    ef::LogCapture quiet;  // the fixture leaves many scene fields empty on purpose
    std::vector<UIFeedbackType> vibrations;
    std::vector<std::shared_ptr<ef::Texture>> skins;
    std::shared_ptr<ef::Material> debrisMaterial;
    ef::World world;
    RecordingAnalytics analytics{world};
    GameManager* manager = nullptr;
    GamePlay* play = nullptr;
};

}  // namespace matchtest
