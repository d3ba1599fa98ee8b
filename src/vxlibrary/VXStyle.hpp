#pragma once

// The style sheet service: factories that look a style up by category and key in a style sheet,
// complete the caller's parameter record in place with their defaults (insertDefaultKeys: present
// values stay, default sub-records are shared) and build a display object. Published as the global
// VXStyle; it keeps one piece of state, the default style sheet (configVXStyle until configured).
//
// A style sheet is a record from category name to category, a category a record from style key to
// style record; keys are numbers (1, 26.1) or texts, and 1 differs from "1". A style sheet
// reference (`styleSheet`) is a module path, a record, or anything else for the default. A style
// reference (`style`) is a record used unchanged, a function value returning one (called at every
// use), or a key. An image descriptor is a record {name, imageSheet, sheetInfo} (a sheet frame) or
// {name, width, height} (an image file), with an optional `color` and `useNimboMetatable` (a plain
// image of a trimmed frame), or a function value returning a display object.
//
// Every failure raises a LibraryError with the messages below ("%s" filled with injectiveToString).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/widget/Button.hpp"
#include "platform/widget/ScrollView.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateButton.hpp"
#include "vxlibrary/VXText.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;

// Copies of one image laid edge to edge; `images` lists every tile in the order made.
class TiledImage : public platform::display::Group {
  public:
    const std::vector<DisplayObjectRef>& images() const { return images_; }
    // Colours every tile.
    void setFillColor(const platform::display::Color& color) override;
    using platform::display::DisplayObject::setFillColor;

  protected:
    TiledImage() = default;
    friend class VXStyle;
    std::vector<DisplayObjectRef> images_;
};

// A tiled image whose tiles are sprites playing one sequence.
class TiledSprite : public TiledImage {
  public:
    void play();
    void pause();
    void setSequence(std::string_view name);

  protected:
    TiledSprite() = default;
    friend class VXStyle;
};

// Origin at the centre of the bordered area: an invisible rectangle of the full size, then the
// edges and corners.
class StyledBorder : public platform::display::Group {
  protected:
    StyledBorder() = default;
    friend class VXStyle;
};

// Origin at the centre of the box: the background, then the border when the style names one.
class StyledBox : public platform::display::Group {
  public:
    const DisplayObjectRef& background() const { return background_; }
    const std::shared_ptr<StyledBorder>& border() const { return border_; }

  protected:
    StyledBox() = default;
    friend class VXStyle;
    DisplayObjectRef background_;
    std::shared_ptr<StyledBorder> border_;
};

class StyledHeader : public platform::display::Group {
  public:
    // With the style's `labelWidth`, a wider text shrinks evenly to that width.
    void setText(const std::string& text);
    const DisplayObjectRef& background() const { return background_; }
    const std::shared_ptr<VXText::StyledText>& label() const { return label_; }

  protected:
    StyledHeader() = default;
    friend class VXStyle;
    void fitLabel();
    DisplayObjectRef background_;
    std::shared_ptr<VXText::StyledText> label_;
    double labelWidth_ = 0;  // 0: no limit
};

class StyledHolder : public platform::display::Group {
  public:
    // The label keeps its anchor (the style's referencePoint) where it stood.
    void setValue(const std::string& text);
    const DisplayObjectRef& background() const { return background_; }
    const std::shared_ptr<VXText::StyledText>& label() const { return label_; }

  protected:
    StyledHolder() = default;
    friend class VXStyle;
    DisplayObjectRef background_;
    std::shared_ptr<VXText::StyledText> label_;
};

class PageMarker : public platform::display::Group {
  public:
    const std::vector<DisplayObjectRef>& markers() const { return markers_; }
    const DisplayObjectRef& currentMarker() const { return current_; }
    // Outside 1 to the number of markers nothing changes.
    void setIndex(std::int64_t i);

  protected:
    PageMarker() = default;
    friend class VXStyle;
    std::vector<DisplayObjectRef> markers_;
    DisplayObjectRef current_;
};

// A sprite with one single-frame sequence per state.
class StateImage : public platform::display::Group {
  public:
    void setImageState(const Value& state);
    const Value& imageState() const { return imageState_; }
    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }

  protected:
    StateImage() = default;
    friend class VXStyle;
    std::shared_ptr<platform::display::Sprite> sprite_;
    std::vector<std::pair<Value, std::string>> sequenceOf_;  // state -> sequence name
    Value imageState_;
};

