/*
 * Shows banners for completed achievements one after another and, separately, reports completions
 * to the game network and the social network. A "completed" event reaches
 * achievementsManagerListener, and displayAchievement shows the banner or queues it. From there
 * the steps chain through completion callbacks: slide in, hideAchievement, slide out, then
 * checkAchievementsQueue takes the next. notification_ ties this together, since new achievements
 * wait for as long as it is set. The reporter has its own subscription to the same event name and
 * works whether or not a display exists.
 */
#include "vxlibrary/VXAchievementsDisplay.hpp"

#include <utility>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAchievementsManager.hpp"
#include "vxlibrary/VXFB.hpp"
#include "vxlibrary/VXGameNetwork.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObject;
using platform::display::Group;

namespace {

constexpr const char* kModule = "VXAchievementsDisplay";

// Builds a move in the form that animate reads, with time and delay in milliseconds.
TableRef move(double time, double delay, double x, double y) {
    return Table::record({{"animationType", kachievementsDisplayAnimationTypeMove},
                          {"animationTime", time},
                          {"animationDelay", delay},
                          {"x", x},
                          {"y", y}});
}

// Worked out at each create, so the values follow the screen globals of that moment, with 160 and
// 0 standing in when they are not numbers. With screenTop 0 a banner starts at y -25 and rests at
// 25, where a 50 high box centred on its position spans 0 to 50.
TableRef defaults() {
    const double centerX = global("centerX").numberOr(160);
    const double top = global("screenTop").numberOr(0);
    return Table::record({{"notificationX", centerX},
                          {"notificationY", top - 25},
                          {"boxStyle", 1},
                          {"boxWidth", 200},
                          {"boxHeight", 50},
                          {"titleStyle", 1},
                          {"titleXOffset", 0},
                          {"titleYOffset", 0},
                          {"titleReferencePoint", "center"},
                          {"descriptionStyle", 1},
                          {"descriptionXOffset", 0},
                          {"descriptionYOffset", 0},
                          {"descriptionReferencePoint", "center"},
                          {"imageXOffset", 0},
                          {"imageYOffset", 0},
                          {"referencePoint", "center"},
                          {"animateIn", move(1000, 0, centerX, top + 25)},
                          {"animateOut", move(1000, 500, centerX, top - 25)},
                          {"displayNotification", true}});
}

// Names an achievement in a warning, by its achievementID if it has one, otherwise by its id.
std::string describe(const TableRef& achievement) {
    Value id = (*achievement)["achievementID"];
    if (id.isNil()) id = (*achievement)["id"];
    return id.isNil() ? std::string("without an id") : id.toString();
}

}  // namespace

std::shared_ptr<VXAchievementsDisplay> VXAchievementsDisplay::create(TableRef params) {
    TableRef p = VXTable::insertDefaultKeys(std::move(params), defaults());
    std::shared_ptr<VXAchievementsDisplay> display(new VXAchievementsDisplay());
    display->params_ = p;
    display->source_ = (*p)["achievementsManager"];
    // Needs source_ to be set, as it picks the dispatcher, and a shared_ptr that already owns the
    // display, as it calls shared_from_this; the constructor could not do this.
    display->listen();
    display->setDisplayNotification((*p)["displayNotification"].truthy());
    return display;
}

Value VXAchievementsDisplay::load() {
    publish("kachievementsDisplayAnimationTypeMove", kachievementsDisplayAnimationTypeMove);
    auto module = Table::make();
    module->set("new", platform::makeFunction([](const platform::Values& a) -> Value {
                    return Value(create(a.empty() ? nullptr : a.front().tableOr()));
                }));
    return Value(module);
}

void VXAchievementsDisplay::listen() {
    std::weak_ptr<VXAchievementsDisplay> weak =
        std::static_pointer_cast<VXAchievementsDisplay>(shared_from_this());
    // The same callback serves both kinds of source. Its weak reference keeps the subscription
    // from holding the display alive.
    auto listener = [weak](const TableRef& event) {
        if (auto self = weak.lock()) self->achievementsManagerListener(event);
        return false;
    };
    if (source_.isNil()) {
        listener_ = platform::Runtime::current().events().addEventListener(VXAchievementsManager::kEventName,
                                                                           listener);
    } else if (auto object = source_.asObjectOf<DisplayObject>()) {
        listener_ = object->addEventListener(VXAchievementsManager::kEventName, listener);
    } else {
        // Any other kind of source raises, so create returns no display that would wait for events
        // in vain.
        platform::raise(
            kModule, "new",
            std::string("achievementsManager: a display object expected got ") + source_.typeName());
    }
}

