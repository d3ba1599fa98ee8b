/*
 * Chooses one full-screen advert and shows it over the game. init downloads a list, listArrived
 * stores it and reads it back, and chooseFrom takes the first entry meant for this app, with its
 * picture from the temporary folder or by a second download that ends in pictureArrived. Most
 * failures on the way lead to fallBack, which takes a default from the configuration. The result
 * is kept in advert_, so init has to come before showFullAd, which builds the display group that
 * removeFullAd takes down. Downloads share request_, which allows one at a time.
 */
#include "vxlibrary/VXFullAd.hpp"

#include <cctype>
#include <cmath>
#include <utility>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/Services.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXDevices.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"
#include "vxlibrary/VXTransition.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kCloseButtonFile = "VXClose_button.png";

// A list name becomes a file name: only a plain base name will do.
bool isPlainName(const std::string& name) {
    // Dots and slashes are refused, so "../x" cannot lead out of the folder, while "banner_01-b"
    // passes. The length may be 1 to 64.
    if (name.empty() || name.size() > 64) return false;
    // The loop variable is unsigned because std::isalnum is undefined for negative values, which
    // bytes above 127 can have as plain char.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

bool listHolds(const TableRef& apps, const std::string& id) {
    for (const Value& app : apps->listPart())
        if (app.isString() && app.asString() == id) return true;
    return false;
}

// The fallback serves both cases, a table that is not published and a key that holds no text.
std::string configText(const char* table, const char* key, const std::string& fallback = "") {
    TableRef config = global(table).tableOr();
    return config ? (*config)[key].stringOr(fallback) : fallback;
}

// iOS only where the platform says so; every other platform (the desktop is the Google store's
// build) takes the Android entry first.
bool onIos() {
    TableRef platformInfo = global("platform").tableOr();
    return platformInfo && (*platformInfo)["ios"].truthy();
}

VXScreenDimensions::ScreenDimensions screen() {
    return VXScreenDimensions::compute(platform::Runtime::current().contentArea(),
                                       desktopDeviceFacts().model);
}

}  // namespace

// make_shared needs a constructor it can call; the Private argument limits its use to code that
// can make one, such as load.
VXFullAd::VXFullAd(Private) {}

VXFullAd::~VXFullAd() {
    // The module may outlive the runtime at shutdown, so the runtime is asked for only if there
    // still is one.
    if (request_ != 0 && platform::Runtime::hasCurrent())
        (void)platform::Runtime::current().http().cancel(request_);
    touches_.clear();
    if (group_) group_->removeSelf();
}

std::shared_ptr<VXFullAd> VXFullAd::load() {
    if (auto published = current()) return published;
    auto module = std::make_shared<VXFullAd>(Private{});
    publish(kGlobal, Value(module));
    return module;
}

std::shared_ptr<VXFullAd> VXFullAd::current() {
    return global(kGlobal).asObjectOf<VXFullAd>();
}

void VXFullAd::fetch(const std::string& url, std::size_t cap,
                     std::function<void(VXFullAd&, const platform::http::Response&)> done) {
    auto& http = platform::Runtime::current().http();
    // A new fetch replaces the one still running, so a second init is not answered by the first
    // one's list.
    if (request_ != 0) (void)http.cancel(request_);
    platform::http::Request request;
    request.url = url;
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxResponseBytes = cap;
    std::weak_ptr<VXFullAd> weak = std::static_pointer_cast<VXFullAd>(shared_from_this());
    request_ = http.request(std::move(request), [weak, done](const platform::http::Response& r) {
        auto self = weak.lock();
        if (!self) return;
        // Cleared before done runs, because done may start the picture download. Clearing it
        // afterwards would wipe the new request's id, and leaving it set would make fetch cancel a
        // finished request.
        self->request_ = 0;
        done(*self, r);
    });
}

void VXFullAd::init(const std::string& listAddress) {
    if (listAddress.empty()) {
        platform::log::warning("WARNING: No json url specified, using default");
        fallBack();
        return;
    }
    fetch(listAddress, kMaxListBytes,
          [](VXFullAd& self, const platform::http::Response& r) { self.listArrived(r); });
}

