#pragma once

// The ad-network client libraries: each only fetches a banner answer, which it reports as the
// platform event kAnswerEvent on the runtime's dispatcher, later or during requestAd:
//   {name = kAnswerEvent, available = boolean, source = the network key,
//    htmlContent = a whole HTML document (may be absent), imageUrl, adUrl (answers without one)}.
// A network key is kKeyPrefix followed by the library's name. The banner rotator publishes the
// host table (global kHostGlobal) the libraries read the user agent from.
//
// Built: "houseads" answers at once from its pairs {image, link} in turn: an http(s) image as it
// is, or a house banner picture of the resource folder (kHouseBannerFolder/NAME.png, its "-ipad"
// form from scale 1.5) copied beside the banner page in the temporary folder; a link that is not
// http(s) is the house link. "customHtml" GETs the document at its parameter url (http or https),
// answering not available for no address, an error, a status other than 2xx or an empty body.
// "inneractive", "tapit" and "inmobi" have no server on this platform: not available at once.

#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace platform::adclients {

inline constexpr const char* kAnswerEvent = "adClientAnswer";
inline constexpr const char* kKeyPrefix = "client_";
inline constexpr const char* kHostGlobal = "adClientHost";
inline constexpr const char* kHouseBannerFolder = "HouseAdverts";
// customHtml's fetch.
inline constexpr double kFetchTimeoutSeconds = 15;
inline constexpr std::size_t kMaxDocumentBytes = 256 * 1024;

struct Answer {
    bool available = false;
    std::optional<std::string> htmlContent;
    std::string imageUrl;
    std::string adUrl;
};

class ClientLibrary {
  public:
    virtual ~ClientLibrary() = default;
    const std::string& key() const { return key_; }
    // params: the entry's networkParams (may be null).
    virtual void init(const TableRef& params) = 0;
    virtual void requestAd() = 0;

  protected:
    explicit ClientLibrary(std::string key) : key_(std::move(key)) {}
    // Dispatches the answer event for this library's key.
    void answer(const Answer& answer) const;

  private:
    std::string key_;
};

bool isClientLibraryKey(const std::string& key);
// A new library for the key, or null for a key that names none.
std::shared_ptr<ClientLibrary> makeClientLibrary(const std::string& key);
// The answer event's record.
TableRef answerEvent(const std::string& source, const Answer& answer);

}  // namespace platform::adclients
