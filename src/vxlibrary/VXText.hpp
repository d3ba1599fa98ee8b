#pragma once

// The text objects under the style sheet's text factories. Every one is a display group around the
// platform's text object(s), so that they share one interface: text, colour, anchor.
// - PlainText: one text; setting its text keeps the text's centre where it was.
// - AutoAlignText: setting its text keeps its recorded reference point (its anchor) in place, so a
//   text anchored on its left edge grows to the right, one anchored on its centre both ways.
// - ShadowText: a text over a shifted copy of itself; each keeps its own centre when the text
//   changes, and the group keeps its anchor.
// - UpdatableText: an AutoAlignText or a ShadowText that shows a number through a format and counts
//   to a new number in steps on its timer controls (the global VXTimer must be loaded).
//
// The factories take a params record (absent counts as empty) and complete it in place with their
// defaults. A text box (`width` given) wraps at its width; its height follows the text.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace vxlibrary::VXText {

using platform::TableRef;
using platform::display::Color;
using platform::display::ReferencePoint;

class StyledText : public platform::display::Group {
  public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // The colour of the text (a ShadowText: its main text).
    virtual void setTextColor(const Color& color) = 0;
    // The text object on top (the main text).
    virtual std::shared_ptr<platform::display::Text> mainText() const = 0;

    // Records the point and applies it (the object stays where it is drawn).
    void setReferencePoint(ReferencePoint point);
    // The point last set through setReferencePoint.
    const std::optional<ReferencePoint>& referencePoint() const { return anchor_; }

    Color fillColor() const override;
    void setFillColor(const Color& c) override { setTextColor(c); }
    using platform::display::DisplayObject::setFillColor;

  protected:
    StyledText() = default;
    // Runs change, then applies the recorded point again and restores the position, so the anchor
    // stays where it stood.
    void keepingAnchor(const std::function<void()>& change);

    std::optional<ReferencePoint> anchor_;
};

class PlainText : public StyledText {
  public:
    std::string text() const override { return text_->text(); }
    void setText(const std::string& text) override { text_->setText(text); }
    void setTextColor(const Color& color) override { text_->setFillColor(color); }
    std::shared_ptr<platform::display::Text> mainText() const override { return text_; }

  protected:
    PlainText() = default;
    std::shared_ptr<platform::display::Text> text_;
};

class AutoAlignText : public PlainText {
  public:
    void setText(const std::string& text) override;

  protected:
    AutoAlignText() = default;
};

class ShadowText : public StyledText {
  public:
    std::string text() const override { return main_->text(); }
    void setText(const std::string& text) override;
    void setTextColor(const Color& color) override { main_->setFillColor(color); }
    void setShadowTextColor(const Color& color) { shadow_->setFillColor(color); }
    std::shared_ptr<platform::display::Text> mainText() const override { return main_; }
    const std::shared_ptr<platform::display::Text>& shadow() const { return shadow_; }

  protected:
    ShadowText() = default;
    std::shared_ptr<platform::display::Text> main_, shadow_;
};

class UpdatableText : public StyledText, public TimerControls {
  public:
    std::string text() const override { return inner_->text(); }
    // Sets the inner text; the updatable text keeps its own anchor.
    void setText(const std::string& text) override;
    void setTextColor(const Color& color) override { inner_->setTextColor(color); }
    std::shared_ptr<platform::display::Text> mainText() const override { return inner_->mainText(); }
    // The ShadowText inside, when it has one.
    std::shared_ptr<ShadowText> shadowText() const { return std::dynamic_pointer_cast<ShadowText>(inner_); }

    double value() const { return value_; }
    const std::string& stringFormat() const { return stringFormat_; }
    // stringFormat applied to the number ("%d" truncates toward zero).
    std::string getLabel(double number) const;
    // Counts from value() to target: ceil(s) values over (ceil(s) - 1) x interval ms, where s is
    // duration / interval (1 when the duration is 0 or less or the interval below 1); the first at
    // once, the last the target itself, after which onDone runs. Stops every timer of the text first.
    void setValue(double target, double duration = 0, double interval = 20,
                  std::function<void()> onDone = {});
    void pause() { pauseAllTimers(); }
    void resume() { resumeAllTimers(); }
    // The text and value() stay where the count stood.
    void stop() { stopAllTimers(); }

  protected:
    UpdatableText() = default;

    std::shared_ptr<StyledText> inner_;
    double value_ = 0;
    std::string stringFormat_ = "%d";

  private:
    void step(double start, double increment, double steps, long long k, double target, double interval,
              const std::function<void()>& onDone);
};

// label "", left 0, top 0, width, height, font, size (14), align ("left", "center", "right").
std::shared_ptr<PlainText> newText(TableRef params);
std::shared_ptr<AutoAlignText> newAutoAlignText(TableRef params);
// As newText, with shadowFont (font), shadowSize (size), shadowOffset {x 0, y 0}.
std::shared_ptr<ShadowText> newShadowText(TableRef params);
// value 0, stringFormat "%d", left 0, top 0, width, height, font, size; the first label goes into
// the params' label.
std::shared_ptr<UpdatableText> newUpdatableText(TableRef params);
std::shared_ptr<UpdatableText> newUpdatableShadowText(TableRef params);

}  // namespace vxlibrary::VXText