void VXFullAd::listArrived(const platform::http::Response& r) {
    auto& files = platform::Runtime::current().files();
    const auto stored = files.pathFor(kListFile, platform::Folder::Temporary);
    // Only a whole answer that is a JSON object replaces the stored list.
    const bool answered = !r.isError && r.status >= 200 && r.status <= 299;
    auto decoded = answered ? platform::json::decode(r.body) : platform::json::DecodeResult{};
    TableRef candidate = answered && decoded.ok() ? decoded.value.tableOr() : nullptr;
    // A filled JSON array is refused because adverts are looked up by name. An empty table passes
    // and ends in chooseFrom's fallback. The write stands last, so nothing is stored unless the
    // earlier checks hold.
    if (!candidate || (candidate->length() > 0 && candidate->isPureList()) || !stored ||
        !platform::Files::writeAtomic(*stored, r.body)) {
        platform::log::warning("WARNING: Fullbanner Info Download failed, using default");
        fallBack();
        return;
    }
    // What is chosen from is the stored document, read back.
    auto text = platform::Files::read(*stored);
    auto reread = text ? platform::json::decode(*text) : platform::json::DecodeResult{};
    TableRef list = text && reread.ok() ? reread.value.tableOr() : nullptr;
    if (!list) {
        platform::log::warning("WARNING: Fullbanner Info Download failed, using default");
        fallBack();
        return;
    }
    chooseFrom(list);
}

void VXFullAd::chooseFrom(const TableRef& list) {
    auto& rt = platform::Runtime::current();
    const std::string app = configText("configVX", "androidBundle");
    // The first entry that lists this app decides. If its picture cannot be had, the default is
    // used and later entries are not tried. An unusable entry is only skipped.
    for (const Value& key : list->keys()) {
        if (!key.isString()) continue;
        const std::string name = key.asString();
        if (!isPlainName(name)) {
            platform::warn("VXFullAd", "init", "an advert name is not a plain file name; skipped");
            continue;
        }
        TableRef entry = list->get(key).tableOr();
        TableRef apps = entry ? (*entry)["apps"].tableOr() : nullptr;
        if (!apps) {
            platform::warn("VXFullAd", "init", "advert '" + name + "' has no apps list; skipped");
            continue;
        }
        if (app.empty() || !listHolds(apps, app)) continue;
        const std::string img = (*entry)["img"].stringOr("");
        const std::string url = (*entry)["url"].stringOr("");
        const std::string file = name + ".jpg";
        const auto cached = rt.files().pathFor(file, platform::Folder::Temporary);
        // A file without a date is downloaded again. An age of kCacheSeconds plus 0.9 is rounded
        // down and still counts as fresh; plus 1 does not.
        const auto modified = cached ? platform::Files::modificationTime(*cached) : std::nullopt;
        // Only the text "true" forces a new download; a JSON true is no string and does not count.
        const bool purge = (*entry)["purge"].isString() && (*entry)["purge"].asString() == "true";
        // Whole seconds of age: an hour and a fraction is still the hour.
        if (modified && platform::Files::exists(*cached) &&
            std::floor(rt.clock().wallSeconds() - *modified) <= kCacheSeconds && !purge) {
            advert_ = Advert{file, url, false};
            fallback_ = false;
            return;
        }
        if (img.empty()) {
            platform::log::warning("WARNING: Fullbanner Img Download failed, using default");
            fallBack();
            return;
        }
        fetch(img, kMaxPictureBytes, [name, url](VXFullAd& self, const platform::http::Response& r) {
            self.pictureArrived(name, url, r);
        });
        return;
    }
    platform::log::warning("WARNING: No fullbanner for this app, using default");
    fallBack();
}

void VXFullAd::pictureArrived(const std::string& name, const std::string& url,
                              const platform::http::Response& r) {
    auto& rt = platform::Runtime::current();
    const std::string file = name + ".jpg";
    const auto cached = rt.files().pathFor(file, platform::Folder::Temporary);
    // No half picture is ever cached: a cut-off or undecodable one leaves the old file as it was.
    const bool whole = !r.isError && r.status >= 200 && r.status <= 299 &&
                       platform::display::Bitmap::decodeWhole(r.body) != nullptr;
    // The write is tried only with a whole picture and a known path; if it fails, the default is
    // used as well.
    if (!whole || !cached || !platform::Files::writeAtomic(*cached, r.body)) {
        platform::log::warning("WARNING: Fullbanner Img Download failed, using default");
        fallBack();
        return;
    }
    // Dated by the runtime's clock, which the age is measured on (a file holding these bytes already
    // is not written again, so its date would stay old).
    (void)platform::Files::setModificationTime(*cached, rt.clock().wallSeconds());
    // Set only once the picture is on disk, so showFullAd does not get a name whose download is
    // still running.
    advert_ = Advert{file, url, false};
    fallback_ = false;
}

void VXFullAd::fallBack() {
    fallback_ = true;
    TableRef config = global("configVXFullAd").tableOr();
    if (!config) return;
    TableRef android = (*config)["androidDefault"].tableOr();
    TableRef ios = (*config)["iosDefault"].tableOr();
    // On iOS only iosDefault counts; elsewhere it stands in when there is no androidDefault. If
    // the chosen entry is missing or has no picture, advert_ keeps what it held.
    TableRef chosen = !onIos() && android ? android : ios;
    if (!chosen || (*chosen)["img"].stringOr("").empty()) return;
    advert_ = Advert{(*chosen)["img"].stringOr(""), (*chosen)["url"].stringOr(""), true};
}

