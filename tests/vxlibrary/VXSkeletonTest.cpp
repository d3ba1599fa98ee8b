// VXSkeleton: reading through the shared cache, the states' layer order, the refusals, the naming
// rule, skins, and the game-object steps with the frame listener.

#include "vxlibrary/VXSkeleton.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::AnimatedSkeleton;
using vxlibrary::VXSkeleton;

namespace {

// Returns the message of a LibraryError, or an empty string when nothing is thrown, so a missing
// error fails the text comparison that follows. Exceptions of other types pass through and fail
// the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::LibraryError& e) {
        return e.what();
    }
    return "";
}

// One bone turned by three animations; no attachments, so nothing needs the style.
constexpr const char* kSmall = R"({
  "bones": [{"name": "a"}],
  "animations": {
    "ten": {"bones": {"a": {"rotate": [{"time": 0, "angle": 10}, {"time": 1, "angle": 10}]}}},
    "twenty": {"bones": {"a": {"rotate": [{"time": 0, "angle": 20}, {"time": 1, "angle": 20}]}}},
    "thirty": {"bones": {"a": {"rotate": [{"time": 0, "angle": 30}, {"time": 1, "angle": 30}]}}},
    "spare": {}
  }
})";

// A resource folder of the test's own, for documents good and bad.
class VXSkeletonReadTest : public test::RuntimeFixture {
  protected:
    void customise(platform::RuntimeOptions& o) override {
        // The folder has to exist before write() is used, because opening an output stream creates
        // a file but not its directory.
        std::filesystem::create_directories(dataDir() / "res");
        o.resourceFolder = dataDir() / "res";
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is
        // complete on disk before a skeleton reads it.
        std::ofstream(dataDir() / "res" / name) << text;
    }
    // Gives the smallest complete set of parameters, with no mixes. Tests vary the document and
    // the states, and add to the returned table if they need more.
    static TableRef params(const std::string& json, TableRef states) {
        return Table::record({{"json", json},
                              {"baseImageSheetFolder", "assets/Avatar/"},
                              {"baseSheetInfoPath", "assets.Avatar."},
                              {"mixes", Table::make()},
                              {"animationStates", states}});
    }
    static TableRef state(std::initializer_list<Value> animations) {
        return Table::record({{"animations", Table::list(animations)}});
    }
};

// Covers six ways a document can fail: cut-off JSON, bones that are each other's parent, a parent
// that does not exist, keys whose times run backwards, a missing file, and a path that leaves the
// resource folder.
TEST_F(VXSkeletonReadTest, UnreadableDocumentsFailNamingTheFile) {
    write("broken.json", "{\"bones\": [");
    write("cycle.json", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})");
    write("orphan.json", R"({"bones": [{"name": "a", "parent": "nobody"}]})");
    write(
        "late.json",
        R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [{"time": 2}, {"time": 1}]}}}}})");
    struct Case {
        const char* file;
        const char* complaint;
    };
    for (const Case& c :
         {Case{"broken.json", "line 1"}, Case{"cycle.json", "cycle"}, Case{"orphan.json", "unknown parent"},
          Case{"late.json", "comes before"}, Case{"absent.json", "cannot be read"},
          Case{"../escape.json", "not a resource path"}}) {
        const std::string message =
            errorOf([&] { (void)VXSkeleton::newSkeleton(params(c.file, Table::make())); });
        // The message must begin with this text, which names the file as it was asked for. The
        // specific complaint may come anywhere after it.
        EXPECT_EQ(
            message.rfind("ERROR : VXSkeleton : new - cannot read skeleton '" + std::string(c.file) + "'", 0),
            0u)
            << message;
        EXPECT_NE(message.find(c.complaint), std::string::npos) << message;
    }
    // A mended file is read afresh: nothing of the failure was kept.
    write("broken.json", kSmall);
    EXPECT_NO_THROW((void)VXSkeleton::newSkeleton(params("broken.json", Table::make())));
}

