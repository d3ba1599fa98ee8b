/*
 * Builds an animated skeleton from a table of params and runs it frame by frame. newSkeleton
 * checks the params, gets the parsed document through a weak cache, makes one animation state per
 * description and works out their layer order. With a gameObject param it also attaches a
 * SkeletonFrame, whose steps call ownStep to add or drop the enterFrame listeners. Each frame
 * event then reaches frame, which turns the time into a step, advances and applies the states from
 * back to front and updates the world transform once. The skeleton owns its states, its frame and
 * its callbacks, while the closures and the frame point back to it weakly, so the caller's
 * reference decides how long it lives.
 */
#include "vxlibrary/VXSkeleton.hpp"

#include <cctype>
#include <utility>

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::FunctionRef;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
namespace sk = platform::skeleton;

namespace {

constexpr const char* kModule = "VXSkeleton";

// Documents by path, held weakly: skeletons of one document share its data while any is alive.
struct DataCache {
    std::map<std::string, std::weak_ptr<const sk::SkeletonData>> entries;
};

// Looks the path up first and reads the file only if no living data is found. The key is the path
// text as given, so two spellings of one path are read and stored separately. Both raises come
// before the cache is changed, so a failed read leaves no entry behind.
sk::SkeletonDataRef loadData(const std::string& path) {
    auto cache = platform::Runtime::current().cache<DataCache>();
    // An entry can outlive its data. lock() then gives null and the search falls through to a
    // fresh read, whose result replaces the entry.
    if (auto it = cache->entries.find(path); it != cache->entries.end())
        if (auto data = it->second.lock()) return data;
    auto file = platform::Runtime::current().files().pathFor(path, platform::Folder::Resource);
    if (!file) platform::raise(kModule, "new", "cannot read skeleton '" + path + "': not a resource path");
    sk::ReadResult read = sk::readSkeletonFile(*file, VXSkeleton::kScale);
    if (!read.ok()) platform::raise(kModule, "new", "cannot read skeleton '" + path + "': " + read.error);
    for (auto it = cache->entries.begin(); it != cache->entries.end();)  // forget what has gone
        it = it->second.expired() ? cache->entries.erase(it) : std::next(it);
    cache->entries[path] = read.data;
    return read.data;
}

// A missing key reads as nil and raises like a wrong type. An empty text passes.
std::string textParam(const TableRef& params, const char* key) {
    Value v = params->get(key);
    if (!v.isString()) platform::raise(kModule, "new", std::string("param '") + key + "' expected a text");
    return v.asString();
}

// Accepts a null table and treats it as one without the key, so newSkeleton can ask for the four
// game-object callbacks even when no callbacks table was given.
FunctionRef functionParam(const TableRef& t, const char* key, const std::string& where) {
    Value v = t ? t->get(key) : Value();
    if (v.isNil()) return nullptr;
    if (!v.isFunction()) platform::raise(kModule, "new", where + " '" + key + "' expected nil or a function");
    return v.asFunction();
}

// The optional flag excuses only a missing value: a number or text under the key still raises.
// Unlike functionParam, this needs a table that is not null.
TableRef tableParam(const TableRef& t, const char* key, const std::string& where, bool optional) {
    Value v = t->get(key);
    if (v.isNil() && optional) return nullptr;
    if (!v.isTable()) platform::raise(kModule, "new", where + " '" + key + "' expected a table");
    return v.asTable();
}

Value eventTable(const sk::Event& e) {
    return Value(Table::record({{"name", e.data->name},
                                {"int", e.intValue},
                                {"float", e.floatValue},
                                {"string", e.stringValue},
                                {"time", e.time}}));
}

}  // namespace

// ---------------------------------------------------------------- the game-object frame

// The skeleton's game-object frame: each step runs the skeleton's own part, then the caller's callback
// with the skeleton and the call's arguments.
class SkeletonFrame final : public platform::Object, public GameObject {
  public:
    // The skeleton owns this frame through frame_, so the reference back must be weak, or the two
    // would keep each other alive.
    SkeletonFrame(std::weak_ptr<AnimatedSkeleton> skeleton, FunctionRef onStart, FunctionRef onStop,
                  FunctionRef onPause, FunctionRef onResume)
        : skeleton_(std::move(skeleton)),
          callbacks_{std::move(onStart), std::move(onStop), std::move(onPause), std::move(onResume)} {}
    std::string typeName() const override { return "VXSkeleton_gameObject"; }

