/*
 * Builds one page object that shows either two pets worked by touch and buttons or, when moving, a
 * grid of twenty driven by a frame counter. Both layouts make their pets through makePet, which
 * wires the animation callbacks back to the page. In the pair layout, touches and the end of a
 * jump meet in leftTo, which sets the left pet's animation once it has been made, while walk
 * events raise the step count. The page must be owned by a shared pointer before build runs; its
 * callbacks hold it weakly, so none of them keeps it alive.
 */
#include "Galleries/WidgetGallerySkeleton.hpp"

#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Text.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXSkeleton.hpp"

namespace Galleries::WidgetGallerySkeleton {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::Group;
using platform::display::Text;
using vxlibrary::AnimatedSkeleton;

namespace {

constexpr const char* kDocument = "assets/Data/Skeletons/Pet.json";
// What a touch on the left pet moves on to, and the idle state's loop flags.
const std::vector<std::pair<std::string, bool>>& cycle() {
    // Index 0 has to stay the idle entry: leftAt_ starts there and the end of a jump calls
    // leftTo(0).
    static const std::vector<std::pair<std::string, bool>> c = {
        {"idle", true}, {"jump", false}, {"wave", true}};
    return c;
}
constexpr double kPetScale = 0.55, kCrowdScale = 0.26;
constexpr int kCrowd = 20, kCrowdColumns = 4;
constexpr int kCrowdChangeFrames = 12;  // one pet of the crowd changes its animation this often

// The outer key is the animation being left, the inner one the animation that follows: idle to
// walk takes 0.3, jump to wave 0.25.
TableRef mixes() {
    auto m = [](std::initializer_list<std::pair<Value, Value>> to) { return Value(Table::record(to)); };
    return Table::record({{"idle", m({{"jump", 0.2}, {"wave", 0.3}, {"walk", 0.3}})},
                          {"jump", m({{"wave", 0.25}, {"idle", 0.3}})},
                          {"wave", m({{"idle", 0.4}, {"jump", 0.2}})},
                          {"walk", m({{"idle", 0.3}})}});
}

class SkeletonPage : public Group {
  public:
    // The context and the area are stored first because buildPair and buildCrowd read them from
    // the members.
    void build(const ::Game::ContextRef& context, const WidgetGalleryArea& area, bool moving) {
        context_ = context;
        area_ = area;
        moving_ = moving;
        std::weak_ptr<SkeletonPage> weak = std::static_pointer_cast<SkeletonPage>(self());
        if (moving) {
            buildCrowd();
        } else {
            buildPair();
        }
        // Both layouts add this listener; in the pair layout step returns at once.
        frames_ = context->events().addEventListener("enterFrame", [weak](const TableRef&) {
            if (auto self = weak.lock()) self->step();
            return false;
        });
    }

  private:
    // Needs pets_ to exist, since the new pet's group is inserted there. The pet comes back
    // already started and idling.
    std::shared_ptr<AnimatedSkeleton> makePet(double x, double y, double scale, const std::string& name) {
        std::weak_ptr<SkeletonPage> weak = std::static_pointer_cast<SkeletonPage>(self());
        // The event is the fourth argument; with fewer arguments, or no table there, event stays
        // null and nothing happens.
        auto onEvent = platform::makeFunction([weak](const Values& args) {
            auto self = weak.lock();
            TableRef event = args.size() > 3 ? args[3].tableOr() : nullptr;
            if (self && event && event->get("name").stringOr("") == "step") self->stepTaken();
        });
        // The name is copied into the callback so that a finished jump leads back to idle for the
        // left pet alone.
        auto onComplete = platform::makeFunction([weak, name](const Values& args) {
            auto self = weak.lock();
            auto entry = args.size() > 1 ? args[1].asObjectOf<platform::skeleton::TrackEntry>() : nullptr;
            // A jump ends in idling again.
            if (self && entry && entry->animationName() == "jump" && name == "leftPet") self->leftTo(0);
        });
        // onEvent belongs to the walk state and onComplete to the idle state, which also holds
        // jump and wave, so the completion check gets to see the jump.
        auto states = Table::record(
            {{"idle", Table::record({{"animations", Table::list({"idle", "jump", "wave"})},
                                     {"onComplete", onComplete}})},
             {"walk", Table::record({{"animations", Table::list({"walk"})}, {"onEvent", onEvent}})},
             {"zIndex", Table::list({"walk", "idle"})}});
        auto pet =
            vxlibrary::VXSkeleton::newSkeleton(Table::record({{"json", kDocument},
                                                              {"baseImageSheetFolder", "assets/Avatar/"},
                                                              {"baseSheetInfoPath", "assets.Avatar."},
                                                              {"mixes", mixes()},
                                                              {"animationStates", states},
                                                              {"gameObject", Table::make()}}));
        auto& group = *pet->group();
        group.setName(name);
        group.setPosition(x, y);
        group.setScale(scale, scale);
        pets_->insert(pet->group());
        pet->gameObject()->gameObject_start();
        pet->setAnimationByName("idle", true);
        return pet;
    }

