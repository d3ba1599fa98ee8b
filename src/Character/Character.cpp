/*
 * Builds a pet from an avatar configuration and a save document, then runs its look, animations,
 * droppings, worn items and state machines. Behaviour is driven by named inputs:
 * transitionWithInput() keeps the standing ones in a list, offers each input to the machines and
 * then replays the list. The save document is shared state, because the item and dropping tables
 * are the very tables inside it, so a change to them reaches disk with the next save(). Avatar
 * parts are looked up by path name at each use, and most callers skip a part the avatar lacks.
 * Tween, touch and collect callbacks hold the pet weakly and do nothing to it once it is gone.
 */
#include "Character/Character.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "Character/CharacterConstants.hpp"
#include "Character/CharacterNotification.hpp"
#include "Character/CharacterStateMachines.hpp"
#include "Character/Poop.hpp"
#include "ItemsManager/ItemDBManager.hpp"
#include "Utils/Utils.hpp"
#include "config/VXAudioConfig.hpp"
#include "platform/Format.hpp"
#include "platform/JsonFile.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXMath.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Character {

using namespace CharacterConstants;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;
using platform::display::Sprite;
namespace cn = CharacterNotification;

namespace {

constexpr const char* kModule = "Character";
// Held by the droppings' module as its stop notification; every live dropping listens for it.
constexpr const char* kPoopStopNotification = PoopConstants::kStopNotification;

// Droppings lie on the lower half of an ellipse below the feet, jittered a little.
constexpr double kPoopHalfWidth = 125;
// Lower bound of the ellipse's half height; the upper bound is kPoopHeightOfScreen times the
// screen height, so a 480 high screen gives heights from 40 to 60.
constexpr double kPoopLowestHeight = 40;
constexpr double kPoopHeightOfScreen = 0.125;
constexpr double kPoopJitter = 3;
// Measured from the dropping's own origin; poopTouch() compares squared distances against it.
constexpr double kPoopCollectRadius = 50;

constexpr const char* kDefaultName = "ZUU";
constexpr const char* kDefaultPlaceOfBirth = "ZUULAND";

// Eye focus, per eye: pointer offsets count fully at 100 units, the pupil travels 6 units each way.
constexpr double kFocusRange = 100;
// With the pointer 50 units right of the left eye's origin the offset is 0.5, so the pupil sits at
// 14 + 6 * 0.5 = 17.
constexpr double kPupilTravel = 6;
// One row per eye: the path names of eye and pupil, the name its reset tween runs under, the pupil
// position the focus offset is added to (centre), and the position the pupil returns to without a
// focus (rest).
struct EyeGeometry {
    const char* eye;
    const char* pupil;
    const char* tween;
    double centreX, centreY, restX, restY;
};
constexpr EyeGeometry kEyes[] = {
    {"EyeLeft", "PupilLeft", "moveLeftPupilTransitionId", 14, 0, 18, 0},
    {"EyeRight", "PupilRight", "moveRightPupilTransitionId", 4, 0, 0, 0},
};
constexpr double kEyeResetTime = 250;
constexpr double kShowerFadeTime = 3000;

// The device's local date and time as a date record.
TableRef localDateRecord(double unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C library counts years from 1900 and months, weekdays and days of the year from zero, so
    // these are shifted: January becomes month 1 and Sunday weekday 1.
    return Table::record({{"year", tm.tm_year + 1900},
                          {"month", tm.tm_mon + 1},
                          {"day", tm.tm_mday},
                          {"hour", tm.tm_hour},
                          {"min", tm.tm_min},
                          {"sec", tm.tm_sec},
                          {"wday", tm.tm_wday + 1},
                          {"yday", tm.tm_yday + 1},
                          {"isdst", tm.tm_isdst > 0}});
}

// Shared by the read-ahead and the real read, so that both resolve the same file.
std::optional<std::filesystem::path> configurationPath(const Game::Context& context,
                                                       const CharacterParams& params) {
    return context.files().pathFor(params.assembleFileName, params.assembleFileDirectory);
}

// Gives a table or raises: an unresolved path, a missing file and a document that is not a table
// each end the build with their own message, before a pet object exists.
TableRef readConfiguration(const Game::Context& context, const CharacterParams& params) {
    auto path = configurationPath(context, params);
    if (!path)
        platform::raise(kModule, "new", "invalid avatar configuration name " + params.assembleFileName);
    auto decoded = platform::json::readFile(*path);
    if (!decoded)
        platform::raise(kModule, "new", "avatar configuration " + params.assembleFileName + " is missing");
    if (!decoded->ok() || !decoded->value.isTable())
        platform::raise(
            kModule, "new",
            "avatar configuration " + params.assembleFileName + " does not decode: " + decoded->error);
    return decoded->value.asTable();
}

}  // namespace

CharacterParams CharacterParams::forSlot(int slot) {
    CharacterParams p;
    // Slot 2 saves to CharacterConfiguration2.json; slots below 2 keep the default file name of
    // CharacterParams.
    if (slot >= 2) p.saveFileName = platform::format("CharacterConfiguration%s.json", {Value(slot)});
    return p;
}

Character::~Character() = default;

// Only a hint for a later create(): a name that resolves to no path is ignored here, while
// readConfiguration() raises for it.
void Character::readConfigurationAhead(const Game::Context& context, const CharacterParams& params) {
    if (auto path = configurationPath(context, params)) platform::json::readFileAhead(*path);
}