void VXFullAd::showFullAd() {
    if (!ready()) {
        platform::log::warning("WARNING: VXFullAd not initiated yet, call init first");
        return;
    }
    if (group_) return;
    auto& rt = platform::Runtime::current();
    // A copy, because a download that ends while the advert is shown may replace advert_.
    const Advert advert = *advert_;
    const auto file = rt.files().pathFor(
        advert.img, advert.fromResources ? platform::Folder::Resource : platform::Folder::Temporary);
    // A picture of the temporary folder is read afresh: a new download may have replaced it.
    std::shared_ptr<const platform::display::Bitmap> bitmap;
    if (file)
        bitmap = advert.fromResources ? platform::display::Bitmap::loadShared(*file)
                                      : platform::display::Bitmap::readFile(*file);
    if (!bitmap) {
        platform::warn("VXFullAd", "showFullAd", "the advert picture cannot be read");
        return;
    }
    const auto d = screen();
    std::weak_ptr<VXFullAd> weak = std::static_pointer_cast<VXFullAd>(shared_from_this());
    group_ = platform::display::Group::create();
    group_->setName("fullAd");

    auto backdrop = platform::display::Rect::create(d.screenLeft, d.screenTop, d.screenWidth, d.screenHeight);
    // 127.5 is half of 255, which makes the white half transparent.
    backdrop->setFillColor(255, 255, 255, 127.5);
    touches_.push_back(backdrop->addEventListener("touch", [](const TableRef&) { return true; }));
    touches_.push_back(backdrop->addEventListener("tap", [](const TableRef&) { return true; }));
    group_->insert(backdrop);

    const std::string closeFile =
        configText("configVX", "libAssetsFolder", "vxlibrary/VXAssets/") + kCloseButtonFile;
    const auto closePath = rt.files().pathFor(closeFile, platform::Folder::Resource);
    // If the button's picture cannot be loaded, the advert appears without it; a touch on the
    // advert itself still closes it.
    if (auto close =
            closePath ? platform::display::Image::create(*closePath, kCloseSide, kCloseSide) : nullptr) {
        close->setName("fullAdClose");
        // Half a side in from the right and the top, so the button sits exactly in the corner of
        // the screen.
        close->setPosition(d.screenRight - kCloseSide / 2, d.screenTop + kCloseSide / 2);
        // The module keeps these listeners in touches_, so a strong reference back to it would
        // keep both alive for good.
        touches_.push_back(close->addEventListener("touch", [weak](const TableRef& e) {
            if ((*e)["phase"].stringOr("") == "began")
                if (auto self = weak.lock()) self->removeFullAd();
            return true;
        }));
        group_->insert(close);
    }

    auto picture = platform::display::Image::fromBitmap(bitmap, kSide, kSide);
    picture->setName("fullAdPicture");
    const std::string link = advert.url;
    touches_.push_back(picture->addEventListener("touch", [weak, link](const TableRef& e) {
        if ((*e)["phase"].stringOr("") == "began")
            if (auto self = weak.lock()) {
                auto& links = platform::Runtime::current().services().links();
                // With no link a touch just closes the advert. It also closes when the link cannot
                // be opened, so the player is not stuck.
                if (!link.empty() && !links.openUrl(link))
                    platform::warn("VXFullAd", "showFullAd", "the advert's link cannot be opened");
                self->removeFullAd();
            }
        return true;
    }));
    group_->insert(picture);
    picture_ = picture;
    rt.stage().root()->insert(group_);

    // A game that has not loaded analytics still shows the advert.
    if (auto analytics = global(VXAnalytics::kGlobal).asObjectOf<VXAnalytics>())
        analytics->logEvent(kImpressionEvent);

    // The picture starts just out of sight: with a bottom of 480 and a side of 300, its centre is
    // at 630 and its top edge at 480.
    picture->setPosition(d.centerX, d.screenBottom + kSide / 2);
    platform::TweenParams slide;
    slide.values = {{"y", d.centerY}};
    slide.time = kSlideMs;
    slide.easing = platform::easing::linear;
    slide_ = libraryTweenTo(picture, std::move(slide));
}

void VXFullAd::removeFullAd() {
    if (!group_) return;
    // The slide is stopped first, so it does not go on moving a picture that has been removed.
    if (slide_) {
        libraryCancelTween(slide_);
        slide_.reset();
    }
    touches_.clear();
    if (picture_) picture_->removeSelf();
    picture_.reset();
    // group_ is emptied before the group is removed, so a call that comes back here returns at
    // once and showFullAd can build a new one.
    auto group = std::exchange(group_, nullptr);
    group->removeSelf();
}

}  // namespace vxlibrary
