/*
 * Plays, stops and loads the sounds of the catalogue configVXAudio, addressed by key or by a list
 * from which one key is picked. loaded_ holds the sounds in memory, channelMap_ tells which key
 * was last started on a channel, and picks_ with pickedFrom_ remember what a list chose, so that a
 * later stop or pause finds it. Files can be examined ahead on a worker; loadFiles then collects
 * the findings and has the device load them. Music and effects have separate switches kept in the
 * settings file, and groups can be muted on top of that.
 */
#include "vxlibrary/VXAudio.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/BackgroundWork.hpp"
#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::audio::Sound;

namespace {

constexpr const char* kModule = "VXAudio";

platform::audio::Audio& device() {
    return Runtime::current().audio();
}

bool isMusic(const TableRef& entry) {
    return entry && (*entry)["isBackground"].truthy();
}

// The stored file for the catalogue's file: the file itself, else the same name as .wav or .ogg.
// Looks at files only (a worker may ask).
std::filesystem::path storedSound(const std::filesystem::path& path) {
    // A catalogued click.mp3 that is missing is looked for as click.wav and then as click.ogg; the
    // file under its own name wins over both.
    if (platform::Files::exists(path)) return path;
    for (const char* extension : {".wav", ".ogg"}) {
        auto other = path;
        other.replace_extension(extension);
        if (platform::Files::exists(other)) return other;
    }
    return path;  // the platform says what is wrong with it
}

// A setting that was never stored counts as on.
bool settingOn(const Value& stored) {
    return stored.isNil() || stored.truthy();
}

}  // namespace

std::shared_ptr<VXAudio> VXAudio::load() {
    // The settings are read and the device volume is set before publishing, so when the catalogue
    // is missing no service becomes visible.
    if (auto existing = global("VXAudio").asObjectOf<VXAudio>()) return existing;
    Value catalogue = global("configVXAudio");
    if (!catalogue.isTable()) platform::raiseText("ERROR : VXAudio - configVXAudio not found!");
    std::shared_ptr<VXAudio> audio(new VXAudio());
    audio->catalogue_ = catalogue.asTable();
    // The system's mix mode and other applications' audio exist on phones only.
    audio->initEnableBgm();
    audio->initEnableSfx();
    device().setVolume(1);
    publish("VXAudio", audio);
    return audio;
}

std::shared_ptr<VXAudio> VXAudio::current() {
    return requireGlobalObject<VXAudio>("VXAudio");
}

// Gives null for nil, for an unknown key and for a catalogue value that isn't a table; callers
// test for null instead of catching an error.
TableRef VXAudio::entryOf(const Value& key) const {
    if (key.isNil()) return nullptr;
    return catalogue_->get(key).tableOr();
}

std::shared_ptr<Sound> VXAudio::loaded(const Value& key) const {
    for (const auto& [k, sound] : loaded_)
        if (k == key) return sound;
    return nullptr;
}

void VXAudio::forget(const Value& key) {
    std::erase_if(loaded_, [&](const auto& entry) { return entry.first == key; });
}

bool VXAudio::soundIsLoaded(const Value& key) const {
    return loaded(key) != nullptr;
}

// Faults in the catalogue raise, while a file name that pathFor refuses only warns and gives
// nothing, so the caller can go on with other sounds.
std::optional<platform::audio::Audio::SoundFile> VXAudio::fileOf(const Value& key) const {
    Value info = key.isNil() ? Value() : catalogue_->get(key);
    if (!info.isTable()) platform::raise(kModule, "loadSound", "soundInfo is not a table!");
    Value file = (*info.asTable())["file"];
    if (!file.isString()) platform::raise(kModule, "loadSound", "sound.file not found!");
    auto path = Runtime::current().files().pathFor(file.asString(), platform::Folder::Resource);
    if (!path) {
        platform::warn(kModule, "loadSound", "unsafe sound file name " + file.asString());
        return std::nullopt;
    }
    return platform::audio::Audio::SoundFile{std::move(*path), isMusic(info.asTable())};
}

VXAudio::~VXAudio() {
    // No worker reads on for a service that has gone.
    if (examining_) examining_->cancel();
}