  protected:
    // Runs ownStep first, so an onStart callback finds the setup pose in place and the listeners
    // added, and an onStop callback finds the tracks cleared. The locked pointer keeps the
    // skeleton alive until the callback returns, even if the caller drops its last reference
    // inside it.
    void gameObject_callback(Step step, const Values& arguments) override {
        auto skeleton = skeleton_.lock();
        if (!skeleton) return;
        // The step's number indexes both this table and callbacks_, so the two must keep the same
        // sequence as Step: start, stop, pause, resume. Reordering one alone would run the wrong
        // part for a step.
        static constexpr AnimatedSkeleton::OwnStep own[] = {
            AnimatedSkeleton::OwnStep::Start, AnimatedSkeleton::OwnStep::Stop,
            AnimatedSkeleton::OwnStep::Pause, AnimatedSkeleton::OwnStep::Resume};
        skeleton->ownStep(own[static_cast<int>(step)]);
        if (const FunctionRef& f = callbacks_[static_cast<int>(step)]) {
            Values all{Value(skeleton)};
            all.insert(all.end(), arguments.begin(), arguments.end());
            // A reference of its own holds the function for the length of the call.
            FunctionRef keep = f;
            (*keep)(all);
        }
    }

  private:
    std::weak_ptr<AnimatedSkeleton> skeleton_;
    FunctionRef callbacks_[4];
};

// ---------------------------------------------------------------- the skeleton

AnimatedSkeleton::AnimatedSkeleton(sk::SkeletonDataRef data)
    : Skeleton(data), stateData_(std::make_shared<sk::AnimationStateData>(data)) {}

AnimatedSkeleton::~AnimatedSkeleton() = default;

// Gives null for an unknown name, where stateOf raises.
std::shared_ptr<AnimatedSkeleton::State> AnimatedSkeleton::state(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : it->second;
}

// Goes from the animation to a state name and from there to the state. The at() finds its entry
// because newSkeleton fills both maps for a state in the same create call and raises if that call
// fails. The operation only names the caller in the error text.
AnimatedSkeleton::State& AnimatedSkeleton::stateOf(const std::string& animation, const char* operation) {
    auto it = stateForAnimation_.find(animation);
    if (it == stateForAnimation_.end())
        platform::raise(kModule, operation, "no state plays animation '" + animation + "'");
    return *states_.at(it->second);
}

void AnimatedSkeleton::addAnimationByName(const std::string& animation, bool loop, int track) {
    stateOf(animation, "addAnimationByName").addAnimation(track, animation, loop, 0);
}

void AnimatedSkeleton::setAnimationByName(const std::string& animation, bool loop, int track) {
    stateOf(animation, "setAnimationByName").setAnimation(track, animation, loop);
}

void AnimatedSkeleton::stopAllAnimations() {
    auto states = states_;  // an end callback may change the skeleton
    // Clears in layer order, front first. The copied map shares ownership of the states, so each
    // one outlives the callbacks its own clearing sets off.
    for (const auto& name : stateOrder_)
        if (auto it = states.find(name); it != states.end()) it->second->clearTracks();
}

// An unknown skin raises before the setup pose is touched, so the current pose survives the error.
void AnimatedSkeleton::changeSkin(const std::string& skin) {
    if (!setSkin(skin)) platform::raise(kModule, "changeSkin", "no skin named '" + skin + "'");
    setToSetupPose();
}

// The folder and the info path are plain prefixes, with no separator added. With "img/" and
// "data." as prefixes, the attachment "arm/left_hand" asks for the image "left_hand" from
// "img/Arm-sheet.png" with the info "data.Arm-sheet".
platform::display::DisplayObjectRef AnimatedSkeleton::createImage(const sk::AttachmentData& attachment) {
    VXSkeleton::Names names;
    if (namesFromDataPath_) {
        // Only the first result counts, and it must be a table with both names as texts. No
        // result, nil or a table lacking one of them raises; there is no fallback to the naming
        // rule.
        Values r = (*namesFromDataPath_)({Value(attachment.name)});
        TableRef t = r.empty() ? nullptr : r[0].tableOr();
        if (!t || !t->get("imageName").isString() || !t->get("sheetName").isString())
            platform::raise(kModule, "createImage",
                            "namesFromDataPath gave no {imageName, sheetName} for '" + attachment.name + "'");
        names = {t->get("imageName").asString(), t->get("sheetName").asString()};
    } else {
        names = VXSkeleton::namesFromAttachment(attachment.name);
    }
    return VXStyle::current()->newImage(
        Value(Table::record({{"name", names.imageName},
                             {"imageSheet", imageFolder_ + names.sheetName + ".png"},
                             {"sheetInfo", sheetInfoPath_ + names.sheetName}})));
}

