#pragma once

// Per-object tween controls: a registry of the tweens that belong to an object, by name or by number, so
// that a pause, a resume or a teardown of the owner reaches all of them at once. An object derives from
// this class (or owns one); a table gets one through addImprovedTransitionControlsToTable.
//
// The registry does not own its tweens: the engine's running list does until they stop. A stopped tween
// that nobody else holds drops out; until then its entry stays and operations on it find a stopped tween,
// on which they do nothing. Destroying the controls stops every registered tween that still runs, without
// calling any of its callbacks.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Value.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace vxlibrary {

class ImprovedTransitionControls {
  public:
    ImprovedTransitionControls() = default;
    ~ImprovedTransitionControls();
    ImprovedTransitionControls(const ImprovedTransitionControls&) = delete;
    ImprovedTransitionControls& operator=(const ImprovedTransitionControls&) = delete;

    // Registering does not start a tween (`to` has). A tween already registered under the name is
    // cancelled first, with its onStop unless it has stopped. Returns the name.
    std::string startTransition(const std::string& name, const TweenRef& tween);
    // Registers under the next number, one past the run of numbered entries from 1, and returns it.
    std::int64_t startTransition(const TweenRef& tween);
    // Each does nothing for a key under which nothing is registered.
    void pauseTransition(const platform::Value& key);
    void resumeTransition(const platform::Value& key);
    // The entry stays until the tween drops out.
    void cancelTransition(const platform::Value& key);
    // In no particular order.
    void pauseAllTransitions();
    void resumeAllTransitions();
    void cancelAllTransitions();

    // The tween registered under the key, or null once it has dropped out.
    TweenRef registeredTransition(const platform::Value& key) const;
    // Empties the registry without touching its tweens.
    void forgetTransitions() { vxtransitions_.clear(); }

    // The controls of a table (its registry `vxtransitions`) or of an object deriving this class; null when
    // it has none. The result keeps the registry alive while it is used.
    static std::shared_ptr<ImprovedTransitionControls> of(const platform::Value& object);
    // See VXTransitionImproved::addImprovedTransitionControlsToTable.
    static void addImprovedTransitionControlsToTable(const platform::Value& object);

  private:
    TweenRef lookup(const platform::Value& key) const;
    std::vector<TweenRef> registered() const;
    void purge();

    std::unordered_map<platform::Value, std::weak_ptr<ImprovedTween>, platform::ValueHash> vxtransitions_;
};

}  // namespace vxlibrary
