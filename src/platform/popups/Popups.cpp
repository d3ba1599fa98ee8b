/*
 * Holds the alerts, the web pop-up, the focused text box and the activity indicator in one shared
 * State, and routes input to whichever of them is due it. The public methods change that state and
 * then call refreshReceivers, which installs or drops the input receivers to match. An incoming
 * key goes to the newest alert first, then to the focused box, then to the web pop-up. The display
 * groups are made on first use by ensureLayer, so it has to run before a view is inserted, and a
 * frame hook keeps them in front.
 */
#include "platform/popups/Popups.hpp"

#include "platform/services/LinkOpener.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/ActivityIndicator.hpp"
#include "platform/popups/TextInput.hpp"
#include "platform/popups/WebView.hpp"

namespace platform::popups {

// Shared so that the callbacks given to the input, the alerts and the boxes can hold it weakly:
// one that runs after the Popups has gone fails to lock and does nothing.
struct Popups::State : std::enable_shared_from_this<Popups::State> {
    explicit State(Runtime& rt) : runtime(rt), indicator(rt.events(), rt.clock()) {}

    Runtime& runtime;
    // Null until ensureLayer has run; the four inner groups are made together with layer, so
    // testing layer alone is enough.
    display::GroupRef layer, web, boxes, indicatorGroup, alertsGroup;
    std::vector<AlertRef> alerts;
    std::shared_ptr<WebView> webPopup;
    // Has a meaning only while webPopup is set. closeWeb leaves the old value standing, so each
    // reader tests both.
    bool webAutoCancel = false;
    // Weak, so holding the keyboard does not keep a box alive. An expired pointer counts as no
    // focus.
    std::weak_ptr<TextInput> focus;
    ActivityIndicator indicator;
    Subscription textReceiver, answerReceiver, keyReceiver, frameHook;

    struct Screen {
        double left, top, width, height;
    };
    Screen screen() const {
        const auto& a = runtime.stage().contentArea();
        return {a.screenOriginX(), a.screenOriginY(), a.visibleWidth(), a.visibleHeight()};
    }

    const display::GroupRef& ensureLayer() {
        if (!layer) {
            layer = display::Group::create();
            layer->setName("popups");
            // The order of this list is the stacking order: each group is inserted in front of the
            // one before, so the web pop-up lies lowest and the alerts cover everything else.
            for (auto* g : {&web, &boxes, &indicatorGroup, &alertsGroup}) {
                *g = display::Group::create();
                layer->insert(*g);
            }
            web->setName("webPopup");
            boxes->setName("textBoxes");
            indicatorGroup->setName("indicator");
            alertsGroup->setName("alerts");
        }
        keepOnTop();
        return layer;
    }

    // Native pop-ups float above the game: whatever the game adds to the stage goes under them.
    void keepOnTop() {
        // The frame hook runs from construction on, possibly before any pop-up was used, when
        // there is no layer yet.
        if (!layer) return;
        const auto& root = runtime.stage().root();
        if (!layer->parent()) {
            root->insert(layer);
        } else if (root->children().back() != layer) {
            layer->toFront();
        }
    }

    AlertRef top() const { return alerts.empty() ? nullptr : alerts.back(); }