TEST_F(VXSkeletonReadTest, SkeletonsOfOneDocumentShareItsDataWhileAnyIsAlive) {
    write("small.json", kSmall);
    auto first = VXSkeleton::newSkeleton(params("small.json", Table::make()));
    auto second = VXSkeleton::newSkeleton(params("small.json", Table::make()));
    EXPECT_EQ(first->data(), second->data());
    // The document's data is shared, but the mix settings belong to each skeleton, so one
    // skeleton's mixes do not affect another's.
    EXPECT_NE(first->stateData(), second->stateData());
    // A weak pointer watches the data without keeping it alive. A shared pointer here would stop
    // the cache entry from expiring.
    std::weak_ptr<const platform::skeleton::SkeletonData> shared = first->data();
    first.reset();
    second.reset();
    EXPECT_TRUE(shared.expired());
    // The 7 is the length of "spare" with its quotes. Renaming that animation changes the file's
    // content, so finding "extra" afterwards proves a new read and not a cached copy.
    write("small.json", std::string(kSmall).replace(std::string(kSmall).find("\"spare\""), 7, "\"extra\""));
    auto third = VXSkeleton::newSkeleton(params("small.json", Table::make()));
    EXPECT_TRUE(third->data()->findAnimation("extra")) << "read again once nothing held it";
}

TEST_F(VXSkeletonReadTest, StatesLayerByZIndexWithUnnamedStatesOnTop) {
    write("small.json", kSmall);
    // zIndex lists names from the top down. "ghost" matches no state and is passed over, and "top"
    // is not listed and so goes above the others, which gives top, mid, low.
    auto states = Table::record({{"low", state({"ten"})},
                                 {"mid", state({"twenty"})},
                                 {"top", state({"thirty"})},
                                 {"zIndex", Table::list({"mid", "ghost", "low"})}});
    auto before = platform::json::encode(Value(states));
    auto s = VXSkeleton::newSkeleton(params("small.json", states));
    EXPECT_EQ(s->stateOrder(), (std::vector<std::string>{"top", "mid", "low"}));
    EXPECT_EQ(platform::json::encode(Value(states)), before) << "the caller's table is left as given";
    // Building a second time from the same table would fail or differ if the first build had
    // removed zIndex or changed the list.
    EXPECT_NO_THROW((void)VXSkeleton::newSkeleton(params("small.json", states)));
    EXPECT_EQ(s->stateForAnimation().at("twenty"), "mid");

    // Each animation holds the bone at one fixed angle, so the angle after a frame tells which
    // state was applied last. The frame is given time 0, since no movement is needed.
    auto rotationAfterFrame = [&] {
        s->frame(Table::record({{"time", 0}}));
        return s->findBone("a")->rotation;
    };
    // The animations are started from the lowest state to the highest and all keep playing, so
    // each new one has to cover those below it: 10, then 20, then 30.
    s->setAnimationByName("ten", true);
    EXPECT_DOUBLE_EQ(rotationAfterFrame(), 10);
    s->setAnimationByName("twenty", true);
    EXPECT_DOUBLE_EQ(rotationAfterFrame(), 20) << "mid lies over low";
    s->setAnimationByName("thirty", true);
    EXPECT_DOUBLE_EQ(rotationAfterFrame(), 30) << "a state zIndex does not name lies over the named ones";

    // "spare" is in the document, but no state plays it.
    for (auto op : {&AnimatedSkeleton::addAnimationByName, &AnimatedSkeleton::setAnimationByName}) {
        const std::string message = errorOf([&] { ((*s).*op)("spare", false, 0); });
        EXPECT_NE(message.find("no state plays animation 'spare'"), std::string::npos) << message;
    }
    // A state that names an animation missing from the document is refused when the skeleton is
    // built, not when the animation is first played.
    EXPECT_NE(errorOf([&] {
                  (void)VXSkeleton::newSkeleton(params("small.json", Table::record({{"x", state({"fly"})}})));
              }).find("unknown animation 'fly'"),
              std::string::npos);
}

