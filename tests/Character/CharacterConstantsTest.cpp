/*
 * Checks the names that drive the pet's state machines and the notifications the pet sends out.
 * Loading the constants publishes each name as a global whose value is the name itself, and the
 * input helpers then sort inputs into sticky, temporary and cancelling ones. The notification test
 * registers one handler and reads back the payload tables that the dispatch functions build.
 */
#include "Character/CharacterConstants.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Character/CharacterNotification.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace cc = Character::CharacterConstants;
namespace cn = Character::CharacterNotification;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

class CharacterConstantsTest : public test::RuntimeFixture {};

TEST_F(CharacterConstantsTest, LoadingPublishesEveryStateAndInputUnderItsOwnName) {
    (void)cc::load();
    std::set<std::string> names;
    for (const char* name : cc::kStates) names.insert(name);
    for (const char* name : cc::kInputs) names.insert(name);
    // A set drops repeats, so 36 states and 45 inputs give 81 names only when no name occurs
    // twice, within a list or across the two.
    EXPECT_EQ(names.size(), 36u + 45u) << "a name is listed twice";
    for (const auto& name : names) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(name.rfind("k", 0), 0u) << name;
        EXPECT_EQ(vxlibrary::global(name), Value(name));
    }
    // Spelled out as literals, because the loop above compares each global with the constant's own
    // text and would accept a changed spelling.
    EXPECT_EQ(vxlibrary::global("kInputHungry"), Value("kInputHungry"));
    EXPECT_EQ(vxlibrary::global("kCharacterStatePicture"), Value("kCharacterStatePicture"));
}

TEST_F(CharacterConstantsTest, InputClasses) {
    // Every class member is an input, and the three classes split the inputs.
    std::set<std::string> inputs(cc::kInputs.begin(), cc::kInputs.end());
    for (const char* name : cc::kTemporaryInputs) EXPECT_TRUE(inputs.count(name)) << name;
    for (const auto& c : cc::kCancellingInputs) {
        EXPECT_TRUE(inputs.count(c.input)) << c.input;
        // The food offer is temporary, so its two cancelling inputs find nothing to remove.
        EXPECT_EQ(cc::isStickyInput(c.cancels), std::string(c.cancels) != cc::kInputOfferFood) << c.cancels;
    }
    // The sticky set is gathered by asking about each input, so an input that becomes sticky by
    // accident fails here as surely as one that stops being sticky.
    std::set<std::string> sticky;
    for (const char* name : cc::kInputs)
        if (cc::isStickyInput(name)) sticky.insert(name);
    EXPECT_EQ(sticky, (std::set<std::string>{"kInputHungry", "kInputTired", "kInputSick", "kInputSad",
                                             "kInputSleep", "kInputHappy", "kInputDirty", "kInputPlay",
                                             "kInputPicture", "kInputReset", "kInputLock"}));
    // Accepting a food is temporary and also cancels the offer.
    EXPECT_TRUE(cc::isTemporaryInput(cc::kInputAcceptFood));
    EXPECT_STREQ(cc::cancelledInput(cc::kInputAcceptFood), cc::kInputOfferFood);
    EXPECT_STREQ(cc::cancelledInput(cc::kInputCancelFood), cc::kInputOfferFood);
    EXPECT_STREQ(cc::cancelledInput(cc::kInputNotPlay), cc::kInputPlay);
    // An input that cancels nothing gives a null pointer, not an empty string, so test the result
    // before using it as text.
    EXPECT_EQ(cc::cancelledInput(cc::kInputShower), nullptr);
    EXPECT_FALSE(cc::isStickyInput(cc::kInputNotHungry));
}

TEST_F(CharacterConstantsTest, NotificationsCarryPhaseTargetAndTheirField) {
    (void)cn::load();
    EXPECT_EQ(vxlibrary::global("kCharacterNotification"), Value("kCharacterNotification"));
    auto centre = vxlibrary::VXNotification::load();
    std::vector<TableRef> received;
    // The payload is the second argument. The handler keeps the tables themselves, so the checks
    // below can look for fields that must be absent as well as present.
    auto handler = platform::makeFunction([&](const Values& args) {
        received.push_back(args.at(1).asTable());
        return Values{};
    });
    centre->registerHandler(cn::kCharacterNotification, {}, handler);

    auto pet = Table::make();
    auto copy = Table::make();
    auto item = Table::record({{"id", "kHat1Color01"}});
    cn::dispatchCharacterEquipNotification(Value(pet), Value(item));
    // An empty value for the poop leaves the field out of the payload, so receivers must test for
    // it.
    cn::dispatchCharacterAddPoopNotification(Value(copy), Value());
    cn::dispatchCharacterShowerCompleteNotification(Value(pet));
    // Without a payload the receiver still gets a table, holding the target and no phase.
    cn::dispatchCharacterNotification(Value(pet), nullptr);

    // Nothing moves time on between the calls and this check, so the handler has to run inside
    // each dispatch call.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0]->get("phase"), Value("didEquipItem"));
    EXPECT_EQ(received[0]->get("target"), Value(pet));
    EXPECT_EQ(received[0]->get("item"), Value(item));
    EXPECT_EQ(received[1]->get("phase"), Value("addPoop"));
    EXPECT_EQ(received[1]->get("target"), Value(copy));
    EXPECT_FALSE(received[1]->has("poop"));
    EXPECT_EQ(received[2]->get("phase"), Value("showerComplete"));
    EXPECT_FALSE(received[3]->has("phase"));
    EXPECT_EQ(received[3]->get("target"), Value(pet));
}

}  // namespace
