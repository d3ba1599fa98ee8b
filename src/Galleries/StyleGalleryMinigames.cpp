/*
 * Builds two gallery pages: one with power bars, a timed button and an objectives display, and one
 * with a field of small pets to burst. On the first page, buttons drive the widgets through
 * callbacks that hold them weakly, so a callback that outlives its widget does nothing. On the
 * second, a tap on the floor is turned into a cell number, the pet there explodes, and a timer
 * puts a new one in the same cell. An emptied cell is a null slot, and that is what stops a second
 * burst before the new pet arrives.
 */
#include "Galleries/StyleGalleryMinigames.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Screens/MiniCharacter/MiniCharacter.hpp"
#include "Screens/ScreenGameOver/AchievementsDisplay.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXPowerBar.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTimedButton.hpp"

namespace Galleries {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Color;
using platform::display::Group;
using platform::display::Rect;
using platform::display::Text;
namespace mc = Screens::MiniCharacter;

namespace {

// The frames share one sheet, so callers name just the frame.
TableRef minigamesFrame(const char* name) {
    return Table::record({{"name", name},
                          {"imageSheet", "assets/Minigames/Minigames-sheet.png"},
                          {"sheetInfo", "assets.Minigames.Minigames-sheet"}});
}

std::shared_ptr<Text> note(Group& page, const std::string& s, double x, double y) {
    auto t = Text::create(s, "", 7);
    t->setFillColor(60, 60, 80);
    t->setPosition(x, y);
    page.insert(t);
    return t;
}

// Adapts a plain callback to the platform's function type by dropping the arguments.
platform::FunctionRef call(std::function<void()> f) {
    return platform::makeFunction([f = std::move(f)](const platform::Values&) { f(); });
}

// The pets' colours, as the bubbles of a minigame would have them.
constexpr std::array<std::array<double, 3>, 6> kColours = {
    {{250, 90, 90}, {90, 200, 110}, {80, 150, 250}, {250, 210, 60}, {190, 110, 230}, {250, 150, 60}}};

// The field owns the pets of its cells and the timers that bring new ones.
class PetField : public Group, public vxlibrary::TimerControls {
    // make_shared needs a public constructor; asking for this private type still leaves create()
    // as the way to make a field. The field must be owned by a shared_ptr, since burst() calls
    // shared_from_this().
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit PetField(Private) {}
    static std::shared_ptr<PetField> create(double width, double height) {
        auto field = std::make_shared<PetField>(Private{});
        field->setName("smallPetField");
        field->columns_ = 10;
        // Rounds up so that a partly filled last row would still get its space: 170 pets give 179
        // / 10 = 17 rows, and 171 would give 18.
        field->rows_ = static_cast<int>((kSmallPetFieldSize + 9) / 10);
        field->cellW_ = width / field->columns_;
        field->cellH_ = height / field->rows_;
        // Taps reach the floor through the pets' pictures, which listen to nothing.
        auto floor = Rect::create(0, 0, width, height);
        floor->setFillColor(214, 236, 246);
        field->insert(floor);
        std::weak_ptr<PetField> weak = field;
        // The event's position is in content units, so it is converted to the field's own before
        // burst() divides it into cells. The field owns this subscription through tap_, hence the
        // weak capture.
        field->tap_ = floor->addEventListener("tap", [weak](const TableRef& e) {
            auto f = weak.lock();
            if (!f) return false;
            const auto local = f->contentToLocal({(*e)["x"].numberOr(0), (*e)["y"].numberOr(0)});
            if (local) f->burst(*local);
            return true;
        });
        // The slots must exist before spawn(), which writes to them by index.
        field->pets_.resize(kSmallPetFieldSize);
        for (std::size_t i = 0; i < kSmallPetFieldSize; ++i) field->spawn(i);
        return field;
    }

  private:
    // Fits a pet into its cell by the tighter side: a cell of 30 by 24 gives the smaller of 0.54
    // and 0.46, so 0.46.
    double scale() const { return std::min(cellW_ / 56, cellH_ / 52); }

