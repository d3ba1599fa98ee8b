/*
 * Reads a sample level and shows it as pictures with kinematic bodies, joined by link marks,
 * inside one physics group that swings from side to side. build() works in two passes: the first
 * places the items and the second draws the links, since a link may point to an item placed later.
 * Each item and the swing is an entity, set up while the page is built and started by init() at
 * the end. The buttons do not touch the entities but post notifications by name. If the level
 * cannot be read, the page shows the error text and nothing more.
 */
#include "Galleries/WidgetGalleryLevelEditor.hpp"

#include <memory>
#include <string>
#include <vector>

#include "Utils/DisplayObjectTarget.hpp"
#include "platform/LibraryError.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Line.hpp"
#include "platform/display/Text.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/VXDameReader.hpp"
#include "vxlibrary/VXEntity.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXPhysicsGroup.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Galleries::WidgetGalleryLevelEditor {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Group;
using platform::display::Text;

namespace {

// The swing covers 60 units, from x -30 to x 30.
constexpr double kSwing = 30, kSwingTime = 1600, kPulseTime = 700;

// A tween that runs to the values and back without end.
vxlibrary::TweenParams backAndForth(double time) {
    // A loop count of -1 repeats without end, and Bounce sends every second run backwards, so the
    // value returns smoothly instead of jumping to its start.
    vxlibrary::TweenParams p;
    p.time = time;
    p.loopCount = -1;
    p.loopDirection = vxlibrary::LoopDirection::Bounce;
    return p;
}

// An item of the level: it pulses from init to finish.
class Item : public platform::Object, public vxlibrary::Entity {
  public:
    ::Game::ContextRef context;
    platform::display::DisplayObjectRef picture;
    void pulse() {
        auto p = backAndForth(kPulseTime);
        p.xScale = 1.2;
        p.yScale = 1.2;
        // Back to 1 before the tween is made: a pulse restarted halfway would otherwise take the
        // scale it had reached as its lower end.
        picture->setScale(1, 1);
        startTransition("pulse", context->transitions()->to(Value(picture), p));
    }
};

// The swing of the physics group, an entity of its own so the buttons hold it with the items.
class Swing : public platform::Object, public vxlibrary::Entity {
  public:
    ::Game::ContextRef context;
    std::shared_ptr<vxlibrary::PhysicsGroup> group;
    void start() {
        // Set to the left end first, since the tween runs from the present x. Started at 0 it
        // would swing between 0 and 30 only, and a restart would change the range again.
        group->setProperty("x", -kSwing);
        auto p = backAndForth(kSwingTime);
        p.x = kSwing;
        startTransition("swing", context->transitions()->to(Value(group), p));
    }
};

class LevelPage : public Group {
  public:
    // No finish on the way out: the entities go with the page, and their timers, tweens and (weak)
    // registrations with them.
    void build(const ::Game::ContextRef& context, const WidgetGalleryArea& area, bool moving) {
        context_ = context;
        // Made before the level is read, so that there is a place to show a read error.
        status_ = Text::create("", "systemBold", 10);
        status_->setName("levelStatus");
        status_->setFillColor(30, 30, 60);
        status_->setPosition(area.cx(), area.top + 8);
        insert(status_);

        TableRef level;
        try {
            level = vxlibrary::VXDameReader::readFile(kLevelModule);
        } catch (const platform::LibraryError& e) {
            status_->setText(e.what());
            // Leaves the page without group, entities or buttons; the members stay empty.
            return;
        }
        // The physics world belongs to the context, not to this page, so it may already be
        // running.
        if (!context->physics().isRunning()) context->physics().start();
        context->physics().setGravity(0, 0);

        group_ = vxlibrary::VXPhysicsGroup::newGroup();
        group_->setName("physicsGroup");
        insert(group_);
        // The first child of the physics group, so the marks lie beneath the pictures and swing
        // along with them.
        links_ = Group::create();
        links_->setName("links");
        group_->insert(links_);

        // Keeps each item's table beside its picture: links refer to tables, and the second pass
        // needs the picture's position.
        std::vector<std::pair<TableRef, platform::display::DisplayObjectRef>> placed;
        int count = 0;
        // A level without layers counts as an empty list. Layers without items and entries that
        // are not tables are passed over as well.
        for (const Value& layer : level->get("layers").tableOr(Table::make())->listPart()) {
            TableRef items = layer.isTable() ? layer.asTable()->get("items").tableOr() : nullptr;
            if (!items) continue;
            for (const Value& v : items->listPart()) {
                TableRef it = v.tableOr();
                if (!it) continue;
                auto loaded = vxlibrary::VXUtil::newImageSheet(it->get("imageSheet"), it->get("sheetInfo"));
                auto img = vxlibrary::VXUtil::imageFromImageSheet(loaded.sheet, it->get("sheetInfo"),
                                                                  it->get("frame"));
                // An item whose picture cannot be made is left out of the count, gets no body and
                // cannot be the end of a link.
                if (!img) continue;
                img->setName(it->get("name").stringOr("item"));
                const double size = 40;
                img->setScale(size / std::max(img->width(), img->height()),
                              size / std::max(img->width(), img->height()));
                // Level coordinates are relative to the page area, moved down by 20 to leave room
                // for the status line. A missing coordinate counts as 0.
                img->setPosition(area.left + it->get("x").numberOr(0),
                                 area.top + 20 + it->get("y").numberOr(0));
                group_->insert(img);
                platform::physics::BodyDef def;
                // Kinematic bodies are not pushed by gravity or collisions, so the items stay
                // where the group's tween carries them.
                def.type = platform::physics::BodyType::Kinematic;
                bodies_.push_back(Utils::addBody(img, def));
                placed.emplace_back(it, img);
                auto entity = std::make_shared<Item>();
                entity->context = context;
                entity->picture = img;
                // The entity will hold this function itself, so a strong pointer inside it would
                // be a cycle and the item would never be freed.
                std::weak_ptr<Item> w = entity;
                items_.push_back(vxlibrary::VXEntity::extend(entity, {[w] {
                                                                 if (auto i = w.lock()) i->pulse();
                                                             }}));
                ++count;
            }
        }
        // Links as lines between the items; a self-link as a ring round its item.
        int lines = 0;
        for (const auto& [it, img] : placed) {
            TableRef to = it->get("linksTo").tableOr();
            if (!to) continue;
            // Each entry of linksTo gives at most one mark, as the search stops at its first
            // match; an entry that matches no placed item gives none. Two items that link to each
            // other give two lines, one over the other, and both are counted.
            for (const Value& target : to->listPart())
                for (const auto& [other, otherImg] : placed) {
                    if (!(Value(other) == target)) continue;
                    platform::display::DisplayObjectRef mark;
                    // A line from an item to itself would have no length, so a ring is drawn
                    // instead, with a transparent fill that leaves the picture visible.
                    if (other == it) {
                        auto ring = platform::display::Circle::create(img->x(), img->y(), 30);
                        ring->setFillColor(0, 0, 0, 0);
                        ring->setStrokeColor(platform::display::Color::rgba(200, 80, 60));
                        ring->setStrokeWidth(2);
                        mark = ring;
                    } else {
                        auto line =
                            platform::display::Line::create(img->x(), img->y(), otherImg->x(), otherImg->y());
                        line->setStrokeColor(platform::display::Color::rgba(90, 70, 160));
                        line->setStrokeWidth(2);
                        mark = line;
                    }
                    mark->setName("link" + std::to_string(++lines));
                    links_->insert(mark);
                    break;
                }
        }
        // Counts what was placed and drawn, which can be less than the level lists.
        status_->setText(std::to_string(count) + " items, " + std::to_string(lines) + " links");

        auto swing = std::make_shared<Swing>();
        swing->context = context;
        swing->group = group_;
        std::weak_ptr<Swing> ws = swing;
        swing_ = vxlibrary::VXEntity::extend(swing, {[ws] {
                                                 if (auto s = ws.lock()) s->start();
                                             }});
        // Started last, when all pictures, bodies and links are in place.
        for (const auto& e : items_) e->init();
        swing_->init();

        auto post = [&context](const char* name) {
            // The inner function copies the context, because it outlives build(); the outer one
            // may hold a reference, as it is used only within this call. The names are string
            // literals, so keeping the bare pointer is enough.
            return [context, name] { context->notifications()->notify(name); };
        };
        auto button = [&](const char* name, const char* label, double x, std::function<void()> action) {
            insert(widgetGalleryButton(*context_, name, label, x, area.bottom() - 22, std::move(action)));
        };
        button("pauseLevel", "Pause", area.left + 52, post("kPauseNotification"));
        button("resumeLevel", "Resume", area.cx(), post("kResumeNotification"));
        button("restartLevel", "Restart", area.right() - 52, post("kRestartNotification"));
        (void)moving;  // the page moves by itself anyway
    }

  private:
    ::Game::ContextRef context_;
    std::shared_ptr<Text> status_;
    std::shared_ptr<vxlibrary::PhysicsGroup> group_;
    platform::display::GroupRef links_;
    std::vector<std::shared_ptr<platform::physics::Body>> bodies_;
    // The page's hold on the entities. The functions made in build() point to them weakly, so
    // clearing this vector would end the pulses.
    std::vector<std::shared_ptr<Item>> items_;
    std::shared_ptr<Swing> swing_;
};

}  // namespace

WidgetGalleryPage page() {
    WidgetGalleryPage p;
    p.name = "level";
    p.title = "Level reader, physics group, entities";
    p.build = [](const ::Game::ContextRef& context, Group& into, const WidgetGalleryArea& area, bool moving) {
        auto level = std::make_shared<LevelPage>();
        into.insert(level);
        level->build(context, area, moving);
    };
    // Only the button images are listed here; the level names the sheets of its items, and build()
    // loads them.
    p.images = widgetGalleryButtonImages();
    return p;
}

}  // namespace Galleries::WidgetGalleryLevelEditor
