/*
 * Exercises the whole pet: its saved document, worn and previewed items, size levels, eye focus,
 * state machines, showers and squish. The fixture builds pets whose item lookup tries a few
 * hand-made items before the items table, and it records each pet notification as a short string
 * so that tests can compare the exact order of events. Pets of one slot share one document on
 * disk, so a later pet shows what an earlier one saved. Tests of timers, fades and other motion
 * move time on with advance() before they look.
 */
#include "Character/Character.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <map>

#include "Character/CharacterConstants.hpp"
#include "Character/CharacterNotification.hpp"
#include "ItemsManager/ItemDBManager.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

namespace cc = Character::CharacterConstants;
using Character::CharacterParams;
using Character::CharacterRef;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// Uses EXPECT because a fatal gtest assertion cannot be used in a function that returns a value; a
// typo in a test's JSON is reported with the parser's own error.
TableRef json(const std::string& text) {
    auto r = platform::json::decode(text);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.value.asTable();
}

// An empty insert or occupies argument becomes an empty array, not an array holding an empty
// string. The id is also the element's name, which lets a test tell from child(0)->name() which
// item is showing. The arguments go into the JSON unescaped, so they must be plain text.
TableRef rectItem(const std::string& id, const std::string& category, const std::string& insert,
                  const std::string& occupies = "") {
    return json(R"({"id": ")" + id + R"(", "category": ")" + category + R"(", "insertPaths": [)" +
                (insert.empty() ? "" : "\"" + insert + "\"") + R"(], "occupiesPaths": [)" +
                (occupies.empty() ? "" : "\"" + occupies + "\"") +
                R"(], "elementInfo": {"id": "kAvatarElementRect", "name": ")" + id +
                R"(", "params": {"width": 10, "height": 10}}})");
}

// The pet over the shipped documents and items table; test items are looked up before the table.
class CharacterTest : public test::StyleFixture {
  protected:
    void SetUp() override {
        StyleFixture::SetUp();
        // The table has to be in place before the first pet is built, because ids that are not in
        // items_, such as the default body and eye colours, are looked up there.
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        // The two hats share a path, so one must displace the other. The hood goes on Costume but
        // also occupies Hat, and kNowhere asks for a path that the avatar does not have.
        items_["kHatA"] = rectItem("kHatA", "kSkinCategoryHat", "Hat");
        items_["kHatB"] = rectItem("kHatB", "kSkinCategoryHat", "Hat");
        items_["kHood"] = rectItem("kHood", "kSkinCategoryCostume", "Costume", "Hat");
        items_["kNowhere"] = rectItem("kNowhere", "kSkinCategoryHat", "Chimney");
        auto centre = vxlibrary::VXNotification::shared();
        // Records the phase, followed by the item's id when there is one: "didEquipItem kHatA" for
        // a hat, but plain "showerStart" for a shower.
        handler_ = platform::makeFunction([this](const Values& args) {
            auto payload = args.at(1).asTable();
            std::string entry = payload->get("phase").stringOr("");
            if (auto item = payload->get("item").tableOr()) entry += " " + item->get("id").stringOr("");
            received_.push_back(entry);
            return Values{};
        });
        centre->registerHandler(Character::CharacterNotification::kCharacterNotification, {}, handler_);
    }
    void TearDown() override {
        // The handler captures this fixture, so its reference is dropped before the base class
        // tears down.
        handler_.reset();
        StyleFixture::TearDown();
    }

    CharacterParams params(int slot = 1) {
        auto p = CharacterParams::forSlot(slot);
        // An id found in neither place gives null. The lambda captures the fixture, so a pet must
        // not look up items after the fixture is gone.
        p.itemForID = [this](const std::string& id) -> TableRef {
            if (auto it = items_.find(id); it != items_.end()) return it->second;
            auto item = ItemsManager::ItemDBManager::load()->getItemForID(id);
            return item ? item->toPlainTable() : nullptr;
        };
        return p;
    }
    // Each call builds a new pet from the slot's document as it is at that moment, so calling it
    // again for the same slot is how a test reloads.
    CharacterRef pet(int slot = 1) {
        auto p = Character::Character::create(params(slot));
        rt().stage().root()->insert(p);
        return p;
    }
    TableRef item(const std::string& id) { return params().itemForID(id); }
    // Gives 0 for a path that is missing or not a level as well as for an empty level, so a zero
    // alone does not prove that the path exists.
    std::size_t childrenAt(Character::Character& c, const char* path) {
        auto level = std::dynamic_pointer_cast<Avatar::AvatarLevel>(c.elementAt(path));
        return level ? level->numChildren() : 0;
    }
    std::filesystem::path document(const std::string& name) {
        return rt().files().folder(platform::Folder::Documents) / name;
    }

