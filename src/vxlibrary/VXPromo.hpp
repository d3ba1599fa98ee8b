#pragma once

// Special offers from a remote promotions document (configVXPromo.url): fetched at load and again
// at every resume; after each fetch the offer under "InitPromotion" is shown in a "Special Offer"
// alert while its show count (per offer id, "VXPromo.json" in the documents folder) is below its
// limit. Accepting buys the offered product with credits through the shop. A product record given
// in full is checked before it joins the catalogue: a text name, credits the wallet knows and whole
// positive quantities; otherwise the offer is dropped with a warning.

#include <map>
#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

class Product;

class VXPromo : public platform::Object {
  public:
    static constexpr const char* kGlobal = "VXPromo";
    static constexpr const char* kFileName = "VXPromo.json";
    static constexpr const char* kInitPromotion = "InitPromotion";
    // A promotions document is small; a larger answer is a failed fetch.
    static constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
    static constexpr double kFetchTimeoutSeconds = 15;

    // Creates the module once per runtime, starts the first fetch and publishes it.
    static std::shared_ptr<VXPromo> load();
    static std::shared_ptr<VXPromo> current();

    std::string typeName() const override { return "VXPromo"; }

    // Shows the offer under key when its limit allows; the show is counted before the alert opens.
    void displayPromo(const std::string& key);
    // Reads the offers of a decoded promotions document (what a fetch does with its answer).
    void readOffers(const platform::Value& document);

    struct Offer {
        std::shared_ptr<Product> product;  // nullptr: a named product the catalogue lacks
        std::string text;
        std::string id;
        double limit = 1;
        std::string acceptButton = "Yes!";
        std::string refuseButton = "No, thanks.";
    };
    const std::map<std::string, Offer>& offers() const { return offers_; }
    std::size_t fetchesInFlight() const { return inFlight_; }

  private:
    VXPromo() = default;
    void fetch();

    std::map<std::string, Offer> offers_;
    platform::Subscription systemEvents_;
    std::size_t inFlight_ = 0;
    bool refusedAddress_ = false;  // said once per run, not at every resume
};

}  // namespace vxlibrary
