#pragma once

// Tweens the fill colour of a display object. The platform's tweens move numeric properties only, so
// each call tweens a proxy of its own whose one property, colorScale, recolours the object on every
// write: start + v x (end - start), channel by channel. The proxy holds the object weakly; once the
// object has gone the tween is cancelled at its next write and nothing is written.
//
// Colour tweens are started untracked (third argument 1 of `callback`), so VXTransition's
// cancelAllTweens leaves them running; the handle returned stops one.

#include <functional>
#include <memory>
#include <string>

#include "platform/PlatformTweens.hpp"
#include "platform/Value.hpp"

namespace platform::display {
class DisplayObject;
}

namespace vxlibrary {

// (target, params in table form, track) -> the tween.
using ColorTweenFunction =
    std::function<platform::TweenRef(const std::shared_ptr<platform::display::DisplayObject>& target,
                                     const platform::TableRef& params, const platform::Value& track)>;

class VXColorTransition : public platform::Object {
  public:
    // The module vxlibrary.VXColorTransition; `callback` is taken now: VXTransition's tracking tweenTo
    // when that module is loaded, else the platform's own.
    static std::shared_ptr<VXColorTransition> load();
    std::string typeName() const override { return "VXColorTransition"; }

    // Colours are lists {r, g, b} or {r, g, b, a} on 0..255; nil takes the default: start opaque white,
    // end opaque black, time 1000, delay 0, easing linear (a name or a function of (t, d, b, c)).
    // onComplete (a function value or nil) is the tween's completion listener. Without a start alpha
    // only the three channels change; alpha moves only when both colours have one.
    platform::TweenRef colorTransition(const std::shared_ptr<platform::display::DisplayObject>& object,
                                       const platform::Value& startColor = {},
                                       const platform::Value& endColor = {}, const platform::Value& time = {},
                                       const platform::Value& delay = {}, const platform::Value& easing = {},
                                       const platform::Value& onComplete = {});

    // Whether colorTransition can recolour the object (groups of plain objects and lines have no fill).
    static bool hasFillColor(const platform::display::DisplayObject& object);

    // Replaceable by a caller.
    ColorTweenFunction callback;
};

}  // namespace vxlibrary