    std::map<std::string, TableRef> items_;
    platform::FunctionRef handler_;
    std::vector<std::string> received_;
};

TEST_F(CharacterTest, TheFirstStartOfASlotCreatesItsDocumentFromTheDefault) {
    for (int slot : {1, 2, 3}) {
        auto p = pet(slot);
        // Slot 1 has no number in its file name; slot 2 uses CharacterConfiguration2.json.
        const std::string name = slot == 1 ? "CharacterConfiguration.json"
                                           : "CharacterConfiguration" + std::to_string(slot) + ".json";
        EXPECT_EQ(p->fileName(), name);
        EXPECT_TRUE(platform::Files::exists(document(name))) << name;
        EXPECT_EQ(p->getInfo("name"), Value("ZUU"));
        EXPECT_EQ(p->getInfo("placeOfBirth"), Value("ZUULAND"));
        auto birth = p->getInfo("dateOfBirth").tableOr();
        ASSERT_TRUE(birth);
        // The birthday is compared with the runtime's clock in local time. tm_year counts from
        // 1900 and tm_mon from 0, hence the two additions.
        std::time_t now = static_cast<std::time_t>(rt().clock().wallSeconds());
        std::tm tm{};
        localtime_r(&now, &tm);
        EXPECT_EQ(birth->get("year"), Value(tm.tm_year + 1900));
        EXPECT_EQ(birth->get("month"), Value(tm.tm_mon + 1));
        EXPECT_EQ(birth->get("day"), Value(tm.tm_mday));
        // The default pet wears its body and eye colours; the body colour tints the body and the lids.
        EXPECT_EQ(childrenAt(*p, "Body"), 1u);
        EXPECT_EQ(childrenAt(*p, "IrisLeft"), 1u);
        EXPECT_EQ(childrenAt(*p, "IrisRight"), 1u);
        ASSERT_TRUE(p->getCharacterColor());
        // Colour tables count from 1, so at(1) is red; 120 belongs to the default body.
        EXPECT_EQ(p->getCharacterColor()->at(1), Value(120));
    }
}

TEST_F(CharacterTest, IdentityAndItemsLastOnlyThroughSave) {
    {
        // This pet is changed but never saved, so the next one must start from the untouched
        // document.
        auto p = pet();
        p->setInfo("name", "PIP");
        ASSERT_TRUE(p->equipItem(item("kHat1Color01")));
    }
    auto again = pet();
    EXPECT_EQ(again->getInfo("name"), Value("ZUU")) << "nothing was saved";
    EXPECT_EQ(childrenAt(*again, "Hat"), 0u);
    const Value born = again->getInfo("dateOfBirth");

    again->setInfo("name", "PIP");
    again->setInfo("placeOfBirth", "MOON");
    again->setCharacterSizeLevel(10);
    // The second argument makes equipItem save. The whole document is written, so the name,
    // birthplace and size set just before go to disk with the hat.
    ASSERT_TRUE(again->equipItem(item("kHat1Color01"), true));
    auto reloaded = pet();
    EXPECT_EQ(reloaded->getInfo("name"), Value("PIP"));
    EXPECT_EQ(reloaded->getInfo("placeOfBirth"), Value("MOON"));
    // Compared as encoded text, so that two separately loaded date tables are matched by content.
    EXPECT_EQ(platform::json::encode(reloaded->getInfo("dateOfBirth")), platform::json::encode(born));
    EXPECT_EQ(childrenAt(*reloaded, "Hat"), 1u);
    EXPECT_EQ(reloaded->equipedItems()->get("kHat1Color01"), Value(true));
    EXPECT_EQ(reloaded->equipedItems()->get("kBody1Color01"), Value(true));
    EXPECT_EQ(reloaded->getCharacterSizeLevel(), 10);
}

TEST_F(CharacterTest, AnUnreadableDocumentIsKeptAsideAndTheDefaultTakesItsPlace) {
    // The text breaks off after a key, so it cannot be decoded. It has to be on disk before pet()
    // runs, because the document is read while the pet is being built.
    ASSERT_TRUE(platform::Files::writeAtomic(document("CharacterConfiguration.json"), "{\"items\": "));
    platform::log::Capture log;
    auto p = pet();
    EXPECT_TRUE(platform::Files::exists(document("CharacterConfiguration.json.corrupt")));
    EXPECT_EQ(platform::Files::read(document("CharacterConfiguration.json.corrupt")), "{\"items\": ");
    EXPECT_EQ(p->equipedItems()->get("kBody1Color01"), Value(true));
    EXPECT_TRUE(log.contains("WARNING")) << log.text();
}

