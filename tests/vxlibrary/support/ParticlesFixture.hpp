#pragma once

// A fresh runtime with the particle engine loaded (its automatic update off), a small image sheet
// of two frames, and helpers that move the clock and update the engine by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXParticles.hpp"

namespace test {

class ParticlesFixture : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ps_ = vxlibrary::VXParticles::load();
        platform::display::Bitmap picture(20, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 20; ++x)
                picture.setPixel(x, y,
                                 x < 8 ? platform::display::Bitmap::Rgba{255, 255, 255, 255}
                                       : platform::display::Bitmap::Rgba{255, 0, 0, 255});
        const auto file = dataDir() / "dots.png";
        ASSERT_TRUE(picture.savePng(file));
        platform::display::SheetFrames frames;
        frames.frames = {{"dot", 0, 0, 8, 8, std::nullopt}, {"bar", 10, 0, 10, 4, std::nullopt}};
        frames.sheetContentWidth = 20;
        frames.sheetContentHeight = 8;
        sheet_ = platform::display::ImageSheet::load(file, frames);
        ASSERT_TRUE(sheet_);
    }
    void TearDown() override {
        ps_.reset();
        RuntimeFixture::TearDown();
    }

    vxlibrary::VXParticles& ps() { return *ps_; }

    // A record of a sheet type showing "dot", with further fields.
    platform::TableRef dotType(
        std::initializer_list<std::pair<platform::Value, platform::Value>> fields = {}) {
        auto r = platform::Table::record(
            {{"ImageSheet", vxlibrary::imageSheetValue(sheet_)}, {"frames", platform::Table::list({"dot"})}});
        for (const auto& [k, v] : fields) r->set(k, v);
        return r;
    }

    // The clock moves on by ms and the engine updates once.
    void step(double ms) {
        rt().clock().advanceMs(ms);
        ps().Update();
    }

    // The living particles, by slot.
    std::vector<const vxlibrary::Particle*> living() const {
        std::vector<const vxlibrary::Particle*> out;
        for (int slot = 1; slot <= ps_->GetMaxParticles(); ++slot)
            if (auto* p = ps_->GetParticle(slot)) out.push_back(p);
        return out;
    }
    std::size_t livingCount() const { return living().size(); }

    std::shared_ptr<vxlibrary::VXParticles> ps_;
    platform::display::ImageSheetRef sheet_;
};

}  // namespace test