std::shared_ptr<Character> Character::create(const CharacterParams& params) {
    return create(Game::Context::of(platform::Runtime::current()), params);
}

std::shared_ptr<Character> Character::create(Game::ContextRef context, const CharacterParams& params) {
    if (!context) throw std::invalid_argument("a pet needs the game context, got none");
    // 1. The documents.
    TableRef configuration = readConfiguration(*context, params);
    TableRef data =
        vxlibrary::VXTableToFile::read(params.saveFileName, params.saveFileDirectory, params.defaultFile);
    if (!data)
        platform::raise(kModule, "new",
                        "save document " + params.saveFileName + " and its default are missing");

    // 2. The avatar.
    auto pet = std::make_shared<Character>(Private{});
    pet->context_ = std::move(context);
    Avatar::AvatarFactory::buildAvatar(*pet, configuration->get("avatar").tableOr(Table::make()));

    // 3. The fields. items and poopsData are required by the document's form; a document without them
    // gets empty ones rather than a pet that cannot wear anything.
    pet->fileName_ = params.saveFileName;
    pet->saveFileDirectory_ = params.saveFileDirectory;
    pet->data_ = data;
    pet->paths_ = configuration->get("paths").tableOr(Table::make());
    pet->poopConfigurations_ = configuration->get("poopConfigurations").tableOr(Table::make());
    if (!data->get("items").isTable()) data->set("items", Table::make());
    if (!data->get("poopsData").isTable()) data->set("poopsData", Table::make());
    // These two refer to the tables inside data_, not to copies. Appending or removing through
    // them therefore changes what save() writes, and code that replaces one must also set it in
    // data_, as restorePoop() does.
    pet->equipedItems_ = data->get("items").asTable();
    pet->poopsData_ = data->get("poopsData").asTable();
    pet->itemForID_ = params.itemForID;

    // 4. Timer and tween controls are the pet's own bases.
    // 5. The machines, each entering its initial state once.
    for (std::size_t i = 0; i < CharacterStateMachines::kMachineNames.size(); ++i) {
        auto machine = std::make_unique<CharacterStateMachine>();
        // The owner is set before the definition is added and the initial state entered, so
        // handlers that run on entry can already reach the pet.
        machine->character = pet;
        vxlibrary::VXStateMachine::addStateMachine(*machine, CharacterStateMachines::definition(i));
        // The order of the definitions matters: canEatFood() reads machines_[0] and isSleeping()
        // reads machines_[3]. Each machine is stored before it enters its initial state, at which
        // moment the machines after it do not exist yet.
        pet->machines_.push_back(std::move(machine));
        pet->machines_.back()->resetState();
    }

    // 6. The pet's sounds.
    if (auto audio = pet->context().loaded<vxlibrary::VXAudio>())
        audio->loadSoundGroup(config::VXAudioConfig::kCharacterSoundGroup);

    // 7, 8.
    pet->restoreItems();
    // Comes after the machines, as does restoreItems() above it, whose equip path resets the eye
    // machine through equipped().
    pet->initInfo();
    return pet;
}

std::shared_ptr<Character> Character::selfCharacter() {
    // Needs a pet already owned by a shared pointer, so it cannot be used from a constructor;
    // create() sees to that with make_shared.
    return std::static_pointer_cast<Character>(shared_from_this());
}

Value Character::selfValue() {
    return Value(selfCharacter());
}

// Null both for an unknown name and for a pet without paths. The result is the stored table
// itself, which onAddingElementToPath() relies on when it compares paths.
TableRef Character::pathNamed(std::string_view name) const {
    return paths_ ? paths_->get(std::string(name)).tableOr() : nullptr;
}

DisplayObjectRef Character::elementAt(std::string_view pathName) {
    auto path = pathNamed(pathName);
    return path ? getElementByPath(path) : nullptr;
}

// Null when the path is null, leads nowhere, or leads to an element that is not a level and so
// cannot take children.
std::shared_ptr<Avatar::AvatarLevel> Character::levelAt(const TableRef& path) {
    return path ? std::dynamic_pointer_cast<Avatar::AvatarLevel>(getElementByPath(path)) : nullptr;
}

// Writes the whole document under the name and directory it was read with. A failure is logged and
// reported by the result, and the data in memory stays as it was, so a later call can try again.
bool Character::save() {
    if (vxlibrary::VXTableToFile::write(data_, fileName_, saveFileDirectory_)) return true;
    platform::warn(kModule, "save", "could not write " + fileName_);
    return false;
}

// ---------------------------------------------------------------- identity

void Character::initInfo() {
    // Fills in only what is nil, so running it at every build leaves a stored name, birth date and
    // birthplace alone; a new pet gets the current local time as its birth date.
    TableRef info = data_->get("info").tableOr();
    if (!info) {
        info = Table::make();
        data_->set("info", info);
    }
    if (info->get("name").isNil()) info->set("name", kDefaultName);
    if (info->get("dateOfBirth").isNil())
        info->set("dateOfBirth", localDateRecord(context().clock().wallSeconds()));
    if (info->get("placeOfBirth").isNil()) info->set("placeOfBirth", kDefaultPlaceOfBirth);
}

Value Character::getInfo(const std::string& key) const {
    auto info = data_->get("info").tableOr();
    return info ? info->get(key) : Value();
}