TEST_F(CharacterTest, AWornItemWhoseLookCannotBeBuiltIsLeftOffAndThePetIsBuilt) {
    items_["kBroken"] = json(R"({"id": "kBroken", "category": "kSkinCategoryHat", "insertPaths": ["Hat"],
        "occupiesPaths": [], "elementInfo": {"id": "kAvatarElementImage", "params": {"image": {"name": "nope",
        "imageSheet": "assets/Avatar/Hat1-sheet.png", "sheetInfo": "assets.Avatar.Hat1-sheet"}}}})");
    // The broken id is listed between two good ones, whose looks must both still appear: one
    // failed item must not stop the others from being restored.
    ASSERT_TRUE(platform::Files::writeAtomic(
        document("CharacterConfiguration.json"),
        R"({"items": {"kBody1Color01": true, "kBroken": true, "kEyeColor1Color01": true}, "poopsData": []})"));
    platform::log::Capture log;
    auto p = pet();
    EXPECT_TRUE(log.contains("WARNING : Character : restoreItems - item kBroken could not be put on"))
        << log.text();
    EXPECT_EQ(childrenAt(*p, "Body"), 1u);
    EXPECT_EQ(childrenAt(*p, "IrisRight"), 1u);
    EXPECT_EQ(childrenAt(*p, "Hat"), 0u);
    // The list of worn items and the looks on the avatar can differ: the id stays listed although
    // nothing hangs on Hat.
    EXPECT_TRUE(p->equipedItems()->has("kBroken")) << "kept for when its look exists";
}

TEST_F(CharacterTest, AMissingConfigurationFailsConstruction) {
    auto p = params();
    // A missing assembly file makes create() throw; it does not return a null pet.
    p.assembleFileName = "assets/Data/NoSuchConfiguration.json";
    EXPECT_THROW((void)Character::Character::create(p), platform::LibraryError);
}

TEST_F(CharacterTest, TheSizeTable) {
    auto p = pet();
    auto scaleOf = [&](const char* path) { return p->elementAt(path)->xScale(); };
    // One row gives the level passed to setLevel, the scale shared by the three groups, and the
    // height of the face.
    struct Case {
        double level;
        double scale, faceY;
    };
    // The levels go down, up and down again, so a scale multiplied onto the previous one would
    // fail; each call must set it afresh. Level 9 still uses the step that starts at 1, level 10
    // reaches the next one, and 250 gets the same look as 100.
    for (const Case& c : {Case{35, 1, -30}, Case{9, 0.85, -14}, Case{0, 0.775, -5}, Case{100, 1.075, -38},
                          Case{250, 1.075, -38}, Case{10, 0.925, -22}}) {
        SCOPED_TRACE(c.level);
        p->setLevel(c.level);
        for (const char* path : {"BodyScaleGroup", "HeadScaleGroup", "ShadowScaleGroup"})
            EXPECT_DOUBLE_EQ(scaleOf(path), c.scale) << path;
        EXPECT_DOUBLE_EQ(p->elementAt("FaceMoveGoup")->y(), c.faceY);
        EXPECT_DOUBLE_EQ(p->elementAt("FaceMoveGoup")->x(), 0);
    }
    // Only reaching a step exactly counts as growing up: 10 starts a step, 11 lies inside it.
    EXPECT_TRUE(p->isGrowUpLevel(10));
    EXPECT_FALSE(p->isGrowUpLevel(11));
    EXPECT_FALSE(Character::Character::getLevelInfo(-1));
    // A level between steps falls back to the step below, so 5 gives 1, whose neighbours are 0 and
    // 10.
    EXPECT_EQ(Character::Character::getGrowLevel(5), 1);
    EXPECT_EQ(Character::Character::getGrowLevel(30), 30);
    EXPECT_FALSE(Character::Character::getGrowLevel(-1));
    EXPECT_EQ(Character::Character::getNextGrowLevel(1), 10);
    EXPECT_EQ(Character::Character::getPreviousGrowLevel(1), 0);
    // Past either end of the table, or for a negative level, the result is empty, so callers must
    // check it before reading a number.
    EXPECT_FALSE(Character::Character::getNextGrowLevel(100));
    EXPECT_FALSE(Character::Character::getPreviousGrowLevel(0));

    // A fixed size level overrides the ordinary level: after it is set to 10, setLevel(50) keeps
    // the scale of 10, and 30, itself a step, no longer counts as growing up.
    p->setCharacterSizeLevel(10);
    p->setLevel(50);
    EXPECT_DOUBLE_EQ(scaleOf("BodyScaleGroup"), 0.925);
    EXPECT_DOUBLE_EQ(p->elementAt("FaceMoveGoup")->y(), -22);
    EXPECT_FALSE(p->isGrowUpLevel(30));
    ASSERT_TRUE(p->save());
    // Reads the file itself, to show that the fixed size 10 is stored and not the level 50 passed
    // last.
    auto saved = platform::json::decode(*platform::Files::read(document("CharacterConfiguration.json")));
    EXPECT_EQ(saved.value.asTable()->get("sizeLevel"), Value(10));
}

