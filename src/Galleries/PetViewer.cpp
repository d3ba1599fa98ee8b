/*
 * Puts one pet on a floor and drives it from the keyboard. A press goes through key(), which
 * changes the pet through its methods or by sending it an input, sets the message line and has
 * refresh() read the worn items and inputs back from the pet. The item lists are loaded and sorted
 * once in build(), and the step reached in each category is kept under the same key as its list.
 * showPetViewer() runs the start-up first, since the items database must be in place before
 * build() loads it.
 */
#include "Galleries/PetViewer.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Character/Character.hpp"
#include "Character/CharacterConstants.hpp"
#include "ItemsManager/ItemDBManager.hpp"
#include "Startup.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXRequire.hpp"

namespace Galleries {

using platform::TableRef;
using platform::Value;
using platform::display::Group;
using platform::display::Rect;
using platform::display::Text;
namespace cc = Character::CharacterConstants;

namespace {

constexpr const char* kSaveFileName = "PetViewerCharacter.json";
constexpr double kFloorY = 360;

// One row per item category. The key is the keyboard key and also the index into wardrobe_ and
// positions_.
struct Wardrobe {
    const char* key;
    const char* category;
    bool canBeBare;  // body and eye colours are always worn
};
// key() tries these rows first, then kConditions, then its own letters, so a key used twice
// reaches only the earliest of them.
constexpr Wardrobe kWardrobe[] = {
    {"1", "kSkinCategoryHat", true},     {"2", "kSkinCategoryGlasses", true},
    {"3", "kSkinCategoryClothes", true}, {"4", "kSkinCategoryTail", true},
    {"5", "kSkinCategoryBody", false},   {"6", "kSkinCategoryEyeColor", false},
};

// A condition is a pair of inputs; toggle() sends off when on is in the pet's list, and on
// otherwise.
struct Condition {
    const char* key;
    const char* on;
    const char* off;
};
constexpr Condition kConditions[] = {
    {"h", cc::kInputHungry, cc::kInputNotHungry}, {"t", cc::kInputTired, cc::kInputNotTired},
    {"k", cc::kInputSick, cc::kInputNotSick},     {"a", cc::kInputSad, cc::kInputNotSad},
    {"s", cc::kInputSleep, cc::kInputNotSleep},   {"y", cc::kInputHappy, cc::kInputNotHappy},
    {"d", cc::kInputDirty, cc::kInputNotDirty},   {"l", cc::kInputPlay, cc::kInputNotPlay},
};

// Cuts the prefix for display: "kInputHungry" gives "Hungry", and a name without it comes back
// whole. rfind() from position 0 can match at the start and nowhere else.
std::string shortName(const std::string& name) {
    return name.rfind("kInput", 0) == 0 ? name.substr(6) : name;
}

class Viewer : public platform::Object {
  public:
    std::string typeName() const override { return "petViewer"; }

    void build(platform::Runtime& rt) {
        auto& ca = rt.contentArea();
        const double left = ca.screenOriginX(), top = ca.screenOriginY();
        const double width = ca.visibleWidth(), height = ca.visibleHeight();
        root_ = Group::create();
        root_->setName("petViewer");
        rt.stage().root()->insert(root_);
        auto wall = Rect::create(left, top, width, height);
        wall->setFillColor(232, 240, 250);
        root_->insert(wall);
        // Starts 10 above the line the pet is placed on and reaches the bottom of the screen: with
        // top 0 and height 480 it runs from 350 for 130, to 480.
        auto floor = Rect::create(left, kFloorY - 10, width, top + height - kFloorY + 10);
        floor->setFillColor(214, 196, 170);
        root_->insert(floor);

        items_ = ItemsManager::ItemDBManager::load();
        for (const auto& w : kWardrobe) {
            // The query gives back a function that yields one item per call until a null one; the
            // wide bounds keep the unlock level from filtering items out.
            std::vector<TableRef> list;
            for (auto it = items_->getItemsForBetweenUnlockLevels(-1e9, 1e9, {w.category}); auto item = it();)
                list.push_back(item->toPlainTable());
            // Ordered as text, so "10" comes before "9"; the sort gives the keys a fixed order to
            // step through.
            std::sort(list.begin(), list.end(), [](const TableRef& a, const TableRef& b) {
                return a->get("id").toString() < b->get("id").toString();
            });
            wardrobe_[w.key] = list;
        }

        Character::CharacterParams params;
        params.saveFileName = kSaveFileName;
        pet_ = Character::Character::create(params);
        pet_->setName("pet");
        pet_->setPosition(160, kFloorY);
        pet_->setLevel(30);
        root_->insert(pet_);
        // Each category starts where the pet is: at the item worn, else at none.
        for (const auto& w : kWardrobe) {
            const auto& list = wardrobe_[w.key];
            // list.size() is one past the last item and stands for wearing none.
            std::size_t at = list.size();
            for (std::size_t i = 0; i < list.size(); ++i)
                if (pet_->equipedItems()->has(list[i]->get("id"))) at = i;
            positions_[w.key] = at;
        }

        title_ = caption(12, 160, 20);
        title_->setText("Pet viewer");
        worn_ = caption(7, 160, 42);
        worn_->setWrapWidth(300);
        inputs_ = caption(7, 160, 62);
        message_ = caption(8, 160, 76);
        auto help = caption(7, 160, 440);
        help->setText("1 hat 2 glasses 3 clothes 4 tail 5 body 6 eyes 0 off r restore v preview");
        auto help2 = caption(7, 160, 452);
        help2->setText("h t k a s y d l conditions  x smile  g size  e eyes  o p dropping");
        auto help3 = caption(7, 160, 464);
        help3->setText("f offer u feed c take away  w shower  q trick  j jump m miss");
        refresh();

        auto weak = std::weak_ptr<Viewer>(std::static_pointer_cast<Viewer>(shared_from_this()));
        // The viewer owns this subscription, so a strong pointer in the handler would keep both
        // alive for good.
        keys_ = rt.events().addEventListener("key", [weak](const TableRef& e) {
            auto self = weak.lock();
            if (!self || e->get("phase").stringOr("") != "down") return false;
            return self->key(e->get("keyName").stringOr(""));
        });
    }

