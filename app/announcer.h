#pragma once
// What a painted widget tells a screen reader once a command has ended: a command may change a
// text hundreds of times (twice per refracted ray), and a reader should hear the last text once,
// and nothing where the command ended with the text it began with.

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <array>
#include <vector>

namespace lumera {

// The texts of `N` items (a status line's panels, a canvas's description) and the ones last
// announced.
template <std::size_t N>
class Announcer {
  public:
    // Records the item's text as it is now.
    void set(std::size_t item, const QString& text) { current_.at(item) = text; }
    // The items whose text differs from the one last announced, in order; they count as
    // announced from now on.
    std::vector<std::size_t> takeChanged() {
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < N; ++i) {
            if (current_[i] == announced_[i]) continue;
            announced_[i] = current_[i];
            changed.push_back(i);
        }
        return changed;
    }

    // On the event loop's next turn (once, however many texts are set before it), calls
    // `announce` with each item whose text then differs from the one last announced. `owner`
    // is the widget whose member this is: nothing runs once it is gone.
    template <typename Announce>
    void announceLater(QObject* owner, Announce announce) {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(
            owner,
            [this, announce] {
                pending_ = false;
                for (const std::size_t item : takeChanged()) announce(item);
            },
            Qt::QueuedConnection);
    }

  private:
    std::array<QString, N> current_;
    std::array<QString, N> announced_;
    bool pending_ = false;
};

}  // namespace lumera