// The pointer is borrowed: the frame belongs to the skeleton and goes with it.
GameObject* AnimatedSkeleton::gameObject() const {
    return frame_.get();
}

// Needs a skeleton already held by a shared_ptr, since shared_from_this fails otherwise; it cannot
// be called from the constructor. Assigning the subscription replaces the one held before, so a
// repeated call does not leave two frame listeners in frameListener_.
void AnimatedSkeleton::listen() {
    std::weak_ptr<AnimatedSkeleton> weak = std::static_pointer_cast<AnimatedSkeleton>(shared_from_this());
    frameListener_ =
        platform::Runtime::current().events().addEventListener("enterFrame", [weak](const TableRef& e) {
            if (auto self = weak.lock()) self->frame(e);
            return false;
        });
}

void AnimatedSkeleton::ownStep(OwnStep step) {
    switch (step) {
        case OwnStep::Start: {
            setToSetupPose();
            // Forgetting the previous time makes the first frame advance by 0 instead of by the
            // time since an earlier run.
            hasPrevious_ = false;
            // A group may be put on the stage some frames after the start. Until it has been seen
            // there once, its absence must not count as a removal.
            wasShown_ = false;
            listen();
            std::weak_ptr<AnimatedSkeleton> weak =
                std::static_pointer_cast<AnimatedSkeleton>(shared_from_this());
            // The watch has its own subscription, apart from frameListener_, so it goes on during
            // a pause: a paused skeleton whose group leaves the stage is stopped too.
            displayWatch_ =
                platform::Runtime::current().events().addEventListener("enterFrame", [weak](const TableRef&) {
                    auto self = weak.lock();
                    if (!self) return false;
                    // The stop goes through the frame and not straight to ownStep, which would not
                    // reach the caller's onStop. The locked self keeps the skeleton alive while
                    // the stop drops this very subscription.
                    const bool shown = platform::Runtime::current().stage().holds(*self->group());
                    if (shown)
                        self->wasShown_ = true;
                    else if (self->wasShown_ && self->frame_)
                        self->frame_->gameObject_stop();
                    return false;
                });
            break;
        }
        case OwnStep::Pause:
            frameListener_ = {};
            // Stays set until the first frame after the resume, which uses it to discard the time
            // spent paused.
            justPaused_ = true;
            break;
        case OwnStep::Resume:
            listen();
            break;
        case OwnStep::Stop:
            // Both subscriptions go before the tracks are cleared, so running() is already false
            // when the end callbacks run.
            frameListener_ = {};
            displayWatch_ = {};
            stopAllAnimations();
            break;
    }
}

// Event times are in milliseconds and the states take seconds: frames at 1000 and 1033 give a step
// of 0.033. An event without a numeric time counts as time 0.
void AnimatedSkeleton::frame(const TableRef& frameEvent) {
    auto keep = shared_from_this();  // a callback may let the skeleton go
    const double now = frameEvent->get("time").numberOr(0) * 0.001;
    // Taking the current time as the previous one makes the step 0. With a last frame at 1000, a
    // pause and the next frame at 6000, the animation goes on where it was instead of jumping 5
    // seconds.
    if (!hasPrevious_ || justPaused_) {
        previous_ = now;
        hasPrevious_ = true;
        justPaused_ = false;
    }
    const double dt = now - previous_;
    previous_ = now;
    // Called before the states advance, so what it plays or stops takes effect in this same frame.
    // The copied reference holds the function while it runs.
    if (enterFrameCallback_) (*FunctionRef(enterFrameCallback_))({Value(keep), Value(frameEvent)});
    // The states are fixed once made: a callback can change what they play, not which there are.
    for (auto it = stateOrder_.rbegin(); it != stateOrder_.rend(); ++it) {
        // The order is front first and is walked in reverse, so the front state is applied last
        // and its values win where two states set the same thing.
        State& state = *states_.at(*it);
        state.update(dt);
        state.apply(*this);
    }
    // Done once, after the last state, so the images are posed from the combined result and not
    // from a half-layered one.
    updateWorldTransform();
}

// ---------------------------------------------------------------- the module