void Character::setInfo(const std::string& key, Value value) {
    // Without an info record the defaults are created first, so the record ends up complete and
    // not just with this one key. The change stays in memory until save() is called.
    if (!data_->get("info").isTable()) initInfo();
    data_->get("info").asTable()->set(key, std::move(value));
}

// ---------------------------------------------------------------- colour

void Character::setCharacterColor(double red, double green, double blue, double alpha,
                                  std::optional<std::string> blendMode) {
    // The list has the layout onAddingElementToPath() reads: red, green, blue and alpha at 1 to 4,
    // and the blend mode's name at 5 only when one was given.
    color_ = Table::list({red, green, blue, alpha});
    if (blendMode) color_->append(*blendMode);
    std::optional<platform::display::BlendMode> mode;
    if (blendMode) mode = platform::display::blendModeNamed(*blendMode);
    for (const char* name : {"Body", "EyeLidLeft", "EyeLidRight"})
        if (auto element = elementAt(name)) Utils::setGroupFillColor(element, red, green, blue, alpha, mode);
}

// ---------------------------------------------------------------- size

const std::vector<SizeRow>& Character::sizeTable() {
    // Each row holds threshold, scale, face x and face y. The rows must stay in ascending order of
    // threshold: the lookups below take the last row that fits or the first one beyond, without
    // sorting.
    static const std::vector<SizeRow> rows = {
        {0, 0.775, 0, -5}, {1, 0.85, 0, -14}, {10, 0.925, 0, -22}, {30, 1, 0, -30}, {100, 1.075, 0, -38}};
    return rows;
}

void Character::setBodyScale(double scale) {
    for (const char* name : {"BodyScaleGroup", "HeadScaleGroup", "ShadowScaleGroup"})
        if (auto element = elementAt(name)) element->setScale(scale, scale);
}

void Character::setFacePosition(double x, double y) {
    if (auto element = elementAt("FaceMoveGoup")) element->setPosition(x, y);
}

// Takes the last row whose threshold is not above the level: 29 gives the row of 10, and 30 gives
// the row of 30. A level below 0 has no row.
std::optional<SizeRow> Character::getLevelInfo(double level) {
    std::optional<SizeRow> found;
    for (const auto& row : sizeTable())
        if (row.threshold <= level) found = row;
    return found;
}

void Character::applySizeRow(const SizeRow& row) {
    setBodyScale(row.scale);
    setFacePosition(row.faceX, row.faceY);
}

void Character::setLevel(double level) {
    // A size level stored in the document wins over the argument: with 100 stored, setLevel(5)
    // still applies scale 1.075. Nothing is stored here.
    const auto stored = getCharacterSizeLevel();
    if (auto row = getLevelInfo(stored ? *stored : level)) applySizeRow(*row);
}

void Character::setCharacterSizeLevel(double level) {
    if (auto row = getLevelInfo(level)) applySizeRow(*row);
    // Stored even when no row fits the level. From now on setLevel() follows this value and
    // isGrowUpLevel() answers false.
    data_->set("sizeLevel", level);
}

std::optional<double> Character::getCharacterSizeLevel() const {
    // Anything but a number counts as no stored size level.
    Value v = data_->get("sizeLevel");
    if (v.isNumber()) return v.asNumber();
    return std::nullopt;
}

bool Character::isGrowUpLevel(double level) const {
    // With a stored size level, gaining levels no longer changes the size, so no level is a growth
    // step. Otherwise only an exact threshold counts: 10 does, 11 does not.
    if (getCharacterSizeLevel()) return false;
    const auto& rows = sizeTable();
    return std::any_of(rows.begin(), rows.end(), [&](const SizeRow& r) { return r.threshold == level; });
}

// The threshold of the size in force at the level: 45 gives 30.
std::optional<double> Character::getGrowLevel(double level) {
    if (auto row = getLevelInfo(level)) return row->threshold;
    return std::nullopt;
}

// Strictly below the level, so 10 gives 1 and not 10; 0 gives nothing.
std::optional<double> Character::getPreviousGrowLevel(double level) {
    std::optional<double> found;
    for (const auto& row : sizeTable())
        if (row.threshold < level) found = row.threshold;
    return found;
}

// Strictly above the level, so 10 gives 30; from 100 on there is no next step.
std::optional<double> Character::getNextGrowLevel(double level) {
    for (const auto& row : sizeTable())
        if (row.threshold > level) return row.threshold;
    return std::nullopt;
}

// ---------------------------------------------------------------- eyes

void Character::setEyeFocus(double x, double y) {
    for (const auto& g : kEyes) {
        auto eye = elementAt(g.eye);
        auto pupil = elementAt(g.pupil);
        if (!eye || !pupil) continue;
        // The eye's origin is taken in content coordinates, the space x and y are compared in, so
        // the result holds wherever the pet stands and however it is scaled.
        const auto origin = eye->localToContent({0, 0});
        // Clamped so that a far pointer cannot push the pupil past its travel: an offset of 240
        // units counts as 1, which puts the left pupil at 14 + 6 = 20.
        const double dx = std::clamp((x - origin.x) / kFocusRange, -1.0, 1.0);
        const double dy = std::clamp((y - origin.y) / kFocusRange, -1.0, 1.0);
        pupil->setPosition(g.centreX + kPupilTravel * dx, g.centreY + kPupilTravel * dy);
    }
}

