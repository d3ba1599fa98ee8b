#pragma once

// The back key while the change into a minigame still fades. The screen that was left has taken its
// listener away and the minigame installs its own only on entering, so a press in between would be
// lost while the round's clock runs on. Listening from willEnterScene keeps the press; the scene asks
// for it once it has entered and pauses the round then.

#include <memory>

#include "Game/Context.hpp"
#include "platform/Value.hpp"

namespace Screens {

class PendingBackKey {
  public:
    // Becomes the back-key listener (willEnterScene). The context outlives the scene that keeps this.
    void listen(const Game::Context& context);
    // Stops listening; true when the key was pressed since listen (enterScene, before the scene's own
    // listener goes in).
    [[nodiscard]] bool take();

  private:
    // Held here: the back-key module keeps its listener weakly.
    platform::FunctionRef listener_;
    const Game::Context* context_ = nullptr;
    std::shared_ptr<bool> pressed_;
};

}  // namespace Screens