// A horizontal experience bar: a level label anchored at its centre-right, a background strip and
// a fill image that glides inside a (masked) group between fill minX (0 %) and maxX (100 %).
// Requests that arrive while a glide runs wait in a queue and run one at a time.
class StyleLevelBar : public platform::display::Group,
                      public TimerControls,
                      public ImprovedTransitionControls {
  public:
    struct Options {
        std::optional<double> percent;
        std::optional<double> level;
        std::function<void()> callback;
        Value sound;  // a sound key of the catalogue
        double soundVolume = 1;
        Value barSound;
        double barSoundVolume = 1;
        bool notAnimated = false;
        double timeFactor = 12;  // ms per percentage point
        std::function<void()> onStart;
    };

    std::string levelString(double level) const;
    void setLevelString(double level);
    void setPercentComplete(Options options);
    void setPercentComplete(double percent, std::function<void()> callback = {});
    void levelUp(Options options);
    void levelUp(double level, std::function<void()> callback = {});
    void addCallbackToActionBuffer(std::function<void()> operation) {
        actionBuffer_.push_back(std::move(operation));
    }
    // The oldest queued operation, removed; empty when none waits.
    std::function<void()> getCallbackFromActionBuffer();
    void pause();
    void resume();
    // Ends tweens, timers and sounds; isBusy and the queue stay as they are.
    void stop();
    void stopAllSounds();

    bool isBusy() const { return busy_; }
    std::optional<double> currentPercent() const { return currentPercent_; }
    const std::shared_ptr<VXText::StyledText>& levelTextLabel() const { return label_; }
    const DisplayObjectRef& fill() const { return fill_; }
    const DisplayObjectRef& background() const { return background_; }
    double minX() const { return minX_; }
    double maxX() const { return maxX_; }
    std::size_t queued() const { return actionBuffer_.size(); }
    const std::vector<Value>& sounds() const { return sounds_; }

  protected:
    StyleLevelBar() = default;
    friend class VXStyle;

  private:
    void finish(double target, const std::function<void()>& callback, const Value& sound);
    std::shared_ptr<StyleLevelBar> selfBar();

    std::shared_ptr<VXText::StyledText> label_;
    DisplayObjectRef background_, fill_;
    platform::display::GroupRef fillGroup_;
    double minX_ = 0, maxX_ = 0;
    std::string levelStringFormat_ = "LEVEL %02d";
    std::vector<std::function<void()>> actionBuffer_;
    std::vector<Value> sounds_;
    bool busy_ = false;
    std::optional<double> currentPercent_;
};

// Parameters of the factories screens use most, each default the one the record form fills in. A
// field left empty (a nil value, no optional) is an absent key: the factory then applies its own
// rule, written beside the field. Fields keep the record keys' names; a record form builds the
// same object from the same keys.
struct TextParams {
    Value style = 1;
    Value styleSheet{};  // nil: the default sheet
    std::string label{};
    std::optional<double> width{}, height{};  // none: the text's own size
    std::optional<std::string> align{};       // none: "left" (the shadowed form has no alignment)
    Value shadowStyle{}, shadowOffset{};      // nil: the style's
    std::string referencePoint = "center";
    double x = 0, y = 0;
};

struct ButtonParams {
    std::string id = "bt";
    Value style = 1;
    Value styleSheet{};
    std::string label{};
    std::optional<double> labelWidth{}, labelHeight{};
    std::optional<double> x{}, y{};                                         // none: the screen's centre
    Value onPress{}, onRelease{}, onReleaseOutside{}, onDrag{}, onEvent{};  // function values
};

struct BorderParams {
    Value style = 1;
    Value styleSheet{};
    std::optional<double> width{}, height{};  // none: the screen's
    std::optional<double> x{}, y{};           // none: the screen's centre
};

// A sheet frame (name, imageSheet, sheetInfo) or an image file (name, width, height).
struct ImageParams {
    Value name{}, imageSheet{}, sheetInfo{};
    std::optional<double> width{}, height{};
    Value color{};
    bool useNimboMetatable = false;  // a plain image of a trimmed frame
};

class VXStyle : public platform::Object {
  public:
    // Loads the control library through the module load ("widget") and the state buttons, reads
    // the screen globals for the defaults and publishes VXStyle; a second call gives the service.
    static std::shared_ptr<VXStyle> load();
    static std::shared_ptr<VXStyle> current();
    std::string typeName() const override { return "VXStyle"; }

    // A module path whose value is the sheet, or a record. Raises "ERROR : VXStyle :
    // configureDefaultStyleSheet - module path %s returned %s instead of a table" or "... - expected
    // a table or a path, got %s instead"; the default then stays.
    void configureDefaultStyleSheet(const Value& sheetOrPath);
    // Fixed to the global configVXStyle at its first need.
    TableRef defaultStyleSheet();

    // The category of the sheet ("ERROR : VXStyle : getStyleSheet - ..." when it has none).
    TableRef getStyleSheet(const Value& sheetReference, std::string_view category);
    // The style record; nothing only for an optional lookup (absent reference, or an absent key with
    // a warning). "ERROR : VXStyle : CALLER - Trying to apply a style with ID nil", "... - Style
    // builder %s returned %s instead of a table!", "... - Style ID %s gave rise to non-table style %s".
    TableRef resolveStyle(const Value& reference, const TableRef& category, std::string_view callerName,
                          bool optional = false);