void Character::resetEyeFocus() {
    auto engine = context().transitions();
    for (const auto& g : kEyes) {
        auto pupil = elementAt(g.pupil);
        if (!pupil) continue;
        // The rest position is not the centre setEyeFocus() uses: the left pupil returns to 18
        // rather than 14, the right one to 0 rather than 4. Each eye's tween has its own name, so
        // the two run side by side.
        vxlibrary::TweenParams p;
        p.x = g.restX;
        p.y = g.restY;
        p.time = kEyeResetTime;
        (void)startTransition(g.tween, engine->to(Value(pupil), std::move(p)));
    }
}

void Character::setEyeFocusEventListener(const TableRef& payload) {
    if (!payload) return;
    // A coordinate missing from the payload counts as 0; a null payload leaves the eyes where they
    // are.
    setEyeFocus(payload->get("x").numberOr(0), payload->get("y").numberOr(0));
}

void Character::playEyeSequences(const char* sequence) {
    // An iris path leads to a level whose first child is the sprite, while a shine path leads to
    // the sprite itself, hence the two different lookups. Parts that are absent or not sprites are
    // skipped.
    for (const char* name : {"IrisLeft", "IrisRight"})
        if (auto iris = levelAt(pathNamed(name)); iris && iris->numChildren() > 0)
            if (auto sprite = std::dynamic_pointer_cast<Sprite>(iris->child(0))) {
                sprite->setSequence(sequence);
                sprite->play();
            }
    for (const char* name : {"ShineLeft", "ShineRight"})
        if (auto sprite = std::dynamic_pointer_cast<Sprite>(elementAt(name))) {
            sprite->setSequence(sequence);
            sprite->play();
        }
}

void Character::showNormalEyes() {
    playEyeSequences("1");
}
void Character::showHungryEyes() {
    playEyeSequences("2");
}

void Character::showDarkCircles() {
    for (const char* name : {"DarkCircleLeft", "DarkCircleRight"})
        if (auto circle = elementAt(name)) circle->setVisible(true);
}

void Character::hideDarkCircles() {
    for (const char* name : {"DarkCircleLeft", "DarkCircleRight"})
        if (auto circle = elementAt(name)) circle->setVisible(false);
}

void Character::showDirt() {
    if (auto dirt = elementAt("Dirt")) {
        // Visibility alone would not do: a shower fades the alpha towards 0, so it is put back to
        // full for new dirt.
        dirt->setAlpha(1);
        dirt->setVisible(true);
    }
}

void Character::hideDirt() {
    if (auto dirt = elementAt("Dirt")) {
        dirt->setAlpha(0);
        dirt->setVisible(false);
    }
}

// ---------------------------------------------------------------- eating, shower, sleep

bool Character::canEatFood(const Value&) const {
    // The answer depends only on the first machine's state; the food itself is not looked at.
    const Value& state = machines_[0]->state();
    return state == Value(kCharacterStateWillEat) || state == Value(kCharacterStateEating);
}

bool Character::eatFood(const Value& food) {
    // Decided before the input is sent, because the input may move the machine out of the state
    // the answer depends on. The food travels with the input for the handlers.
    const bool can = canEatFood(food);
    transitionWithInput(can ? kInputAcceptFood : kInputRefuseFood, Value(Table::record({{"food", food}})));
    return can;
}

void Character::onStartShower() {
    // Announced for a clean pet as well; only the fading of dirt depends on the state checked
    // next.
    cn::dispatchCharacterShowerStartNotification(selfValue());
    if (dirtStateMachine().state() != Value(kCharacterStateDirty)) return;
    auto dirt = elementAt("Dirt");
    if (!dirt) return;
    vxlibrary::TweenParams p;
    p.alpha = 0;
    // Scaled by the remaining alpha so the dirt fades at the same pace after an interrupted
    // shower: at alpha 0.5 the rest takes 1500 instead of 3000.
    p.time = kShowerFadeTime * dirt->alpha();
    p.transition = "inQuad";
    std::weak_ptr<Character> weak = selfCharacter();
    p.onComplete = [weak](const Value&) {
        auto pet = weak.lock();
        if (!pet) return;
        // The machines learn that the pet is clean before the completion is announced, so
        // listeners see the new state.
        pet->transitionWithInput(kInputNotDirty);
        cn::dispatchCharacterShowerCompleteNotification(pet->selfValue());
    };
    (void)startTransition("showerTransition", context().transitions()->to(Value(dirt), std::move(p)));
}

void Character::onStopShower() {
    // The name must match the one onStartShower() starts the fade under. The dirt state is not
    // touched, so a pet washed only in part is still dirty and the next shower goes on from the
    // alpha reached.
    cancelTransition(Value("showerTransition"));
    cn::dispatchCharacterShowerStopNotification(selfValue());
}

bool Character::isSleeping() const {
    // The index follows the order of CharacterStateMachines::kMachineNames and must change with
    // it.
    return machines_[3]->state() == Value(kCharacterStateSleep);
}

void Character::onSleep() {
    cn::dispatchCharacterSleepNotification(selfValue());
}
void Character::onWakeUp() {
    cn::dispatchCharacterWakeUpNotification(selfValue());
}

void Character::setShadowVisible(bool visible) {
    if (auto shadow = elementAt("Shadow")) shadow->setVisible(visible);
}

