/*
 * Fetches a document of special offers, checks each one and shows the initial promotion as an
 * alert that can lead to a purchase. load publishes the single instance and starts the first
 * fetch, and each application resume starts another. A good response goes through readOffers,
 * which fills the offer map and the run-time catalogue, and then displayPromo, which counts
 * showings in a file so that a limit holds across runs. The catalogue must therefore be published
 * before a response with offers is read.
 */
#include "vxlibrary/VXPromo.hpp"

#include <cmath>
#include <utility>

#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/http/Http.hpp"
#include "platform/http/UrlEncoding.hpp"
#include "platform/popups/Popups.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/Product.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXShop.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXPromo";

// A value of another type counts as missing, so a number under a text key yields the fallback.
std::string text(const TableRef& t, const char* key, const char* fallback) {
    const Value v = (*t)[key];
    return v.isString() ? v.asString() : fallback;
}

// Accepts 1 or 30 but not 0, -2, 2.5, infinity or a text. The type test has to come first, since
// the others read the number.
bool wholePositive(const Value& v) {
    return v.isNumber() && std::isfinite(v.asNumber()) && v.asNumber() > 0 &&
           std::floor(v.asNumber()) == v.asNumber();
}

// Why a credit list of an offered product cannot be bought safely; "" when it can.
std::string creditListFault(const Value& list, const char* field) {
    // An absent list is no fault here, as a product may leave out purchaseCredits. readOffers
    // tests separately that there is a price.
    if (list.isNil()) return "";
    TableRef entries = list.tableOr();
    if (!entries || !entries->isPureList()) return std::string(field) + " is not a list";
    // When the wallet's table is absent, any entry is refused, because no credit name can be
    // confirmed.
    TableRef known = global("configVXCredits").tableOr();
    for (const Value& e : entries->listPart()) {
        TableRef entry = e.tableOr();
        if (!entry) return std::string(field) + " holds an entry that is not a record";
        const Value name = (*entry)["name"];
        if (!name.isString() || !known || (*known)[name.asString()].isNil())
            return std::string(field) + " names a credit the wallet does not know";
        if (!wholePositive((*entry)["quantity"]))
            return std::string(field) + " has a quantity that is not a whole number above 0";
    }
    return "";
}

}  // namespace

std::shared_ptr<VXPromo> VXPromo::load() {
    // A repeated load returns the published instance, so there is one resume listener and no extra
    // fetch.
    if (auto existing = global(kGlobal).asObjectOf<VXPromo>()) return existing;
    std::shared_ptr<VXPromo> promo(new VXPromo());
    std::weak_ptr<VXPromo> weak = promo;
    promo->systemEvents_ =
        platform::Runtime::current().events().addEventListener("system", [weak](const TableRef& e) {
            if ((*e)["type"].stringOr("") == platform::kApplicationResume)
                if (auto self = weak.lock()) self->fetch();
            return false;
        });
    publish(kGlobal, promo);
    promo->fetch();
    return promo;
}

std::shared_ptr<VXPromo> VXPromo::current() {
    return requireGlobalObject<VXPromo>(kGlobal);
}

// Without a configuration or an address the feature is simply off, and nothing is reported.
void VXPromo::fetch() {
    TableRef config = global("configVXPromo").tableOr();
    if (!config) return;
    const std::string url = (*config)["url"].stringOr("");
    if (url.empty()) return;
    // Offers change what the player pays: they come over https (or from the loopback host) only.
    if (!platform::http::isSecureOrLoopback(url)) {
        // exchange sets the flag and returns its old value, so the warning appears once although
        // each resume comes back here.
        if (!std::exchange(refusedAddress_, true))
            platform::warn(kModule, "fetch",
                           "the offers address is not an https address; no offer is fetched");
        return;
    }
    platform::http::Request request;
    request.url = url;
    request.timeoutSeconds = kFetchTimeoutSeconds;
    request.maxResponseBytes = kMaxDocumentBytes;
    // The response may arrive after the object is gone; a weak reference lets the callback notice
    // that and leave.
    std::weak_ptr<VXPromo> weak = std::static_pointer_cast<VXPromo>(shared_from_this());
    ++inFlight_;
    (void)platform::Runtime::current().http().request(
        std::move(request), [weak](const platform::http::Response& r) {
            auto self = weak.lock();
            if (!self) return;
            // Lowered ahead of the status checks, so failed and empty responses are counted off
            // too.
            --self->inFlight_;
            if (r.isError || r.status < 200 || r.status > 299 || r.body.empty()) return;
            auto decoded = platform::json::decode(r.body);
            if (decoded.ok()) self->readOffers(decoded.value);
            // Runs even when the body could not be decoded, in which case an offer kept from an
            // earlier fetch may be shown.
            self->displayPromo(kInitPromotion);
        });
}

