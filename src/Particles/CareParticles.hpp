#pragma once

// The particle effects of care on the particle engine: soap bubbles of the shower (ParticleBubble)
// and the crumbs that fly while the pet eats (ParticleFood). Each registers its types once per
// runtime, makes uniquely named emitters on request and deletes the ones it made.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Group.hpp"

namespace Particles {

inline constexpr const char* kBubbleParticle1Id = "kBubbleParticle1Id";

class CareParticles : public platform::Object {
  public:
    std::string typeName() const override { return "CareParticles"; }
    const std::vector<std::string>& emitterNames() const { return names_; }
    int counter() const { return counter_; }
    void startEmitter(const std::string& name, bool oneShot = false);
    void stopEmitter(const std::string& name);

  protected:
    std::string nextName(const char* prefix);
    std::vector<std::string> names_;
    int counter_ = 0;
};

class ParticleBubble : public CareParticles {
  public:
    // The module of the current runtime; its types are registered when it is first asked for.
    static std::shared_ptr<ParticleBubble> shared();
    std::string newEmitter();
    std::pair<platform::display::GroupRef, std::string> retrieveEmitter();
    // From the last made to the first; the counter keeps counting so later names stay unique.
    void deleteEmitters();
};

class ParticleFood : public CareParticles {
  public:
    static std::shared_ptr<ParticleFood> shared();
    // kind 1 to 4: the crumb picture.
    std::string newEmitter(int kind);
    std::pair<platform::display::GroupRef, std::string> retrieveEmitter(int kind);
    // Skips emitters already deleted elsewhere; the next name ends in 1 again.
    void deleteEmitters();
};

}  // namespace Particles