void Character::playSquishAnimation() {
    // Calls that come while a squash is running are dropped, so that tweens do not start from an
    // already squashed scale. The flag is given back by the body's tween.
    if (!canSquish_) return;
    canSquish_ = false;
    auto engine = context().transitions();
    std::weak_ptr<Character> weak = selfCharacter();
    // Squashes one group and lets it bounce back once. The call marked last is responsible for
    // setting canSquish_ again.
    auto squash = [&](const char* path, const char* name, bool last) {
        auto group = elementAt(path);
        if (!group) {
            // Without the body group no tween will complete, so the flag is returned here;
            // otherwise the pet could not squash again.
            if (last) canSquish_ = true;
            return;
        }
        vxlibrary::TweenParams p;
        p.xScale = 1.22;
        p.yScale = 0.78;
        p.time = 160;
        p.transition = "inQuad";
        p.loopCount = 1;
        p.loopDirection = vxlibrary::LoopDirection::Bounce;
        if (last)
            p.onComplete = [weak](const Value&) {
                if (auto pet = weak.lock()) pet->canSquish_ = true;
            };
        (void)startTransition(name, engine->to(Value(group), std::move(p)));
    };
    squash("HeadGroup", "scaleHeadTransitionId", false);
    squash("BodyGroup", "scaleBodyTransitionId", true);
    if (auto face = elementAt("Face")) {
        vxlibrary::TweenParams down;
        down.y = 14;
        down.time = 100;
        down.transition = "inQuad";
        // The way back starts only when the way down has ended: 14 units down in 100, then back to
        // 0 in 200. It uses the object handed to the callback, so the face is not looked up again.
        down.onComplete = [weak](const Value& object) {
            auto pet = weak.lock();
            if (!pet) return;
            vxlibrary::TweenParams up;
            up.y = 0;
            up.time = 200;
            (void)pet->startTransition("moveFaceUpDownTransitionId",
                                       pet->context().transitions()->to(object, std::move(up)));
        };
        (void)startTransition("moveFaceUpDownTransitionId", engine->to(Value(face), std::move(down)));
    }
}

void Character::stop() {
    // Timers and tweens end before the sprites are paused, so none of them can go on to change a
    // sprite that has been stopped.
    stopAllTimers();
    cancelAllTransitions();
    spriteEndHandlers_.clear();
    for (const char* name : {"EyeLidLeft", "EyeLidRight", "ShineLeft", "ShineRight", "Mouth"})
        if (auto sprite = std::dynamic_pointer_cast<Sprite>(elementAt(name))) sprite->pause();
    for (const char* name : {"IrisLeft", "IrisRight"})
        if (auto iris = levelAt(pathNamed(name)); iris && iris->numChildren() > 0)
            if (auto sprite = std::dynamic_pointer_cast<Sprite>(iris->child(0))) sprite->pause();
    // Tells the live droppings to stop, with this pet as the argument. The notification centre is
    // used only if it is already loaded.
    if (auto centre = context().loaded<vxlibrary::VXNotification>())
        (void)centre->notify(kPoopStopNotification, {selfValue()});
}

// ---------------------------------------------------------------- droppings

void Character::poop(bool animated) {
    // The animated way only sends an input and leaves the rest to the machines; the other way adds
    // the dropping at once.
    if (animated)
        transitionWithInput(kInputPoopStart);
    else
        (void)addPoop();
}

std::shared_ptr<Poop> Character::addPoop() {
    std::shared_ptr<Poop> dropping;
    // At the limit nothing is added, but the notification below still goes out, with nil in place
    // of the dropping.
    if (getPoopCount() < kMaximumPoops) {
        // Weights of 7 and 1 make one dropping in eight special on average.
        const Value type = vxlibrary::VXMath::drawNumberFromDistribution(
            std::vector<vxlibrary::VXMath::DistributionEntry>{{Value("normal"), 7}, {Value("special"), 1}});
        dropping = addPoopForType(type.stringOr("normal"));
        // Recorded only after the dropping was built, so an error raised there leaves no entry
        // behind. addPoopForType() itself does not touch the list, which lets restorePoop() use it
        // for entries already recorded.
        poopsData_->append(type.stringOr("normal"));
    }
    cn::dispatchCharacterAddPoopNotification(selfValue(), dropping ? Value(dropping) : Value());
    return dropping;
}

std::shared_ptr<Poop> Character::addPoopForType(const std::string& type) {
    // Here a missing level is an error, whereas getPoopCount() reports it as 0 droppings.
    auto level = levelAt(pathNamed("Poop"));
    if (!level) platform::raise(kModule, "addPoopForType", "the avatar has no Poop level");
    auto params = Table::record({{"configuration", poopConfigurations_->get(type)}, {"type", type}});
    auto dropping = Poop::create(context_, params, selfValue());

    const auto place = drawPoopPlace();
    dropping->setPosition(place.x, place.y);
    // Inserted before placePoop() runs, because that check measures content bounds, and these
    // depend on the dropping's place in the display tree.
    level->insert(dropping);
    if (poopKeepClear_) placePoop(*dropping, poopKeepClear_());

    // The listener is kept on the dropping itself, so a strong reference to the dropping in it
    // would form a cycle and keep it alive.
    std::weak_ptr<Character> weakPet = selfCharacter();
    std::weak_ptr<Poop> weakPoop = dropping;
    dropping->touchListener = dropping->addEventListener("touch", [weakPet, weakPoop](const TableRef& e) {
        auto pet = weakPet.lock();
        auto poop = weakPoop.lock();
        return pet && poop ? pet->poopTouch(poop, e) : false;
    });

    // A dropping lower on the screen is drawn in front.
    auto children = level->children();
    std::stable_sort(children.begin(), children.end(),
                     [](const DisplayObjectRef& l, const DisplayObjectRef& r) { return l->y() < r->y(); });
    // Re-inserting the children in ascending y leaves the one with the largest y on top. The sort
    // is stable, so droppings at equal height keep their order and do not swap.
    for (const auto& child : children) level->insert(child);
    return dropping;
}

