#pragma once

// The shipped product database copied as at a first start, a wallet with the game's starting
// credits, the notification centre, analytics over a recording service, the catalogue and the shop.
// Alerts are recorded and answered when a test says; the shop's notifications are recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXShop.hpp"

namespace test {

class ShopFixture : public RuntimeFixture {
  protected:
    struct Alert {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        vxlibrary::AlertListener listener;
    };
    struct Posted {
        std::string name;
        platform::Value payload;  // the product the shop message carries, nil for none
    };

    void SetUp() override {
        RuntimeFixture::SetUp();
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        vxlibrary::publish("configVX",
                           platform::Table::record({{"libPath", "vxlibrary."}, {"debug", false}}));
        vxlibrary::publish("configVXCredits",
                           platform::Table::record({{"kCreditCoins", 1000}, {"kFoodBread", 3}}));
        auto fake = std::make_unique<FakeAnalytics>();
        analytics_ = fake.get();
        rt().services().setAnalytics(std::move(fake));
        {
            platform::log::Capture quiet;  // the first start's note on the missing wallet
            credits_ = vxlibrary::VXCredits::load();
        }
        centre_ = vxlibrary::VXNotification::load();
        (void)vxlibrary::VXAnalytics::load();
        products_ = vxlibrary::VXProductsDB::load();
        shop_ = vxlibrary::VXShop::load();
        shop_->setAlertPresenter([this](const std::string& title, const std::string& message,
                                        const std::vector<std::string>& buttons, vxlibrary::AlertListener l) {
            alerts_.push_back({title, message, buttons, std::move(l)});
        });
        for (const char* name : {vxlibrary::kNotificationDidBuy, vxlibrary::kNotificationDidNotBuy,
                                 vxlibrary::kNotificationProductNotAvailable}) {
            auto handler = platform::makeFunction([this, name](const platform::Values& args) {
                const auto product = vxlibrary::messageData<vxlibrary::ShopMessage>(args);
                ASSERT_TRUE(product) << name << " carries a shop message";
                posted_.push_back({name, *product ? platform::Value(*product) : platform::Value()});
            });
            centre_->registerHandler(name, {}, handler);
            handlers_.push_back(handler);
        }
    }

    std::shared_ptr<vxlibrary::Product> product(const std::string& name) {
        auto p = products_->getProduct(name);
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    // Answers the last alert shown with the button at that position.
    void answer(int button) {
        ASSERT_FALSE(alerts_.empty());
        ASSERT_TRUE(alerts_.back().listener);
        alerts_.back().listener(button);
    }
    std::string walletOnDisk() const {
        return platform::Files::read(dataDir() / vxlibrary::VXCredits::kFileName).value_or("<missing>");
    }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        for (const auto& [name, params] : analytics_->events) out.push_back(name);
        return out;
    }

    FakeAnalytics* analytics_ = nullptr;  // owned by the runtime's services
    std::shared_ptr<vxlibrary::VXCredits> credits_;
    std::shared_ptr<vxlibrary::VXNotification> centre_;
    std::shared_ptr<vxlibrary::VXProductsDB> products_;
    std::shared_ptr<vxlibrary::VXShop> shop_;
    std::vector<Alert> alerts_;
    std::vector<Posted> posted_;
    std::vector<platform::FunctionRef> handlers_;
};

}  // namespace test