TEST_F(CharacterTest, EyeFocusPointsThePupilsAndResetReturnsThemToRest) {
    auto p = pet();
    p->setPosition(160, 300);
    auto left = p->elementAt("PupilLeft"), right = p->elementAt("PupilRight");
    // The rest positions differ between the eyes, and the left one, 18, is not the 14 it takes
    // when looking straight at its own centre.
    EXPECT_EQ(left->x(), 18) << "rest";
    EXPECT_EQ(right->x(), 0);
    const auto eyeLeft = p->elementAt("EyeLeft")->localToContent({0, 0});
    const auto eyeRight = p->elementAt("EyeRight")->localToContent({0, 0});
    // The eyes must be level, so that one focus point at this height leaves both pupils without
    // vertical movement.
    ASSERT_DOUBLE_EQ(eyeLeft.y, eyeRight.y);
    // A point 300 to the right of the farther eye pushes both pupils to the right: the left one to
    // 20 and the right one to 10.
    p->setEyeFocus(std::max(eyeLeft.x, eyeRight.x) + 300, eyeLeft.y);
    EXPECT_DOUBLE_EQ(left->x(), 20);
    EXPECT_DOUBLE_EQ(left->y(), 0);
    EXPECT_DOUBLE_EQ(right->x(), 10);
    p->setEyeFocus(eyeLeft.x, eyeLeft.y);
    EXPECT_DOUBLE_EQ(left->x(), 14);
    // From its centre at 14, the left pupil moves 3 for a focus 50 to the left, and 6 up for one
    // 1000 above. A shared direction would leave almost no sideways movement, so the two axes are
    // worked out separately.
    p->setEyeFocus(eyeLeft.x - 50, eyeLeft.y - 1000);
    EXPECT_DOUBLE_EQ(left->x(), 11);
    EXPECT_DOUBLE_EQ(left->y(), -6);

    p->resetEyeFocus();
    // The return is animated, so the pupils are at rest only once time has passed.
    advance(300);
    EXPECT_DOUBLE_EQ(left->x(), 18);
    EXPECT_DOUBLE_EQ(left->y(), 0);
    EXPECT_DOUBLE_EQ(right->x(), 0);
    EXPECT_DOUBLE_EQ(right->y(), 0);
}

TEST_F(CharacterTest, StickyInputsStayUntilTheirCancellingInputComes) {
    auto p = pet();
    using List = std::vector<std::string>;
    // Sent twice but listed once: a sticky input already in the list is not added again.
    p->transitionWithInput(cc::kInputHungry);
    p->transitionWithInput(cc::kInputHungry);
    EXPECT_EQ(p->inputList(), List{cc::kInputHungry});
    EXPECT_EQ(p->eyeStateMachine().state(), Value(cc::kCharacterStateHungry));
    p->transitionWithInput(cc::kInputNotHungry);
    EXPECT_TRUE(p->inputList().empty());
    EXPECT_EQ(p->eyeStateMachine().state(), Value(cc::kCharacterStateIdle)) << "the machines got NotHungry";

    // None of these leaves a trace: the shower is not sticky, and the other two cancel inputs that
    // are not in the list.
    p->transitionWithInput(cc::kInputShower);
    p->transitionWithInput(cc::kInputNotPlay);
    p->transitionWithInput(cc::kInputAcceptFood);
    EXPECT_TRUE(p->inputList().empty());
    p->transitionWithInput(cc::kInputLock);
    p->transitionWithInput(cc::kInputSleep);
    // The list keeps the order of arrival, and the cancelling input below removes its own partner
    // and leaves the lock alone.
    EXPECT_EQ(p->inputList(), (List{cc::kInputLock, cc::kInputSleep}));
    p->transitionWithInput(cc::kInputNotSleep);
    EXPECT_EQ(p->inputList(), List{cc::kInputLock});
}

