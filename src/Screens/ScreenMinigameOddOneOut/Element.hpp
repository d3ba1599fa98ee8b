#pragma once

// A figure of the odd-one-out boards: a small dressed pet built as a room background object from the
// figure's own assemble record ("assets/Data/OddOneOutAvatarConfiguration.json") and base look
// ("OddOneOutElementConfiguration.json", made from its default and never written). The figure holds
// that object as its only child, so the items of a board's set are tried on it and taken off again
// when it stops.
//
// A figure is a game object on kPauseNotification, kResumeNotification and
// kMinigameFinishedNotification with a start and a stop handler only: started with a set of items
// it idles (pulses, smile and blink loops) wearing them and answers kPingElementsNotification with
// itself; kFinishElementsNotification or a stop takes the trials off. Its machine takes
// kElementStateCorrect and kElementStateIncorrect, which show the happy or the sad face.
//
// The figure cache holds at most 16 stopped figures per runtime, parked out of sight on the stage
// itself (outside every scene), from initCache to cleanupCache.

#include <memory>
#include <string>
#include <vector>

#include "Screens/ScreensBackground.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::ScreenMinigameOddOneOut {

class Element : public platform::display::Group,
                public vxlibrary::GameObject,
                public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kElementStateIdle = "kElementStateIdle";
    static constexpr const char* kElementStateCorrect = "kElementStateCorrect";
    static constexpr const char* kElementStateIncorrect = "kElementStateIncorrect";
    static constexpr const char* kAssembleFileName = "assets/Data/OddOneOutAvatarConfiguration.json";
    static constexpr const char* kSaveFileName = "OddOneOutElementConfiguration.json";
    static constexpr const char* kSmileMouthTimer = "smileMouthTimer";
    static constexpr const char* kBlinkTimer = "blinkTimer";
    static constexpr const char* kMouthScaleTransition = "mouthScaleTransitionId";
    static constexpr int kCacheSize = 16;

    explicit Element(Private) {}
    ~Element() override;
    std::string typeName() const override { return "OddOneOutElement"; }

    // A new figure in its base look, stopped, in the idle state without its look running.
    static std::shared_ptr<Element> create();
    // A figure from the cache, else a new one.
    static std::shared_ptr<Element> newElement();
    // Opens the cache and fills it with 16 new figures; nothing when it is open.
    static void initCache();
    // Stops the figure; parks it when the cache is open and takes it (true), else removes it.
    static bool addToCache(const std::shared_ptr<Element>& figure);
    // Removes every parked figure and closes the cache; nothing when it is closed.
    static void cleanupCache();
    // The parked figures (empty when the cache is closed) and whether it is open.
    static std::vector<std::shared_ptr<Element>> cachedElements();
    static bool cacheIsOpen();

    // gameObject_start with the items to wear (item records as tables).
    void start(std::vector<platform::TableRef> productSet);

    const std::shared_ptr<ScreensBackground>& background() const { return background_; }
    // The list of red, green, blue, alpha (and a blend mode) last put on the body; null before.
    const platform::TableRef& color() const { return color_; }
    // The element at a path of the assemble record, by the path's name.
    platform::display::DisplayObjectRef elementAt(const std::string& pathName) const;

  private:
    friend struct ElementStates;
    void onStart();
    void onStop();
    void tint(ScreensBackground& bg, const platform::TableRef& description, const platform::TableRef& path);
    void idleLook();
    void correctLook();
    void incorrectLook();
    void smileLoop();
    void blinkLoop();
    void setSprites(const std::vector<std::string>& paths, int sequence);

    std::shared_ptr<ScreensBackground> background_;
    platform::TableRef color_;
    std::vector<platform::TableRef> pending_;
    platform::FunctionRef pingHandler_, finishHandler_;
    bool registered_ = false;
};

using ElementRef = std::shared_ptr<Element>;

}  // namespace Screens::ScreenMinigameOddOneOut
