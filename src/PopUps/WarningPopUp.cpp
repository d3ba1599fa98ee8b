/*
 * Assembles a pop-up from a parameter table and animates its veil and its box as two separate
 * tweens. create() fills in missing parameters, builds the parts and hangs the result on the
 * stage; show() and hide() then fade the veil and move the box side by side. The static group
 * functions build on this: the pop-up's name marks it as the group's, which is how it is found
 * again and how a second one is refused. Completion callbacks hold weak pointers, so they leave
 * parts alone that have already gone.
 */
#include "PopUps/WarningPopUp.hpp"

#include <cmath>

#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace PopUps {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;
using platform::display::GroupRef;

namespace {

// A full fade takes 1 / 0.002 = 500 ms.
constexpr double kAlphaSpeed = 0.002;   // alpha per ms
// Hiding is nearly three times as fast as showing: 310 units take about 564 ms at this speed and
// 200 ms at the next.
constexpr double kShowBoxSpeed = 0.55;  // units per ms
constexpr double kHideBoxSpeed = 1.55;
constexpr const char* kAlphaTransition = "alphaBackgroundTransition";
constexpr const char* kMoveTransition = "moveBoxTransition";

double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

TableRef withDefaults(const TableRef& params) {
    // Works on a copy, so the defaults do not end up in the caller's table. Null gives an empty
    // table and so the defaults throughout.
    TableRef p = params ? vxlibrary::VXTable::copy(params) : Table::make();
    vxlibrary::VXTable::insertDefaultKeys(p, Table::record({{"title", ""},
                                                            {"description", ""},
                                                            {"titleX", 0},
                                                            {"titleY", -52},
                                                            {"descriptionX", 0},
                                                            {"descriptionY", -14},
                                                            {"descriptionWidth", 300},
                                                            {"descriptionHeight", 50},
                                                            {"boxWidth", 300},
                                                            {"boxHeight", 180}}));
    return p;
}

DisplayObjectRef button(const Value& given, double x, double y) {
    TableRef params = given.tableOr();
    if (!params) return nullptr;
    params = vxlibrary::VXTable::copy(params);
    // The position keys are renamed to x and y for newButton() and the old ones cleared with an
    // empty Value. An xPosition of -40 gives x = -40; without one x is the passed default, and an
    // "x" set by the caller is overwritten either way.
    params->set("x", (*params)["xPosition"].numberOr(x));
    params->set("y", (*params)["yPosition"].numberOr(y));
    params->set("xPosition", Value());
    params->set("yPosition", Value());
    return vxlibrary::VXStyle::current()->newButton(params);
}

}  // namespace

// The tweens run on the veil and the box, not on the pop-up itself, so they are stopped here when
// it goes.
WarningPopUp::~WarningPopUp() {
    cancelAllTransitions();
}

std::shared_ptr<WarningPopUp> WarningPopUp::create(const TableRef& given) {
    TableRef p = withDefaults(given);
    auto style = vxlibrary::VXStyle::current();
    auto popUp = std::make_shared<WarningPopUp>(Private{});

    popUp->background_ = style->newBackground(Table::record(
        {{"style", 2}, {"width", screen("screenWidth", 320)}, {"height", screen("screenHeight", 480)}}));
    popUp->background_->setPosition(screen("centerX", 160), screen("centerY", 240));
    popUp->background_->setAlpha(0);
    popUp->background_->setVisible(false);
    // Modal: nothing below the veil can be touched while the pop-up is there.
    popUp->background_->setHitTestable(true);
    popUp->background_->addEventListener("touch", [](const TableRef&) { return true; }).release();
    popUp->background_->addEventListener("tap", [](const TableRef&) { return true; }).release();
    popUp->insert(popUp->background_);

    // Positions inside the box count from its origin, with y growing downwards: by default the
    // title sits 52 above it, the text 14 above and the buttons 45 below.
    auto box = platform::display::Group::create();
    box->insert(style->newBox(Table::record(
        {{"style", 2}, {"width", (*p)["boxWidth"]}, {"height", (*p)["boxHeight"]}, {"x", 0}, {"y", 0}})));
    auto title = style->newText(Table::record({{"style", "warningPopUpTitle"},
                                               {"label", (*p)["title"]},
                                               {"width", 300},
                                               {"height", 50},
                                               {"align", "center"}}));
    title->setPosition((*p)["titleX"].numberOr(0), (*p)["titleY"].numberOr(-52));
    box->insert(title);
    auto body = style->newText(Table::record({{"style", "warningPopUpDescription"},
                                              {"label", (*p)["description"]},
                                              {"width", (*p)["descriptionWidth"]},
                                              {"height", (*p)["descriptionHeight"]},
                                              {"align", "center"}}));
    body->setPosition((*p)["descriptionX"].numberOr(0), (*p)["descriptionY"].numberOr(-14));
    box->insert(body);
    if ((popUp->cancelButton_ = button((*p)["cancelButtonParams"], -65, 45)))
        box->insert(popUp->cancelButton_);
    if ((popUp->confirmButton_ = button((*p)["confirmButtonParams"], 65, 45)))
        box->insert(popUp->confirmButton_);
    box->setPosition(screen("centerX", 160), 0);
    popUp->box_ = box;
    popUp->insert(box);

    platform::Runtime::current().stage().root()->insert(popUp);
    return popUp;
}