    // Brings the three receivers in line with the alerts, the focus and the web pop-up. Call it
    // after any change to these, or input keeps going to a pop-up that has closed or never reaches
    // a new one. A receiver already active is left in place, because its closure looks up the
    // current alert or box at each call.
    void refreshReceivers() {
        auto& input = runtime.input();
        std::weak_ptr<State> weak = weak_from_this();
        const bool alert = !alerts.empty();
        const bool typing = !focus.expired();
        if (alert && !answerReceiver.active()) {
            answerReceiver = input.setAnswerReceiver([weak](const std::string& button) {
                auto s = weak.lock();
                auto a = s ? s->top() : nullptr;
                if (!a) return false;
                if (a->answer(button)) return true;
                std::string labels;
                // Builds the list for the warning: buttons OK and Cancel give "OK", "Cancel", the
                // comma coming only once labels is no longer empty.
                for (const auto& b : a->buttons()) labels += (labels.empty() ? "\"" : ", \"") + b + "\"";
                warn("Alert", "answer", "no button \"" + button + "\" (the buttons: " + labels + ")");
                return false;
            });
        } else if (!alert) {
            answerReceiver.reset();
        }
        if (typing && !textReceiver.active()) {
            textReceiver = input.setTextReceiver([weak](const std::string& text) {
                auto s = weak.lock();
                auto box = s ? s->focus.lock() : nullptr;
                if (!box) return false;
                box->type(text);
                return true;
            });
        } else if (!typing) {
            textReceiver.reset();
        }
        const bool backCloses = webPopup && webAutoCancel;
        if ((alert || typing || backCloses) && !keyReceiver.active()) {
            keyReceiver = input.setKeyReceiver([weak](std::string_view key, std::string_view phase) {
                auto s = weak.lock();
                return s && s->key(key, phase);
            });
        } else if (!alert && !typing && !backCloses) {
            keyReceiver.reset();
        }
    }

    // Returns whether the key was taken. Keys that are handled are taken in every phase although
    // they act on "down" alone, so the game does not get the release of a key whose press it never
    // saw.
    bool key(std::string_view key, std::string_view phase) {
        if (auto a = top()) {
            // An alert is modal: it takes every key, and the back key closes it.
            if (key == input::kBackKey && phase == "down") a->cancel();
            return true;
        }
        auto box = focus.lock();
        if (!box) {
            if (webPopup && webAutoCancel && key == input::kBackKey) {
                if (phase == "down") closeWeb();
                return true;
            }
            return false;
        }
        const bool down = phase == "down";
        if (key == "enter") {
            if (down) box->submit();
            return true;
        }
        if (key == "backspace") {
            if (down) box->deleteBackward();
            return true;
        }
        return false;
    }

    void closeWeb() {
        if (!webPopup) return;
        // The member is emptied before the view is stopped, so a nested call during stop finds no
        // pop-up and returns at once.
        auto view = std::move(webPopup);
        webPopup.reset();
        view->stop();
        view->removeSelf();
        refreshReceivers();
    }

    void removeAlert(const Alert& alert) {
        std::erase_if(alerts, [&](const AlertRef& a) { return a.get() == &alert; });
        refreshReceivers();
    }

    void setFocus(const std::shared_ptr<TextInput>& box) {
        auto old = focus.lock();
        // A removed box is refused, and giving the focus to its present holder reports nothing.
        if (old == box || (box && box->isRemoved())) return;
        // The focus and the receivers are switched before either box is told, so a listener that
        // asks for keyboardFocus sees the new holder. The old box hears "ended" before the new one
        // hears "began".
        focus = box;
        refreshReceivers();
        if (old) old->setFocused(false);
        if (box) box->setFocused(true);
    }

