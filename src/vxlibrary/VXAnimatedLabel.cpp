/*
 * Builds a text label with an optional shadow and plays a short farewell animation on it. newLabel
 * fills in the missing parameters and hands them to the maker, which creates the texts. play
 * stores a callback and starts the tween; completion, stop and the destructor are the three ends,
 * and each takes the callback out before running it.
 */
#include "vxlibrary/VXAnimatedLabel.hpp"

#include <utility>

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

AnimatedLabel::~AnimatedLabel() {
    // The controls' own destructor stops the tween quietly; the callback is the label's promise.
    if (auto callback = std::move(callback_)) callback();
}

// A callback still waiting from an earlier play is dropped without being run. The target is
// relative to the present place: a label at y 240 floats to 220.
void AnimatedLabel::play(std::function<void()> callback) {
    callback_ = std::move(callback);
    TweenParams tp;
    tp.time = 500;
    tp.y = y() - 20;
    tp.xScale = 1.2;
    tp.yScale = 1.2;
    tp.alpha = 0;
    tp.transition = "inQuad";
    // The weak pointer keeps a running tween from holding the label alive, so the destructor can
    // still end it.
    std::weak_ptr<AnimatedLabel> weak = std::static_pointer_cast<AnimatedLabel>(shared_from_this());
    tp.onComplete = [weak](const Value&) {
        if (auto self = weak.lock()) self->onCompleteAnimation();
    };
    startTransition(VXTransitionImproved::shared()->to(Value(self()), std::move(tp)));
}

void AnimatedLabel::onCompleteAnimation() {
    if (auto callback = std::move(callback_)) {
        // A moved-from std::function may hold anything, so it is cleared by hand. This comes
        // before the call so that the callback may itself call play or stop without being run a
        // second time.
        callback_ = nullptr;
        callback();
    }
}

void AnimatedLabel::stop() {
    // The tween is cancelled first, so a play started by the callback isn't cancelled along with
    // the old one.
    cancelAllTransitions();
    onCompleteAnimation();
}

// AnimatedLabel's constructor is protected; this friend gives make_shared a type it can construct
// and fills the inherited members.
struct AnimatedLabelMaker : AnimatedLabel {
    void build(const TableRef& p) {
        auto style = VXStyle::current();
        // The shadow goes in before the main text, which is therefore drawn over it.
        if (p->has("shadowStyle")) {
            TableRef offset = p->get("shadowOffset").tableOr();
            shadow_ = style->newText(Table::record({{"style", p->get("shadowStyle")},
                                                    {"label", p->get("label")},
                                                    {"x", offset ? offset->get("x").numberOr(0) : 0},
                                                    {"y", offset ? offset->get("y").numberOr(0) : 0}}));
            insert(shadow_);
        }
        main_ = style->newText(Table::record(
            {{"style", p->get("defaultStyle")}, {"label", p->get("label")}, {"x", 0}, {"y", 0}}));
        insert(main_);
        // With the centre as reference point, x and y place the middle of the label, and the
        // growth spreads evenly around it.
        setReferencePoint(platform::display::ReferencePoint::Center);
        setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
    }
};

namespace VXAnimatedLabel {

std::shared_ptr<AnimatedLabel> newLabel(const TableRef& params) {
    TableRef p = params ? params : Table::make();
    VXTable::insertDefaultKeys(p, Table::record({{"label", ""},
                                                 {"defaultStyle", 1},
                                                 {"shadowOffset", Table::record({{"x", -1}, {"y", 1}})},
                                                 {"x", global("centerX").numberOr(160)},
                                                 {"y", global("centerY").numberOr(240)}}));
    auto label = std::make_shared<AnimatedLabelMaker>();
    label->build(p);
    return label;
}

Value load() {
    auto module = Table::make();
    module->set("new", platform::makeFunction([](const platform::Values& a) -> Value {
                    return Value(newLabel(a.empty() ? nullptr : a.front().tableOr()));
                }));
    return Value(module);
}

}  // namespace VXAnimatedLabel

}  // namespace vxlibrary