void VXAudio::examineGroupsAhead(const std::vector<std::string>& groups) {
    std::vector<std::filesystem::path> paths;
    for (const auto& group : groups) {
        for (const auto& key : catalogueKeysOf(group)) {
            // Only what loadSoundGroup will look for; what it raises or warns about it says then.
            TableRef info = entryOf(key);
            Value file = info ? (*info)["file"] : Value();
            auto path = file.isString()
                            ? Runtime::current().files().pathFor(file.asString(), platform::Folder::Resource)
                            : std::nullopt;
            // Sounds already loaded and paths already examined are left out; when nothing remains,
            // no worker is started.
            if (path && !soundIsLoaded(key) && !examined_.count(*path)) paths.push_back(std::move(*path));
        }
    }
    if (paths.empty()) return;
    // The findings of the earlier batch are collected before its handle is replaced, or they would
    // be lost.
    if (examining_) examined_.merge(examining_->take());
    // The worker owns its list of paths and touches no member of the service, so it needs no lock;
    // its findings come back as a return value.
    examining_ = platform::WorkAhead<ExaminedFiles>::begin([paths = std::move(paths)](bool) {
        ExaminedFiles found;
        for (const auto& path : paths) {
            auto stored = storedSound(path);
            auto header = platform::audio::Audio::pcmWavLength(stored);
            // Filed under the catalogue's path, not the stored one, because loadFiles searches
            // with the path that fileOf gives.
            found.emplace(path, Examined{std::move(stored), header});
        }
        return found;
    });
}

// keys and files must run in step: files[i] belongs to keys[i], and the result is matched to the
// keys by the same index.
std::vector<std::shared_ptr<Sound>> VXAudio::loadFiles(const std::vector<Value>& keys,
                                                       std::vector<platform::audio::Audio::SoundFile> files) {
    // exchange empties the handle first, so a batch is taken once and the next call doesn't ask
    // for it again.
    if (examining_) examined_.merge(std::exchange(examining_, nullptr)->take());
    std::vector<std::size_t> unexamined;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (auto it = examined_.find(files[i].path); it != examined_.end()) {
            // The findings are used as they are, without another look at the disk.
            files[i].path = it->second.stored;
            files[i].header = it->second.header;
        } else {
            unexamined.push_back(i);
        }
    }
    // Each job changes one file of its own, so the jobs don't disturb each other. With four files
    // of which 0 and 2 were examined, unexamined is {1, 3} and job 1 handles file 3.
    platform::runInParallel(static_cast<int>(unexamined.size()), [&](int k) {
        auto& file = files[unexamined[static_cast<std::size_t>(k)]];
        file.path = storedSound(file.path);
    });
    auto sounds = device().loadSounds(files);
    // A file that cannot be read is not remembered: the next play tries again.
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i]) loaded_.emplace_back(keys[i], sounds[i]);
    return sounds;
}

// Null has two meanings here: the sound was loaded already, or it couldn't be loaded.
std::shared_ptr<Sound> VXAudio::loadSound(const Value& key) {
    if (soundIsLoaded(key)) return nullptr;
    auto file = fileOf(key);
    if (!file) return nullptr;
    return loadFiles({key}, {std::move(*file)}).front();
}

// Positions in a list count from 1, which leaves 0 free to mean that nothing was picked.
std::int64_t VXAudio::lastPick(const TableRef& list) const {
    auto it = picks_.find(list.get());
    // Another list may live where a dropped one was: its pick is not this list's.
    if (it == picks_.end() || it->second.list.lock() != list) return 0;
    return it->second.last;
}

void VXAudio::clearPick(const TableRef& list) {
    picks_.erase(list.get());
}