// Writes the flag to params_ as well, so both copies agree. The flag is tested when an event
// arrives, so a banner already on screen or waiting in the queue still runs its course.
void VXAchievementsDisplay::setDisplayNotification(bool show) {
    displayNotification_ = show;
    params_->set("displayNotification", show);
    // While banners show here, the game network is asked to show none of its own, and the other way.
    if (source_.isNil()) {
        if (auto manager = global(VXAchievementsManager::kGlobal).asObjectOf<VXAchievementsManager>())
            manager->setShowBanner(!show);
    } else if (auto flag = std::dynamic_pointer_cast<AchievementsBannerFlag>(source_.asObject())) {
        // A source that does not implement AchievementsBannerFlag is still listened to; it is just
        // not told about the banners.
        flag->setShowBanner(!show);
    }
}

void VXAchievementsDisplay::achievementsManagerListener(const TableRef& event) {
    if (!displayNotification_ || !event) return;
    // The manager posts "levelup" under the same event name, and that phase carries no
    // achievements.
    if ((*event)["phase"] != Value("completed")) return;
    if (TableRef list = (*event)["achievements"].tableOr()) displayAchievements(list);
}

void VXAchievementsDisplay::displayAchievements(const TableRef& achievements) {
    // Walks a copy, so changes to the list during the loop do not disturb it. With no banner up, a
    // list of three shows the first and queues the other two.
    for (const Value& entry : std::vector<Value>(achievements->listPart()))
        if (TableRef achievement = entry.tableOr()) displayAchievement(achievement);
}

void VXAchievementsDisplay::displayAchievement(const TableRef& achievement) {
    // Tested before queueing because checkAchievementsQueue takes a single entry: a queued one
    // without info would show nothing, and no callback would then fetch those behind it.
    if (!(*achievement)["info"].isTable()) {
        platform::warn(kModule, "displayAchievement",
                       "achievement " + describe(achievement) + " has no info; it gets no banner");
        return;
    }
    if (notification_) {
        enqueueAchievement(achievement);
        return;
    }
    // Set before animate runs, because animate may call its callback at once and hideAchievement
    // returns early without a notification_.
    notification_ = newNotificationForAchievement(achievement);
    notification_->setPosition((*params_)["notificationX"].numberOr(0),
                               (*params_)["notificationY"].numberOr(0));
    insert(notification_);
    std::weak_ptr<VXAchievementsDisplay> weak =
        std::static_pointer_cast<VXAchievementsDisplay>(shared_from_this());
    // The slide-in's end starts the way out directly; the time at rest is the animationDelay of
    // animateOut. By default a banner takes 1000 ms in, 500 ms at rest and 1000 ms out.
    animate(notification_, kTransitionName, (*params_)["animateIn"].tableOr(), [weak] {
        if (auto self = weak.lock()) self->hideAchievement();
    });
}

void VXAchievementsDisplay::hideAchievement() {
    if (!notification_) return;
    std::weak_ptr<VXAchievementsDisplay> weak =
        std::static_pointer_cast<VXAchievementsDisplay>(shared_from_this());
    // Remembers which banner this slide-out belongs to. If remove has cleared it or another has
    // taken its place by the time the move ends, the callback leaves notification_ and the queue
    // alone.
    std::weak_ptr<Group> banner = notification_;
    animate(notification_, kTransitionName, (*params_)["animateOut"].tableOr(), [weak, banner] {
        auto self = weak.lock();
        if (!self) return;
        auto shown = banner.lock();
        if (!shown || shown != self->notification_) return;
        shown->removeSelf();
        // Cleared before the queue is checked; otherwise displayAchievement would put the next
        // entry straight back into the queue.
        self->notification_ = nullptr;
        self->checkAchievementsQueue();
    });
}

// Nests a content group in a styled box, so texts and image can be placed together relative to the
// box. Parts missing from info are left out.
std::shared_ptr<Group> VXAchievementsDisplay::newNotificationForAchievement(const TableRef& achievement) {
    auto style = VXStyle::current();
    const TableRef& p = params_;
    TableRef info = (*achievement)["info"].tableOr(Table::make());
    auto box = style->newBox(Table::record(
        {{"style", (*p)["boxStyle"]}, {"width", (*p)["boxWidth"]}, {"height", (*p)["boxHeight"]}}));
    box->setName("achievementBanner");
    auto content = Group::create();
    content->setName("achievementContent");
    // The prefix selects the params: "title" reads titleStyle, titleXOffset, titleWidth and so on,
    // while field names the label in info. Width and height have no defaults and stay nil unless
    // the caller gave them.
    auto text = [&](const char* field, const std::string& prefix) {
        Value label = (*info)[field];
        if (label.isNil()) return;
        auto t = style->newText(Table::record({{"style", (*p)[prefix + "Style"]},
                                               {"label", label.toString()},
                                               {"x", (*p)[prefix + "XOffset"]},
                                               {"y", (*p)[prefix + "YOffset"]},
                                               {"width", (*p)[prefix + "Width"]},
                                               {"height", (*p)[prefix + "Height"]},
                                               {"referencePoint", (*p)[prefix + "ReferencePoint"]}}));
        t->setName(prefix);
        content->insert(t);
    };
    text("titleLabel", "title");
    text("descriptionLabel", "description");
    if (Value image = (*info)["image"]; !image.isNil()) {
        // Without a picture from the style the banner still appears, with its texts alone.
        if (auto picture = style->newImage(image)) {
            picture->setName("image");
            picture->setPosition((*p)["imageXOffset"].numberOr(0), (*p)["imageYOffset"].numberOr(0));
            content->insert(picture);
        }
    }
    // A value that names no reference point leaves the group's own setting.
    if (auto point = platform::widget::referencePointOf((*p)["referencePoint"]))
        content->setReferencePoint(*point);
    content->setPosition(0, 0);
    box->insert(content);
    return box;
}

