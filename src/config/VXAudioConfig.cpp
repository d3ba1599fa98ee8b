/*
 * Describes the game's sounds as one static catalogue and turns it into globals at load time. The
 * small builders fill specs, catalogue() keeps them in a list built once, and load() walks that
 * list, makes the keys with newKey, stores an entry per key in one table and publishes a key, or a
 * list of keys, under each global's name. soundFiles() walks the same list without touching the
 * runtime, so the names it reports and the entries load() creates can't drift apart. newKey and
 * the sounds folder global must exist before load() runs.
 */
#include "config/VXAudioConfig.hpp"

#include <set>
#include <string>

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace config::VXAudioConfig {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// A sound entry before it becomes a table. The file is a bare name: entryRecord puts the folder
// before it, while soundFiles hands it out as it stands.
struct EntrySpec {
    std::string keyName;  // what newKey makes the key from
    std::string file;
    std::vector<const char*> groups;
    std::vector<int> channels = {};  // none: any free channel; one: that channel; more: tried in order
    bool music = false;
};

// Decides what the global will hold: Single a key from newKey, Text the global's own name as the
// key, Variants a list of keys from newKey.
enum class Kind { Single, Text, Variants };

// Single and Text need exactly one entry, because load() takes the front one without checking for
// an empty list.
struct KeySpec {
    const char* global;
    Kind kind;
    std::vector<EntrySpec> entries;  // one, or the variants of a list in their order
};

// catalogue() copies these lists when it is first called, so that call has to come after this
// file's own statics are initialised.
const std::vector<const char*> kGeneral = {kGeneralSoundGroup};
const std::vector<const char*> kVoice = {kCharacterSoundGroup};
const std::vector<const char*> kMoves = {kCharacterEffectsSoundGroup};
const std::vector<const char*> kMinigames = {kMinigamesSoundGroup};

// Without a keyName the key is made from the global's name. kSFXSwipe is the exception: its key is
// made from "kSFXSwipe3".
KeySpec single(const char* global, const char* file, std::vector<const char*> groups = kGeneral,
               const char* keyName = nullptr) {
    return {global, Kind::Single, {{keyName ? keyName : global, file, std::move(groups)}}};
}

// The key name filled in here is not read for this kind; load() uses the global's name directly.
KeySpec text(const char* global, const char* file, std::vector<const char*> groups) {
    return {global, Kind::Text, {{global, file, std::move(groups)}}};
}

// The one-element channel list pins the track to the music channel, and the true flag makes
// entryRecord add the background and endless-loop fields.
KeySpec music(const char* global, const char* file, std::vector<const char*> groups) {
    return {global, Kind::Single, {{global, file, std::move(groups), {kMusicChannel}, true}}};
}

// Variant keys made from `name` followed by 1, 2, ... (or from the bare name when numbered is false),
// one file each.
KeySpec variants(const char* global, const std::string& name, std::vector<std::string> files,
                 std::vector<const char*> groups, bool numbered = true, std::vector<int> channels = {},
                 bool isMusic = false) {
    // Numbering starts at 1 although the index starts at 0: "kSFXCoin" with three files gives
    // kSFXCoin1, kSFXCoin2 and kSFXCoin3, in the order of the files.
    KeySpec def{global, Kind::Variants, {}};
    for (std::size_t i = 0; i < files.size(); ++i)
        def.entries.push_back(
            {numbered ? name + std::to_string(i + 1) : name, files[i], groups, channels, isMusic});
    return def;
}

// "snd_pet_happy_01.mp3" ... for n variants.
std::vector<std::string> numberedFiles(const std::string& stem, int n) {
    // Numbers below 10 are padded to two digits, so a stem with n = 4 ends in _01 to _04, and a
    // tenth file would end in _10.
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(stem + (i < 10 ? "_0" : "_") + std::to_string(i) + ".mp3");
    return out;
}

// Built on the first call and kept for the life of the program, so references into it stay valid.
// Its order is the order of soundFiles() and of publishing.
const std::vector<KeySpec>& catalogue() {
    static const std::vector<KeySpec> defs = {
        single("kSFXButton1", "snd_button_wood_click.mp3"),
        single("kSFXButton2", "snd_checkbox_in_out.mp3"),
        single("kSFXButton3", "snd_button_submenu_slide.mp3"),
        single("kSFXButtonLamp", "snd_turn_light_on_off.mp3"),
        single("kSFXButtonShop", "snd_shop_button_buy.mp3"),
        single("kSFXButtonUnlock", "snd_store_unlock_new_item.mp3"),
        single("kSFXEquip", "snd_equip_item.mp3"),
        single("kSFXUnequip", "snd_unequip_item.mp3"),
        single("kSFXLocalNotification", "snd_ingame_warnings.mp3"),
        single("kSFXLevelUp", "snd_level_up.mp3"),
        single("kSFXGrow", "snd_pet_grow.mp3"),
        single("kSFXShower", "snd_shower.mp3"),
        single("kSFXCamera", "snd_camera_shutter.mp3"),
        single("kSFXSleep", "snd_pet_sleep.mp3"),
        single("kSFXWakeUp", "snd_pet_wake_up.mp3"),
        single("kSFXEating", "snd_pet_eating.mp3", kVoice),
        single("kSFXEnergyGain", "snd_gain_energy.mp3"),
        single("kSFXFoodGain", "snd_gain_food.mp3"),
        single("kSFXLoveGain", "snd_gain_love.mp3"),
        single("kSFXExperienceGain", "snd_gain_experience.mp3"),
        single("kSFXCharacterRolling", "snd_character_rolling.mp3", kMoves),
        single("kSFXSwipe", "snd_swipe.mp3", kGeneral, "kSFXSwipe3"),
        single("kSFXAchievementCheck", "snd_achievement_check.mp3"),

        text("kSFXCharacterWallJump", "snd_character_wall_jump.mp3", kMoves),
        text("kSFXNewHighscore", "snd_new_highscore.mp3", kGeneral),
        text("kSFXNewZuuButton", "snd_new_zuu_button.mp3", kGeneral),

        variants("kSFXRemovePoop", "kSFXRemovePoop", {"snd_cleaning_poo_01.mp3", "snd_cleaning_poo_02.mp3"},
                 kGeneral),
        variants("kSFXCoin", "kSFXCoin",
                 {"snd_get_coin_01.mp3", "snd_get_coin_02.mp3", "snd_get_coin_03.mp3"}, kGeneral),
        variants("kSFXPoop", "kSFXPoop", {"snd_making_poo_01.mp3", "snd_making_poo_02.mp3"}, kVoice, true,
                 {1}),
        variants("kSFXHappy", "kSFXHappy", numberedFiles("snd_pet_happy", 4), kVoice),
        variants("kSFXSuperHappy", "kSFXSuperHappy", numberedFiles("snd_pet_super_happy", 4), kVoice),
        variants("kSFXHungry", "kSFXHungry", numberedFiles("snd_pet_hungry", 2), kVoice),
        variants("kSFXRefuse", "kSFXRefuse", numberedFiles("snd_pet_refuse", 6), kVoice),
        variants("kSFXSick", "kSFXSick", numberedFiles("snd_pet_sick", 4), kVoice),
        variants("kSFXTired", "kSFXTired", numberedFiles("snd_pet_tired", 3), kVoice),
        variants("kSFXUsePotion", "kSFXUsePotion", {"snd_give_potion.mp3", "snd_give_pet_drink.mp3"},
                 kGeneral),
        variants("kSFXCharacterJumpRope", "kSFXCharacterJumpRope",
                 numberedFiles("snd_character_jump_rope", 4), kMoves),
        variants("kSFXCharacterFall", "kSFXCharacterFall", numberedFiles("snd_character_fall", 2), kMoves),
        variants("kSFXCharacterWillEat", "kSFXCharacterWillEat", numberedFiles("snd_pet_will_eat", 2),
                 kVoice),
        variants("kSFXCharacterShowTongue", "kSFXCharacterShowTongue",
                 numberedFiles("snd_pet_show_tongue", 4), kVoice),
        variants("kSFXCharacterSad", "kSFXCharactersSad", numberedFiles("snd_pet_sad", 4), kVoice),
        // Every variant of these two is made from the bare name: with debug on they are one key.
        variants("kSFXCharacterJump", "kSFXCharacterJump", numberedFiles("snd_character_jump", 3), kMoves,
                 false),
        variants("kSFXCharacterFallFloor", "kSFXCharacterFallFloor",
                 numberedFiles("snd_character_fall_floor", 2), kMoves, false),

        music("kBGMGame", "snd_bgm_house.mp3", kGeneral),
        variants("kBGMMinigame", "kBGMMinigame", numberedFiles("snd_bgm_minigame", 3), kMinigames, true,
                 {kMusicChannel}, true),
        music("kBGMMinigamePuzzle", "snd_bgm_minigame_puzzle.mp3", kMinigames),
    };
    return defs;
}

// Builds new tables on each call, so entries in the same group still have group lists of their
// own.
TableRef entryRecord(const EntrySpec& e, const std::string& folder) {
    auto groups = Table::make();
    for (const char* g : e.groups) groups->append(g);
    auto entry = Table::record({{"file", folder + e.file}, {"groups", groups}});
    // The shape of the field carries the meaning: a plain number for one channel (1 for the
    // kSFXPoop variants), a list for several in order of preference, and no field at all when any
    // free channel will do.
    if (e.channels.size() == 1) {
        entry->set("channel", e.channels.front());
    } else if (!e.channels.empty()) {
        auto list = Table::make();
        for (int c : e.channels) list->append(c);
        entry->set("channel", list);
    }
    if (e.music) {
        entry->set("isBackground", true);
        entry->set("loops", -1);  // a music variant of a list must loop forever
    }
    return entry;
}

}  // namespace