// Chooses the next key of a list and remembers the choice. An empty list gives nil, which
// playSound then reports as a sound not found.
Value VXAudio::pick(const TableRef& list) {
    const auto n = static_cast<std::int64_t>(list->length());
    if (n == 0) return {};
    std::int64_t last = lastPick(list);
    if (last > 0) {
        // A music track that loops forever keeps playing for its list until one of them is stopped.
        Value key = list->at(last);
        auto entry = entryOf(key);
        if (isMusic(entry) && (*entry)["loops"].numberOr(0) < 0) return key;
    }
    std::int64_t position = 1;
    if ((*list)["mode"] == Value("sequentialLoop")) {
        // For three entries the positions run 1, 2, 3, 1: a last pick of 0 gives 1, and 3 % 3 + 1
        // gives 1 again.
        position = last % n + 1;
    } else if (n > 1) {
        auto& random = Runtime::current().random();
        // Without an earlier pick, a random position stands in for it, so the first choice can
        // fall on each of the entries.
        if (last == 0) last = random.range(1, n);
        position = random.range(1, n - 1);
        // Drawing from one place fewer and stepping over the last pick avoids a repeat. With n = 3
        // and last = 2, a draw of 1 stays 1 and a draw of 2 becomes 3.
        if (position >= last) ++position;
    }
    // Neither map keeps a list alive; entries of lists that have gone are swept here.
    std::erase_if(picks_, [](const auto& p) { return p.second.list.expired(); });
    std::erase_if(pickedFrom_, [](const auto& p) { return p.second.expired(); });
    picks_[list.get()] = {list, position};
    Value key = list->at(position);
    // Lets stopSound, when given the bare key, find the list it came from. A key that stands in
    // several lists belongs to the one that picked it latest.
    pickedFrom_[key] = list;
    return key;
}

// A list stands for its last pick and is nil before the first one, so pausing or stopping a list
// that hasn't played affects no channel.
Value VXAudio::keyOf(const Value& keyOrList) const {
    if (!keyOrList.isTable()) return keyOrList;
    std::int64_t last = lastPick(keyOrList.asTable());
    return last ? keyOrList.asTable()->at(last) : Value();
}

// Returns a copy, so callers can erase from channelMap_ while they walk through the channels.
std::vector<int> VXAudio::channelsOf(const Value& keyOrList) const {
    Value key = keyOf(keyOrList);
    std::vector<int> channels;
    if (key.isNil()) return channels;
    for (const auto& [channel, k] : channelMap_)
        if (k == key) channels.push_back(channel);
    std::sort(channels.begin(), channels.end());
    return channels;
}

Value VXAudio::channelKey(int channel) const {
    auto it = channelMap_.find(channel);
    return it == channelMap_.end() ? Value() : it->second;
}

// Nothing is returned for an unknown, muted or switched-off sound; a refusal by the device gives
// channel 0 with no sound instead.
std::optional<VXAudio::Played> VXAudio::playSound(const Value& keyOrList, double volume, double pitch,
                                                  OnComplete onComplete) {
    (void)pitch;  // the platform has no pitch
    // A list moves on here, before the mute and enable checks, so a silenced call still uses up a
    // pick.
    Value key = keyOrList.isTable() ? pick(keyOrList.asTable()) : keyOrList;
    auto entry = entryOf(key);
    if (!entry) {
        platform::warn(kModule, "playSound", "sound not found for title '" + key.toString() + "'!");
        return std::nullopt;
    }
    bool muted = false;
    // Membership in one muted group is enough to silence the sound, even when its other groups are
    // not muted.
    if (auto groups = (*entry)["groups"].tableOr())
        groups->forEach([&](const Value&, const Value& g) {
            muted = muted || (g.isString() && isGroupMuted(g.asString()));
        });
    if (muted) return std::nullopt;
    // Music obeys one switch and everything else the other, so either kind can be off while the
    // other plays.
    if (isMusic(entry) ? !isEnabled_ : !isSfxEnabled_) return std::nullopt;
    auto sound = loaded(key);
    if (!sound) {
        platform::warn(kModule, "playSound",
                       "playing sound was not loaded (will load sound title: '" + key.toString() + "')!");
        sound = loadSound(key);
    }

    platform::audio::PlayOptions options;
    options.loops = static_cast<int>((*entry)["loops"].numberOr(0));
    options.durationMs = (*entry)["duration"].numberOr(-1);
    options.fadeInMs = (*entry)["fadein"].numberOr(0);
    std::vector<int> tries;
    Value channel = (*entry)["channel"];
    if (channel.isNumber()) {
        tries.push_back(static_cast<int>(channel.asNumber()));
    } else if (channel.isTable()) {
        for (const auto& c : channel.asTable()->listPart())
            if (c.isNumber()) tries.push_back(static_cast<int>(c.asNumber()));
    } else {
        tries.push_back(0);  // any free channel
    }
    int played = 0;
    // The listed channels are tried in order until one takes the sound: with {3, 4}, channel 4 is
    // asked only if 3 gives 0. A table without numbers leaves nothing to try and ends in the
    // warning below.
    for (int c : tries) {
        options.channel = c;
        options.onComplete = onComplete;
        played = device().play(sound, options);
        if (played) break;
    }
    if (!played) {
        platform::warn(kModule, "playSound", "the platform could not play '" + key.toString() + "'!");
        return Played{0, nullptr};
    }
    // Replaces the key of whatever played on this channel before, so stopping that older key no
    // longer reaches it.
    channelMap_[played] = key;
    // The volume follows the start because the channel number is known only once the device has
    // chosen it.
    device().setVolume(volume, played);
    device().setMaxVolume(volume, played);
    return Played{played, sound};
}

