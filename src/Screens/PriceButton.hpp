#pragma once

// What a purchase button shows besides its price: a coin before the figure, so the player sees it
// costs coins, and on an unlock or a locked button its symbol on the left of the face, so that it
// does not read as the buy button beside it.

#include "Game/Context.hpp"
#include "platform/display/DisplayObject.hpp"

namespace Screens {

// Puts a coin before a button's price label and centres the pair on the button's face, right of the
// first `leftReserved` units of it. The label's text is unchanged. Nothing for an object that is
// not a button.
void showCoinBeforePrice(const Game::Context& context, const platform::display::DisplayObjectRef& button,
                         double leftReserved = 0);

struct FaceOverlay {
    platform::display::DisplayObjectRef image;
    // How much of the face's left part the symbol covers.
    double symbolWidth = 0;
};
// Lays an overlay frame of the general sheet that is drawn for a button's own frame size (its symbol
// on the left: "bt_unlock_key", "bt_getit_lock") into `into`, which is the button itself or its
// parent, stretched over the button's face and clear of touches. No image when the frame is missing.
FaceOverlay layFaceOverlay(const Game::Context& context, const platform::display::DisplayObjectRef& button,
                           platform::display::Group& into, const char* frame);

// The same for callers that are not handed the context yet: each asks the runtime for it.
void showCoinBeforePrice(const platform::display::DisplayObjectRef& button, double leftReserved = 0);
FaceOverlay layFaceOverlay(const platform::display::DisplayObjectRef& button, platform::display::Group& into,
                           const char* frame);

}  // namespace Screens