// Entries are handled one by one, so a faulty offer is dropped without losing the others. Offers
// are added or replaced by key, and keys absent from the new document stay as they were.
void VXPromo::readOffers(const Value& document) {
    TableRef offers = document.tableOr();
    if (!offers) return;
    auto catalogue = VXProductsDB::current();
    for (const Value& key : offers->keys()) {
        TableRef entry = offers->get(key).tableOr();
        if (!key.isString() || !entry) continue;
        Offer offer;
        const Value product = (*entry)["product"];
        if (TableRef record = product.tableOr()) {
            std::string fault;
            if (!(*record)["name"].isString() || (*record)["name"].asString().empty())
                fault = "the product has no name";
            // An offer may add a product, never re-price or re-fill one the game ships: that one
            // would stay changed for every purchase of the run.
            else if (Product::productClass()->find_by("name", (*record)["name"])())
                fault = "the product '" + (*record)["name"].asString() + "' is one the game sells";
            // The checks run in order and the first fault found is the one reported.
            if (fault.empty()) fault = creditListFault((*record)["purchaseCredits"], "purchaseCredits");
            if (fault.empty()) fault = creditListFault((*record)["chargeCredits"], "chargeCredits");
            if (fault.empty() && !(*record)["consumable"].isNil() && !(*record)["consumable"].isBool())
                fault = "consumable is not true or false";
            // creditListFault lets both a missing and an empty list pass, so the price needs this
            // test of its own.
            if (fault.empty() && (!(*record)["chargeCredits"].tableOr() ||
                                  (*record)["chargeCredits"].asTable()->length() == 0))
                fault = "the product has no price";
            if (!fault.empty()) {
                platform::warn(kModule, "readOffers", "offer '" + key.asString() + "' dropped: " + fault);
                continue;
            }
            // Copies just these four fields, so anything else in the downloaded record stays out
            // of the catalogue. A missing consumable becomes false.
            TableRef fields = Table::record({{"name", (*record)["name"]},
                                             {"purchaseCredits", (*record)["purchaseCredits"]},
                                             {"chargeCredits", (*record)["chargeCredits"]},
                                             {"consumable", (*record)["consumable"].truthy()}});
            catalogue->addNewProduct(fields);
            // The offer gets a Product of its own, separate from the record the catalogue keeps.
            offer.product = catalogue->addProductFunctions(fields);
        } else if (product.isString()) {
            // A text refers to a product already in the catalogue, so no new record is checked or
            // added.
            offer.product = catalogue->getProduct(product.asString());
        }
        offer.text = text(entry, "alertText", "");
        offer.id = text(entry, "id", "");
        const Value limit = (*entry)["limit"];
        // A limit that is not a whole number counts as the default.
        if (limit.isNumber() && std::isfinite(limit.asNumber()) &&
            std::floor(limit.asNumber()) == limit.asNumber())
            offer.limit = limit.asNumber();
        offer.acceptButton = text(entry, "acceptButton", "Yes!");
        offer.refuseButton = text(entry, "refuseButton", "No, thanks.");
        offers_[key.asString()] = std::move(offer);
    }
}

void VXPromo::displayPromo(const std::string& key) {
    auto found = offers_.find(key);
    if (found == offers_.end()) return;
    const Offer& offer = found->second;
    // Nothing to count the shows under.
    if (offer.id.empty()) return;
    TableRef counts = VXTableToFile::readObject(kFileName);
    if (!counts) counts = Table::make();
    TableRef entry = (*counts)[offer.id].tableOr();
    const double shown = entry ? (*entry)["showCount"].numberOr(0) : 0;
    // With a limit of 3 the alert appears at stored counts 0, 1 and 2 and no longer at 3. A
    // negative limit means no limit.
    if (offer.limit >= 0 && shown >= offer.limit) return;
    // The count is saved before the alert opens, so a showing counts whatever the player answers.
    counts->set(offer.id, Table::record({{"showCount", shown + 1}}));
    (void)VXTableToFile::write(counts, kFileName);
    // The callback keeps its own reference, because a later fetch may replace the offer while the
    // alert is still open.
    std::shared_ptr<Product> product = offer.product;
    platform::Runtime::current().popups().showAlert(
        "Special Offer", offer.text, {offer.refuseButton, offer.acceptButton}, [product](const TableRef& e) {
            // Button indexes start at 1 and the refuse button is listed first, so 2 is acceptance.
            // Any other action or button ends here without a purchase.
            if ((*e)["action"].stringOr("") != "clicked" || (*e)["index"].numberOr(0) != 2) return;
            // The shop is looked up at the moment of the click, and without one nothing happens.
            if (auto shop = global(VXShop::kGlobal).asObjectOf<VXShop>()) shop->buy(product);
        });
}

}  // namespace vxlibrary