namespace {

bool meetsAny(const platform::display::Bounds& b, const std::vector<platform::display::Bounds>& areas) {
    return std::any_of(areas.begin(), areas.end(), [&](const platform::display::Bounds& a) {
        // The comparisons are strict: areas that only share an edge, such as one ending at x 50
        // and one starting there, do not meet. Empty bounds meet nothing.
        return !b.empty && !a.empty && b.xMin < a.xMax && a.xMin < b.xMax && b.yMin < a.yMax &&
               a.yMin < b.yMax;
    });
}

}  // namespace

platform::display::Point Character::drawPoopPlace() {
    auto& random = context().random();
    const double screenHeight = context().constant("screenHeight").numberOr(480);
    const auto highest = static_cast<std::int64_t>(std::floor(kPoopHeightOfScreen * screenHeight));
    const double h = static_cast<double>(random.range(static_cast<std::int64_t>(kPoopLowestHeight),
                                                      std::max<std::int64_t>(highest, kPoopLowestHeight)));
    // The angle lies between pi and 2 pi, where the sine is not positive, so -h * sin(a) points
    // down the screen. At 1.5 pi, x is 0 and y is h, straight below the feet; jitter then moves
    // each by up to 3.
    const double a = std::numbers::pi + random.uniform() * std::numbers::pi;
    const double x = kPoopHalfWidth * std::cos(a) + (random.uniform() * 2 - 1) * kPoopJitter;
    const double y = -h * std::sin(a) + (random.uniform() * 2 - 1) * kPoopJitter;
    return {x, y};
}

// A dropping under a control could never be collected: it is drawn again, and when the floor
// around the feet is covered, the free spot of that floor nearest to the first draw is taken.
void Character::placePoop(Poop& dropping, const std::vector<platform::display::Bounds>& areas) {
    constexpr int kDraws = 12;
    constexpr double kStep = 4;
    // Moves the dropping to the spot in order to measure it there, so after a failed test it is
    // left standing on that spot. The top of the screen is not checked.
    auto clearAt = [&](platform::display::Point p) {
        dropping.setPosition(p.x, p.y);
        const auto b = dropping.contentBounds();
        const bool onScreen = b.xMin >= context().constant("screenLeft").numberOr(0) &&
                              b.xMax <= context().constant("screenRight").numberOr(320) &&
                              b.yMax <= context().constant("screenBottom").numberOr(480);
        return onScreen && !meetsAny(b, areas);
    };
    // Remembered before any test moves the dropping: the search below measures from here, and it
    // is the fallback.
    const platform::display::Point first{dropping.x(), dropping.y()};
    if (clearAt(first)) return;
    // The first place counts as one of the 12 draws, so at most 11 more follow.
    for (int i = 1; i < kDraws; ++i)
        if (clearAt(drawPoopPlace())) return;
    const double screenHeight = context().constant("screenHeight").numberOr(480);
    // The same upper height drawPoopPlace() uses, so the grid covers the floor the random draws
    // reach: on a 480 high screen, y runs from -3 up to at most 63 in steps of 4.
    const double lowest = std::max(kPoopLowestHeight, std::floor(kPoopHeightOfScreen * screenHeight));
    std::optional<platform::display::Point> best;
    double bestDistance = 0;
    for (double y = -kPoopJitter; y <= lowest + kPoopJitter; y += kStep)
        for (double x = -kPoopHalfWidth; x <= kPoopHalfWidth; x += kStep) {
            // The squared distance is enough for comparing. Spots no nearer than the best are
            // skipped before clearAt(), which has to move and measure the dropping each time.
            const double d = (x - first.x) * (x - first.x) + (y - first.y) * (y - first.y);
            if (best && d >= bestDistance) continue;
            if (!clearAt({x, y})) continue;
            best = platform::display::Point{x, y};
            bestDistance = d;
        }
    // Needed even when a spot was found, since later failed tests have moved the dropping away
    // from it. With no free spot it goes back to the first place.
    const auto at = best.value_or(first);
    dropping.setPosition(at.x, at.y);
}

void Character::clearPoopAreas() {
    auto level = levelAt(pathNamed("Poop"));
    if (!level || !poopKeepClear_) return;
    // Asked once, so all droppings in this pass are judged against the same areas.
    const auto areas = poopKeepClear_();
    bool moved = false;
    for (const auto& child : level->children()) {
        auto dropping = std::dynamic_pointer_cast<Poop>(child);
        // A dropping being collected has had its listener cleared by removePoop(); it is on its
        // way out and is not moved.
        if (!dropping || !dropping->touchListener.active() || !meetsAny(dropping->contentBounds(), areas))
            continue;
        placePoop(*dropping, areas);
        moved = true;
    }
    // The drawing order follows y, so it needs rebuilding only if some dropping changed its place.
    if (!moved) return;
    auto children = level->children();
    std::stable_sort(children.begin(), children.end(),
                     [](const DisplayObjectRef& l, const DisplayObjectRef& r) { return l->y() < r->y(); });
    for (const auto& child : children) level->insert(child);
}

