#pragma once

// A review screen for the pet: the default pet assembled from its avatar configuration and its items,
// on a plain floor. Reached as `zuu --pet-viewer` (in a window, or headless with a script of `key`
// commands and screenshots). Keys:
//   1 hat, 2 glasses, 3 clothes, 4 tail: the next item of the category, then none again
//   5 body colour, 6 eye colour: the next item of the category
//   0 takes off every worn item (body and eye colours are refused), r restores what is worn,
//   v previews the next hat on trial
//   h hungry, t tired, k sick, a sad, s asleep, y happy, d dirty, l playing: the condition on or off
//   x a smile (a passing input), g the next size level, e the eyes to the left, right, then ahead,
//   o a dropping (touch one to collect it), p an animated poop
//   f offers food, u feeds it (refused unless offered), c takes it away, w the shower on or off,
//   q the next trick (1 to 7 in turn), j a jump and m a miss (while playing)
// The pet's document is the viewer's own ("PetViewerCharacter.json"), so the player's pet is never
// changed.

namespace platform {
class Runtime;
}

namespace Galleries {

// Runs the start-up up to the control library and shows the pet; false (with a printed error) when
// that fails.
bool showPetViewer(platform::Runtime& runtime);

}  // namespace Galleries