void WarningPopUp::show() {
    showBackground();
    showBox();
}

// onDone goes with the box's tween alone, so it does not wait for the veil to finish fading.
void WarningPopUp::hide(std::function<void()> onDone) {
    hideBackground();
    hideBox(std::move(onDone));
}

void WarningPopUp::showBackground() {
    background_->setVisible(true);
    vxlibrary::TweenParams t;
    t.alpha = 1;
    // The time follows the remaining distance, so the speed stays the same: from alpha 0.5 it is
    // 0.5 / 0.002 = 250 ms.
    t.time = std::abs(1 - background_->alpha()) / kAlphaSpeed;
    (void)startTransition(kAlphaTransition,
                          vxlibrary::VXTransitionImproved::shared()->to(Value(background_), std::move(t)));
}

void WarningPopUp::hideBackground() {
    vxlibrary::TweenParams t;
    t.alpha = 0;
    t.time = std::abs(background_->alpha()) / kAlphaSpeed;
    std::weak_ptr<platform::display::DisplayObject> veil = background_;
    t.onComplete = [veil](const Value&) {
        if (auto v = veil.lock()) v->setVisible(false);
    };
    (void)startTransition(kAlphaTransition,
                          vxlibrary::VXTransitionImproved::shared()->to(Value(background_), std::move(t)));
}

void WarningPopUp::showBox() {
    const double centerY = screen("centerY", 240);
    // The box is moved below the bottom edge before it becomes visible, so it does not show at its
    // old place. outBack then carries it slightly past the centre before it settles.
    box_->setY(screen("screenBottom", 480) + height() + 10);
    box_->setVisible(true);
    vxlibrary::TweenParams t;
    t.y = centerY;
    t.transition = "outBack";
    t.time = std::abs(centerY - y()) / kShowBoxSpeed;
    (void)startTransition(kMoveTransition,
                          vxlibrary::VXTransitionImproved::shared()->to(Value(box_), std::move(t)));
}

void WarningPopUp::hideBox(std::function<void()> onDone) {
    // With a bottom edge of 480 and a box 180 high the target is 480 + 180 + 10 = 670.
    const double target = screen("screenBottom", 480) + box_->height() + 10;
    vxlibrary::TweenParams t;
    t.y = target;
    t.transition = "inBack";
    t.time = std::abs(target - y()) / kHideBoxSpeed;
    std::weak_ptr<platform::display::Group> box = box_;
    // The box is hidden before onDone runs, so onDone may remove the pop-up. It runs even if the
    // box is already gone, and an empty onDone is skipped.
    t.onComplete = [box, onDone = std::move(onDone)](const Value&) {
        if (auto b = box.lock()) b->setVisible(false);
        if (onDone) onDone();
    };
    (void)startTransition(kMoveTransition,
                          vxlibrary::VXTransitionImproved::shared()->to(Value(box_), std::move(t)));
}

std::shared_ptr<WarningPopUp> WarningPopUp::popUpOnGroup(const platform::display::Group& group) {
    return std::dynamic_pointer_cast<WarningPopUp>(group.findByName(kGroupField));
}

std::shared_ptr<WarningPopUp> WarningPopUp::addPopUpOnGroup(const GroupRef& group, const TableRef& params) {
    // Null tells the caller that nothing was added; a pop-up already in the group has to be
    // fetched with popUpOnGroup().
    if (!group || popUpOnGroup(*group)) return nullptr;
    auto popUp = create(params);
    popUp->setName(kGroupField);
    group->insert(popUp);
    popUp->setPosition(0, 0);
    popUp->show();
    return popUp;
}

void WarningPopUp::removePopUpOnGroup(const GroupRef& group, bool animated) {
    if (!group) return;
    auto popUp = popUpOnGroup(*group);
    if (!popUp) return;
    if (!animated) {
        popUp->cancelAllTransitions();
        popUp->setVisible(false);
        popUp->removeSelf();
        return;
    }
    // Until the slide ends the pop-up keeps its name in the group, so addPopUpOnGroup() returns
    // null meanwhile. Only a weak pointer is captured, so that the callback does not keep the
    // pop-up alive.
    std::weak_ptr<WarningPopUp> weak = popUp;
    popUp->hide([weak] {
        if (auto p = weak.lock()) {
            p->setVisible(false);
            p->removeSelf();
        }
    });
}

}  // namespace PopUps