    void buildPair() {
        pets_ = Group::create();
        pets_->setName("pets");
        insert(pets_);
        const double ground = area_.top + 250;
        left_ = makePet(area_.cx() - 78, ground, kPetScale, "leftPet");
        right_ = makePet(area_.cx() + 78, ground, kPetScale, "rightPet");
        right_->changeSkin("rose");
        right_->setAnimationByName("idle", true);
        right_->setAnimationByName("walk", true);

        // A touch on the left pet; the buttons lie elsewhere.
        auto hit = platform::display::Rect::create(area_.cx() - 78 - 60, ground - 110, 120, 124);
        // The area reaches 60 to either side of the left pet's x, and from 110 above the ground
        // line to 14 below it.
        hit->setName("leftPetArea");
        hit->setVisible(false);
        // Hidden yet hit-testable, so it takes touches without being drawn over the pet.
        hit->setHitTestable(true);
        insert(hit);
        std::weak_ptr<SkeletonPage> weak = std::static_pointer_cast<SkeletonPage>(self());
        touches_ = hit->addEventListener("touch", [weak](const TableRef& e) {
            auto self = weak.lock();
            if (self && e->get("phase").stringOr("") == "began") self->advanceLeft();
            return true;
        });

        status_ = Text::create("Touch the left pet", "systemBold", 10);
        status_->setName("status");
        status_->setFillColor(30, 30, 60);
        status_->setPosition(area_.cx(), area_.top + 14);
        insert(status_);
        steps_ = Text::create("Steps: 0", "system", 10);
        steps_->setName("steps");
        steps_->setFillColor(30, 30, 60);
        steps_->setPosition(area_.cx() + 78, ground + 26);
        insert(steps_);

        // This helper borrows the locals and runs only during buildPair. The press callback copies
        // weak and action instead, because it is called after those locals are gone.
        auto button = [&](const char* name, const char* label, double x, auto action) {
            auto b = widgetGalleryButton(
                *context_, name, label, x, area_.bottom() - 24,
                [weak, action] {
                    if (auto self = weak.lock()) action(*self);
                },
                11);
            insert(b);
            return b;
        };
        button("skin", "Skin", area_.left + 58, [](SkeletonPage& p) { p.toggleSkin(); });
        // Kept in a member because togglePause changes its label.
        pauseButton_ = button("pause", "Pause", area_.right() - 58, [](SkeletonPage& p) { p.togglePause(); });
    }

    void buildCrowd() {
        pets_ = Group::create();
        pets_->setName("pets");
        insert(pets_);
        // Rounds up so that a part-filled last row still gets its height: (20 + 4 - 1) / 4 gives 5
        // rows.
        const int rows = (kCrowd + kCrowdColumns - 1) / kCrowdColumns;
        const double dx = area_.width / kCrowdColumns, dy = area_.height / rows;
        for (int i = 0; i < kCrowd; ++i) {
            // Columns are centred and pets stand 80% down their cell: i = 5 is column 1, row 1, so
            // x is left + 1.5 dx and y is top + 1.8 dy.
            const double x = area_.left + dx * (i % kCrowdColumns + 0.5);
            const double y = area_.top + dy * (i / kCrowdColumns) + dy * 0.8;
            auto pet = makePet(x, y, kCrowdScale, "pet" + std::to_string(i + 1));
            if (i % 2) pet->changeSkin("rose");
            if (i % 3 == 0) pet->setAnimationByName("walk", true);
            crowd_.push_back(std::move(pet));
        }
    }

