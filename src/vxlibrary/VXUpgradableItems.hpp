#pragma once

// Items improved step by step, each level reached by buying one product of the catalogue published
// as VXProducts (in memory or the database one). configVXUpgradableItems.items maps an item name
// to {levels = list of {product, ...}}. An item's current level is its highest level whose product
// is owned, whatever the levels below; 1 when none is.

#include <memory>
#include <string>
#include <utility>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXUpgradableItems : public platform::Object {
  public:
    // Publishes the module as VXUpgradableItems.
    static std::shared_ptr<VXUpgradableItems> load();
    std::string typeName() const override { return "VXUpgradableItems"; }

    // A deep copy of the level record with name, currentLevel and maxLevel added; nullptr for an
    // item that is not configured or a level outside its levels.
    static platform::TableRef getItemLevel(const std::string& item, double level);
    // The current level and the number of levels; {0, 0} for an item that is not configured.
    static std::pair<double, double> getCurrentLevelForItem(const std::string& item);
    static platform::TableRef getItem(const std::string& item);
};

}  // namespace vxlibrary