    // A box that is being removed passes itself and loses the focus if it has it. A box in its
    // destructor passes null: it can no longer be locked, so an expired focus is the sign that the
    // holder has gone, and there is nobody left to tell.
    void release(const std::shared_ptr<TextInput>& box) {
        if (box) {
            if (focus.lock() == box) setFocus(nullptr);
        } else if (focus.expired()) {
            // The focused box has gone without a word.
            focus.reset();
            refreshReceivers();
        }
    }
};

Popups::Popups(Runtime& runtime) : state_(std::make_shared<State>(runtime)) {
    std::weak_ptr<State> weak = state_;
    state_->frameHook = runtime.addFrameHook([weak] {
        if (auto s = weak.lock()) s->keepOnTop();
    });
}

// The hook and the receivers go first, so no frame or input reaches the pop-ups while they are
// taken down.
Popups::~Popups() {
    auto& s = *state_;
    s.frameHook.reset();
    s.textReceiver.reset();
    s.answerReceiver.reset();
    s.keyReceiver.reset();
    s.alerts.clear();  // going with the engine: no listener is told
    if (s.webPopup) s.webPopup->stop();
    s.webPopup.reset();
    s.indicator.hide();
    if (s.layer) s.layer->removeSelf();
}

AlertRef Popups::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                           AlertListener listener) {
    auto& s = *state_;
    const auto screen = s.screen();
    // The alert gets its centre and then the whole screen rectangle. A visible area with left -40
    // and width 400 puts the centre at -40 + 200 = 160.
    auto alert =
        std::make_shared<Alert>(std::move(title), std::move(message), std::move(buttons), std::move(listener),
                                screen.left + screen.width / 2, screen.top + screen.height / 2, screen.left,
                                screen.top, screen.width, screen.height);
    alert->listen();
    std::weak_ptr<State> weak = state_;
    alert->setOnClosed([weak](Alert& a) {
        if (auto st = weak.lock()) st->removeAlert(a);
    });
    s.ensureLayer();
    s.alertsGroup->insert(alert->view());
    s.alerts.push_back(alert);
    s.refreshReceivers();
    return alert;
}

AlertRef Popups::showWebView(const std::string& address, AlertListener listener) {
    return showAlert("Web page", services::printableAddress(address), {"Close"}, std::move(listener));
}

void Popups::showWebPopup(double x, double y, double width, double height, const std::string& address,
                          WebPopupOptions options) {
    auto& s = *state_;
    // The old pop-up is closed before webAutoCancel is overwritten, as the flag belongs to the one
    // showing.
    s.closeWeb();
    s.ensureLayer();
    // Read out here because options is moved into the view on the next line.
    const bool autoCancel = options.autoCancel;
    auto view = WebView::create(x, y, width, height, std::move(options));
    s.web->insert(view);
    s.webPopup = view;
    s.webAutoCancel = autoCancel;
    s.refreshReceivers();
    // The listener may close or replace the pop-up while it is asked about the first load.
    view->request(address);
}

void Popups::cancelWebPopup() {
    state_->closeWeb();
}

bool Popups::webPopupShowing() const {
    return state_->webPopup != nullptr;
}

std::shared_ptr<WebView> Popups::webPopup() const {
    return state_->webPopup;
}

AlertRef Popups::topAlert() const {
    return state_->top();
}
std::size_t Popups::alertsShowing() const {
    return state_->alerts.size();
}

void Popups::setKeyboardFocus(const std::shared_ptr<TextInput>& box) {
    state_->setFocus(box);
}
std::shared_ptr<TextInput> Popups::keyboardFocus() const {
    return state_->focus.lock();
}

void Popups::setActivityIndicator(bool visible) {
    auto& s = *state_;
    if (!visible) {
        s.indicator.hide();
        return;
    }
    s.ensureLayer();
    const auto screen = s.screen();
    s.indicator.show(s.indicatorGroup, screen.left, screen.top, screen.width, screen.height);
}

bool Popups::activityIndicatorShown() const {
    return state_->indicator.isShown();
}

const display::GroupRef& Popups::layer() {
    return state_->ensureLayer();
}

void Popups::adopt(const std::shared_ptr<TextInput>& box) {
    auto& s = *state_;
    s.ensureLayer();
    s.boxes->insert(box->view());
    std::weak_ptr<State> weak = state_;
    // The box reaches the focus through these two callbacks, which hold State weakly, so a box
    // that outlives the Popups can still be removed or destroyed.
    box->requestFocus_ = [weak](const std::shared_ptr<TextInput>& b) {
        if (auto st = weak.lock()) st->setFocus(b);
    };
    box->releaseFocus_ = [weak](const std::shared_ptr<TextInput>& b) {
        if (auto st = weak.lock()) st->release(b);
    };
}

}  // namespace platform::popups
