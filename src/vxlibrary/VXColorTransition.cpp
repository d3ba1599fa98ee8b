#include "vxlibrary/VXColorTransition.hpp"

#include <optional>
#include <utility>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Line.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXText.hpp"
#include "vxlibrary/VXTransition.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Bounds;
using platform::display::Color;
using platform::display::DisplayObject;

namespace {

constexpr const char* kModule = "VXColorTransition";

// An empty alpha means that the colour did not give one, which is different from an alpha of 0.
struct Channels {
    double r = 255, g = 255, b = 255;
    std::optional<double> a;
};

Channels channelsOf(const Value& v, Channels fallback, const char* which) {
    // Only nil takes the fallback; anything else without three leading numbers raises an error
    // naming the argument.
    if (v.isNil()) return fallback;
    TableRef t = v.tableOr();
    if (!t || !t->get(1).isNumber() || !t->get(2).isNumber() || !t->get(3).isNumber())
        platform::raise(kModule, "colorTransition", std::string(which) + " must be a list {r, g, b [, a]}");
    Channels c{t->get(1).asNumber(), t->get(2).asNumber(), t->get(3).asNumber(), std::nullopt};
    if (t->get(4).isNumber()) c.a = t->get(4).asNumber();
    return c;
}

// Stands alone, never on a stage: reading any property gives step, writing one recolours the object.
class ColorProxy final : public DisplayObject {
  public:
    ColorProxy(std::weak_ptr<DisplayObject> object, Channels start, Channels change, bool hasFill)
        : object_(std::move(object)), start_(start), change_(change), hasFill_(hasFill) {}

    std::string typeName() const override { return "colorProxy"; }
    Bounds localBounds() const override { return {}; }
    // The tween reads its starting value here, so it begins at 0 and runs to the target of 1.
    std::optional<double> property(std::string_view) const override { return step_; }
    bool setProperty(std::string_view, double v) override {
        auto object = object_.lock();
        if (!object) {
            // The object has gone: end the tween rather than write anywhere.
            if (auto tween = tween_.lock()) platform::Runtime::current().tweens().cancelTween(tween);
            // Answers as for a normal write; the tween needs no other signal, as it has just been
            // cancelled.
            return true;
        }
        if (hasFill_) {
            // From 255 to 0 the change is -255, so v = 0.25 gives 255 - 63.75 = 191.25. An easing
            // that overshoots 1 carries the channels beyond the end colour too.
            const double r = start_.r + v * change_.r, g = start_.g + v * change_.g,
                         b = start_.b + v * change_.b;
            // Without a start alpha the object's present alpha is read at every write, so a change
            // made elsewhere during the tween is kept. With a start alpha but no end alpha the
            // change is 0 and the start alpha is held.
            const double a = start_.a ? *start_.a + v * change_.a.value_or(0) : object->fillColor().a;
            object->setFillColor(Color::rgba(r, g, b, a));
        }
        step_ = v;
        return true;
    }

    // Weak because the tween already owns the proxy through its listener; a strong reference would
    // close a cycle.
    std::weak_ptr<platform::Tween> tween_;

  protected:
    void drawSelf(platform::display::Canvas&, const platform::display::DrawState&) const override {}

  private:
    std::weak_ptr<DisplayObject> object_;
    Channels start_, change_;
    bool hasFill_;
    double step_ = 0;
};

}  // namespace

std::shared_ptr<VXColorTransition> VXColorTransition::load() {
    auto module = std::make_shared<VXColorTransition>();
    // Decided once per load: VXTransition loaded later does not alter a module object already
    // made. Each call returns a new one.
    if (hasGlobal("VXTransition")) {
        module->callback = [](const std::shared_ptr<DisplayObject>& target, const TableRef& params,
                              const Value& track) {
            // Nil or true asks for tracking. The number 1 that colorTransition passes is neither,
            // so its tweens go untracked.
            return VXTransition::shared()->tweenTo(target, params, track.isNil() || track.boolOr(false));
        };
    } else {
        module->callback = [](const std::shared_ptr<DisplayObject>& target, const TableRef& params,
                              const Value&) {
            return platform::Runtime::current().tweens().tweenTo(target, params);
        };
    }
    return module;
}

bool VXColorTransition::hasFillColor(const DisplayObject& object) {
    // Tested first, so a line is refused whatever the later casts would say.
    if (dynamic_cast<const platform::display::Line*>(&object)) return false;
    return dynamic_cast<const platform::display::Shape*>(&object) ||
           dynamic_cast<const platform::display::Image*>(&object) ||
           dynamic_cast<const platform::display::Text*>(&object) ||
           dynamic_cast<const VXText::StyledText*>(&object) || dynamic_cast<const TiledImage*>(&object);
}

platform::TweenRef VXColorTransition::colorTransition(const std::shared_ptr<DisplayObject>& object,
                                                      const Value& startColor, const Value& endColor,
                                                      const Value& time, const Value& delay,
                                                      const Value& easing, const Value& onComplete) {
    if (!object) platform::raise(kModule, "colorTransition", "no object to recolour");
    if (!callback) platform::raise(kModule, "colorTransition", "no tween function in callback");
    const Channels start = channelsOf(startColor, {255, 255, 255, 255}, "startColor");
    const Channels end = channelsOf(endColor, {0, 0, 0, 255}, "endColor");
    Channels change{end.r - start.r, end.g - start.g, end.b - start.b, std::nullopt};
    change.a = (start.a && end.a) ? *end.a - *start.a : 0.0;

    // The fill test is made once here. An object without a fill still gets a tween that runs and
    // calls onComplete, but its colour is never written.
    auto proxy = std::make_shared<ColorProxy>(object, start, change, hasFillColor(*object));
    // The tween owns the proxy through its completion listener; the proxy knows the tween weakly.
    platform::FunctionRef listener = onComplete.isFunction() ? onComplete.asFunction() : nullptr;
    auto finished = platform::makeFunction([proxy, listener](const platform::Values& a) -> platform::Values {
        if (listener) return (*listener)(a);
        return {};
    });
    auto params = Table::record({{"time", time.isNumber() ? time.asNumber() : 1000.0},
                                 {"delay", delay.isNumber() ? delay.asNumber() : 0.0},
                                 {"transition", easing.isNil() ? Value("linear") : easing},
                                 {"onComplete", Value(finished)},
                                 {"colorScale", 1}});
    platform::TweenRef tween = callback(proxy, params, Value(1));
    // The tween exists only once callback returns, so a write made during that call finds no tween
    // to cancel.
    proxy->tween_ = tween;
    return tween;
}

}  // namespace vxlibrary
