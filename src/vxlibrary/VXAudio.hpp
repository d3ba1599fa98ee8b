#pragma once

// The sound service: plays sounds by key from the catalogue configVXAudio, on the entry's channel,
// and remembers which channel plays which key, so that keys, groups and channels can be stopped,
// paused, faded and muted. A key may be given as a variant list (a list of keys, optionally with
// mode "sequentialLoop"): each play picks one of them, in turn or at random without repeating the last.
// The music and sound-effect switches live in the settings document ("kVXBgmEnabled",
// "kVXSfxEnabled"; absent means on).
//
// Files are found by the catalogue's name whatever the stored format: an entry naming
// "assets/Sounds/x.mp3" plays "assets/Sounds/x.mp3" when the resource folder has it, else x.wav or
// x.ogg beside it. The platform plays every sound at its own pitch: the pitch argument is taken and
// not applied. Audio never fails the game: without a device nothing is heard, the rest holds.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/Value.hpp"
#include "platform/WorkAhead.hpp"
#include "platform/audio/Audio.hpp"

namespace vxlibrary {

class VXAudio : public platform::Object {
  public:
    static constexpr const char* kBgmSetting = "kVXBgmEnabled";
    static constexpr const char* kSfxSetting = "kVXSfxEnabled";

    using OnComplete = std::function<void(const platform::audio::CompletionEvent&)>;
    struct Played {
        int channel = 0;  // 0: the platform could not play it
        std::shared_ptr<platform::audio::Sound> source;
    };
    struct Stopped {
        int count = 0;  // channels the platform stopped
        bool success = true;
    };

    // Needs the global configVXAudio ("ERROR : VXAudio - configVXAudio not found!" otherwise) and the
    // settings document. Reads both switches, sets the master volume to 1 and publishes itself as
    // VXAudio; a second call gives the published service.
    static std::shared_ptr<VXAudio> load();
    // The published service; raises when it is not loaded.
    static std::shared_ptr<VXAudio> current();

    std::string typeName() const override { return "VXAudio"; }

    // Nothing when the key has no entry (a warning), a group of its entry is muted, or its switch is
    // off. A key that is not loaded yet is loaded first (with a warning).
    std::optional<Played> playSound(const platform::Value& keyOrList, double volume = 1, double pitch = 1,
                                    OnComplete onComplete = nullptr);
    // Nothing when the key has no entry. A list stops its last pick and starts afresh next time.
    std::optional<Stopped> stopSound(const platform::Value& keyOrList, bool dispose = false);
    // time in milliseconds; anything but a number raises. Always {0, true}.
    Stopped stopWithFadeOut(const platform::Value& key, const platform::Value& time, bool dispose = false);
    void pauseSound(const platform::Value& keyOrList);
    void resumeSound(const platform::Value& keyOrList);
    // Never above the volume the key was played with: that is the channel's maximum.
    void setSoundVolume(const platform::Value& keyOrList, double volume);

    // Loads the key unless it is loaded (then nothing). Raises for an entry that is no record or has
    // no file; nothing (and a warning from the platform) when the file cannot be read.
    std::shared_ptr<platform::audio::Sound> loadSound(const platform::Value& key);
    bool soundIsLoaded(const platform::Value& key) const;
    void loadSoundGroup(const std::string& group);
    void stopGroup(const std::string& group, bool dispose = false);
    void pauseGroup(const std::string& group);
    void resumeGroup(const std::string& group);
    // Unless dontStop, stops the group first.
    void muteGroup(const std::string& group, bool dontStop = false);
    void unmuteGroup(const std::string& group);
    bool isGroupMuted(const std::string& group) const;

    // stopSound on every loaded key that is music, that is not, or on every loaded key.
    Stopped stopBgm(bool dispose = false);
    Stopped stopSfx(bool dispose = false);
    Stopped stopAll(bool dispose = false);
    Stopped stopChannels(const std::vector<int>& channels);
    Stopped pauseChannels(const std::vector<int>& channels);
    Stopped resumeChannels(const std::vector<int>& channels);

    bool initEnableBgm();
    bool initEnableSfx();
    bool getEnableBgm() const { return isEnabled_; }
    bool getEnableSfx() const { return isSfxEnabled_; }
    // Stores and writes the switch when it changes or when forced; switching off stops what it governs.
    void setEnableBgm(bool flag, bool force = false);
    void setEnableSfx(bool flag, bool force = false);

    // The key last played on the channel through this service, or nil.
    platform::Value channelKey(int channel) const;
    // The channels the channel map holds for the key (for a list: its last pick).
    std::vector<int> channelsOf(const platform::Value& keyOrList) const;

    // The files of the groups' sounds looked for and their headers read on a worker meanwhile, for
    // the loadSoundGroup of each soon after (a start's own groups). The resource folder does not
    // change while the game runs.
    void examineGroupsAhead(const std::vector<std::string>& groups);

    ~VXAudio() override;

  private:
    VXAudio() = default;

    struct Pick {
        std::weak_ptr<platform::Table> list;
        std::int64_t last = 0;  // position of the last pick; 0 for none
    };

    platform::TableRef entryOf(const platform::Value& key) const;
    std::shared_ptr<platform::audio::Sound> loaded(const platform::Value& key) const;
    void forget(const platform::Value& key);
    // The list's last pick, or 0.
    std::int64_t lastPick(const platform::TableRef& list) const;
    void clearPick(const platform::TableRef& list);
    // The key to play from a list, or nil when the list is empty.
    platform::Value pick(const platform::TableRef& list);
    // The list's last pick for a list, the key itself otherwise.
    platform::Value keyOf(const platform::Value& keyOrList) const;
    std::vector<platform::Value> catalogueKeysOf(const std::string& group) const;
    // The file the key's entry names (not looked for yet); nothing for an unsafe name (a warning
    // says so). Raises as loadSound does.
    std::optional<platform::audio::Audio::SoundFile> fileOf(const platform::Value& key) const;
    // The sounds of the keys' files (fileOf's), looked for and loaded side by side; those that load
    // are kept under their keys.
    std::vector<std::shared_ptr<platform::audio::Sound>> loadFiles(
        const std::vector<platform::Value>& keys, std::vector<platform::audio::Audio::SoundFile> files);
    Stopped stopLoaded(bool music, bool all, bool dispose);

    // A sound file as examined ahead, by the path its entry names.
    struct Examined {
        std::filesystem::path stored;  // where it is (see storedSound)
        std::optional<double> header;  // Audio::pcmWavLength of it
    };
    using ExaminedFiles = std::map<std::filesystem::path, Examined>;
    std::shared_ptr<platform::WorkAhead<ExaminedFiles>> examining_;
    ExaminedFiles examined_;

    platform::TableRef catalogue_;
    std::vector<std::pair<platform::Value, std::shared_ptr<platform::audio::Sound>>> loaded_;  // load order
    std::unordered_map<int, platform::Value> channelMap_;
    std::unordered_map<const platform::Table*, Pick> picks_;
    std::unordered_map<platform::Value, std::weak_ptr<platform::Table>, platform::ValueHash> pickedFrom_;
    std::unordered_set<std::string> mutedGroups_;
    bool isEnabled_ = true;
    bool isSfxEnabled_ = true;
    // A desktop never reports another application's audio, so this stays false here.
    bool otherAudioPlaying_ = false;
};

}  // namespace vxlibrary
