#pragma once

// One full-screen picture advert over everything: a 320 x 320 picture that opens its link when
// touched, on a half-white backdrop that swallows every touch, with a close image at the top right.
//
// init (address) fetches the advert list (a JSON object of adverts by name, each {apps, img, url,
// purge}) into "fullbanner-info.json" in the temporary folder and takes the first entry, in the
// document's order, whose `apps` holds configVX.androidBundle (on every platform). Its picture is
// cached in the temporary folder as "NAME.jpg", fresh for kCacheSeconds after its modification time
// on the runtime's wall clock; `purge` as the text "true" (not a boolean) downloads it anyway. When
// the list or the picture cannot be had, the advert of configVXFullAd is used ({androidDefault,
// iosDefault}, each {img = a resource path, url}); without it the module stays not ready.
//
// The list and the picture are outside input: a name that is not a plain base name (letters, digits,
// "-", "_") is skipped, a download replaces the stored file only when it came whole with a 2xx
// status and decodes, and a later good list replaces a fallback advert. Published as VXFullAd by the
// module "vxlibrary.VXFullAd"; the game itself never loads it.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformTweens.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/http/Http.hpp"

namespace vxlibrary {

class VXFullAd : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kGlobal = "VXFullAd";
    static constexpr const char* kListFile = "fullbanner-info.json";
    static constexpr const char* kImpressionEvent = "fullbanner-impression";
    static constexpr double kCacheSeconds = 3600;
    static constexpr double kSide = 320;
    static constexpr double kCloseSide = 44;
    static constexpr double kSlideMs = 250;
    static constexpr double kTimeoutSeconds = 15;
    static constexpr std::size_t kMaxListBytes = 256 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;

    struct Advert {
        std::string img;  // a resource path for a fallback advert, else a file of the temporary folder
        std::string url;
        bool fromResources = false;
    };

    explicit VXFullAd(Private);
    ~VXFullAd() override;
    // The module's load: makes the runtime's one and publishes it; later calls give that one.
    static std::shared_ptr<VXFullAd> load();
    static std::shared_ptr<VXFullAd> current();
    std::string typeName() const override { return "VXFullAd"; }

    // An empty address falls back at once. Returns before anything is fetched.
    void init(const std::string& listAddress);
    void showFullAd();
    // Takes the advert off the screen (what a touch on the close image or the picture does).
    void removeFullAd();

    bool ready() const { return advert_.has_value(); }
    const std::optional<Advert>& advert() const { return advert_; }
    bool fellBack() const { return fallback_; }
    bool downloading() const { return request_ != 0; }
    bool showing() const { return group_ != nullptr; }
    const platform::display::GroupRef& group() const { return group_; }

  private:
    void listArrived(const platform::http::Response& response);
    void chooseFrom(const platform::TableRef& list);
    void pictureArrived(const std::string& name, const std::string& url, const platform::http::Response& r);
    void fallBack();
    void fetch(const std::string& url, std::size_t cap,
               std::function<void(VXFullAd&, const platform::http::Response&)> done);

    std::optional<Advert> advert_;
    bool fallback_ = false;
    platform::http::RequestId request_ = 0;
    platform::display::GroupRef group_;
    std::shared_ptr<platform::display::DisplayObject> picture_;
    std::vector<platform::Subscription> touches_;
    platform::TweenRef slide_;
};

}  // namespace vxlibrary
