/*
 * Builds a gallery page that shows settings and alert limits as they are stored in the database.
 * Sample texts and limits come from a JSON resource and fall back to defaults when it cannot be
 * read. Buttons change a setting or ask the alert scheduler to show an alert, and an answer comes
 * back to answered(). These actions end in refresh(), which reads the stored values again instead
 * of trusting what the page last wrote. The database is opened first, before the settings and
 * alert modules load.
 */
#include "Galleries/WidgetGalleryDatabase.hpp"

#include <array>
#include <ctime>
#include <memory>
#include <string>

#include "platform/EventDispatcher.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Timers.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAlert.hpp"
#include "vxlibrary/VXDBHandle.hpp"
#include "vxlibrary/VXSettingsDB.hpp"

namespace Galleries::WidgetGalleryDatabase {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Group;
using platform::display::Text;

namespace {

constexpr const char* kSamples = "assets/Data/Samples/VXLibraryDatabase.json";
// Each name is at once the key in the settings table, the button's label and the first part of the
// button's name.
constexpr std::array<const char*, 2> kSettings = {"sound", "music"};
// Keys into the sample file's "alerts" table. The order matters: resetTip() works on index 1, and
// build() and answered() treat index 2 as the timed alert.
constexpr std::array<const char*, 3> kAlerts = {"limited", "everyCall", "timed"};
constexpr int kRefreshFrames = 10;

// A missing path, an unreadable file, bad JSON and a top level that is not a table all end in one
// warning and an empty table. The page then still builds, with keys for titles and no messages or
// buttons.
TableRef samples(const ::Game::Context& context) {
    auto path = context.files().pathFor(kSamples, platform::Folder::Resource);
    auto text = path ? platform::Files::read(*path) : std::nullopt;
    auto decoded = text ? platform::json::decode(*text) : platform::json::DecodeResult{};
    if (!decoded.ok() || !decoded.value.isTable()) {
        platform::warn("WidgetGalleryDatabase", "samples", std::string("cannot read ") + kSamples);
        return Table::make();
    }
    return decoded.value.asTable();
}

// No time at all gives "never", and a time that cannot be converted gives "?". The rest is shown
// in the device's local time zone.
std::string clockText(std::optional<double> seconds) {
    if (!seconds) return "never";
    std::time_t t = static_cast<std::time_t>(*seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return "?";
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M", &local);
    return out;
}

// Anything other than a table gives an empty list. Table positions start at 1, hence the loop's
// bounds.
std::vector<std::string> texts(const Value& list) {
    std::vector<std::string> out;
    if (auto t = list.tableOr())
        for (std::size_t i = 1; i <= t->length(); ++i)
            out.push_back(t->get(static_cast<double>(i)).toString());
    return out;
}

// A missing or non-numeric limit stays "no value" instead of turning into 0. Fractions are cut
// off, so 2.9 becomes 2.
std::optional<int> whole(const Value& v) {
    if (!v.isNumber()) return std::nullopt;
    return static_cast<int>(v.asNumber());
}

class DatabasePage : public Group {
  public:
    // Stops an alert that is still waiting for the next frame from outliving the page. The context
    // is touched only when a timer is pending, so a page that was never built can be destroyed
    // too.
    ~DatabasePage() override {
        if (pendingShow_) context_->timers().cancel(pendingShow_);
    }

    void build(const ::Game::ContextRef& context, const WidgetGalleryArea& area, bool moving) {
        context_ = context;
        moving_ = moving;
        auto data = samples(*context);
        vxlibrary::VXDBHandle::open();
        if (!vxlibrary::hasGlobal("configVXSettings"))
            vxlibrary::publish("configVXSettings", data->get("configVXSettings").tableOr(Table::list({})));
        settings_ = vxlibrary::VXSettingsDB::load();
        alerts_ = vxlibrary::VXAlert::load();
        std::weak_ptr<DatabasePage> weak = std::static_pointer_cast<DatabasePage>(self());

        auto alertTexts = data->get("alerts").tableOr(Table::make());
        for (std::size_t i = 0; i < kAlerts.size(); ++i) {
            auto a = alertTexts->get(kAlerts[i]).tableOr(Table::make());
            // The title is more than a caption: the scheduler finds the alert by it and refresh()
            // looks up its database row with it. The three titles must therefore differ.
            titles_[i] = a->get("title").stringOr(kAlerts[i]);
            const std::size_t which = i;
            auto callback = [weak, which](const TableRef& e) {
                if (auto self = weak.lock()) self->answered(which, e);
            };
            // The timed alert is registered with an interval, 60 if the sample gives none; the
            // other two take a limit per session instead.
            auto buttons = texts(a->get("buttons"));
            if (i == 2)
                alerts_->addTimeControledAlert(titles_[i], a->get("message").stringOr(""), buttons, callback,
                                               whole(a->get("timesToDisplay")),
                                               a->get("interval").numberOr(60));
            else
                alerts_->addAlert(titles_[i], a->get("message").stringOr(""), buttons, callback,
                                  whole(a->get("timesToDisplay")), whole(a->get("timesPerSession")));
        }

        auto heading = [&](const char* text, double y) {
            auto t = Text::create(text, "systemBold", 11);
            t->setFillColor(30, 30, 60);
            t->setPosition(area.cx(), y);
            insert(t);
        };
        auto button = [&](const std::string& name, const std::string& label, double x, double y,
                          auto action) {
            insert(widgetGalleryButton(*context_, name, label, x, y, [weak, action] {
                if (auto self = weak.lock()) action(*self);
            }));
        };
        // Starts empty and is returned, so the caller can keep it for refresh() or a status
        // message to fill.
        auto line = [&](double y) {
            auto t = Text::create("", "", 9);
            t->setFillColor(40, 40, 70);
            t->setPosition(area.cx(), y);
            insert(t);
            return t;
        };

        heading("Settings table", area.top + 12);
        for (std::size_t i = 0; i < kSettings.size(); ++i) {
            const double x = i == 0 ? area.cx() - 70 : area.cx() + 70;
            button(std::string(kSettings[i]) + "Toggle", kSettings[i], x, area.top + 42,
                   [i](DatabasePage& page) { page.toggle(i); });
        }
        settingsLine_ = line(area.top + 70);

        heading("Alerts", area.top + 100);
        for (std::size_t i = 0; i < kAlerts.size(); ++i) {
            // Rows are 62 apart, so the buttons sit 130, 192 and 254 below the top, each with its
            // own line of text 24 further down.
            const double y = area.top + 130 + 62 * static_cast<double>(i);
            button(std::string(kAlerts[i]) + "Show", titles_[i], area.cx(), y,
                   [i](DatabasePage& page) { page.show(i); });
            alertLines_[i] = line(y + 24);
        }
        button("resetTip", "Reset tip", area.cx(), area.bottom() - 22,
               [](DatabasePage& page) { page.resetTip(); });
        status_ = line(area.bottom() - 48);
        // Needs the settings line and all three alert lines, so it follows their creation.
        refresh();
        frames_ = context->events().addEventListener("enterFrame", [weak](const TableRef&) {
            if (auto self = weak.lock()) self->step();
            return false;
        });
    }

  private:
    // Outside moving mode the counter does not advance and nothing is read. In moving mode every
    // tenth frame repeats the database reads of a refresh.
    void step() {
        if (moving_ && ++frame_ % kRefreshFrames == 0) refresh();
    }

    // Stored values are read back as text, which is why the comparison is with "1". Anything else,
    // a missing value included, counts as off and becomes 1.
    void toggle(std::size_t i) {
        auto now = settings_->load(kSettings[i]);
        settings_->save(kSettings[i], now == "1" ? 0 : 1);
        refresh();
    }

    // On the next frame: an alert opened by the release of the touch would take that touch's tap
    // on the button lying under the page's button.
    void show(std::size_t i) {
        auto& timers = context_->timers();
        // A second tap before the timer fires replaces the first, so at most one alert is waiting.
        if (pendingShow_) timers.cancel(pendingShow_);
        std::weak_ptr<DatabasePage> weak = std::static_pointer_cast<DatabasePage>(self());
        pendingShow_ = timers.schedule(0, [weak, i](const platform::TimerEvent&) {
            if (auto page = weak.lock()) {
                // Cleared before the alert opens, so that neither a later tap nor the destructor
                // cancels a timer that has already fired.
                page->pendingShow_ = {};
                page->showNow(i);
            }
        });
    }

    // The scheduler may refuse because a limit has been reached. The refresh follows in both cases
    // and shows the count as stored.
    void showNow(std::size_t i) {
        const bool shown = alerts_->displayAlert(titles_[i]);
        status_->setText(titles_[i] + (shown ? ": shown" : ": not shown (limit)"));
        refresh();
    }

    void resetTip() {
        alerts_->resetAlert(titles_[1]);
        status_->setText(titles_[1] + ": reset");
        refresh();
    }

    void answered(std::size_t i, const TableRef& e) {
        // An alert the scheduler no longer knows gives an empty button list, and its answer then
        // reads as "cancelled".
        auto buttons =
            alerts_->entry(titles_[i]) ? alerts_->entry(titles_[i])->buttons : std::vector<std::string>{};
        // Button numbers start at 1. With three buttons, 2 picks the second, while 0, a missing
        // index or 4 reads as "cancelled". An alert with a single button is never silenced by its
        // answer, since that button is also the last.
        const auto index = static_cast<std::size_t>(e->get("index").numberOr(0));
        const std::string label = index >= 1 && index <= buttons.size() ? buttons[index - 1] : "cancelled";
        // The tip's and the rating's last buttons ask never to see them again.
        if (i != 2 && index == buttons.size() && buttons.size() > 1) alerts_->dontShowAgain(titles_[i]);
        status_->setText(titles_[i] + ": answered " + label);
        refresh();
    }

    void refresh() {
        std::string s;
        for (const char* name : kSettings) {
            auto value = settings_->load(name);
            // A setting with no stored value shows as "-", which sets it apart from a stored 0.
            s += std::string(s.empty() ? "" : "   ") + name + " = " + value.value_or("-");
        }
        settingsLine_->setText(s + "  (read from the table)");
        auto db = context_->required<vxlibrary::VXDBHandle>();
        for (std::size_t i = 0; i < kAlerts.size(); ++i) {
            // The count is read straight from the alerts table, and the title is bound as a
            // parameter, so quotes in it cannot break the statement. No row means 0 times shown; a
            // negative count is shown as "never again".
            Value row =
                db->firstRow("WidgetGalleryDatabase", "refresh",
                             "SELECT timesDisplayed FROM alerts WHERE title = ?", {Value(titles_[i])});
            const double count = row.isTable() ? row.asTable()->get("timesDisplayed").numberOr(0) : 0;
            const std::string shown = count < 0 ? "never again" : "shown " + Value(count).toString();
            alertLines_[i]->setText(shown + ", last " + clockText(alerts_->getLastTimeDisplayed(titles_[i])));
        }
    }

    ::Game::ContextRef context_;
    bool moving_ = false;
    long frame_ = 0;
    std::shared_ptr<vxlibrary::VXSettingsDB> settings_;
    std::shared_ptr<vxlibrary::VXAlert> alerts_;
    // Filled in build() in the order of kAlerts; every other method names an alert by its index
    // here.
    std::array<std::string, 3> titles_;
    std::array<std::shared_ptr<Text>, 3> alertLines_;
    std::shared_ptr<Text> settingsLine_, status_;
    platform::Subscription frames_;
    // Empty unless show() has an alert waiting for the next frame.
    platform::TimerHandle pendingShow_;
};

}  // namespace

WidgetGalleryPage page() {
    WidgetGalleryPage p;
    p.name = "database";
    p.title = "Settings table, alert scheduler";
    p.build = [](const ::Game::ContextRef& context, Group& into, const WidgetGalleryArea& area, bool moving) {
        // After this lambda returns only the group holds the page, and the weak callbacks work for
        // as long as it does.
        auto page = std::make_shared<DatabasePage>();
        into.insert(page);
        page->build(context, area, moving);
    };
    p.images = widgetGalleryButtonImages();
    return p;
}

}  // namespace Galleries::WidgetGalleryDatabase
