#pragma once

// The game's way to the platform's tweens (platform/PlatformTweens.hpp). Loading the module puts these
// operations in place of the platform's for the whole game, and the game starts every platform tween
// through them; the platform's own four stay in VX.old as function values. Every tween started here is
// tracked unless asked otherwise, so that cancelAllTweens reaches all of them; cancelling an absent
// tween does nothing. There is no pause or resume of platform tweens: a tween started here runs on
// while the game's own tweens (VXTransitionImproved) are paused.
//
// Also the older per-object controls for platform tweens, TransitionControls.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/PlatformTweens.hpp"
#include "platform/Value.hpp"

namespace platform::display {
class DisplayObject;
}

namespace vxlibrary {

class VXTransition : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit VXTransition(Private) {}

    // Keeps the platform's tweenTo, tweenFrom, tweenDissolve and cancelTween in VX.old; publishes the
    // global VXTransition and the global function addTransitionControlsToTable. A second call returns
    // the module already published.
    static std::shared_ptr<VXTransition> load();
    // The published module; raises when it is not loaded.
    static std::shared_ptr<VXTransition> shared();

    std::string typeName() const override { return "VXTransition"; }

    // The platform's operations; with track the handle joins the tracked list.
    platform::TweenRef tweenTo(const std::shared_ptr<platform::display::DisplayObject>& object,
                               platform::TweenParams params, bool track = true);
    platform::TweenRef tweenTo(const std::shared_ptr<platform::display::DisplayObject>& object,
                               const platform::TableRef& params, bool track = true);
    platform::TweenRef tweenFrom(const std::shared_ptr<platform::display::DisplayObject>& object,
                                 platform::TweenParams params, bool track = true);
    platform::TweenRef tweenFrom(const std::shared_ptr<platform::display::DisplayObject>& object,
                                 const platform::TableRef& params, bool track = true);
    platform::TweenRef tweenDissolve(const std::shared_ptr<platform::display::DisplayObject>& source,
                                     const std::shared_ptr<platform::display::DisplayObject>& destination,
                                     double duration, double delay = 0, bool track = true);
    // Nothing for a null handle or a tween that has ended.
    void cancelTween(const platform::TweenRef& handle);
    // cancelTween for every handle in the tracked list; the entries stay until they drop out.
    void cancelAllTweens();

    // The tracked handles still held by someone (the platform while a tween runs, or a caller), in the
    // order they were started. The list itself holds none of them.
    std::vector<platform::TweenRef> trackedTweens() const;

    // Gives a table the per-object controls (its registry `transitions` and the operations
    // startTransition, cancelTransition and cancelAllTransitions as fields, each taking the table
    // first). For an object deriving TransitionControls the registry starts again empty.
    static void addTransitionControlsToTable(const platform::Value& object);

  private:
    platform::TweenRef tracked(platform::TweenRef tween, bool track);

    std::vector<std::weak_ptr<platform::Tween>> tracked_;
    std::size_t pruneAt_ = 32;
};

// Per-object controls for platform tweens: a registry from a name or a number to a handle, held without
// owning it (an entry drops out once nothing else holds its handle). Registering does not start a tween;
// the caller has. Cancelling goes through VXTransition's cancelTween. A tween registered here still ends
// by itself once its object has gone (platform tweens hold their objects weakly).
class TransitionControls {
  public:
    TransitionControls() = default;
    TransitionControls(const TransitionControls&) = delete;
    TransitionControls& operator=(const TransitionControls&) = delete;

    // A handle already registered under the name is cancelled and its entry cleared first. The name is
    // any value but nil and a table. Returns the name.
    platform::Value startTransition(const platform::Value& name, const platform::TweenRef& handle);
    // Registers under the next number, one past the run of numbered entries from 1, and returns it.
    std::int64_t startTransition(const platform::TweenRef& handle);
    // Cancels the handle under the key and clears the entry; nothing when the key holds nothing.
    void cancelTransition(const platform::Value& key);
    // The entries stay until their handles drop out.
    void cancelAllTransitions();

    // The handle under the key, or null once it has dropped out.
    platform::TweenRef registeredTransition(const platform::Value& key) const;
    // Empties the registry without touching its tweens.
    void forgetTransitions() { transitions_.clear(); }

    // The controls of a table (its registry `transitions`) or of an object deriving this class; null
    // when it has none. The result keeps the registry alive while it is used.
    static std::shared_ptr<TransitionControls> of(const platform::Value& object);

  private:
    platform::TweenRef lookup(const platform::Value& key) const;
    void purge();

    std::unordered_map<platform::Value, std::weak_ptr<platform::Tween>, platform::ValueHash> transitions_;
};

// The game's platform-tween operations, through the global VXTransition; they fail clearly before it is
// loaded (cancelTween of a null handle does nothing even then).
platform::TweenRef tweenTo(const std::shared_ptr<platform::display::DisplayObject>& object,
                           platform::TweenParams params, bool track = true);
platform::TweenRef tweenTo(const std::shared_ptr<platform::display::DisplayObject>& object,
                           const platform::TableRef& params, bool track = true);
platform::TweenRef tweenFrom(const std::shared_ptr<platform::display::DisplayObject>& object,
                             platform::TweenParams params, bool track = true);
platform::TweenRef tweenFrom(const std::shared_ptr<platform::display::DisplayObject>& object,
                             const platform::TableRef& params, bool track = true);
platform::TweenRef tweenDissolve(const std::shared_ptr<platform::display::DisplayObject>& source,
                                 const std::shared_ptr<platform::display::DisplayObject>& destination,
                                 double duration, double delay = 0, bool track = true);
void cancelTween(const platform::TweenRef& handle);
void cancelAllTweens();

// For the library's own modules (the scroll list), which may be used before the loader has run:
// through VXTransition, tracked, when it is loaded (the game always loads it first); else the
// platform's own operations, as there is no tracked list to join.
platform::TweenRef libraryTweenTo(const std::shared_ptr<platform::display::DisplayObject>& object,
                                  platform::TweenParams params);
void libraryCancelTween(const platform::TweenRef& handle);

}  // namespace vxlibrary