std::shared_ptr<VXSkeleton> VXSkeleton::load() {
    auto module = std::make_shared<VXSkeleton>();
    publish("VXSkeleton", Value(module));
    return module;
}

// Empty parts are skipped, so "arm//left_hand" and "/arm/left_hand" give the same names as
// "arm/left_hand". "body" has one part and "a/b/c" has three, and both raise.
VXSkeleton::Names VXSkeleton::namesFromAttachment(const std::string& attachmentName) {
    std::vector<std::string> runs;
    std::string run;
    // The added slash closes the last part, which would otherwise never be pushed.
    for (char c : attachmentName + "/") {
        if (c != '/') {
            run += c;
        } else if (!run.empty()) {
            runs.push_back(std::move(run));
            // A string that was moved from has unspecified content, so it is emptied before the
            // next part is collected.
            run.clear();
        }
    }
    if (runs.size() != 2)
        platform::raiseText("VXSkeleton ERROR : the skeleton attachment '" + attachmentName +
                            "' doesn't follow the expected format.");
    // Both parts are known to be non-empty here, so sheet[0] exists. Only the first letter
    // changes: "leftArm/hand" gives "LeftArm-sheet".
    std::string sheet = runs[0];
    if (std::islower(static_cast<unsigned char>(sheet[0])))
        sheet[0] = static_cast<char>(std::toupper(sheet[0]));
    return {runs[1], sheet + "-sheet"};
}