std::vector<platform::display::Bounds> Character::poopAreas() {
    std::vector<platform::display::Bounds> areas;
    if (auto level = levelAt(pathNamed("Poop")))
        for (const auto& child : level->children())
            if (auto dropping = std::dynamic_pointer_cast<Poop>(child);
                dropping && dropping->touchListener.active())
                areas.push_back(dropping->contentBounds());
    return areas;
}

platform::display::Bounds Character::bodyBounds() {
    // This path is spelled out here and does not come from the configuration's paths. Without such
    // a level the bounds are default ones.
    auto level = levelAt(Table::list({Value("MoveGroup"), Value("RotationGroup")}));
    return level ? level->contentBounds() : platform::display::Bounds{};
}

bool Character::poopTouch(const std::shared_ptr<Poop>& dropping, const TableRef& event) {
    (void)Utils::dispatchEyeFocusOnTouchEvent(event);
    const std::string phase = event->get("phase").stringOr("");
    const int id = static_cast<int>(event->get("id").numberOr(1));
    auto& input = context().input();
    if (phase == "began") {
        // Focus sends the later phases of this touch to the dropping even when the finger leaves
        // it, which the swipe test below depends on.
        input.setFocus(dropping, id);
        dropping->focused = true;
        return true;
    }
    // A touch that began elsewhere and slid onto the dropping is consumed but collects nothing.
    if (!dropping->focused) return true;
    const auto at = dropping->localToContent({0, 0});
    const double dx = event->get("x").numberOr(0) - at.x, dy = event->get("y").numberOr(0) - at.y;
    const double distance2 = dx * dx + dy * dy;
    const double radius2 = kPoopCollectRadius * kPoopCollectRadius;
    // Two gestures collect: a swipe that leaves the radius and a tap released within it. At an
    // offset of 30, 40 the squared distance is exactly 2500, so a release there collects while a
    // move does not yet.
    if ((phase == "moved" && distance2 > radius2) || (phase == "ended" && distance2 <= radius2)) {
        // The focus is given back before the removal, so the touch does not stay bound to a
        // dropping that no longer listens.
        input.setFocus(nullptr, id);
        dropping->focused = false;
        removePoop(dropping);
    }
    return true;
}

void Character::removePoop(const std::shared_ptr<Poop>& dropping) {
    if (!dropping) return;
    // Cleared first, so that a second touch during the collect animation cannot remove another
    // entry, and so that poopAreas() and clearPoopAreas() pass over this dropping.
    dropping->touchListener = {};
    // The list stores only types, so any entry of the same type stands for this dropping; the
    // first is removed and the loop ends there, because the indices behind it have shifted.
    // Indices start at 1.
    for (std::size_t i = 1; i <= poopsData_->length(); ++i)
        if (poopsData_->at(static_cast<std::int64_t>(i)).stringOr("") == dropping->type()) {
            (void)poopsData_->remove(static_cast<std::int64_t>(i));
            break;
        }
    std::weak_ptr<Character> weakPet = selfCharacter();
    std::weak_ptr<Poop> weakPoop = dropping;
    // The dropping leaves the display only when the collecting is over; until then getPoopCount()
    // still counts it. The notification goes out while it is still in place, and it is taken down
    // even if the pet is gone.
    dropping->collect([weakPet, weakPoop] {
        auto poop = weakPoop.lock();
        if (!poop) return;
        if (auto pet = weakPet.lock())
            cn::dispatchCharacterRemovePoopNotification(pet->selfValue(), Value(poop));
        poop->stop();
        poop->removeSelf();
    });
}

std::size_t Character::getPoopCount() {
    auto level = levelAt(pathNamed("Poop"));
    // Counts what is drawn, not what is recorded in poopsData_.
    return level ? level->numChildren() : 0;
}

void Character::restorePoop() {
    // Entries that are not strings become "normal", so the list handed on holds only type names.
    auto normalised = Table::make();
    for (std::size_t i = 1; i <= poopsData_->length(); ++i) {
        Value entry = poopsData_->at(static_cast<std::int64_t>(i));
        normalised->append(entry.isString() ? entry : Value("normal"));
    }
    // Both references have to move to the new table; if only one did, later droppings would be
    // recorded in a table save() does not write.
    poopsData_ = normalised;
    data_->set("poopsData", normalised);
    // Draws each recorded dropping without recording it again, so the list keeps its length while
    // it is walked.
    for (std::size_t i = 1; i <= normalised->length(); ++i)
        (void)addPoopForType(normalised->at(static_cast<std::int64_t>(i)).asString());
}

// ---------------------------------------------------------------- input protocol

void Character::transitionWithInput(const std::string& input, const Value& params) {
    // An input that cancels another removes its partner from the standing list and is not stored
    // itself. Other inputs are stored once unless they are temporary, so repeating one does not
    // make the list grow.
    if (const char* partner = cancelledInput(input)) {
        inputList_.erase(std::remove(inputList_.begin(), inputList_.end(), partner), inputList_.end());
    } else if (!isTemporaryInput(input) &&
               std::find(inputList_.begin(), inputList_.end(), input) == inputList_.end()) {
        inputList_.push_back(input);
    }
    // The new input goes first and is the only one to carry params. The standing inputs follow
    // without them, so a machine that has just changed state can react to conditions that were
    // already there.
    applyInput(input, params);
    updateInputs();
}

