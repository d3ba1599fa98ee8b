#pragma once

// An animated figure from a skeleton document (docs/SKELETON.md): the runtime's skeleton, its
// attachments drawn with sheet frames through VXStyle's newImage, and named animation states layered
// in a fixed order, optionally run as a game object.
//
// Params of newSkeleton:
//   json                  the document's path in the resource folder; read at scale 0.25
//   namesFromDataPath     optional function(attachmentName) -> {imageName, sheetName}
//   baseImageSheetFolder  the image of sheet S is this prefix, S and ".png"
//   baseSheetInfoPath     the descriptor module of sheet S is this prefix and S
//   mixes                 from name -> (to name -> seconds)
//   animationStates       state name -> {animations = {names}, onStart, onEnd, onComplete, onEvent};
//                         optionally zIndex = {state names}, front first. States it does not name
//                         go in front of those it does. The table is read, never changed.
//   gameObject            optional {callbacks = {onStart, onStop, onPause, onResume},
//                         notifications = as VXGameObject.addFeaturesTo takes them}
//   enterFrameCallback    optional function(skeleton, frameEvent), before the states advance; taken
//                         only with gameObject
//
// State callbacks get the skeleton first: onStart(skeleton, entry, track), onEnd(...),
// onComplete(skeleton, entry, track, loopCount), onEvent(skeleton, entry, track, event), the event a
// table {name, int, float, string, time}.
//
// The skeleton data of one document is shared by the skeletons made from it while any of them is
// alive (the cache holds it weakly). The caller owns the skeleton: the frame listener holds it
// weakly, so a skeleton let go stops animating (its group, if still shown, keeps its last pose).
//
// As a game object: start sets the setup pose and adds the frame listener (the first frame after a
// start or resume advances by 0), pause removes it, resume adds it again, stop removes it and clears
// every track (each playing track reports its end). From its start to its stop the skeleton watches
// its group: once the group has been on the stage and is no longer, the skeleton stops.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/skeleton/AnimationState.hpp"
#include "platform/skeleton/Skeleton.hpp"

namespace vxlibrary {

class GameObject;
class SkeletonFrame;

class AnimatedSkeleton : public platform::Object, public platform::skeleton::Skeleton {
  public:
    using State = platform::skeleton::AnimationState;

    explicit AnimatedSkeleton(platform::skeleton::SkeletonDataRef data);
    ~AnimatedSkeleton() override;
    std::string typeName() const override { return "VXSkeleton"; }

    // The state names in layer order, front first, and the states by name.
    const std::vector<std::string>& stateOrder() const { return stateOrder_; }
    std::shared_ptr<State> state(const std::string& name) const;
    // Animation name to the name of the state that plays it.
    const std::map<std::string, std::string>& stateForAnimation() const { return stateForAnimation_; }
    const std::shared_ptr<platform::skeleton::AnimationStateData>& stateData() const { return stateData_; }

    // On the given track of the state that plays the animation; "ERROR : VXSkeleton : OPERATION -
    // no state plays animation 'NAME'" for one that no state lists.
    void addAnimationByName(const std::string& animation, bool loop = false, int track = 0);
    void setAnimationByName(const std::string& animation, bool loop = false, int track = 0);
    void stopAllAnimations();
    // The skin, then the setup pose; raises for an unknown skin.
    void changeSkin(const std::string& skin);
    // The attachment's image by the naming rule (or namesFromDataPath).
    platform::display::DisplayObjectRef createImage(const platform::skeleton::AttachmentData& attachment);

    // Null without the gameObject param.
    GameObject* gameObject() const;
    bool justPaused() const { return justPaused_; }
    bool running() const { return frameListener_.active(); }

    // Advances the states back to front by the time since the last frame, applies each and poses the
    // images: what the frame listener does with the frame's time (ms).
    void frame(const platform::TableRef& frameEvent);

  private:
    friend class VXSkeleton;
    friend class SkeletonFrame;
    enum class OwnStep { Start, Stop, Pause, Resume };
    void ownStep(OwnStep step);
    void listen();
    State& stateOf(const std::string& animation, const char* operation);

    std::shared_ptr<platform::skeleton::AnimationStateData> stateData_;
    std::vector<std::string> stateOrder_;
    std::map<std::string, std::shared_ptr<State>> states_;
    std::map<std::string, std::string> stateForAnimation_;
    platform::FunctionRef namesFromDataPath_;
    std::string imageFolder_, sheetInfoPath_;
    std::shared_ptr<SkeletonFrame> frame_;
    platform::FunctionRef enterFrameCallback_;
    platform::Subscription frameListener_, displayWatch_;
    bool justPaused_ = false, hasPrevious_ = false, wasShown_ = false;
    double previous_ = 0;
};

class VXSkeleton : public platform::Object {
  public:
    // The module vxlibrary.VXSkeleton, also published as the global of that name.
    static std::shared_ptr<VXSkeleton> load();
    std::string typeName() const override { return "VXSkeleton"; }

    // "ERROR : VXSkeleton : new - ..." for a missing or wrong param and for a document that cannot
    // be read (naming the file and what is wrong); nothing is kept of a skeleton that fails.
    static std::shared_ptr<AnimatedSkeleton> newSkeleton(const platform::TableRef& params);

    // The naming rule: "arm/left_hand" is the frame "left_hand" of the sheet "Arm-sheet". Raises
    // "VXSkeleton ERROR : ..." for a name without exactly two parts.
    struct Names {
        std::string imageName, sheetName;
    };
    static Names namesFromAttachment(const std::string& attachmentName);

    // The document is read at this scale.
    static constexpr double kScale = 0.25;
};

}  // namespace vxlibrary
