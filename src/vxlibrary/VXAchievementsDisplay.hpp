#pragma once

// Banners for completed achievements: each slides in from above the top edge and back out, one at a
// time, the others waiting in a queue (first in, first out). A banner is a styled box holding the
// achievement's info {titleLabel, descriptionLabel, image}; an achievement without info gets no
// banner (a warning).
//
// Params of create (completed in place, then kept as the display's params): notificationX (centerX),
// notificationY (screenTop - 25), boxStyle 1, boxWidth 200, boxHeight 50, titleStyle 1,
// titleXOffset / titleYOffset 0, titleReferencePoint "center", titleWidth / titleHeight (absent), the
// same for description*, imageXOffset / imageYOffset 0, referencePoint "center", animateIn (a move to
// centerX, screenTop + 25 in 1000 ms), animateOut (a move to centerX, screenTop - 25 in 1000 ms after
// 500 ms), displayNotification true, achievementsManager (absent: the global VXAchievementsManager
// and the runtime's dispatcher; else a display object on whose own dispatcher the events arrive).
//
// A BannerAnimation is a table {animationType, animationTime, animationDelay, x, y}; only type 1
// (kachievementsDisplayAnimationTypeMove) moves, any other finishes at once.
//
// remove() (or the display's end) drops the listener, the tweens and the queue.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace vxlibrary {

inline constexpr int kachievementsDisplayAnimationTypeMove = 1;

// A source of "achievements" events of its own that also takes the banner flag.
class AchievementsBannerFlag {
  public:
    virtual ~AchievementsBannerFlag() = default;
    virtual void setShowBanner(bool show) = 0;
};

class VXAchievementsDisplay : public platform::display::Group, public ImprovedTransitionControls {
  public:
    static constexpr const char* kTransitionName = "notificationTransition";

    static std::shared_ptr<VXAchievementsDisplay> create(platform::TableRef params = nullptr);
    // The module vxlibrary.VXAchievementsDisplay: {new = create} with the move constant published.
    static platform::Value load();

    void displayAchievements(const platform::TableRef& achievements);
    void displayAchievement(const platform::TableRef& achievement);
    void hideAchievement();
    std::shared_ptr<platform::display::Group> newNotificationForAchievement(
        const platform::TableRef& achievement);
    void animate(const platform::display::DisplayObjectRef& object, const std::string& name,
                 const platform::TableRef& animation, std::function<void()> onComplete);
    void enqueueAchievement(const platform::TableRef& achievement) { queue_.push_back(achievement); }
    platform::TableRef dequeueAchievement();
    void checkAchievementsQueue();
    void setDisplayNotification(bool show);
    void achievementsManagerListener(const platform::TableRef& event);

    // Drops the listener, the tweens, the queue and the banner, and leaves the parent.
    void remove();

    const platform::TableRef& params() const { return params_; }
    bool displayNotification() const { return displayNotification_; }
    const std::deque<platform::TableRef>& queue() const { return queue_; }
    const std::shared_ptr<platform::display::Group>& notification() const { return notification_; }
    bool listening() const { return listener_.active(); }

  private:
    VXAchievementsDisplay() = default;
    void listen();

    platform::TableRef params_;
    platform::Value source_;  // the explicit source, nil for the global manager
    bool displayNotification_ = true;
    std::deque<platform::TableRef> queue_;
    std::shared_ptr<platform::display::Group> notification_;
    platform::Subscription listener_;
};

// Reports each completed achievement to the game network (its achievementID) and, while the player
// is logged in, to the social network (its facebookURL). Loading it loads the game network module.
class VXAchievementsReporter : public platform::Object {
  public:
    static constexpr const char* kGlobal = "VXAchievementsReporter";

    // Makes the reporter once per runtime, runs init and publishes it.
    static std::shared_ptr<VXAchievementsReporter> load();

    std::string typeName() const override { return "VXAchievementsReporter"; }

    // Registers the listener; a second init replaces the first, so it is registered once.
    void init();
    void shutdown() { listener_.reset(); }
    bool listening() const { return listener_.active(); }

  private:
    VXAchievementsReporter() = default;
    void report(const platform::TableRef& event);
    platform::Subscription listener_;
};

}  // namespace vxlibrary