    // The moving_ check also protects the remainder below, as crowd_ is empty in the pair layout.
    void step() {
        if (!moving_) return;
        if (++frame_ % kCrowdChangeFrames) return;
        // n counts the changes so far, starting at 1: frame 12 gives n = 1, so the pet at index 1
        // gets entry 1, the jump; frame 24 gives the pet at index 2 the wave. One pass over the
        // crowd takes 240 frames.
        const std::size_t n = static_cast<std::size_t>(frame_ / kCrowdChangeFrames);
        auto& pet = crowd_[n % crowd_.size()];
        const auto& [animation, loop] = cycle()[(n / crowd_.size() + n) % cycle().size()];
        pet->setAnimationByName(animation, loop);
    }

    void advanceLeft() { leftTo((leftAt_ + 1) % cycle().size()); }

    // Does nothing while paused, so a touch then changes neither the pose nor leftAt_.
    void leftTo(std::size_t at) {
        if (!left_ || paused_) return;
        leftAt_ = at;
        const auto& [animation, loop] = cycle()[leftAt_];
        left_->setAnimationByName(animation, loop);
        status_->setText("Left pet: " + animation);
    }

    // Walking crowd pets report steps as well, but that layout has no step text, so steps_ is null
    // and they are dropped.
    void stepTaken() {
        if (!steps_) return;
        steps_->setText("Steps: " + std::to_string(++stepCount_));
    }

    // Has no pause check, so the skin can be changed while the pets are held.
    void toggleSkin() {
        rose_ = !rose_;
        left_->changeSkin(rose_ ? "rose" : "default");
        status_->setText(std::string("Left pet's skin: ") + (rose_ ? "rose" : "default"));
    }

    // Only the pair layout has the button that leads here, so both pets exist. The label names
    // what the next press does, the status what has just happened.
    void togglePause() {
        paused_ = !paused_;
        for (const auto& pet : {left_, right_}) {
            auto* object = pet->gameObject();
            paused_ ? object->gameObject_pause() : object->gameObject_resume();
        }
        pauseButton_->setLabel(paused_ ? "Resume" : "Pause");
        status_->setText(paused_ ? "Pets paused" : "Pets resumed");
    }

    ::Game::ContextRef context_;
    WidgetGalleryArea area_{};
    bool moving_ = false, paused_ = false, rose_ = false;
    long frame_ = 0;
    // Starts at 0 to match the idle animation makePet sets.
    std::size_t leftAt_ = 0;
    int stepCount_ = 0;
    platform::display::GroupRef pets_;
    // Null in the crowd layout, whose pets are in crowd_ instead.
    std::shared_ptr<AnimatedSkeleton> left_, right_;
    std::vector<std::shared_ptr<AnimatedSkeleton>> crowd_;
    std::shared_ptr<Text> status_, steps_;
    std::shared_ptr<platform::widget::Button> pauseButton_;
    platform::Subscription frames_, touches_;
};

}  // namespace

WidgetGalleryPage page() {
    WidgetGalleryPage p;
    p.name = "skeleton";
    p.title = "Skeleton animation";
    // The page is made shared before build is called, because build casts self() to a shared
    // pointer.
    p.build = [](const ::Game::ContextRef& context, Group& into, const WidgetGalleryArea& area, bool moving) {
        auto page = std::make_shared<SkeletonPage>();
        page->setName("skeletonPage");
        into.insert(page);
        page->build(context, area, moving);
    };
    p.images = widgetGalleryButtonImages();
    return p;
}

}  // namespace Galleries::WidgetGallerySkeleton