TEST_F(VXSkeletonReadTest, MixesAreSetAndNegativeOnesCountAsZero) {
    write("small.json", kSmall);
    auto p = params("small.json", Table::record({{"s", state({"ten", "twenty"})}}));
    // Reads as: from "ten" to "twenty" mix for 0.5, and from "ten" to "thirty" for -2, which is
    // stored as 0.
    p->set("mixes", Table::record({{"ten", Table::record({{"twenty", 0.5}, {"thirty", -2}})}}));
    auto s = VXSkeleton::newSkeleton(p);
    const auto& d = *s->data();
    EXPECT_DOUBLE_EQ(s->stateData()->mix(d.findAnimation("ten"), d.findAnimation("twenty")), 0.5);
    EXPECT_DOUBLE_EQ(s->stateData()->mix(d.findAnimation("ten"), d.findAnimation("thirty")), 0);
    p->set("mixes", Table::record({{"ten", Table::record({{"nothing", 1}})}}));
    EXPECT_NE(errorOf([&] { (void)VXSkeleton::newSkeleton(p); }).find("unknown animation"),
              std::string::npos);
}

TEST_F(VXSkeletonReadTest, AnAttachmentNameOutsideTheRuleStopsWhenItsImageIsFirstNeeded) {
    write("odd.json", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "k"}],
                          "skins": {"default": {"s": {"k": {"name": "no-slash"}}}}})");
    // Building succeeds although the attachment is named wrongly. The name is split only when the
    // slot's image is first wanted, which here is in updateWorldTransform().
    auto s = VXSkeleton::newSkeleton(params("odd.json", Table::make()));
    const std::string message = errorOf([&] { s->updateWorldTransform(); });
    EXPECT_EQ(message,
              "VXSkeleton ERROR : the skeleton attachment 'no-slash' doesn't follow the expected format.");
}

// A name must give exactly two parts once empty ones are dropped. "/body//body1_1_01/" gives
// "body" and "body1_1_01": the second is the image, and the first, with a capital letter and
// "-sheet" added, is the sheet. A leading digit stays as it is, as in "9lives-sheet".
TEST(VXSkeletonNames, TheNamingRuleSplitsAtSlashes) {
    struct Case {
        const char* attachment;
        const char* image;
        const char* sheet;
    };
    for (const Case& c :
         {Case{"arm/left_hand", "left_hand", "Arm-sheet"},
          Case{"/body//body1_1_01/", "body1_1_01", "Body-sheet"},
          Case{"Eye/eye1_2_01", "eye1_2_01", "Eye-sheet"}, Case{"9lives/cat", "cat", "9lives-sheet"}}) {
        auto names = VXSkeleton::namesFromAttachment(c.attachment);
        EXPECT_EQ(names.imageName, c.image) << c.attachment;
        EXPECT_EQ(names.sheetName, c.sheet) << c.attachment;
    }
    // These give one part, three parts, and twice no part at all. All are refused with the same
    // message, which quotes the name as given.
    for (const char* bad : {"arm", "a/b/c", "", "//"}) {
        const std::string message = errorOf([&] { (void)VXSkeleton::namesFromAttachment(bad); });
        EXPECT_EQ(message, std::string("VXSkeleton ERROR : the skeleton attachment '") + bad +
                               "' doesn't follow the expected format.");
    }
}