  private:
    std::shared_ptr<Text> caption(double size, double x, double y) {
        auto t = Text::create("", "", size);
        t->setFillColor(40, 40, 70);
        t->setPosition(x, y);
        root_->insert(t);
        return t;
    }

    bool key(const std::string& k) {
        // nextItem() and toggle() refresh on their own, because these returns skip the refresh()
        // at the end.
        for (const auto& w : kWardrobe)
            if (k == w.key) return nextItem(w), true;
        for (const auto& c : kConditions)
            if (k == c.key) return toggle(c), true;
        if (k == "0") {
            // An id the database does not know is counted in neither number.
            int refused = 0, taken = 0;
            for (const auto& id : pet_->equipedItems()->keys())
                if (auto item = lookUp(id.toString())) (pet_->unequipItem(item) ? taken : refused)++;
            message_->setText("took off " + std::to_string(taken) + ", refused " + std::to_string(refused));
        } else if (k == "r") {
            pet_->restoreItems();
            message_->setText("restored");
        } else if (k == "v") {
            const auto& hats = wardrobe_["1"];
            if (!hats.empty()) {
                // The counter only grows and the remainder wraps it: with three hats the presses
                // give 0, 1, 2, 0. The test for an empty list keeps the divisor from being zero.
                auto hat = hats[previewed_++ % hats.size()];
                pet_->previewItem(hat);
                message_->setText("previewing " + hat->get("id").toString());
            }
        } else if (k == "o") {
            message_->setText(pet_->addPoop() ? "a dropping" : "no more droppings");
        } else if (k == "f") {
            pet_->transitionWithInput(cc::kInputOfferFood);
            message_->setText("food offered");
        } else if (k == "u") {
            const bool ate =
                pet_->eatFood(Value(platform::Table::record({{"category", "kFoodCategoryFruit"}})));
            message_->setText(ate ? "eating" : "food refused");
        } else if (k == "c") {
            pet_->transitionWithInput(cc::kInputCancelFood);
            message_->setText("food taken away");
        } else if (k == "p") {
            pet_->poop(true);
            message_->setText("pooping");
        } else if (k == "w") {
            // The viewer keeps this state itself, unlike the conditions, which toggle() reads from
            // the pet.
            showering_ = !showering_;
            pet_->transitionWithInput(showering_ ? cc::kInputShower : cc::kInputNotShower);
            message_->setText(showering_ ? "shower" : "shower stopped");
        } else if (k == "q") {
            static constexpr const char* kTricks[] = {cc::kInputTrick1, cc::kInputTrick2, cc::kInputTrick3,
                                                      cc::kInputTrick4, cc::kInputTrick5, cc::kInputTrick6,
                                                      cc::kInputTrick7};
            // Seven entries, so the eighth press starts again at the first.
            const char* trick = kTricks[trick_++ % std::size(kTricks)];
            pet_->transitionWithInput(cc::kInputPrepareTrick);
            pet_->transitionWithInput(trick);
            message_->setText(shortName(trick));
        } else if (k == "j") {
            pet_->transitionWithInput(cc::kInputJump, Value(platform::Table::record({{"time", 600}})));
            message_->setText("jump");
        } else if (k == "m") {
            pet_->transitionWithInput(cc::kInputFail);
            message_->setText("fail");
        } else if (k == "x") {
            pet_->transitionWithInput(cc::kInputSmile);
            message_->setText("smile");
        } else if (k == "g") {
            const auto& rows = Character::Character::sizeTable();
            // Moves on before use: from the start value 3, a table of five rows gives row 4 at the
            // first press and row 0 at the second. The table must not be empty, as its size is the
            // divisor.
            size_ = (size_ + 1) % rows.size();
            pet_->setLevel(rows[size_].threshold);
            message_->setText("size level " + Value(rows[size_].threshold).toString());
        } else if (k == "e") {
            const int step = eyes_++ % 3;
            // A point 80 above the pet's origin, in content coordinates: for a pet at (160, 360)
            // with no scaling it is (160, 280), and the eyes are sent to x = -140, then to 460.
            const auto at = pet_->localToContent({0, -80});
            if (step == 2)
                pet_->resetEyeFocus();
            else
                pet_->setEyeFocus(at.x + (step == 0 ? -300 : 300), at.y);
            message_->setText(step == 0 ? "eyes left" : step == 1 ? "eyes right" : "eyes ahead");
        } else {
            // Unknown keys leave the message and the lines as they were.
            return false;
        }
        refresh();
        return true;
    }