void VXAchievementsDisplay::animate(const platform::display::DisplayObjectRef& object,
                                    const std::string& name, const TableRef& animation,
                                    std::function<void()> onComplete) {
    // A missing animation or another type counts as finished at once and still calls onComplete;
    // without that call the banner would stay and the queue would stop.
    if (!animation || (*animation)["animationType"].numberOr(0) != kachievementsDisplayAnimationTypeMove) {
        if (onComplete) onComplete();
        return;
    }
    TweenParams tp;
    // A coordinate left out keeps the object's current one, so a move can change x or y alone.
    tp.x = (*animation)["x"].numberOr(object->x());
    tp.y = (*animation)["y"].numberOr(object->y());
    tp.time = (*animation)["animationTime"].numberOr(0);
    tp.delay = (*animation)["animationDelay"].numberOr(0);
    // Drops the argument the transition passes, since callers here take none.
    if (onComplete) tp.onComplete = [onComplete = std::move(onComplete)](const Value&) { onComplete(); };
    startTransition(name, VXTransitionImproved::shared()->to(Value(object), std::move(tp)));
}

// Returns null on an empty queue, which checkAchievementsQueue reads as nothing left to show.
TableRef VXAchievementsDisplay::dequeueAchievement() {
    if (queue_.empty()) return nullptr;
    TableRef first = queue_.front();
    queue_.pop_front();
    return first;
}

void VXAchievementsDisplay::checkAchievementsQueue() {
    if (TableRef next = dequeueAchievement()) displayAchievement(next);
}

// Cuts off the sources of new banners first, the listener, the running moves and the queue, and
// then takes away the current banner and the display itself.
void VXAchievementsDisplay::remove() {
    listener_.reset();
    cancelAllTransitions();
    queue_.clear();
    if (notification_) notification_->removeSelf();
    notification_ = nullptr;
    removeSelf();
}

// ---------------------------------------------------------------- reporter

std::shared_ptr<VXAchievementsReporter> VXAchievementsReporter::load() {
    // An existing reporter is returned without a second init. Otherwise the game network is loaded
    // before the reporter is made, because report relies on VXGameNetwork::current().
    if (auto existing = global(kGlobal).asObjectOf<VXAchievementsReporter>()) return existing;
    (void)VXGameNetwork::load();
    std::shared_ptr<VXAchievementsReporter> reporter(new VXAchievementsReporter());
    publish(kGlobal, reporter);
    reporter->init();
    return reporter;
}

void VXAchievementsReporter::init() {
    std::weak_ptr<VXAchievementsReporter> weak =
        std::static_pointer_cast<VXAchievementsReporter>(shared_from_this());
    // Subscribes to the runtime's dispatcher, where VXAchievementsManager posts its completions.
    listener_ = platform::Runtime::current().events().addEventListener(VXAchievementsManager::kEventName,
                                                                       [weak](const TableRef& event) {
                                                                           if (auto self = weak.lock())
                                                                               self->report(event);
                                                                           return false;
                                                                       });
}

void VXAchievementsReporter::report(const TableRef& event) {
    if (!event || (*event)["phase"] != Value("completed")) return;
    TableRef list = (*event)["achievements"].tableOr();
    if (!list) return;
    // Comes from the manager's flag, which a display sets to the opposite of its own, so the
    // network is asked for a banner when the display shows none.
    const bool showBanner = (*event)["showBanner"].truthy();
    for (const Value& entry : std::vector<Value>(list->listPart())) {
        TableRef achievement = entry.tableOr();
        if (!achievement) continue;
        // The two reports are independent: an achievement may carry both keys, one or neither.
        if (Value id = (*achievement)["achievementID"]; !id.isNil())
            VXGameNetwork::current()->unlockAchievement(id, {}, showBanner);
        if (Value url = (*achievement)["facebookURL"]; !url.isNil()) {
            // Looked up when needed, so the social module is optional. Without it, or while the
            // player is logged out, the report is dropped and not kept for later.
            auto fb = global(VXFB::kGlobal).asObjectOf<VXFB>();
            if (fb && fb->didLogin()) fb->completeAchievement(url.toString(), nullptr);
        }
    }
}

}  // namespace vxlibrary
