// The random session in the dot and the comma locale, and the release of every scene object
// when the window closes.
//
// LUMERA_ACTIONS (10000) is the number of actions of both sessions together, LUMERA_SEED the
// seed (a fresh one when not given; it is printed). A failure names the seed, the action's index
// and the actions of its episode.

#include "robustness/hostile.h"
#include "robustness/session.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <random>
#include <set>

namespace lumera::test {
namespace {

long actionsWanted() {
    const QByteArray v = qgetenv("LUMERA_ACTIONS");
    return v.isEmpty() ? 10000 : std::max(2L, v.toLong());
}

std::uint64_t sessionSeed() {
    static const std::uint64_t seed = [] {
        const QByteArray v = qgetenv("LUMERA_SEED");
        if (!v.isEmpty()) return std::uint64_t(v.toULongLong());
        std::random_device device;
        return (std::uint64_t(device()) << 32) | device();
    }();
    return seed;
}

class RandomSession : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    void runSession(Notation notation) {
        const long total = actionsWanted();
        // Half of the actions in each locale; the dot locale takes the odd one.
        const long mine = notation == Notation::Dot ? total - total / 2 : total / 2;
        const std::uint64_t seed = sessionSeed();
        std::printf("[ session  ] seed %llu, %ld actions, %s locale\n", (unsigned long long)seed,
                    mine, notation == Notation::Dot ? "dot" : "comma");
        Session session({seed, mine, notation});
        QElapsedTimer clock;
        clock.start();
        session.run();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        std::printf("[ session  ] %ld actions in %ld episodes, %.1f s, %.0f actions per second\n",
                    session.actionsDone(), session.episodes(), seconds,
                    double(session.actionsDone()) / std::max(seconds, 1e-9));
        const Session::Tally& t = session.tally();
        std::printf("[ session  ] added %ld points, %ld lines, %ld circles; %ld error reports, "
                    "%ld error boxes; %ld sweep ticks (%ld behind a dialog), %ld sweeps ended\n",
                    t.points, t.lines, t.circles, t.errorReports, t.errorBoxes, t.ticks,
                    t.ticksInDialogs, t.sweepsEnded);
        std::fflush(stdout);
        EXPECT_EQ(session.actionsDone(), mine) << "seed " << seed;
    }
};

TEST_F(RandomSession, DotLocale) { runSession(Notation::Dot); }

TEST_F(RandomSession, CommaLocale) { runSession(Notation::Comma); }

// Every object of a full scene goes exactly once when the window closes (the sanitizer build
// sees a leak or a second release): demonstrations, a
// sweep, entered points, circles and lines, refracted rays sharing start points, and an error
// that ended a command half way.
TEST(WindowLifetime, ClosingReleasesEverySceneObjectOnce) {
    {
        Window w;
        w->show();
        w.openEntryPanel();
        click(w->Button3);
        click(w->Button5);
        w->TrackBar1->setValue(70);
        click(w->Button4);
        click(w->Button7);
        for (int i = 0; i < 90 && w->sweep().running; ++i) {
            QTimerEvent tick(w->Timer1->timerId());
            QCoreApplication::sendEvent(w->Timer1, &tick);
        }
        EXPECT_FALSE(w->sweep().running) << "the sweep ends after its last step";
        typeText(w->EditBX, QStringLiteral("10"));
        typeText(w->EditBY, QStringLiteral("300"));
        click(w->ButtonBodAdd);
        w->PageControl1->setCurrentIndex(1);
        w->ComboBoxBody->setCurrentIndex(w->ComboBoxBody->count() - 1);
        typeText(w->EditVX, QStringLiteral("0"));
        typeText(w->EditVY, QStringLiteral("-5"));
        click(w->Button2);  // a vertical ray into the first circle: the division by zero
        ASSERT_EQ(w.rec.errors->messages.size(), 1);
        typeText(w->EditVX, QStringLiteral("3"));
        click(w->Button2);
        const std::size_t objects =
            w->scene().points.size() + w->scene().lines.size() + w->scene().circles.size();
        EXPECT_GT(objects, 1000u);
        // Points alive: those of Points and the intersection points that start refracted rays.
        std::set<const Point*> listed;
        for (const auto& p : w->scene().points) listed.insert(p.get());
        const auto own = std::count_if(w->scene().lines.begin(), w->scene().lines.end(),
                                       [&](const auto& l) { return !listed.count(l->point); });
        EXPECT_GT(own, 0);
        w->close();
        EXPECT_TRUE(w->scene().points.empty() && w->scene().lines.empty() &&
                    w->scene().circles.empty());
    }
}

}  // namespace
}  // namespace lumera::test