    TableRef lookUp(const std::string& id) const {
        auto item = items_->getItemForID(id);
        return item ? item->toPlainTable() : nullptr;
    }

    void nextItem(const Wardrobe& w) {
        const auto& list = wardrobe_[w.key];
        if (list.empty()) {
            message_->setText(std::string("no items of ") + w.category);
            refresh();
            return;
        }
        // Positions run over the items and, where the category may be bare, one step with none.
        const std::size_t steps = list.size() + (w.canBeBare ? 1 : 0);
        std::size_t& at = positions_[w.key];
        // With three hats there are four steps: from 2 the next is 3, which is list.size() and
        // means none, then (3 + 1) % 4 = 0, the first hat. Three body colours have three steps, so
        // 2 goes to 0 and none is never reached.
        at = (at + 1) % steps;
        if (at == list.size()) {
            // Asks the pet about each item of the list, since other keys may have changed what is
            // worn since the last step.
            for (const auto& item : list)
                if (pet_->equipedItems()->has(item->get("id"))) (void)pet_->unequipItem(item);
            message_->setText(std::string("took off ") + w.category);
        } else {
            // The position has moved even if the pet refuses, so the next press tries the
            // following item.
            const bool ok = pet_->equipItem(list[at]);
            message_->setText((ok ? "wearing " : "refused ") + list[at]->get("id").toString());
        }
        refresh();
    }

    void toggle(const Condition& c) {
        const auto& set = pet_->inputList();
        // The pet's own input list decides, so the key still switches the right way when a
        // condition has changed by other means.
        const bool on = std::find(set.begin(), set.end(), c.on) != set.end();
        pet_->transitionWithInput(on ? c.off : c.on);
        message_->setText(shortName(on ? c.off : c.on));
        refresh();
    }

    void refresh() {
        std::vector<std::string> ids;
        for (const auto& id : pet_->equipedItems()->keys()) ids.push_back(id.toString());
        // Sorted so that the line does not depend on the order keys() gives.
        std::sort(ids.begin(), ids.end());
        std::string worn = "wears:";
        for (const auto& id : ids) worn += " " + id;
        worn_->setText(worn);
        std::string inputs = "inputs:";
        for (const auto& input : pet_->inputList()) inputs += " " + shortName(input);
        inputs_->setText(inputs);
    }

    std::shared_ptr<Group> root_;
    Character::CharacterRef pet_;
    std::shared_ptr<ItemsManager::ItemDBManager> items_;
    std::map<std::string, std::vector<TableRef>> wardrobe_;
    // Filled from the worn items in build(), then moved by nextItem() alone.
    std::map<std::string, std::size_t> positions_;
    std::shared_ptr<Text> title_, worn_, inputs_, message_;
    bool showering_ = false;
    std::size_t trick_ = 0;
    std::size_t previewed_ = 0, size_ = 3;
    int eyes_ = 0;
    platform::Subscription keys_;
};

}  // namespace

bool showPetViewer(platform::Runtime& runtime) {
    try {
        zuu::startupThrough(runtime, "widget");
        (void)vxlibrary::require("Character.CharacterConstants");
        (void)vxlibrary::require("Character.CharacterNotification");
        // The catalogue copy a first start makes; an existing one is left as it is.
        if (!platform::Files::exists(vxlibrary::VXDB::path()) &&
            !vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"))
            platform::log::error("zuu: the items database could not be copied");
        auto viewer = std::make_shared<Viewer>();
        // The local pointer ends with this function, so the published global is what keeps the
        // viewer alive.
        vxlibrary::publish("petViewer", viewer);
        viewer->build(runtime);
    } catch (const std::exception& e) {
        platform::log::error(std::string("zuu: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace Galleries
