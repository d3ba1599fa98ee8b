// The kill test's two halves on the game's own start-up and stored documents.
//
//   zuu_soak run DIR     starts the game on the documents folder DIR, then for ever buys, saves, and
//                        now and then plays a minigame round's end or raises the pet's level,
//                        printing "bought N" once the N-th purchase is written, "saved N" once the
//                        settings counter N is written, "round N" once the N-th round's score and
//                        coins are written and "level N" once level N is written (the harness kills it
//                        at a random moment)
//   zuu_soak check DIR   looks at what a killed run left: every document decodes, no document was
//                        kept aside (a missing one, or a missing folder, has not been written yet), no
//                        purchase or round is half done (coins + price * goods - coins given stays
//                        what it was at the first start); prints "purchases P saves S rounds R level
//                        L" or the fault, and exits 1 on a fault
//
// The wallet carries the driver's own bookkeeping beside the balances: kSoakBase (the coins plus the
// goods' worth at the first start) and kSoakCoinsGiven (coins it handed itself when it ran short, and
// the coins of its rounds, set in memory just before the round's own write of the wallet).

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "Application/Application.hpp"
#include "Care/CharacterManager.hpp"
#include "Game/CoinCredit.hpp"
#include "Game/Context.hpp"
#include "Game/RoundSettlement.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Startup.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXPlayerLevelManager.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXShop.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Value;

constexpr const char* kCoins = ::Game::kCreditCoins;
constexpr const char* kGoods = "kFoodBread";  // 10 coins a unit in the shipped catalogue
constexpr const char* kBase = "kSoakBase";
constexpr const char* kGiven = "kSoakCoinsGiven";
constexpr const char* kCounter = "kSoakCounter";
constexpr const char* kRounds = "kSoakRounds";
constexpr const char* kLevelKey = "playerLevelManager";  // the first pet slot's level record

platform::RuntimeOptions options(const fs::path& dir) {
    platform::RuntimeOptions o;
    o.headless = true;
    o.virtualTime = true;
    o.seed = 1;
    o.wallClockStart = 1767225600;
    o.documentsFolder = dir;
    return o;
}

int run(const fs::path& dir) {
    platform::Runtime rt(options(dir));
    zuu::startup(rt);
    auto credits = vxlibrary::VXCredits::current();
    auto settings = vxlibrary::VXSettingsFile::current();
    auto shop = vxlibrary::VXShop::current();
    shop->setAlertPresenter(vxlibrary::VXShop::printingAlertPresenter());
    auto product = vxlibrary::VXProductsDB::current()->getProduct(kGoods);
    if (!product) {
        std::cerr << "zuu_soak: no product " << kGoods << "\n";
        return 1;
    }
    const double price = product->chargedCreditsOfType(kCoins);
    if (credits->getCredits(kBase) == 0)
        (void)credits->changeAll(
            {{kBase, credits->getCredits(kCoins) + price * credits->getCredits(kGoods)}});
    double counter = settings->read(kCounter).numberOr(0);
    auto app = vxlibrary::global("Application").asObjectOf<Application::Application>();
    const auto& variants = Screens::minigameVariants();
    for (;;) {
        if (credits->getCredits(kCoins) < price) (void)credits->changeAll({{kCoins, 1000}, {kGiven, 1000}});
        shop->buy(vxlibrary::VXProductsDB::current()->getProduct(kGoods));
        std::printf("bought %.0f\n", credits->getCredits(kGoods));
        settings->write(kCounter, ++counter);
        std::printf("saved %.0f\n", counter);
        // Counted across runs: a run lasts a few dozen turns before its kill.
        const auto i = static_cast<long long>(counter);
        if (i % 7 == 0 && !variants.empty()) {
            // A round's end as the minigames settle it: its score, its coins, then the care grant of
            // the game-over screen. The coins are booked in memory first, so the round's own write of
            // the wallet carries both.
            const auto& variant = variants[static_cast<std::size_t>(i / 7) % variants.size()];
            const double score = static_cast<double>(40 + (i % 11) * 15);
            (void)credits->addCredits(kGiven, variant.coins.coins(score), true);
            (void)credits->addCredits(kRounds, 1, true);
            const auto round = Game::settleRound(*Game::Context::of(rt), variant, score);
            if (app)
                (void)app->performAction(
                    platform::Value("kActionMinigame"),
                    {Value(platform::Table::record({{"experience", round.experience}}))});
            std::printf("round %.0f\n", credits->getCredits(kRounds));
        }
        // About one level in a hundred turns: the 60 levels last a full run of the kill test.
        if (i % 97 == 0 && app) {
            auto level = app->characterManager()->levelManager();
            if (!level->isMaxed()) {
                level->increaseLevel();
                std::printf("level %.0f\n", level->getLevel());
            }
        }
        std::fflush(stdout);
    }
}

platform::TableRef document(const fs::path& file, std::string& fault) {
    // Missing is no fault: a kill during the first start-up comes before the first write.
    auto text = platform::Files::read(file);
    if (!text) return nullptr;
    auto decoded = platform::json::decode(*text);
    if (!decoded.ok() || !decoded.value.isTable()) {
        fault = file.filename().string() + " is torn: " + decoded.error;
        return nullptr;
    }
    return decoded.value.asTable();
}

int check(const fs::path& dir) {
    std::string fault;
    std::error_code ec;
    // A kill before start-up made the folder leaves nothing to check.
    if (!fs::is_directory(dir, ec)) {
        std::printf("purchases 0 saves 0 rounds 0 level 0\n");
        return 0;
    }
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".corrupt")
            fault = entry.path().filename().string() + " was kept aside";
    auto wallet = fault.empty() ? document(dir / vxlibrary::VXCredits::kFileName, fault) : nullptr;
    auto settings = fault.empty() ? document(dir / vxlibrary::VXSettingsFile::kFileName, fault) : nullptr;
    for (const char* other : {"ApplicationData.json", "SummaryFile.json", "ProductManagerNewItems.json"})
        if (fault.empty()) (void)document(dir / other, fault);
    if (wallet && (*wallet)[kBase].numberOr(0) != 0) {
        const double worth = (*wallet)[kCoins].numberOr(0) + 10 * (*wallet)[kGoods].numberOr(0) -
                             (*wallet)[kGiven].numberOr(0);
        if (worth != (*wallet)[kBase].numberOr(0))
            fault = "half a purchase or round: the wallet is worth " + Value(worth).toString() + ", not " +
                    (*wallet)[kBase].toString();
    }
    if (!fault.empty()) {
        std::printf("fault %s\n", fault.c_str());
        return 1;
    }
    platform::TableRef level = settings ? (*settings)[kLevelKey].tableOr() : nullptr;
    std::printf(
        "purchases %.0f saves %.0f rounds %.0f level %.0f\n", wallet ? (*wallet)[kGoods].numberOr(0) : 0.0,
        settings ? (*settings)[kCounter].numberOr(0) : 0.0, wallet ? (*wallet)[kRounds].numberOr(0) : 0.0,
        level ? (*level)["currentLevel"].numberOr(0) : 0.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "run" && std::string(argv[1]) != "check")) {
        std::cerr << "usage: zuu_soak run|check DIR\n";
        return 2;
    }
    try {
        return std::string(argv[1]) == "run" ? run(argv[2]) : check(argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "zuu_soak: " << e.what() << "\n";
        return 1;
    }
}