    // Fills one cell, both at the start and after a burst. Position and colour follow from the
    // cell number, so a new pet looks like the one it replaces: cell 23 is column 3, row 2 and
    // colour 5, centred at 3.5 cell widths and 2.5 cell heights.
    void spawn(std::size_t cell) {
        auto pet = mc::MiniCharacter::create();
        const auto& c = kColours[cell % kColours.size()];
        pet->body()->setFillColor(c[0], c[1], c[2]);
        pet->setScale(scale(), scale());
        pet->setPosition((static_cast<double>(cell % columns_) + 0.5) * cellW_,
                         (static_cast<double>(cell / columns_) + 0.5) * cellH_);
        insert(pet);
        pets_[cell] = pet;
    }

    // Finds the cell under the tap and starts its explosion. Clamping keeps a tap on the far edge
    // in the last column: with cells 30 wide, x = 300 gives 10, which becomes 9.
    void burst(platform::display::Point at) {
        const auto column =
            static_cast<std::size_t>(std::clamp(std::floor(at.x / cellW_), 0.0, columns_ - 1.0));
        const auto row = static_cast<std::size_t>(std::clamp(std::floor(at.y / cellH_), 0.0, rows_ - 1.0));
        const std::size_t cell = row * columns_ + column;
        // The slot is null from the burst until the new pet is spawned, so taps in between are
        // ignored.
        if (cell >= pets_.size() || !pets_[cell]) return;
        // Moving the pointer out empties the slot at once, before the explosion has run; the group
        // still holds the pet for display until removeSelf().
        auto pet = std::move(pets_[cell]);
        pet->finish();
        std::weak_ptr<PetField> weak = std::static_pointer_cast<PetField>(shared_from_this());
        // The pet is given this callback, so a strong capture of itself could keep it alive.
        std::weak_ptr<mc::MiniCharacter> weakPet = pet;
        pet->explode([weak, weakPet, cell] {
            auto field = weak.lock();
            auto p = weakPet.lock();
            if (!field || !p) return;
            const auto& c = kColours[cell % kColours.size()];
            // The burst is optional: without a sparkle the pet is still removed and the new one
            // still scheduled. It takes the pet's position, so it is placed before the pet goes.
            if (auto sparkle = mc::newExplosion({c[0], c[1], c[2], 255})) {
                sparkle->setScale(field->scale() * 1.2, field->scale() * 1.2);
                sparkle->setPosition(p->x(), p->y());
                field->insert(sparkle);
            }
            p->removeSelf();
            // The timer belongs to the field and brings the pet back after a delay of 1500. The
            // weak capture keeps a pending timer from holding the field.
            field->startTimer(1500, vxlibrary::TimerCallback([weak, cell](const vxlibrary::TimerEvent&) {
                                  if (auto f = weak.lock()) f->spawn(cell);
                              }));
        });
    }