std::optional<VXAudio::Stopped> VXAudio::stopSound(const Value& keyOrList, bool dispose) {
    Value key;
    if (keyOrList.isTable()) {
        // The key has to be read before clearPick, which wipes the pick it is found through.
        key = keyOf(keyOrList);
        clearPick(keyOrList.asTable());
    } else {
        key = keyOrList;
        if (auto it = pickedFrom_.find(key); it != pickedFrom_.end()) {
            // Without this, pick would go on returning a looping track that was stopped by its
            // key. A sequential list starts again from its first entry.
            if (auto list = it->second.lock()) clearPick(list);
            pickedFrom_.erase(it);
        }
    }
    auto entry = entryOf(key);
    if (!entry) return std::nullopt;
    Value fadeout = (*entry)["fadeout"];
    if (!fadeout.isNil()) return stopWithFadeOut(key, fadeout, dispose);
    Stopped result = stopChannels(channelsOf(key));
    if (auto sound = loaded(key)) {
        if (dispose) {
            device().dispose(sound);
            forget(key);
        } else {
            (void)device().rewind(sound);  // a stream starts from its beginning next time
        }
    }
    return result;
}

// Returns at once while the device fades. The channels are forgotten here already, so a later
// pause or volume change by key no longer reaches the fading sound.
VXAudio::Stopped VXAudio::stopWithFadeOut(const Value& key, const Value& time, bool dispose) {
    if (!time.isNumber())
        platform::raise(
            kModule, "fadeOutSound",
            std::string("number expected got ") + time.typeName() + " instead in 'time' argument!");
    bool playing = false;
    for (int channel : channelsOf(key)) {
        // The end of a sound doesn't itself remove its channel from the map, so the device is
        // asked whether the channel is still active.
        playing = device().isChannelActive(channel) || playing;
        device().fadeOut(channel, time.asNumber());
        channelMap_.erase(channel);
    }
    // A sound still playing is kept: freeing it would cut the fade.
    if (dispose && !playing)
        if (auto sound = loaded(key)) {
            device().dispose(sound);
            forget(key);
        }
    // The count stays 0 because nothing has been stopped yet, and totals over several sounds leave
    // fading ones out.
    return {0, true};
}

void VXAudio::pauseSound(const Value& keyOrList) {
    for (int channel : channelsOf(keyOrList)) device().pause(channel);
}

void VXAudio::resumeSound(const Value& keyOrList) {
    for (int channel : channelsOf(keyOrList)) device().resume(channel);
}

void VXAudio::setSoundVolume(const Value& keyOrList, double volume) {
    for (int channel : channelsOf(keyOrList)) device().setVolume(volume, channel);
}

std::vector<Value> VXAudio::catalogueKeysOf(const std::string& group) const {
    std::vector<Value> keys;
    catalogue_->forEach([&](const Value& key, const Value& entry) {
        if (!entry.isTable()) return;  // the catalogue's own flags
        auto groups = (*entry.asTable())["groups"].tableOr();
        if (!groups) return;
        bool member = false;
        groups->forEach([&](const Value&, const Value& g) { member = member || g == Value(group); });
        if (member) keys.push_back(key);
    });
    return keys;
}

