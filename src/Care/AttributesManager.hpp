#pragma once

// A need of the pet: a VXTrialsManager over the need's wallet credit, tagged with the status the
// need drives. checkAndNotify applies the periods that have passed in memory only (the wallet and
// the settings document are written at suspend and exit) and then posts
// kAttributesManagerNotification {phase "check", target = this manager}, on every call.

#include <memory>
#include <string>

#include "platform/Value.hpp"
#include "vxlibrary/VXTrialsManager.hpp"

namespace Care {

inline constexpr const char* kAttributesManagerNotification = "kAttributesManagerNotification";

class AttributesManager : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    AttributesManager(Private, std::shared_ptr<vxlibrary::VXTrialsManager> trials, std::string status)
        : trials_(std::move(trials)), status_(std::move(status)) {}

    // params is the need's manager record, completed in place and kept by reference.
    static std::shared_ptr<AttributesManager> create(platform::TableRef params, std::string status);

    std::string typeName() const override { return "AttributesManager"; }
    const std::shared_ptr<vxlibrary::VXTrialsManager>& trials() const { return trials_; }
    const std::string& status() const { return status_; }

    void checkAndNotify();

  private:
    std::shared_ptr<vxlibrary::VXTrialsManager> trials_;
    std::string status_;
};

}  // namespace Care
