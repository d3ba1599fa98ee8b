/*
 * Pairs each need with a freshly created trials manager and announces each check, so listeners
 * hear of a need only after its value is up to date.
 */
#include "Care/AttributesManager.hpp"

#include "vxlibrary/VXNotification.hpp"

namespace Care {

using platform::Table;
using platform::Value;

std::shared_ptr<AttributesManager> AttributesManager::create(platform::TableRef params, std::string status) {
    return std::make_shared<AttributesManager>(
        Private{}, vxlibrary::VXTrialsManager::create(std::move(params)), std::move(status));
}

void AttributesManager::checkAndNotify() {
    // The check precedes the post because listeners read the value straight from the target.
    trials_->check(true);
    auto self = std::static_pointer_cast<AttributesManager>(shared_from_this());
    (void)vxlibrary::VXNotification::shared()->notify(
        kAttributesManagerNotification, {Table::record({{"phase", "check"}, {"target", Value(self)}})});
}

}  // namespace Care
