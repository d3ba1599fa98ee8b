#include "assets/Minigames/MinigameBalloon/GameShapes.hpp"

namespace assets::Minigames::MinigameBalloon::GameShapes {

using PhysicsShapes::StoredFixture;

const PhysicsShapes::StoredShapes& stored() {
    // Lengths at four times the base content units; the game loads them at scale 0.25.
    static const PhysicsShapes::StoredShapes shapes = {
        {"bubble", {StoredFixture{"", 0, 0, 0, std::nullopt, 1, 10, 0, 392.032, {}}}},
        {"bee", {StoredFixture{"", 0, 0, 1, std::nullopt, 2, 11, 0, 60.208, {}}}},
    };
    return shapes;
}

platform::TableRef module() {
    return PhysicsShapes::module(stored());
}

}  // namespace assets::Minigames::MinigameBalloon::GameShapes
