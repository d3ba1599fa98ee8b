#pragma once

// Advert networks for the tests: a module that records what its managers ask of it, in one log
// shared by every fake ("chartboost:init+callbacks", "vungle:show GameScreen", ...), and answers
// interstitial requests as told. And the globals the advert manager reads, without the game.

#include <memory>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace test {

class FakeAdNetwork : public vxlibrary::VXAdNetworkModule {
  public:
    enum class Answer { Never, Succeed, Fail };

    FakeAdNetwork(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : name_(std::move(name)), log_(std::move(log)) {}
    std::string networkName() const override { return name_; }
    void init(const platform::TableRef& params, Callback onClicked, Callback onClosed) override {
        log_->push_back(name_ + ":init" + (onClicked && onClosed ? "+callbacks" : ""));
        this->params = params;
        if (onClicked) clicked = std::move(onClicked);
        if (onClosed) closed = std::move(onClosed);
    }
    void showInterstitial(const std::string& occasion, InterstitialResult result) override {
        log_->push_back(name_ + ":show " + occasion);
        pendingResult = std::move(result);
        // Answered during the call, as a network without an advert does.
        if (answer != Answer::Never) pendingResult(answer == Answer::Succeed);
    }
    void interstitialEnabled(bool flag) override { enabled = flag; }
    void cacheScreen(const std::string& occasion) override { log_->push_back(name_ + ":cache " + occasion); }
    void registerMoreGamesClosedListener(Callback listener) override {
        moreGamesClosed = std::move(listener);
    }
    void showMoreGames() override { log_->push_back(name_ + ":moreGames"); }
    bool hasOfferAvailable() override { return offer; }
    void showIncentivizedInterstitial(IncentivizedResult result, bool showCloseButton) override {
        log_->push_back(name_ + std::string(":video ") + (showCloseButton ? "closable" : "unclosable"));
        video = std::move(result);
    }

    Answer answer = Answer::Succeed;
    bool enabled = false;
    bool offer = false;
    platform::TableRef params;
    Callback clicked, closed, moreGamesClosed;
    InterstitialResult pendingResult;
    IncentivizedResult video;

  private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

// Installs fakes under the given network names; they share the log.
struct FakeNetworks {
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<FakeAdNetwork> add(const std::string& name) {
        auto fake = std::make_shared<FakeAdNetwork>(name, log);
        vxlibrary::setNetworkModule(name, fake);
        return fake;
    }
};

// The globals the advert manager reads: the store switch (Google), the document addresses (only
// the Google one, given), the library configuration and the notification centre.
inline void publishAdvertGlobals(const std::string& androidUrl = "", bool debug = false,
                                 const std::string& makerSite = "") {
    using platform::Table;
    vxlibrary::publish("VXStore", Table::record({{"google", true}, {"apple", false}, {"amazon", false}}));
    vxlibrary::publish("configVXAds", Table::record({{"urliOS", "http://127.0.0.1:9/not-this"},
                                                     {"urlAndroid", androidUrl},
                                                     {"urlAmazon", ""}}));
    vxlibrary::publish("configVX", Table::record({{"debug", debug},
                                                  {"libAssetsFolder", "vxlibrary/VXAssets/"},
                                                  {"makerSite", makerSite}}));
    (void)vxlibrary::VXNotification::load();
}

}  // namespace test
