/*
 * Publishes the library's settings as global tables in one pass at load time. Deployment values
 * are read once into a settings object and passed through a small helper that turns them into text
 * values, while texts, levels and credits are written out here. Besides publishing, load() acts on
 * the runtime's services: it gives the house adverts their link and installs the HTTP social
 * network when an acceptable address is set. It therefore needs a current runtime whose file
 * folders and services can already be used.
 */
#include "config/VXConfig.hpp"

#include <string>

#include "config/DeploymentSettings.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/http/UrlEncoding.hpp"
#include "platform/services/GraphSocialNetwork.hpp"
#include "platform/services/HouseAdverts.hpp"
#include "vxlibrary/Globals.hpp"

namespace config::VXConfig {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::publish;

namespace {

// The badge is 0 in all of these notifications; they differ just in text and sound file.
TableRef notification(const char* alert, const char* sound) {
    return Table::record({{"alert", alert}, {"badge", 0}, {"sound", sound}});
}

// The description may hold %s placeholders. They are stored unfilled, so whoever posts the text
// has to put the values in.
TableRef share(const std::string& link, const char* description) {
    return Table::record({{"name", "My Zuu"},
                          {"caption", "Free Game for iPhone, iPad and Android"},
                          {"link", link},
                          {"description", description}});
}

// Names a module and the function in it to call, both as text; nothing is loaded or run here. The
// initialSetup record below names its function under "init" instead of "load", so it is written
// out by hand.
TableRef fixture(const char* module, const char* load) {
    return Table::record({{"module", module}, {"load", load}});
}

}  // namespace

// Leaves its results in globals and in the runtime's services, and returns an empty value.
Value load() {
    auto& rt = platform::Runtime::current();
    // Taken once and used for both configVX.debug and the choice of push keys, so the two always
    // agree.
    const bool debug = rt.options().debug;
    // Read once for the whole function, so the tables below all come from the same reading of the
    // file and environment.
    const auto settings = DeploymentSettings::read(rt.files().folder(platform::Folder::Documents));
    // An unset setting becomes an empty text, not a missing field. Readers of these tables have to
    // test for "" to learn that a value was not configured.
    auto s = [&](const char* name) { return Value(settings.get(name)); };

    // libPath ends in a dot and libAssetsFolder in a slash, so a module or file name can follow
    // them directly. Keep those endings when changing the paths.
    publish("configVX", Table::record({
                            {"debug", debug},
                            {"appstoreID", s("appstoreID")},
                            {"androidBundle", s("androidBundle")},
                            // The game's page in each store (the desktop's way to rate) and the
                            // Amazon store's web address (the Amazon build's fallback).
                            {"storePages", Table::record({{"apple", s("storePageApple")},
                                                          {"google", s("storePageGoogle")},
                                                          {"amazon", s("storePageAmazon")}})},
                            {"amazonStoreUrl", s("amazonStoreUrl")},
                            {"libPath", "vxlibrary."},
                            {"libAssetsFolder", "vxlibrary/VXAssets/"},
                            // The maker's web site: the placeholder advert's link.
                            {"makerSite", s("makerSiteUrl")},
                            // The publisher ids two native advert plug-ins are started with.
                            {"jumpTapPublisherAlias", s("jumpTapPublisherAlias")},
                            {"smaatoPublisherId", s("smaatoPublisherId")},
                        }));
    // The desktop's house adverts lead to the maker's site too.
    if (auto house = platform::services::houseAdvertsOf(rt.services().plugins()))
        house->setLink(settings.get("makerSiteUrl"));
    // Flags the store this build is for. Exactly one of the three is true, here google, and
    // changing the store means moving the flag, not adding a second one.
    publish("VXStore", Table::record({{"amazon", false}, {"google", true}, {"apple", false}}));
    // Maps a module name to the name that stands in for it: a request for "widget" leads to
    // "widget-legacy" and one for VXProducts to VXProductsDB.
    publish("VXRequireConfig",
            Table::record({{kControlLibrary, kControlLibraryOldVersion}, {"VXProducts", "VXProductsDB"}}));

    // Keyed by platform, with amazon apart from android. configVXRegister uses the same three
    // names, whereas configVXAds spells its keys with a url prefix.
    publish("configVXAnalytics", Table::record({{"iOS", s("analyticsKeyIOS")},
                                                {"android", s("analyticsKeyAndroid")},
                                                {"amazon", s("analyticsKeyAmazon")}}));

    // The levels tied to the levelUp event: multiples of 4 from 4 to 48, twelve in all. The upper
    // bound is included, and no level after 48 is in the list.
    auto levels = Table::make();
    for (int level = 4; level <= 48; level += 4) levels->append(level);
    // customEvents maps an event name to the values that count for it, so another event would be a
    // further field beside levelUp with its own list.
    publish("configVXRating", Table::record({
                                  {"title", "My Zuu - Rating"},
                                  {"message", "Zu zuu! Do you like playing with me? Rate me!"},
                                  {"rateButton", "Lets do it!"},
                                  {"rateLaterButton", "Not now."},
                                  {"rateCancelButton", "No, thanks."},
                                  {"customEvents", Table::record({{"levelUp", levels}})},
                              }));

    publish("configVXRegister", Table::record({{"iOS", s("registerUrlIOS")},
                                               {"android", s("registerUrlAndroid")},
                                               {"amazon", s("registerUrlAmazon")}}));
    // The hosts are kept apart from the page address, so a store can be set or left empty
    // independently of the page.
    publish("configVXMoreGames", Table::record({{"url", s("moreGamesUrl")},
                                                {"appleStoreHost", s("storeHostApple")},
                                                {"googleStoreHost", s("storeHostGoogle")}}));
    publish("configVXPromo", Table::record({{"url", s("promoUrl")}}));

    // Keyed by version number, starting at 2 and ending at the version published below. Raising
    // that version calls for an entry here under the new number if its data has to be migrated.
    auto fixtures = Table::make();
    // Versions 2 to 6 all name the same step, copyDB, yet get a record each, so one of them can be
    // changed without touching the rest.
    for (int version = 2; version <= 6; ++version)
        fixtures->set(version, fixture("assets.CopyProductDB", "copyDB"));
    fixtures->set(7, fixture("Fixtures.ApplicationFixtures", "fixture7"));
    // initialSetup is a list of steps in order, while fixtures is a map looked up by version
    // number: entry 5 names copyDB and entry 7 names fixture7.
    publish("configVXVersion",
            Table::record({
                {"version", 7},
                {"initialSetup",
                 Table::list({Table::record({{"module", "assets.CopyProductDB"}, {"init", "copyDB"}})})},
                {"fixtures", fixtures},
            }));

    // One link serves the three share texts below; when it is unset they carry an empty link.
    const std::string link = settings.get("shareLink");
    // The social network's graph address: with one, the game talks to it over HTTP; without one
    // (or one that is neither https nor the loopback host) the platform's stand-in answers.
    std::string graphUrl = settings.get("fbGraphUrl");
    // An empty address passes silently, since running without the network is a normal setup. An
    // address that is set but neither https nor loopback gets a warning and is then treated as
    // unset.
    if (!graphUrl.empty() && !platform::http::isSecureOrLoopback(graphUrl)) {
        // The warning names the setting and leaves its value out, in keeping with the rule that
        // setting values are never printed.
        platform::warn("VXConfig", "load",
                       "fbGraphUrl is not an https address; the social network stays off");
        // Clearing the text, rather than just skipping the installation, also makes the graphUrl
        // published in configVXFB empty, so the table and the installed service tell the same
        // story.
        graphUrl.clear();
    }
    // Ownership of the new network passes to the services. Without an address nothing is installed
    // and the services keep what they had.
    if (!graphUrl.empty())
        rt.services().setSocialNetwork(
            std::make_unique<platform::services::GraphSocialNetwork>(rt, graphUrl));
    // graphUrl is the checked text from above, not a second look at the setting. shareScore holds
    // two %s, the score first and then what follows "on Zuu", and shareLevelUp holds one for the
    // level; a translation or rewording must keep their number and order.
    publish("configVXFB",
            Table::record({
                {"appId", s("fbAppId")},
                {"appToken", s("fbAppToken")},
                {"graphUrl", graphUrl},
                {"permission", Table::list({"publish_stream", "user_likes", "friends_likes"})},
                {"shareInfo",
                 share(link,
                       "Zuu-zuu! Do you know My Zuu? Have your own Zuu to play! Available for FREE on "
                       "the App Store and on Google Play.")},
                {"shareScore",
                 share(link, "Zuuzuuzuuzuu! I'm having so much zuu-fun, I just scored %s on Zuu %s!")},
                {"shareLevelUp", share(link, "Zuuu Zu Zu! How zuu-fantastic, I am level %s!!! And you?")},
            }));

    // Both builds use the same field names, so a reader of configVXPush need not know which pair
    // it was given.
    TableRef push =
        debug ? Table::record({{"appKey", s("pushDebugAppKey")}, {"appSecret", s("pushDebugAppSecret")}})
              : Table::record({{"appKey", s("pushReleaseAppKey")}, {"appSecret", s("pushReleaseAppSecret")}});
    // The push service's address (its device-token interface) and the default base of the links
    // that notifications lead to.
    push->set("serviceURL", s("pushServiceUrl"));
    // The two addresses are added after the choice because they are the same for debug and
    // release.
    push->set("defaultLinkBaseURL", s("pushLinkBaseUrl"));
    publish("configVXPush", push);
    // The page the reachability probe asks for.
    publish("configVXInternet", Table::record({{"probeURL", s("internetProbeUrl")}}));
    publish("configVXAds", Table::record({{"urliOS", s("adsUrlIOS")},
                                          {"urlAndroid", s("adsUrlAndroid")},
                                          {"urlAmazon", s("adsUrlAmazon")}}));

    // Sounds shared by several notifications: the energy one by reminders 1, 2, 4 and 6 and the
    // energy notice, the sad one by reminders 3 and 5 and the love notice.
    const char* energy = "snd_localnotification_energy.caf";
    const char* sad = "snd_localnotification_sad.caf";
    // The keys are the names by which a notification is looked up, so renaming one means changing
    // its users too.
    publish(
        "configVXLocalNotifications",
        Table::record({
            {"Reminder1LocalNotification", notification("Zuu-zuu! Let's play together!", energy)},
            {"Reminder2LocalNotification",
             notification("Zuuzuu! Where are you, are we playing hide and seek?", energy)},
            {"Reminder3LocalNotification", notification("Zu-zu-zuuu... Have you forgotten about me?!", sad)},
            {"Reminder4LocalNotification",
             notification("Zuu zuu! zu zuu zuuzuuzuuuu! I want to have fun!", energy)},
            {"Reminder5LocalNotification",
             notification("Zuu... zuu... I am lonely! Come play with me!", sad)},
            {"Reminder6LocalNotification", notification("Zuu-zuu-zuu! I miss you! Let's have fun!", energy)},
            {"EnergyLocalNotification",
             notification("Zuu-zuu-zuu!! I am full of energy! Let's have fun!", energy)},
            {"TiredLocalNotification",
             notification("Zuuyaaawn... I am tired, come tuck me in!", "snd_localnotification_tired.caf")},
            {"FoodLocalNotification",
             notification("Zumnomnom. I'm hungry, is it time to eat?", "snd_localnotification_hungry.caf")},
            {"LoveLocalNotification", notification("Zuu-zuu... I miss you. Come play with me!", sad)},
            {"DirtyLocalNotification",
             notification("Zuu-oops! I need a shower!", "snd_localnotification_dirty.caf")},
            {"SickLocalNotification", notification("Zuu...uu..u.. I'm sick... Call the zuu-doctor.",
                                                   "snd_localnotification_sick.caf")},
        }));

    publish("configVXSettingsFile", Table::record({{"firstPlay", true}, {"didShowIdentification", false}}));
    // Empty tables instead of missing fields, so readers can walk them without first testing
    // whether they exist.
    publish("configVXGameNetwork",
            Table::record({{"achievements", Table::make()}, {"leaderboards", Table::make()}}));
    // The sort order is stored as the text "kSortDescending", not as the value of a global with
    // that name.
    publish("configVXHighScoresManager",
            Table::record(
                {{"categories",
                  Table::record({
                      {"kHighScoreCategoryMinigameBalloon", Table::record({{"sort", "kSortDescending"}})},
                      {"kHighScoreCategoryMinigameSlidePuzzle", Table::record({{"sort", "kSortDescending"}})},
                  })}}));
    publish("configVXAchievementsManager",
            Table::record({{"achievementsBufferSize", 0}, {"achievements", Table::make()}}));
    // Amounts by item name. Items at zero are listed too, so looking them up gives 0 and not a
    // missing value. The foods that start above zero are bread and water with 3 and green apple,
    // cookie and avocado roll with 1, nine pieces together; four potions have 1 and the other four
    // 0.
    publish("configVXCredits", Table::record({
                                   {"kCreditCoins", 1000},
                                   {"kCreditFood", 75},
                                   {"kCreditEnergy", 75},
                                   {"kCreditLove", 75},
                                   {"kFoodBread", 3},
                                   {"kFoodAppleGreen", 1},
                                   {"kFoodCookie", 1},
                                   {"kFoodRollAvocado", 1},
                                   {"kFoodWater", 3},
                                   {"kFoodBurguer", 0},
                                   {"kFoodChicken", 0},
                                   {"kFoodEgg", 0},
                                   {"kFoodPizza", 0},
                                   {"kFoodTurkey", 0},
                                   {"kFoodTea", 0},
                                   {"kFoodJuiceLemon", 0},
                                   {"kFoodJuiceGrape", 0},
                                   {"kFoodJuiceStrawberry", 0},
                                   {"kFoodChocolate", 0},
                                   {"kFoodBanana", 0},
                                   {"kFoodPear", 0},
                                   {"kFoodCherry", 0},
                                   {"kFoodWatermelon", 0},
                                   {"kFoodCarrot", 0},
                                   {"kFoodRadish", 0},
                                   {"kFoodBroccoli", 0},
                                   {"kFoodEggplant", 0},
                                   {"kFoodSugarCane", 0},
                                   {"kFoodRollCucumber", 0},
                                   {"kFoodRollEgg", 0},
                                   {"kFoodRollSalmon", 0},
                                   {"kFoodRollTuna", 0},
                                   {"kFoodRollBig", 0},
                                   {"kFoodRollBigegg", 0},
                                   {"kFoodRollCalifornia", 0},
                                   {"kFoodSushiEgg", 0},
                                   {"kFoodSushiKani", 0},
                                   {"kFoodSushiSalmon", 0},
                                   {"kFoodSushiShrimp", 0},
                                   {"kFoodSushiTuna", 0},
                                   {"kFoodBarChocolate", 0},
                                   {"kFoodGingerbread", 0},
                                   {"kFoodCupcakeChocolate", 0},
                                   {"kFoodCupcakeRedvelvelt", 0},
                                   {"kFoodCupcakeStrawberry", 0},
                                   {"kFoodVanillaCupcake", 0},
                                   {"kFoodIcecreamCherry", 0},
                                   {"kFoodIcecreamChocolate", 0},
                                   {"kFoodVanillaIcecream", 0},
                                   {"kFoodXmasSweet", 0},
                                   {"kPotionAffection", 1},
                                   {"kPotionEnergy", 1},
                                   {"kPotionHungry", 1},
                                   {"kPotionRemedy", 1},
                                   {"kPotionLvlup", 0},
                                   {"kPotionGrowup", 0},
                                   {"kPotionShrink", 0},
                                   {"kPotionPanacea", 0},
                               }));
    // The empty value stands for "no result": the tables are reached through their globals.
    return {};
}

}  // namespace config::VXConfig