// The shipped pet with the built art, through the style.
class VXSkeletonPetTest : public test::StyleFixture {
  protected:
    // Builds the pet with two states, of which only "legs" has callbacks, so calls records what
    // happens to "walk" alone. The default game object is a new table on each call, since default
    // arguments are evaluated every time.
    std::shared_ptr<AnimatedSkeleton> pet(TableRef gameObject = Table::make(),
                                          platform::FunctionRef names = nullptr) {
        // Makes a callback that adds one line to calls, starting with the given word. It captures
        // the word by value because it runs long after this function has returned.
        auto record = [this](const char* what) {
            return platform::makeFunction([this, what](const Values& args) {
                std::string line = what;
                // current is set only after newSkeleton returns, so the comparison relies on
                // callbacks coming later, when animations play.
                EXPECT_EQ(args.at(0).asObjectOf<AnimatedSkeleton>().get(), current.get())
                    << "the skeleton comes first";
                // The second argument is the track entry, which supplies the animation's name. The
                // checks on size let the same function serve callbacks that take fewer arguments.
                if (auto e = args.size() > 1 ? args[1].asObjectOf<platform::skeleton::TrackEntry>() : nullptr)
                    line += " " + e->animationName();
                // The fourth argument depends on the callback: a number for a completed loop,
                // giving "complete walk 1", or a table for an event, where name and int are joined
                // into "step1".
                if (args.size() > 3 && args[3].isNumber()) line += " " + args[3].toString();
                if (args.size() > 3 && args[3].isTable())
                    line += " " + args[3].asTable()->get("name").toString() +
                            args[3].asTable()->get("int").toString();
                calls.push_back(line);
            });
        };
        auto states =
            Table::record({{"body", Table::record({{"animations", Table::list({"idle", "jump", "wave"})}})},
                           {"legs", Table::record({{"animations", Table::list({"walk"})},
                                                   {"onStart", record("start")},
                                                   {"onEnd", record("end")},
                                                   {"onComplete", record("complete")},
                                                   {"onEvent", record("event")}})},
                           {"zIndex", Table::list({"legs", "body"})}});
        auto p = Table::record({{"json", "assets/Data/Skeletons/Pet.json"},
                                {"baseImageSheetFolder", "assets/Avatar/"},
                                {"baseSheetInfoPath", "assets.Avatar."},
                                {"mixes", Table::make()},
                                {"animationStates", states}});
        if (gameObject) p->set("gameObject", gameObject);
        if (names) p->set("namesFromDataPath", names);
        current = VXSkeleton::newSkeleton(p);
        return current;
    }
    std::shared_ptr<AnimatedSkeleton> current;
    std::vector<std::string> calls;
};

TEST_F(VXSkeletonPetTest, AttachmentImagesAreSheetFramesByTheNamingRule) {
    auto s = pet();
    s->gameObject()->gameObject_start();
    rt().stage().root()->insert(s->group());
    advance(1000.0 / 60);
    auto* body = s->findSlot("body");
    // The image is looked up after a frame has run, since it is the frame that puts images into
    // the slots.
    ASSERT_TRUE(body->shown);
    auto image = std::dynamic_pointer_cast<platform::display::Image>(body->shown);
    ASSERT_TRUE(image);
    // Looking up the sheet's number for the name "body1_1_01" and comparing it with the frame
    // shown proves that the right picture was picked, not merely some picture.
    EXPECT_EQ(image->sheet()->frameNumber("body1_1_01"), image->sheetFrame());
    // The pet canvas, 1100 x 1200 quarter units in the document, is the image's own size.
    EXPECT_NEAR(image->xScale(), 1, 1e-9);
    // The eyelids show nothing at the start of the idle.
    EXPECT_FALSE(s->findSlot("lidLeft")->shown);
}

TEST_F(VXSkeletonPetTest, NamesFromDataPathReplacesTheNamingRule) {
    std::vector<std::string> asked;
    // This function gives the same answer for every attachment, so the body showing an eye frame
    // proves that its result was used in place of the built-in rule.
    auto s = pet(Table::make(), platform::makeFunction([&](const Values& args) {
                     asked.push_back(args.at(0).asString());
                     return Value(Table::record({{"imageName", "eye1_2_01"}, {"sheetName", "Eye-sheet"}}));
                 }));
    s->gameObject()->gameObject_start();
    advance(1000.0 / 60);
    // The function receives the full attachment name, slash included, before any splitting.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "body/body1_1_01"), asked.end());
    auto image = std::dynamic_pointer_cast<platform::display::Image>(s->findSlot("body")->shown);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->sheet()->frameNumber("eye1_2_01"), image->sheetFrame());
}