void Character::applyInput(const std::string& input, const Value& params) {
    const Value in(input);
    for (auto& machine : machines_) machine->transitionWithInput(in, params);
}

void Character::updateInputs() {
    // A copy: a machine's handler may send an input and change the set.
    const auto inputs = inputList_;
    for (const auto& input : inputs) applyInput(input);
}

void Character::resetAndUpdateEyeStateMachine() {
    auto& eyes = eyeStateMachine();
    // The reset forgets what earlier inputs led to, so the standing ones are replayed, to this
    // machine only. They are copied first for the same reason as in updateInputs().
    eyes.resetState();
    const auto inputs = inputList_;
    for (const auto& input : inputs) eyes.transitionWithInput(Value(input));
}

// ---------------------------------------------------------------- equip protocol

TableRef Character::lookUpItem(const std::string& id) const {
    // A lookup given in CharacterParams replaces the items database altogether; its null result is
    // final and does not fall back to the database.
    if (itemForID_) return itemForID_(id);
    auto item = ItemsManager::ItemDBManager::load()->getItemForID(id);
    return item ? item->toPlainTable() : nullptr;
}

void Character::announce(Change change, const TableRef& item) {
    switch (change) {
        case Change::Inserted:
            cn::dispatchCharacterInsertNotification(selfValue(), Value(item));
            break;
        case Change::Equipped:
            cn::dispatchCharacterEquipNotification(selfValue(), Value(item));
            break;
        case Change::Removed:
            cn::dispatchCharacterRemoveNotification(selfValue(), Value(item));
            break;
        case Change::Unequipped:
            cn::dispatchCharacterUnequipNotification(selfValue(), Value(item));
            break;
        case Change::Previewed:
            cn::dispatchCharacterPreviewNotification(selfValue(), Value(item));
            break;
        case Change::Unpreviewed:
            cn::dispatchCharacterUnpreviewNotification(selfValue(), Value(item));
            break;
    }
}

void Character::equipped(bool save) {
    // The parameter hides the method of the same name, hence the explicit this. A failed write is
    // logged by save() and does not hold up the change.
    if (save) (void)this->save();
    resetAndUpdateEyeStateMachine();
}

bool Character::canUnequipItem(const TableRef& item) {
    const std::string category = item ? item->get("category").stringOr("") : "";
    // A pet keeps some eye colour and some body, so these two can be exchanged but not taken off.
    // A null item has an empty category and counts as removable.
    return category != "kSkinCategoryEyeColor" && category != "kSkinCategoryBody";
}

void Character::restoreItems() {
    // Previews are undone before the worn items are put on. The ids are collected up front because
    // undoing a preview may change the table being walked.
    const auto previewed = previewedItems_->keys();
    for (const auto& id : previewed) {
        TableRef item = lookUpItem(id.toString());
        // For an id the lookup does not know, the record kept with the preview serves, so the
        // preview can still be taken off.
        if (!item) item = previewedItems_->get(id).tableOr();
        if (item) (void)unpreviewItem(item);
    }
    previewedItems_ = Table::make();
    // Again a list of ids taken beforehand, since equipping works on the same table. The items are
    // put on without saving, as they come from the document already.
    const auto worn = equipedItems_->keys();
    for (const auto& id : worn) {
        TableRef item = lookUpItem(id.toString());
        // An id the items table no longer holds stays in the document, so nothing the player owns is
        // lost when the table comes back; it is just not drawn.
        if (!item) {
            platform::warn(kModule, "restoreItems", "item " + id.toString() + " is not in the items table");
            continue;
        }
        // A record whose look cannot be built (a frame the art lacks) must not keep the pet from being
        // built: it is left off, with the reason.
        try {
            (void)equipItem(item, false);
        } catch (const platform::LibraryError& e) {
            platform::warn(kModule, "restoreItems",
                           "item " + id.toString() + " could not be put on: " + e.what());
        }
    }
}

DisplayObjectRef Character::addElementToPath(const TableRef& elementDescription, const TableRef& path) {
    auto level = levelAt(path);
    if (!level) {
        platform::warn(kModule, "addElementToPath", "no level at path " + Value(path).toString());
        return nullptr;
    }
    auto element = level->addElement(elementDescription);
    // Called after the element is in place, because recolouring looks the parts up by path and
    // should find the new one.
    onAddingElementToPath(elementDescription, path);
    return element;
}

void Character::onAddingElementToPath(const TableRef& elementDescription, const TableRef& path) {
    // Compares table objects, not their entries: the path must be the one held in paths_, and a
    // separate table listing the same steps does not count as Body.
    if (!path || path != pathNamed("Body")) return;
    auto params = elementDescription ? elementDescription->get("params").tableOr() : nullptr;
    auto color = params ? params->get("color").tableOr() : nullptr;
    // Red, green and blue are the minimum. Without them the previous colour stays in force.
    if (!color || color->length() < 3) {
        platform::warn(kModule, "onAddingElementToPath", "an element added to Body carries no color");
        return;
    }
    std::optional<std::string> blend;
    if (Value b = color->at(5); b.isString()) blend = b.asString();
    // A new body brings its colour along, and setCharacterColor() applies it to the eyelids too,
    // so they match. A list of three numbers gets alpha 255 and no blend mode.
    setCharacterColor(color->at(1).numberOr(255), color->at(2).numberOr(255), color->at(3).numberOr(255),
                      color->at(4).numberOr(255), blend);
}

}  // namespace Character