void VXAudio::loadSoundGroup(const std::string& group) {
    // loadSound of each key, the files read side by side; the keys before one that raises are
    // loaded all the same.
    std::vector<Value> keys;
    std::vector<platform::audio::Audio::SoundFile> files;
    // Moves files away, so it may run only once: either in the catch block or after the loop.
    auto loadCollected = [&] { (void)loadFiles(keys, std::move(files)); };
    try {
        for (const auto& key : catalogueKeysOf(group)) {
            // Passes over sounds in memory and keys already collected, so no file is read twice
            // for one group.
            if (soundIsLoaded(key) || std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
            if (auto file = fileOf(key)) {
                keys.push_back(key);
                files.push_back(std::move(*file));
            }
        }
    } catch (...) {
        loadCollected();
        throw;
    }
    loadCollected();
}

void VXAudio::stopGroup(const std::string& group, bool dispose) {
    for (const auto& key : catalogueKeysOf(group)) (void)stopSound(key, dispose);
}

void VXAudio::pauseGroup(const std::string& group) {
    for (const auto& key : catalogueKeysOf(group)) pauseSound(key);
}

void VXAudio::resumeGroup(const std::string& group) {
    for (const auto& key : catalogueKeysOf(group)) resumeSound(key);
}

// With dontStop, sounds already playing go on to their end, and the mute holds back later plays
// only. Unmuting doesn't restart what was stopped.
void VXAudio::muteGroup(const std::string& group, bool dontStop) {
    if (!dontStop) stopGroup(group);
    mutedGroups_.insert(group);
}

void VXAudio::unmuteGroup(const std::string& group) {
    mutedGroups_.erase(group);
}

bool VXAudio::isGroupMuted(const std::string& group) const {
    return mutedGroups_.contains(group);
}

VXAudio::Stopped VXAudio::stopLoaded(bool music, bool all, bool dispose) {
    // The keys are copied first because stopSound with dispose removes entries from loaded_, which
    // would break a loop over it.
    std::vector<Value> keys;
    // With all set, the music argument plays no part.
    for (const auto& [key, sound] : loaded_)
        if (all || isMusic(entryOf(key)) == music) keys.push_back(key);
    Stopped total;
    for (const auto& key : keys)
        if (auto r = stopSound(key, dispose)) {
            total.count += r->count;
            total.success = total.success && r->success;
        }
    return total;
}

VXAudio::Stopped VXAudio::stopBgm(bool dispose) {
    return stopLoaded(true, false, dispose);
}

VXAudio::Stopped VXAudio::stopSfx(bool dispose) {
    return stopLoaded(false, false, dispose);
}

VXAudio::Stopped VXAudio::stopAll(bool dispose) {
    return stopLoaded(false, true, dispose);
}

VXAudio::Stopped VXAudio::stopChannels(const std::vector<int>& channels) {
    Stopped total;
    for (int channel : channels) {
        int n = device().stop(channel);
        // A result of -1 is not a number of channels and is kept out of the count.
        if (n != -1) total.count += n;
        channelMap_.erase(channel);
    }
    return total;
}

VXAudio::Stopped VXAudio::pauseChannels(const std::vector<int>& channels) {
    Stopped total;
    for (int channel : channels) {
        int n = device().pause(channel);
        if (n != -1) total.count += n;
    }
    return total;
}

VXAudio::Stopped VXAudio::resumeChannels(const std::vector<int>& channels) {
    Stopped total;
    for (int channel : channels) {
        int n = device().resume(channel);
        if (n != -1) total.count += n;
    }
    return total;
}

bool VXAudio::initEnableBgm() {
    // Other audio playing turns music off for this run without touching the stored choice.
    isEnabled_ = settingOn(VXSettingsFile::current()->read(kBgmSetting)) && !otherAudioPlaying_;
    return isEnabled_;
}

bool VXAudio::initEnableSfx() {
    isSfxEnabled_ = settingOn(VXSettingsFile::current()->read(kSfxSetting)) && !otherAudioPlaying_;
    return isSfxEnabled_;
}

void VXAudio::setEnableBgm(bool flag, bool force) {
    // An unchanged flag is neither written nor acted on unless forced; with force, switching off
    // again also stops music that is still playing.
    if (flag == isEnabled_ && !force) return;
    isEnabled_ = flag;
    VXSettingsFile::current()->write(kBgmSetting, flag);
    if (!flag) stopBgm();
}

void VXAudio::setEnableSfx(bool flag, bool force) {
    if (flag == isSfxEnabled_ && !force) return;
    isSfxEnabled_ = flag;
    // The choice is stored before the effects are stopped, so it is on record even if stopping one
    // of them raises.
    VXSettingsFile::current()->write(kSfxSetting, flag);
    if (!flag) stopSfx();
}

}  // namespace vxlibrary