TEST_F(CharacterTest, EveryInputReachesTheMachinesAndTheStickySetIsAppliedAgain) {
    auto p = pet();
    p->transitionWithInput(cc::kInputHungry);
    // Hungry stays in the list while play takes over the eyes. NotPlay removes play, and hungry,
    // still listed, is applied again, so the eyes return to it without a new Hungry input.
    p->transitionWithInput(cc::kInputPlay);
    EXPECT_EQ(p->eyeStateMachine().state(), Value(cc::kCharacterStatePlay));
    p->transitionWithInput(cc::kInputNotPlay);
    EXPECT_EQ(p->eyeStateMachine().state(), Value(cc::kCharacterStateHungry));
}

TEST_F(CharacterTest, EquippingOverAWornItemTakesItOffFirst) {
    auto p = pet();
    // Drops whatever was recorded while the pet was being built, so the lists below hold this
    // test's events alone.
    received_.clear();
    ASSERT_TRUE(p->equipItem(item("kHatA")));
    ASSERT_TRUE(p->equipItem(item("kHatB")));
    // The old hat is gone completely before the new one goes on. On each side the look changes
    // first and the worn list second: didInsertItem before didEquipItem, didRemoveItem before
    // didUnequipItem.
    EXPECT_EQ(received_, (std::vector<std::string>{"didInsertItem kHatA", "didEquipItem kHatA",
                                                   "didRemoveItem kHatA", "didUnequipItem kHatA",
                                                   "didInsertItem kHatB", "didEquipItem kHatB"}));
    EXPECT_FALSE(p->equipedItems()->has("kHatA"));
    EXPECT_EQ(childrenAt(*p, "Hat"), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Avatar::AvatarLevel>(p->elementAt("Hat"))->child(0)->name(), "kHatB");

    // A worn item equipped again comes off by its own first path and goes back on.
    received_.clear();
    ASSERT_TRUE(p->equipItem(item("kHatB")));
    EXPECT_EQ(received_, (std::vector<std::string>{"didRemoveItem kHatB", "didUnequipItem kHatB",
                                                   "didInsertItem kHatB", "didEquipItem kHatB"}));

    // An item that occupies a path takes off what was there.
    received_.clear();
    ASSERT_TRUE(p->equipItem(item("kHood")));
    EXPECT_EQ(childrenAt(*p, "Hat"), 0u);
    EXPECT_EQ(childrenAt(*p, "Costume"), 1u);
    EXPECT_FALSE(p->equipedItems()->has("kHatB"));
    ASSERT_TRUE(p->unequipItem(item("kHood")));
    EXPECT_EQ(childrenAt(*p, "Costume"), 0u);
    // Taking the hood off also frees the Hat path that it occupied without drawing anything there.
    EXPECT_EQ(p->getItemOnPath(p->pathNamed("Hat")), nullptr);
    EXPECT_FALSE(platform::Files::exists(document("CharacterConfiguration.json.tmp")));
}

TEST_F(CharacterTest, BodyAndEyeColoursAreTakenOffOnlyByForce) {
    auto p = pet();
    received_.clear();
    // A refused removal returns false, keeps the id in the worn list and sends no notification.
    for (const char* id : {"kEyeColor1Color01", "kBody1Color01"}) {
        EXPECT_FALSE(p->unequipItem(item(id))) << id;
        EXPECT_TRUE(p->equipedItems()->has(id));
    }
    EXPECT_TRUE(received_.empty());
    EXPECT_EQ(childrenAt(*p, "IrisLeft"), 1u);
    // The second argument forces the removal. One eye colour item fills both irises, so both must
    // empty together.
    EXPECT_TRUE(p->unequipItem(item("kEyeColor1Color01"), true));
    EXPECT_EQ(childrenAt(*p, "IrisLeft"), 0u);
    EXPECT_EQ(childrenAt(*p, "IrisRight"), 0u);
    EXPECT_FALSE(p->equipedItems()->has("kEyeColor1Color01"));
    // The pet is not wearing this hat, yet the call succeeds: true means the removal was not
    // refused, not that something came off.
    EXPECT_TRUE(p->unequipItem(item("kHat1Color01"))) << "other categories come off";
}