TEST_F(VXSkeletonPetTest, ChangeSkinDressesThePetAndResetsThePose) {
    auto s = pet();
    s->gameObject()->gameObject_start();
    s->setAnimationByName("walk", true);
    advance(100);
    advance(200);
    // The bone has to be away from its setup position first. Otherwise the check after
    // changeSkin() would hold even if the pose were not reset.
    ASSERT_NE(s->findBone("hop")->y, s->findBone("hop")->data->y);
    s->changeSkin("rose");
    EXPECT_EQ(s->findBone("hop")->y, s->findBone("hop")->data->y);
    // Slots the skin names take its attachments, here the feet. A slot it does not name, such as
    // the shadow, falls back to the default skin.
    EXPECT_EQ(s->findSlot("feet")->attachment->name, "feet2/feet2_1_01");
    EXPECT_EQ(s->findSlot("shadow")->attachment->name, "shadow/shadow1_1_01") << "from the default skin";
    EXPECT_THROW(s->changeSkin("plaid"), platform::LibraryError);
}

TEST_F(VXSkeletonPetTest, StateCallbacksComeInOrderWithTheSkeletonFirst) {
    auto s = pet();
    s->gameObject()->gameObject_start();
    s->setAnimationByName("walk", true);
    advance(1000.0 / 60);
    // One second of a 0.8 s loop passes step2 at 0.4, the end of the loop at 0.8 and step1 of the
    // next loop, also at 0.8. The next step2 would come at 1.2 and is not reached.
    advance(1000);  // the walk loops every 0.8 s with a step at 0 and 0.4
    // Stopping the game object also ends the animation in progress, which accounts for the last
    // entry, "end walk".
    s->gameObject()->gameObject_stop();
    EXPECT_EQ(calls, (std::vector<std::string>{"start walk", "event walk step1", "event walk step2",
                                               "complete walk 1", "event walk step1", "end walk"}));
    EXPECT_TRUE(s->gameObject()->gameObject_isDead());
    EXPECT_FALSE(s->running());
}

TEST_F(VXSkeletonPetTest, ALongPauseResumesFromTheSamePose) {
    auto s = pet();
    s->gameObject()->gameObject_start();
    s->setAnimationByName("walk", true);
    advance(250);
    const double y = s->findBone("hop")->y;
    s->gameObject()->gameObject_pause();
    EXPECT_TRUE(s->justPaused());
    // A whole minute passes while paused. If that time were counted on resuming, the walk would
    // jump many loops ahead.
    advance(60000);
    EXPECT_DOUBLE_EQ(s->findBone("hop")->y, y) << "nothing moves while paused";
    s->gameObject()->gameObject_resume();
    // The first frame after resuming only sets a new starting time. The frame after it has a real
    // time step, so the bone moves again.
    rt().stepFrame();
    EXPECT_DOUBLE_EQ(s->findBone("hop")->y, y) << "the first frame after the resume advances by 0";
    rt().stepFrame();
    EXPECT_NE(s->findBone("hop")->y, y);
}

// A skeleton whose group leaves the display stops itself, with no call to gameObject_stop(). The
// rule applies only once the group has been on the stage, so a skeleton may be started before it
// is inserted.
TEST_F(VXSkeletonPetTest, TakingTheGroupOffTheDisplayStopsTheSkeleton) {
    bool stopped = false;
    auto gameObject = Table::record(
        {{"callbacks",
          Table::record({{"onStop", platform::makeFunction([&](const Values&) { stopped = true; })}})}});
    auto s = pet(gameObject);
    s->gameObject()->gameObject_start();
    s->setAnimationByName("walk", true);
    advance(100);
    EXPECT_TRUE(s->gameObject()->gameObject_isAlive()) << "never shown yet: nothing to leave";
    rt().stage().root()->insert(s->group());
    advance(100);
    s->group()->removeSelf();
    // Removal does not stop the skeleton directly. The stop is checked after one more frame, in
    // which the frame listener sees that the group has left the stage.
    rt().stepFrame();
    EXPECT_TRUE(s->gameObject()->gameObject_isDead());
    EXPECT_TRUE(stopped);
    EXPECT_EQ(calls.back(), "end walk");
    // Track 0 of the state is empty after the stop, so nothing is left playing.
    EXPECT_FALSE(s->state("legs")->current(0));
}

}  // namespace
