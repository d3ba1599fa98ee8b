#pragma once

// The game's start-up up to the control library: the screen globals, the library, the style
// configuration and VXStyle, on a fresh headless runtime.

#include <gtest/gtest.h>

#include <memory>

#include "Startup.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace test {

class StyleFixture : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        platform::log::Capture quiet;  // the first start's notes on the missing documents
        zuu::startupThrough(rt(), "widget");
        style_ = vxlibrary::VXStyle::current();
    }
    void TearDown() override {
        style_.reset();
        RuntimeFixture::TearDown();
    }
    // Steps frames until ms of virtual time have passed.
    void advance(double ms) { rt().advance(ms); }

    std::shared_ptr<vxlibrary::VXStyle> style_;
};

}  // namespace test