TEST_F(CharacterTest, PreviewShowsOnTrialAndRestoreBringsBackWhatIsWorn) {
    auto p = pet();
    ASSERT_TRUE(p->equipItem(item("kHatA")));
    // The document's text is kept so that the end of the trial can be shown to have left it
    // unchanged.
    const auto before = platform::Files::read(document("CharacterConfiguration.json"));
    received_.clear();
    ASSERT_TRUE(p->previewItem(item("kHatB")));
    // Previewing takes the worn hat's look off but sends no didUnequipItem, and the worn list
    // still names kHatA. That entry is what lets the pet find its way back.
    EXPECT_EQ(received_, (std::vector<std::string>{"didRemoveItem kHatA", "didInsertItem kHatB",
                                                   "didPreviewItem kHatB"}));
    auto hat = std::dynamic_pointer_cast<Avatar::AvatarLevel>(p->elementAt("Hat"));
    ASSERT_EQ(hat->numChildren(), 1u);
    EXPECT_EQ(hat->child(0)->name(), "kHatB");
    EXPECT_TRUE(p->equipedItems()->has("kHatA"));
    EXPECT_FALSE(p->equipedItems()->has("kHatB"));

    received_.clear();
    ASSERT_TRUE(p->unpreviewItem(item("kHatB")));
    // The way back equips the worn hat again, which runs the full take-off and put-on sequence for
    // kHatA even though its look is already gone. The previewed hat's own removal is reported
    // last.
    EXPECT_EQ(received_, (std::vector<std::string>{"didRemoveItem kHatA", "didUnequipItem kHatA",
                                                   "didInsertItem kHatA", "didEquipItem kHatA",
                                                   "didRemoveItem kHatB", "didUnpreviewItem kHatB"}));
    ASSERT_EQ(hat->numChildren(), 1u);
    EXPECT_EQ(hat->child(0)->name(), "kHatA");
    EXPECT_EQ(platform::Files::read(document("CharacterConfiguration.json")), before) << "nothing written";

    // Two previews in different categories run at once; restoreItems() must end both, empty the
    // previewed list and bring back the worn body's colour.
    ASSERT_TRUE(p->previewItem(item("kHatB")));
    ASSERT_TRUE(p->previewItem(item("kBody1Color02")));
    EXPECT_EQ(p->getCharacterColor()->at(1), Value(250)) << "a previewed body recolours the pet";
    p->restoreItems();
    EXPECT_TRUE(p->previewedItems()->empty());
    EXPECT_EQ(hat->child(0)->name(), "kHatA");
    EXPECT_EQ(childrenAt(*p, "Body"), 1u);
    EXPECT_EQ(p->getCharacterColor()->at(1), Value(120));
}

TEST_F(CharacterTest, ABodyItemRecoloursTheBodyAndBothEyelids) {
    auto p = pet();
    ASSERT_TRUE(p->equipItem(item("kBody1Color02")));
    EXPECT_FALSE(p->equipedItems()->has("kBody1Color01"));
    // This is the tint that comes with kBody1Color02; its red of 250 is the value the preview test
    // reads.
    const auto rose = platform::display::Color::rgba(250, 150, 190, 255);
    EXPECT_EQ(p->elementAt("EyeLidLeft")->fillColor(), rose);
    EXPECT_EQ(p->elementAt("EyeLidRight")->fillColor(), rose);
    auto body = std::dynamic_pointer_cast<Avatar::AvatarLevel>(p->elementAt("Body"));
    auto look = std::dynamic_pointer_cast<Avatar::AvatarLevel>(body->child(0));
    ASSERT_TRUE(look);
    // The body's look is a level of its own with parts inside, and the tint has to reach each
    // part.
    for (const auto& leaf : look->children()) EXPECT_EQ(leaf->fillColor(), rose);
    // The blend mode is given by name. It is kept as the fifth entry of the colour table and
    // reaches the eyelids as the display library's own mode.
    p->setCharacterColor(10, 20, 30, 255, "multiply");
    EXPECT_EQ(platform::json::encode(Value(p->getCharacterColor())), R"([10,20,30,255,"multiply"])");
    EXPECT_EQ(p->elementAt("EyeLidLeft")->blendMode(), platform::display::BlendMode::Multiply);
}

TEST_F(CharacterTest, EquippingResetsTheEyesToTheConditionsInForce) {
    auto p = pet();
    // The hunger starts before the new irises exist, so equipping has to apply the current
    // condition to them; otherwise a hungry pet would get the new eyes in another look.
    p->transitionWithInput(cc::kInputHungry);
    ASSERT_TRUE(p->equipItem(item("kEyeColor1Color02")));
    EXPECT_EQ(p->eyeStateMachine().state(), Value(cc::kCharacterStateHungry));
    auto iris = std::dynamic_pointer_cast<platform::display::Sprite>(
        std::dynamic_pointer_cast<Avatar::AvatarLevel>(p->elementAt("IrisLeft"))->child(0));
    ASSERT_TRUE(iris);
    EXPECT_EQ(iris->sequence(), "2") << "the hungry eyes";
}

