/*
 * Builds a window group with a background rectangle beneath a content group, and turns touches on
 * the window into moves of the content. A touch that begins notes where it grabbed the content and
 * takes the input focus; its later moves pass through scrollToPosition, which holds each enabled
 * axis within its limits. The scroll offset is stored nowhere but in the content group's own
 * position.
 */
#include "platform/widget/ScrollView.hpp"

#include <algorithm>

#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/widget/Widget.hpp"

namespace platform::widget {

namespace {
// The constructor is protected, which std::make_shared cannot call; this derived type has an
// implicit public one.
struct MakeScrollView : ScrollView {};
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(const TableRef& p) {
    auto v = std::make_shared<MakeScrollView>();
    auto& area = Runtime::current().contentArea();
    v->width_ = std::max(0.0, p->get("width").numberOr(area.contentWidth));
    v->height_ = std::max(0.0, p->get("height").numberOr(area.contentHeight));
    // Zero means no fixed extent: the content is then measured each time a limit is needed, so
    // objects inserted later count.
    v->scrollWidth_ = p->get("scrollWidth").numberOr(0);
    v->scrollHeight_ = p->get("scrollHeight").numberOr(0);
    v->horizontal_ = !p->get("horizontalScrollDisabled").truthy();
    v->vertical_ = !p->get("verticalScrollDisabled").truthy();
    if (Value l = p->get("listener"); l.isFunction()) v->listener_ = l.asFunction();

    // The background also takes the drags that start between the content's objects.
    v->background_ = display::Rect::create(0, 0, v->width_, v->height_);
    v->background_->setFillColor(colorOf(p->get("bgColor")).value_or(display::Color{}));
    if (p->get("hideBackground").truthy()) {
        v->background_->setVisible(false);
        v->background_->setHitTestable(true);
    }
    v->insert(v->background_);
    v->content_ = display::Group::create();
    v->insert(v->content_);

    bool masked = false;
    if (Value mask = p->get("maskFile"); mask.isString()) {
        if (auto file = Runtime::current().files().pathFor(mask.asString(), Folder::Resource);
            file && v->setMaskFile(*file)) {
            v->setMaskPosition(v->width_ / 2, v->height_ / 2);
            masked = true;
        }
    }
    // The rectangle clip also serves when a mask was named but its path was not found or it failed
    // to load.
    if (!masked) v->setClip(display::Bounds::of(0, 0, v->width_, v->height_));
    v->setPosition(p->get("left").numberOr(0), p->get("top").numberOr(0));

    // The view holds this listener, so capturing a shared pointer would make it keep itself alive.
    std::weak_ptr<ScrollView> weak = v;
    v->touchListener_ = v->addEventListener("touch", [weak](const TableRef& event) {
        auto self = weak.lock();
        return self && self->onTouch(event);
    });
    return v;
}

ScrollView::~ScrollView() = default;

double ScrollView::contentWidth() const {
    if (scrollWidth_ > 0) return scrollWidth_;
    auto b = content_->localBounds();
    return b.empty ? 0 : b.xMax;
}

// The far edge counts, not the height: content spanning 50 to 300 gives 300.
double ScrollView::contentHeight() const {
    if (scrollHeight_ > 0) return scrollHeight_;
    auto b = content_->localBounds();
    return b.empty ? 0 : b.yMax;
}

// A view of 320 over content of 480 allows -160 to 0, so -200 becomes -160. Content smaller than
// the view would give a positive lower bound; min makes it 0, which pins the content and keeps
// clamp's bounds in order.
double ScrollView::limit(double value, double viewExtent, double contentExtent) const {
    return std::clamp(value, std::min(0.0, viewExtent - contentExtent), 0.0);
}

void ScrollView::scrollToPosition(double x, double y) {
    content_->setPosition(horizontal_ ? limit(x, width_, contentWidth()) : content_->x(),
                          vertical_ ? limit(y, height_, contentHeight()) : content_->y());
}

bool ScrollView::onTouch(const TableRef& event) {
    const std::string phase = event->get("phase").stringOr("");
    const int id = static_cast<int>(event->get("id").numberOr(1));
    const display::Point at{event->get("x").numberOr(0), event->get("y").numberOr(0)};
    auto& input = Runtime::current().input();
    if (phase == "began") {
        touch_ = id;
        // Grabbing at y 200 with the content at -50 stores 250; moving to 180 then asks for -70.
        grab_ = {at.x - content_->x(), at.y - content_->y()};
        input.setFocus(self(), id);
    } else if (!touch_ || *touch_ != id) {
        return false;
    } else if (phase == "moved") {
        scrollToPosition(at.x - grab_.x, at.y - grab_.y);
    } else {
        touch_.reset();
        input.setFocus(nullptr, id);
    }
    if (listener_) {
        // Any phase other than "began" and "moved" ends the drag, and is reported as "ended".
        const char* reported = phase == "began" ? "began" : phase == "moved" ? "moved" : "ended";
        (*listener_)({Value(makeEvent("scrollEvent", {{"phase", reported}, {"target", Value(self())}}))});
    }
    return true;
}

}  // namespace platform::widget