    int columns_ = 10, rows_ = 17;
    double cellW_ = 30, cellH_ = 24;
    std::vector<std::shared_ptr<mc::MiniCharacter>> pets_;
    platform::Subscription tap_;
};

}  // namespace

void buildMinigameKitsPage(const ::Game::Context& context, Group& page, double left, double top, double width,
                           double height) {
    auto& style = *context.style();
    // The sounds are loaded only if the audio module already is; the page is built either way.
    if (auto audio = context.loaded<vxlibrary::VXAudio>())
        audio->loadSoundGroup(context.constant("kGeneralSoundGroup").stringOr("generalSoundGroup"));
    const double cx = left + width / 2;
    (void)height;

    // Power bars: one at rest, one that RUN starts.
    auto barParams = [] {
        // A fresh table per call, so the two bars don't share their parameters.
        return Table::record({{"backgroundImage", minigamesFrame("hud_bonusbar_back")},
                              {"markerImage", minigamesFrame("whitedashedline")},
                              {"markerInsetLeft", 12},
                              {"markerInsetRight", 12},
                              {"orientation", Table::record({{"x", 1}, {"y", 0}})}});
    };
    auto resting = vxlibrary::VXPowerBar::newPowerBar(barParams());
    resting->setName("powerBarAtRest");
    resting->marker()->setRotation(90);
    resting->setPosition(cx - 40, top + 30);
    page.insert(resting);
    note(page, "power bar at rest", cx - 40, top + 56);
    auto running = vxlibrary::VXPowerBar::newPowerBar(barParams());
    running->setName("powerBarRunning");
    running->marker()->setRotation(90);
    running->setPosition(cx - 40, top + 86);
    page.insert(running);
    note(page, "RUN: six legs, then it settles at 70", cx - 40, top + 112);
    // The button's callback gets a weak reference, so it doesn't prolong the bar's life.
    std::weak_ptr<vxlibrary::PowerBar> weakBar = running;
    auto run = style.newButton(
        {.style = 1, .label = "RUN", .x = left + width - 44, .y = top + 86, .onRelease = call([weakBar] {
                                                                                if (auto bar = weakBar.lock())
                                                                                    bar->startWithValue(70,
                                                                                                        6);
                                                                            })});
    run->setName("runPowerBar");
    run->setScale(0.7, 0.7);
    page.insert(run);

    // The timed button: a tap on it disables it for three seconds while its fill slides in.
    auto back = style.newImage(minigamesFrame("hud_bonusbar_back"));
    back->setPosition(cx, top + 196);
    page.insert(back);
    // The release callback is needed to create the button, yet has to call that same button. The
    // shared slot solves this: it starts empty and is filled once the button exists. It holds the
    // button weakly, as otherwise the button would own itself through its callback.
    auto holder = std::make_shared<std::weak_ptr<vxlibrary::TimedButton>>();
    auto delay = call([holder] {
        if (auto b = holder->lock()) b->delay();
    });
    auto timed = vxlibrary::VXTimedButton::newTimedButton(Table::record(
        {{"enabledButtonParams", Table::record({{"style", 2}, {"label", "SHUFFLE"}, {"onRelease", delay}})},
         {"disabledButtonParams", Table::record({{"style", 1}, {"label", "WAIT"}})},
         {"fillImage", minigamesFrame("hud_bonusbar_fill")},
         {"fillMask", "assets/Minigames/bonusbar_mask.png"},
         {"fillInitialOffsetY", 0},
         {"fillFinalOffsetY", 0},
         {"fillOffsetY", 46},
         {"delayTime", 3000},
         {"orientation", Table::record({{"x", 1}, {"y", 0}})}}));
    *holder = timed;
    timed->setName("timedButton");
    timed->setPosition(cx, top + 150);
    page.insert(timed);
    note(page, "timed button: tap it, the fill runs 3 s", cx, top + 222);

    // The objectives display: SHOW pops the marks of the completed ones.
    auto achievement = [](bool completed, const char* icon) {
        auto image = minigamesFrame(icon);
        return Value(Table::record({{"completed", completed}, {"info", Table::record({{"image", image}})}}));
    };
    // Two of the three objectives are completed, so the page shows both the marked and the
    // unmarked case.
    auto objectives = Screens::ScreenGameOver::AchievementsDisplay::create(Table::record(
        {{"titleLabelPlural", "COMPLETED OBJECTIVES!"},
         {"achievements", Table::list({achievement(true, "time"), achievement(false, "wrong"),
                                       achievement(true, "counter_1")})},
         {"style", Table::record({{"titleStyle", 18}, {"cellStyle", 2}, {"xOffset", 106}, {"yOffset", 0}})},
         {"x", cx},
         {"y", top + 300}}));
    objectives->setName("objectives");
    objectives->setScale(0.85, 0.85);
    page.insert(objectives);
    std::weak_ptr<Screens::ScreenGameOver::AchievementsDisplay> weakObjectives = objectives;
    auto show = style.newButton(
        {.style = 1, .label = "SHOW", .x = cx, .y = top + 372, .onRelease = call([weakObjectives] {
                                                                   if (auto d = weakObjectives.lock())
                                                                       d->start();
                                                               })});
    show->setName("showObjectives");
    show->setScale(0.7, 0.7);
    page.insert(show);
}

// The field measures its cells from its own origin, so it is created with the box's size and then
// moved to the box's corner.
void buildSmallPetsPage(Group& page, double left, double top, double width, double height) {
    auto field = PetField::create(width, height);
    field->setPosition(left, top);
    page.insert(field);
}

}  // namespace Galleries