TEST_F(CharacterTest, AnItemOnAPathTheAvatarLacksIsRefusedWithAWarning) {
    auto p = pet();
    received_.clear();
    platform::log::Capture log;
    // The path is checked before anything changes, so a refusal leaves the worn list alone and
    // sends no notification.
    EXPECT_FALSE(p->equipItem(item("kNowhere")));
    EXPECT_FALSE(p->previewItem(item("kNowhere")));
    EXPECT_TRUE(
        log.contains("WARNING : Character : equipItem - path Chimney of item kNowhere does not exist"))
        << log.text();
    EXPECT_FALSE(p->equipedItems()->has("kNowhere"));
    EXPECT_TRUE(received_.empty());
}

TEST_F(CharacterTest, FoodIsRefusedUnlessTheMouthIsOpenAndACleanShowerOnlyStarts) {
    auto p = pet();
    EXPECT_EQ(p->mouthStateMachine().state(), Value(cc::kCharacterStateIdle));
    // Eating depends on the mouth's state: an idle mouth turns the food away with false.
    EXPECT_FALSE(p->eatFood(Value(Table::record({{"id", "kFoodBread"}}))));
    received_.clear();
    p->onStartShower();
    // Longer than the 3000 ms that a full dirt fade takes. A clean pet has nothing to fade, so no
    // showerComplete arrives and the shower is still open for onStopShower() to end.
    advance(4000);
    EXPECT_EQ(received_, std::vector<std::string>{"showerStart"});
    p->onStopShower();
    EXPECT_EQ(received_, (std::vector<std::string>{"showerStart", "showerStop"}));
}

TEST_F(CharacterTest, StopPausesTheFaceAndStopsTimersAndTweens) {
    auto p = pet();
    auto mouth = std::dynamic_pointer_cast<platform::display::Sprite>(p->elementAt("Mouth"));
    // Gives stop() work to do: the mouth is playing, a timer is waiting and the pupils are on
    // their way back.
    mouth->play();
    p->startTimer(
        Value("probe"), 100, [](const vxlibrary::TimerEvent&) {}, 0);
    p->resetEyeFocus();
    p->stop();
    EXPECT_FALSE(mouth->isPlaying());
    EXPECT_TRUE(p->timers().empty());
}

}  // namespace

namespace {

// Timers whose name is not a string are skipped, so tests can compare the named loops exactly.
std::vector<std::string> timerNames(const Character::Character& pet) {
    std::vector<std::string> names;
    for (const auto& t : pet.timers())
        if (t.name.isString()) names.push_back(t.name.asString());
    return names;
}

TEST_F(CharacterTest, TheHungryEyesKeepOneSighingLoopUntilTheHungerEnds) {
    auto p = pet();
    p->transitionWithInput(cc::kInputHungry);
    // Hungry a second time must not start a second loop, or the name would appear twice.
    p->transitionWithInput(cc::kInputHungry);
    EXPECT_EQ(timerNames(*p), std::vector<std::string>{"hungrySoundTimer"});
    advance(18100);  // the longest wait: one sigh, then the loop waits again
    EXPECT_EQ(timerNames(*p), std::vector<std::string>{"hungrySoundTimer"});
    p->transitionWithInput(cc::kInputNotHungry);
    EXPECT_TRUE(timerNames(*p).empty());

    p->transitionWithInput(cc::kInputHungry);
    // The hunger is still in force here, so it is stop() and not a change of state that ends the
    // loop.
    p->stop();
    EXPECT_TRUE(timerNames(*p).empty()) << "no loop plays after stop";

    // Loops are the pet's own: another pet's loop goes on.
    auto other = pet(2);
    // Both pets use the same timer name; stopping all timers of one must not reach the other's.
    other->transitionWithInput(cc::kInputHungry);
    p->stopAllTimers();
    EXPECT_EQ(timerNames(*other), std::vector<std::string>{"hungrySoundTimer"});
}

}  // namespace