// Checks the params before the document is loaded, then sets up mixes, states and the game object.
// The local pointer is the only strong one until the return, so a raise at any point destroys the
// half-built skeleton.
std::shared_ptr<AnimatedSkeleton> VXSkeleton::newSkeleton(const TableRef& params) {
    if (!params) platform::raise(kModule, "new", "params expected");
    const std::string json = textParam(params, "json");
    const std::string imageFolder = textParam(params, "baseImageSheetFolder");
    const std::string sheetInfoPath = textParam(params, "baseSheetInfoPath");
    FunctionRef namesFromDataPath = functionParam(params, "namesFromDataPath", "param");
    TableRef mixes = tableParam(params, "mixes", "param", true);
    TableRef statesParam = tableParam(params, "animationStates", "param", false);
    TableRef gameObjectParam = tableParam(params, "gameObject", "param", true);
    FunctionRef enterFrame = functionParam(params, "enterFrameCallback", "param");

    auto skeleton = std::make_shared<AnimatedSkeleton>(loadData(json));
    skeleton->imageFolder_ = imageFolder;
    skeleton->sheetInfoPath_ = sheetInfoPath;
    skeleton->namesFromDataPath_ = std::move(namesFromDataPath);
    // The closures below end up inside the skeleton itself, so they capture it weakly; a strong
    // capture would keep it alive for good.
    std::weak_ptr<AnimatedSkeleton> weak = skeleton;
    skeleton->setImageMaker([weak](const sk::AttachmentData& a) -> platform::display::DisplayObjectRef {
        auto self = weak.lock();
        return self ? self->createImage(a) : nullptr;
    });

    if (mixes)
        mixes->forEach([&](const Value& from, const Value& tos) {
            if (!from.isString() || !tos.isTable())
                platform::raise(kModule, "new",
                                "param 'mixes' expected animation names to tables of durations");
            // Each pair holds for one direction: {walk = {run = 0.2}} sets the mix from walk to
            // run and says nothing about run to walk.
            tos.asTable()->forEach([&](const Value& to, const Value& seconds) {
                if (!to.isString() || !seconds.isNumber())
                    platform::raise(kModule, "new", "param 'mixes' expected animation names to durations");
                if (!skeleton->data()->findAnimation(from.asString()) ||
                    !skeleton->data()->findAnimation(to.asString()))
                    platform::raise(kModule, "new",
                                    "param 'mixes' names an unknown animation ('" + from.asString() +
                                        "' to '" + to.asString() + "')");
                skeleton->stateData_->setMix(from.asString(), to.asString(), seconds.asNumber());
            });
        });

    // The caller's table stays as given; the copy is taken apart as the states are placed.
    TableRef descriptions = VXTable::copy(statesParam);
    TableRef zIndex = descriptions->get("zIndex").tableOr();
    // Taken out so that the second loop below does not read it as a state's description. A state
    // therefore cannot be called "zIndex".
    descriptions->set("zIndex", Value());
    // Checks one description, builds its listener and its state, and enters the state in the
    // skeleton's maps. Both loops below use it, and their order of calls decides which state gets
    // an animation listed twice.
    auto create = [&](const std::string& name, const Value& description) {
        TableRef d = description.tableOr();
        if (!d) platform::raise(kModule, "new", "state '" + name + "' expected a table");
        TableRef animations = d->get("animations").tableOr();
        if (!animations) platform::raise(kModule, "new", "state '" + name + "' has no list of animations");
        sk::AnimationStateListener listener;
        // An absent callback comes back null, and the listener's slot for it is then left empty.
        auto bound = [&](const char* key) { return functionParam(d, key, "state '" + name + "' callback"); };
        if (FunctionRef f = bound("onStart"))
            listener.onStart = [weak, f](sk::TrackEntry& e, int track) {
                if (auto s = weak.lock()) (*f)({Value(s), Value(e.shared_from_this()), Value(track)});
            };
        if (FunctionRef f = bound("onEnd"))
            listener.onEnd = [weak, f](sk::TrackEntry& e, int track) {
                if (auto s = weak.lock()) (*f)({Value(s), Value(e.shared_from_this()), Value(track)});
            };
        if (FunctionRef f = bound("onComplete"))
            listener.onComplete = [weak, f](sk::TrackEntry& e, int track, int loops) {
                if (auto s = weak.lock())
                    (*f)({Value(s), Value(e.shared_from_this()), Value(track), Value(loops)});
            };
        if (FunctionRef f = bound("onEvent"))
            listener.onEvent = [weak, f](sk::TrackEntry& e, int track, const sk::Event& ev) {
                if (auto s = weak.lock())
                    (*f)({Value(s), Value(e.shared_from_this()), Value(track), eventTable(ev)});
            };
        // The states share one stateData_, so the mixes set above apply in every one of them.
        auto state = std::make_shared<sk::AnimationState>(skeleton->stateData_);
        state->setListener(std::move(listener));
        for (const Value& a : animations->listPart()) {
            if (!a.isString() || !skeleton->data()->findAnimation(a.asString()))
                platform::raise(
                    kModule, "new",
                    "state '" + name + "' lists " +
                        (a.isString() ? "an unknown animation '" + a.asString() + "'" : "a non-name"));
            // An animation listed by several states belongs to the one created last. If zIndex is
            // {"a", "b"} and both list "walk", setAnimationByName("walk") plays it on b. The
            // lookup by animation name cannot reach a's.
            skeleton->stateForAnimation_[a.asString()] = name;
        }
        skeleton->states_[name] = std::move(state);
    };
    std::vector<std::string> order;
    if (zIndex)
        for (const Value& name : zIndex->listPart()) {
            if (!name.isString()) continue;
            Value d = descriptions->get(name);
            if (d.isNil()) continue;  // a name without a state
            create(name.asString(), d);
            order.push_back(name.asString());
            // Removing a placed state leaves only unnamed ones for the next loop. It also makes a
            // name repeated in zIndex harmless, since its second lookup gives nil.
            descriptions->set(name, Value());
        }
    for (const Value& key : descriptions->keys()) {
        if (!key.isString()) continue;  // list entries are no states
        create(key.asString(), descriptions->get(key));
        // Each leftover goes to the very front, ahead of the one before it: with zIndex {"a", "b"}
        // and leftovers met as c, then d, the order is d, c, a, b. Their relative order thus
        // depends on how keys() lists them.
        order.insert(order.begin(), key.asString());
    }
    skeleton->stateOrder_ = std::move(order);

    // Without this param nothing here subscribes to enterFrame, so the skeleton moves only when
    // its owner calls frame.
    if (gameObjectParam) {
        TableRef callbacks = tableParam(gameObjectParam, "callbacks", "gameObject", true);
        auto frame =
            std::make_shared<SkeletonFrame>(weak, functionParam(callbacks, "onStart", "gameObject callback"),
                                            functionParam(callbacks, "onStop", "gameObject callback"),
                                            functionParam(callbacks, "onPause", "gameObject callback"),
                                            functionParam(callbacks, "onResume", "gameObject callback"));
        VXGameObject::addFeaturesTo(Value(frame), Value(), gameObjectParam->get("notifications"));
        skeleton->frame_ = std::move(frame);
        skeleton->enterFrameCallback_ = std::move(enterFrame);
    }
    return skeleton;
}

}  // namespace vxlibrary