    // Texts: style 1, label "", x 0, y 0, referencePoint "center" (+ align "left" for newText).
    std::shared_ptr<VXText::StyledText> newText(TableRef params);
    std::shared_ptr<VXText::StyledText> newText(const TextParams& params);
    std::shared_ptr<VXText::StyledText> newMultilineText(TableRef params);
    std::shared_ptr<VXText::AutoAlignText> newAlignedText(TableRef params);
    std::shared_ptr<VXText::UpdatableText> newUpdatableText(TableRef params);

    std::optional<std::pair<double, double>> getImageSize(const Value& descriptor);
    // Null for a record of neither form; "ERROR : VXStyle : newImage - cant find image NAME" when
    // the frame or file is missing.
    DisplayObjectRef newImage(const Value& descriptor);
    DisplayObjectRef newImage(const ImageParams& params);
    DisplayObjectRef newBackgroundImage(const Value& descriptor);

    std::shared_ptr<TiledImage> newTiledImage(TableRef params);
    std::shared_ptr<TiledSprite> newTiledSprite(TableRef params);
    std::shared_ptr<platform::display::Rect> newGradient(TableRef params);
    DisplayObjectRef newBackground(TableRef params);
    std::shared_ptr<StyledBorder> newBorder(TableRef params);
    std::shared_ptr<StyledBorder> newBorder(const BorderParams& params);
    std::shared_ptr<StyledBox> newBox(TableRef params);

    TableRef getButtonParamsForStyle(const Value& style, const Value& styleSheet);
    std::shared_ptr<platform::widget::Button> newButton(TableRef params);
    std::shared_ptr<platform::widget::Button> newButton(const ButtonParams& params);
    std::shared_ptr<StateButton> newStateButton(TableRef params);

    // The records the parameter structs stand for: only the fields set, so the record form
    // completes them with the same defaults.
    static TableRef recordOf(const TextParams& params);
    static TableRef recordOf(const ButtonParams& params);
    static TableRef recordOf(const BorderParams& params);
    static TableRef recordOf(const ImageParams& params);

    std::shared_ptr<StyledHeader> newHeader(TableRef params);
    std::shared_ptr<platform::widget::ScrollView> newScrollView(TableRef params);
    std::shared_ptr<StyledHolder> newHolder(TableRef params);
    std::shared_ptr<PageMarker> newPageMarker(TableRef params);
    TableRef getCellStyle(const Value& style, const Value& styleSheet);
    std::shared_ptr<StateImage> newStateImage(TableRef params);
    std::shared_ptr<StyleLevelBar> newLevelBar(TableRef params);

    // The lists and the parallax layers come from modules that register their builder here when
    // they load; until then newTableView and newParallax raise "... - VXScrollList is not loaded" /
    // "... - VXParallax is not loaded" after their style lookups.
    using ScrollListBuilder =
        std::function<DisplayObjectRef(const std::string& orientation, const TableRef& params)>;
    using ParallaxBuilder = std::function<DisplayObjectRef(const TableRef& style)>;
    void setScrollListBuilder(ScrollListBuilder builder) { scrollListBuilder_ = std::move(builder); }
    void setParallaxBuilder(ParallaxBuilder builder) { parallaxBuilder_ = std::move(builder); }
    DisplayObjectRef newTableView(TableRef params);
    DisplayObjectRef newParallax(TableRef params);

    const std::shared_ptr<platform::widget::Widget>& widget() const { return widget_; }

  private:
    struct Key {};

  public:
    explicit VXStyle(Key) {}

  private:
    struct Screen {
        double centerX = 160, centerY = 240, screenTop = 0, screenLeft = 0, screenRight = 320,
               screenBottom = 480, screenWidth = 320, screenHeight = 480;
    };
    void buildDefaults();
    const TableRef& defaults(const char* factory) const;
    std::shared_ptr<VXText::StyledText> styledText(TableRef params, const char* factory);
    DisplayObjectRef tile(const Value& image, const char* line);
    DisplayObjectRef row(const TableRef& p, double width, std::vector<DisplayObjectRef>& images);
    DisplayObjectRef column(const TableRef& p, double height, std::vector<DisplayObjectRef>& images);
    DisplayObjectRef block(const TableRef& p, double width, double height,
                           std::vector<DisplayObjectRef>& images);
    template <typename Tiled>
    std::shared_ptr<Tiled> tiled(const TableRef& p);

    std::shared_ptr<platform::widget::Widget> widget_;
    std::shared_ptr<VXStateButton> stateButtons_;
    Screen screen_;
    std::vector<std::pair<std::string, TableRef>> defaults_;
    TableRef defaultSheet_;
    ScrollListBuilder scrollListBuilder_;
    ParallaxBuilder parallaxBuilder_;
};

}  // namespace vxlibrary
