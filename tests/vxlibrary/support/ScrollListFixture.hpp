#pragma once

// Scroll lists of plain rectangles on a 320 x 480 screen: items are named "N" (and "S.N" in
// sections), the list records which items it asked for, and every "focus" event an item gets goes
// into a log as "N:got" or "N:lost".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"
#include "vxlibrary/VXScrollList.hpp"

namespace test {

class ScrollListFixture : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXScreenDimensions::load();
        vxlibrary::VXScrollList::load();
    }
    void TearDown() override {
        listeners_.clear();
        RuntimeFixture::TearDown();
    }

    // A rectangle of that size whose focus events go into the log.
    platform::display::DisplayObjectRef item(const std::string& name, double width, double height) {
        auto r = platform::display::Rect::create(0, 0, width, height);
        r->setName(name);
        listeners_.push_back(r->addEventListener("focus", [this, name](const platform::TableRef& e) {
            focusLog.push_back(name + ":" + e->get("phase").asString());
            return false;
        }));
        return r;
    }
    platform::FunctionRef items(double width, double height) {
        return platform::makeFunction([this, width, height](const platform::Values& a) -> platform::Value {
            const int index = static_cast<int>(a.at(0).asNumber());
            const int section = static_cast<int>(a.at(1).asNumber());
            made.push_back(index);
            return item(
                section == 1 ? std::to_string(index) : std::to_string(section) + "." + std::to_string(index),
                width, height);
        });
    }
    // A record with the required parameters: numItems items of that size, rest point (160, 240).
    platform::TableRef params(int numItems, double width = 100, double height = 60) {
        return platform::Table::record({{"numItems", numItems},
                                        {"itemCallback", items(width, height)},
                                        {"centerX", 160},
                                        {"centerY", 240}});
    }
    std::shared_ptr<vxlibrary::ScrollList> onStage(std::shared_ptr<vxlibrary::ScrollList> list) {
        rt().stage().root()->insert(list);
        return list;
    }

    static std::vector<std::string> names(const std::vector<platform::display::DisplayObjectRef>& objects) {
        std::vector<std::string> out;
        for (const auto& o : objects) out.push_back(o->name());
        return out;
    }
    static std::string nameOf(const platform::display::DisplayObjectRef& o) { return o ? o->name() : "none"; }
    // The hit area's span along x in the list group's coordinates.
    static std::pair<double, double> hitSpanX(const vxlibrary::ScrollListGroup& g) {
        const auto& h = *g.hitArea();
        return {h.x() - h.width() / 2, h.x() + h.width() / 2};
    }

    std::vector<int> made;
    std::vector<std::string> focusLog;
    std::vector<platform::Subscription> listeners_;
};

}  // namespace test
