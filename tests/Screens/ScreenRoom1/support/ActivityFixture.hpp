#pragma once

// A started game up to the control library with the product database, a real pet standing where
// the game room puts it (in a group of its own on the stage), and a record of every activity
// notification with the virtual time it came at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Character/Character.hpp"
#include "Screens/ScreenRoom1/ActivityNotifications.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

namespace test {

class ActivityFixture : public StyleFixture {
  protected:
    struct Post {
        std::string phase;
        double time = 0;
    };

    void SetUp() override {
        StyleFixture::SetUp();
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        rt().physics().start();
        handler_ = platform::makeFunction([this](const platform::Values& args) {
            auto payload = args.at(1).asTable();
            posts_.push_back({payload->get("phase").stringOr(""), rt().clock().nowMs()});
            return platform::Values{};
        });
        vxlibrary::VXNotification::shared()->registerHandler(
            Screens::ScreenRoom1::ActivityNotifications::kActivityNotification, {}, handler_);
        room_ = platform::display::Group::create();
        rt().stage().root()->insert(room_);
        pet_ = Character::Character::create();
        pet_->setPosition(centerX(), centerY() + 30);
        room_->insert(pet_);
    }
    void TearDown() override {
        pet_.reset();
        room_.reset();
        handler_.reset();
        StyleFixture::TearDown();
    }

    static double centerX() { return vxlibrary::global("centerX").numberOr(160); }
    static double centerY() { return vxlibrary::global("centerY").numberOr(240); }
    double now() { return rt().clock().nowMs(); }

    void press(double x, double y) { (void)rt().input().touch(1, platform::input::Phase::Began, x, y); }
    void release(double x, double y) { (void)rt().input().touch(1, platform::input::Phase::Ended, x, y); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }

    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& p : posts_) out.push_back(p.phase);
        return out;
    }
    int count(const std::string& phase) const {
        int n = 0;
        for (const auto& p : posts_) n += p.phase == phase;
        return n;
    }
    std::string bodyState() { return pet_->bodyStateMachine().state().toString(); }

    // Steps frames until done() holds, for at most ms; false when it never did.
    template <typename F>
    bool stepUntil(F done, double ms) {
        const double end = now() + ms;
        while (!done()) {
            if (now() >= end) return false;
            rt().stepFrame();
        }
        return true;
    }

    platform::display::GroupRef room_;
    Character::CharacterRef pet_;
    platform::FunctionRef handler_;
    std::vector<Post> posts_;
};

}  // namespace test