namespace {

TEST_F(CharacterTest, DarkCirclesFollowTirednessAndThePictureFreezesTheLook) {
    auto p = pet();
    auto left = p->elementAt("DarkCircleLeft"), right = p->elementAt("DarkCircleRight");
    EXPECT_FALSE(left->isVisible());
    p->transitionWithInput(cc::kInputTired);
    EXPECT_TRUE(left->isVisible());
    EXPECT_TRUE(right->isVisible());
    // Tired stays in the input list during play, which is why NotPlay alone brings the circles
    // back.
    p->transitionWithInput(cc::kInputPlay);
    EXPECT_FALSE(left->isVisible()) << "play hides them";
    p->transitionWithInput(cc::kInputNotPlay);
    EXPECT_TRUE(left->isVisible()) << "back to the tired look";
    p->transitionWithInput(cc::kInputPicture);
    EXPECT_FALSE(left->isVisible());
    // While the picture is being taken, even the end of tiredness leaves both machines in the
    // picture state, so the look does not change in the middle of the shot.
    p->transitionWithInput(cc::kInputNotTired);
    EXPECT_EQ(p->darkCirclesStateMachine().state(), Value(cc::kCharacterStatePicture));
    EXPECT_EQ(p->eyeStateMachine().state(), Value(cc::kCharacterStatePicture));
}

TEST_F(CharacterTest, AShowerFadesTheDirtAndAStoppedOneLeavesTheRestForTheNext) {
    auto p = pet();
    auto dirt = p->elementAt("Dirt");
    EXPECT_FALSE(dirt->isVisible());
    p->transitionWithInput(cc::kInputDirty);
    EXPECT_TRUE(dirt->isVisible());
    EXPECT_EQ(dirt->alpha(), 1);
    received_.clear();
    p->onStartShower();
    // Two thirds of a 3000 ms fade, so roughly a third of the dirt should remain; the bounds leave
    // room for frame steps and the fade's curve.
    advance(2000);
    p->onStopShower();
    const double left = dirt->alpha();
    ASSERT_GT(left, 0.2);
    ASSERT_LT(left, 0.9);
    advance(500);
    EXPECT_DOUBLE_EQ(dirt->alpha(), left) << "a stopped fade stays where it is";
    // Dirty arriving again must not put the alpha back to 1, or the washing already done would be
    // lost.
    p->transitionWithInput(cc::kInputDirty);
    EXPECT_DOUBLE_EQ(dirt->alpha(), left) << "dirty again changes nothing";

    p->onStartShower();
    // The second fade takes time in proportion to the dirt left. With an alpha of 0.4 it lasts
    // 1200 ms, so the checks fall at 1150 ms, when some dirt still shows, and at 1250 ms, when it
    // is gone.
    advance(3000 * left - 50);
    EXPECT_GT(dirt->alpha(), 0);
    EXPECT_EQ(p->dirtStateMachine().state(), Value(cc::kCharacterStateDirty));
    advance(100);
    EXPECT_EQ(p->dirtStateMachine().state(), Value(cc::kCharacterStateIdle));
    EXPECT_FALSE(dirt->isVisible());
    // Finishing the fade takes Dirty off the list by itself; the test sends no cancelling input.
    EXPECT_TRUE(p->inputList().empty()) << "the dirt is washed off";
    // A shower that washes the pet clean ends with showerComplete, and no showerStop follows.
    EXPECT_EQ(received_,
              (std::vector<std::string>{"showerStart", "showerStop", "showerStart", "showerComplete"}));
}

}  // namespace

namespace {

TEST_F(CharacterTest, ASquishSquashesOnceAtATime) {
    auto p = pet();
    auto body = p->elementAt("BodyGroup"), head = p->elementAt("HeadGroup"), face = p->elementAt("Face");
    p->playSquishAnimation();
    // Near the peak of the squash, where the body is widest and the head flattest; the wide
    // tolerances allow for where the last frame falls.
    advance(160);
    EXPECT_NEAR(body->xScale(), 1.22, 0.05);  // within a frame of the turn
    EXPECT_NEAR(head->yScale(), 0.78, 0.05);
    EXPECT_NEAR(face->y(), 7, 4) << "the face on its way back up";
    p->playSquishAnimation();  // ignored: the first still runs
    // By now 340 ms have passed and the first squash is over. Had the second call restarted it at
    // 160 ms, the parts would still be moving instead of sitting exactly at rest.
    advance(180);
    EXPECT_DOUBLE_EQ(body->xScale(), 1);
    EXPECT_DOUBLE_EQ(head->yScale(), 1);
    EXPECT_DOUBLE_EQ(face->y(), 0);
    p->playSquishAnimation();
    advance(80);
    EXPECT_GT(body->xScale(), 1.05) << "a squash after the first has ended runs";
}

}  // namespace