std::vector<SoundFile> soundFiles() {
    std::vector<SoundFile> out;
    // insert reports whether the name was new, so a file shared by several entries is listed at
    // its first place, with the music flag of that first entry.
    std::set<std::string> seen;
    for (const auto& def : catalogue())
        for (const auto& e : def.entries)
            if (seen.insert(e.file).second) out.push_back({e.file, e.music});
    return out;
}

Value load() {
    using vxlibrary::publish;
    // Joined to the file names with nothing in between, so the folder has to end in its own
    // separator.
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    publish("kGeneralSoundGroup", kGeneralSoundGroup);
    publish("kCharacterSoundGroup", kCharacterSoundGroup);
    publish("kCharacterEffectsSoundGroup", kCharacterEffectsSoundGroup);
    publish("kMinigamesSoundGroup", kMinigamesSoundGroup);

    auto sounds = Table::make();
    for (const auto& def : catalogue()) {
        if (def.kind == Kind::Variants) {
            auto list = Table::make();
            for (const auto& e : def.entries) {
                // The list gets one key per file even when keys repeat. Where variants share one
                // key, a later entry replaces the earlier one: three equal keys for
                // kSFXCharacterJump would all lead to snd_character_jump_03.mp3.
                Value key = vxlibrary::VXUtil::newKey(e.keyName);
                list->append(key);
                sounds->set(key, entryRecord(e, folder));
            }
            publish(def.global, list);
            continue;
        }
        const EntrySpec& e = def.entries.front();
        // A Text sound can be looked up by writing its global's name as a string; for the others
        // the published global has to be used, since the key is whatever newKey returned.
        Value key = def.kind == Kind::Text ? Value(def.global) : vxlibrary::VXUtil::newKey(e.keyName);
        sounds->set(key, entryRecord(e, folder));
        publish(def.global, key);
    }
    // Published after the loop, when the entries of the whole catalogue are in it.
    publish("configVXAudio", sounds);
    return Value(true);
}

}  // namespace config::VXAudioConfig
