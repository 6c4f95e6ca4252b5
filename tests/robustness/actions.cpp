// The actions of the random session: each drives the window with real events and checks what
// that action must have done.

#include "robustness/session.h"

#include "app/canvasview.h"
#include "demos/demos.h"
#include "platform/errors.h"
#include "robustness/mapping.h"
#include "app/statusline.h"
#include "demos/sweep.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace lumera::test {

namespace {

// Empties the lists itself, not through the scene's own clear(), which the session checks.
void emptyScene(Scene& s) {
    s.points.clear();
    s.lines.clear();
    s.circles.clear();
}

// The session's one reference stage serves every run; its scene is emptied before and after
// each, so that none of its objects outlives the run.
template <typename Run>
Outcome outcomeOf(StageFixture& f, const Scene& settings, Run&& run) {
    emptyScene(f.scene);
    f.port.reports.clear();
    f.port.pointNames.clear();
    f.port.readout.clear();
    f.scene.n1 = settings.n1;
    f.scene.n2 = settings.n2;
    f.scene.fullLines = settings.fullLines;
    f.scene.hatch = settings.hatch;
    Outcome o;
    try {
        run(f, o);
    } catch (const Exception& e) {
        o.error = e.message();
    }
    o.points = f.scene.points.size();
    o.lines = f.scene.lines.size();
    o.circles = f.scene.circles.size();
    if (!f.port.reports.empty()) o.last = f.port.reports.back();
    o.readout = f.port.readout;
    emptyScene(f.scene);
    return o;
}

bool defaultIndices(const Scene& s) { return s.n1 == 1.0 && s.n2 == 1.33167; }

}  // namespace

QLineEdit* Session::edit(Field field) const {
    const Form& f = *win_->form;
    QLineEdit* const edits[kFields] = {f.EditBX, f.EditBY, f.EditVX, f.EditVY,
                                       f.EditCM, f.EditCN, f.EditCR};
    return edits[field];
}

// ---- Demonstrations and the sweep --------------------------------------------------------

void Session::demonstration(int which) {
    Form& f = *win_->form;
    static const char* const names[] = {"Bodovy bez krokovani", "Plosny bez krokovani",
                                        "Dvě čočky"};
    QPushButton* const buttons[] = {f.Button3, f.Button5, f.Button4};
    const int position = f.TrackBar1->value();
    begin(QStringLiteral("click \"%1\"%2")
              .arg(QString::fromUtf8(names[which]))
              .arg(which == 2 ? QStringLiteral(" at track bar %1").arg(position) : QString()));

    using Key = std::tuple<int, double, double, int, bool>;
    static std::map<Key, Outcome> known;
    const Key key{which, f.scene().n1, f.scene().n2, which == 2 ? position : 0,
                  QLocale().decimalPoint() == QStringLiteral(",")};
    auto it = known.find(key);
    if (it == known.end()) {
        it = known.emplace(key, outcomeOf(reference(), f.scene(), [&](StageFixture& s, Outcome&) {
                              if (which == 0) pointSource(s.stage);
                              if (which == 1) parallelBeam(s.stage);
                              if (which == 2) twoLenses(s.stage, position);
                          })).first;
    }
    const Outcome& ref = it->second;

    const Snapshot before = snap();
    click(buttons[which]);
    expectGrowth(before, ref.points, ref.lines, ref.circles);
    if (ref.error) {
        expectErrorBox(before, *ref.error);
    } else {
        expectNoErrorBox(before);
        SESSION_CHECK(ref.last && f.StatusBar1->panelText(0) == ref.last->title &&
                      f.StatusBar1->panelText(1) == ref.last->message)
            << qPrintable(f.StatusBar1->panelText(0)) << " / "
            << qPrintable(f.StatusBar1->panelText(1));
    }
    SESSION_CHECK(win_->rec.tone->tones.size() == before.tones);
    if (defaultIndices(f.scene())) {
        // Counted by hand: 15 rays, each refracted in and out; 81 rays of which the 67 with
        // |y| < 100 meet the circle; 60 rays that all pass the first circle.
        if (which == 0) expectGrowth(before, 1, 45, 1);
        if (which == 1) expectGrowth(before, 81, 215, 1);
        if (which == 2) {
            const std::size_t lines = f.scene().lines.size() - before.lines;
            SESSION_CHECK(f.scene().points.size() - before.points == 61 && lines >= 180 &&
                          lines <= 300 && f.scene().circles.size() - before.circles == 2)
                << lines << " lines";
        }
        SESSION_CHECK(!ref.error) << qPrintable(*ref.error);
    }
}

void Session::sweepButton() {
    Form& f = *win_->form;
    begin(QStringLiteral("click \"Projet shora\""));
    const Snapshot before = snap();
    click(f.Button7);
    SESSION_CHECK(f.sweep().running == !before.sweepOn);
    SESSION_CHECK(f.sweep().step == before.tag);
    SESSION_CHECK(f.Memo1->document()->isEmpty());
    expectGrowth(before, 0, 0, 0);
    expectQuiet(before);
}

// A tick of the running timer, delivered as its own event, so that it takes the path of a real
// tick (an error that ends it reaches the error box).
void Session::deliverTick() {
    QTimerEvent tick(win_->form->Timer1->timerId());
    QCoreApplication::sendEvent(win_->form->Timer1, &tick);
}

// What the next tick does, from the lower layers alone with a copy of the window's last circle
// (the one that a tick after the first uses).
Outcome Session::nextTick() {
    Form& f = *win_->form;
    const int k = f.sweep().step;
    const Circle* last = f.scene().circles.empty() ? nullptr : f.scene().circles.back().get();
    Outcome ref = outcomeOf(reference(), f.scene(), [&](StageFixture& s, Outcome& o) {
        if (last) s.scene.circles.push_back(std::make_unique<Circle>(*last));
        o.timer = SweepProgress{true, k};
        lumera::sweepTick(s.stage, o.timer);
    });
    if (last) --ref.circles;  // the copy is the window's circle, not the tick's
    return ref;
}

// What a tick must have done to the scene, the sweep's state, the readout and the error box.
void Session::expectTick(const Snapshot& before, const Outcome& tick) {
    Form& f = *win_->form;
    expectGrowth(before, tick.points, tick.lines, tick.circles);
    if (tick.error) {
        expectErrorBox(before, *tick.error);
        SESSION_CHECK(!f.sweep().running && f.sweep().step == 0);
    } else {
        expectNoErrorBox(before);
        SESSION_CHECK(f.sweep().running == tick.timer.running && f.sweep().step == tick.timer.step)
            << "tag " << f.sweep().step << ", expected " << tick.timer.step;
        SESSION_CHECK(snap().memoLines == before.memoLines + 1 && !tick.readout.isEmpty() &&
                      f.Memo1->document()->lastBlock().text() == tick.readout.back())
            << qPrintable(f.Memo1->document()->lastBlock().text());
    }
    ++tally_.ticks;
    if (!f.sweep().running) ++tally_.sweepsEnded;
}

void Session::sweepTick() {
    Form& f = *win_->form;
    begin(QStringLiteral("sweep tick, step %1").arg(f.sweep().step));
    const Outcome tick = nextTick();
    const Snapshot before = snap();
    deliverTick();
    expectTick(before, tick);
    if (!tick.error) {
        SESSION_CHECK(tick.last && f.StatusBar1->panelText(0) == tick.last->title &&
                      f.StatusBar1->panelText(1) == tick.last->message)
            << qPrintable(f.StatusBar1->panelText(1));
    }
    SESSION_CHECK(win_->rec.tone->tones.size() == before.tones);
}

void Session::trackBarKey() {
    Form& f = *win_->form;
    struct KeyStep {
        Qt::Key key;
        const char* name;
        int step;  // 0: to the minimum, 1000: to the maximum
    };
    static const KeyStep keys[] = {
        {Qt::Key_Left, "Left", -1},          {Qt::Key_Right, "Right", 1},
        {Qt::Key_Up, "Up", 1},               {Qt::Key_Down, "Down", -1},
        {Qt::Key_PageUp, "PageUp", 0},       {Qt::Key_PageDown, "PageDown", 0},
        {Qt::Key_Home, "Home", -1000},       {Qt::Key_End, "End", 1000},
    };
    const KeyStep& k = keys[std::uniform_int_distribution<int>(0, 7)(rng_)];
    const int v0 = f.TrackBar1->value();
    begin(QStringLiteral("key %1 on the track bar at %2").arg(QLatin1String(k.name)).arg(v0));
    int step = k.step;
    if (k.key == Qt::Key_PageUp) step = f.TrackBar1->pageStep();
    if (k.key == Qt::Key_PageDown) step = -f.TrackBar1->pageStep();
    const Snapshot before = snap();
    QTest::keyClick(f.TrackBar1, k.key);
    SESSION_CHECK(f.TrackBar1->value() == std::clamp(v0 + step, 0, 150))
        << "value " << f.TrackBar1->value();
    expectGrowth(before, 0, 0, 0);
    expectQuiet(before);
}

void Session::trackBarSet() {
    Form& f = *win_->form;
    const int v = std::uniform_int_distribution<int>(0, 150)(rng_);
    begin(QStringLiteral("track bar to %1").arg(v));
    const Snapshot before = snap();
    f.TrackBar1->setValue(v);
    SESSION_CHECK(f.TrackBar1->value() == v);
    expectQuiet(before);
}

// ---- The menu ---------------------------------------------------------------------------

void Session::menuCommand() {
    Form& f = *win_->form;
    struct Item {
        QAction* action;
        const char* name;
    };
    const Item items[] = {
        {f.Souadnicovosy1, "Souřadnicové osy"}, {f.Resetpltna1, "Reset plátna"},
        {f.Body1, "Objekty/Body"},              {f.Pmky1, "Objekty/Přímky"},
        {f.Krunice1, "Objekty/Kružnice"},       {f.Ve1, "Objekty/Vše"},
        {f.Cel1, "Přímky/Celé"},                {f.Polo1, "Přímky/Polo"},
        {f.Svisl1, "Šrafy/Svislé"},             {f.Vodorovn1, "Šrafy/Vodorovné"},
        {f.Diagonln1, "Šrafy/Diagonální"},      {f.dn1, "Šrafy/Žádné"},
    };
    const std::size_t i = std::uniform_int_distribution<std::size_t>(0, std::size(items) - 1)(rng_);
    begin(QStringLiteral("menu %1").arg(QString::fromUtf8(items[i].name)));
    const bool wasChecked = items[i].action->isChecked();
    const Snapshot before = snap();
    choose(items[i].action);
    expectGrowth(before, 0, 0, 0);
    expectQuiet(before);
    if (items[i].action->isCheckable()) {
        SESSION_CHECK(items[i].action->isChecked() == !wasChecked);
    }
    const Scene& s = f.scene();
    if (items[i].action == f.Cel1) {
        SESSION_CHECK(s.fullLines);
    }
    if (items[i].action == f.Polo1) {
        SESSION_CHECK(!s.fullLines);
    }
    if (items[i].action == f.Svisl1) {
        SESSION_CHECK(s.hatch == bsVertical);
    }
    if (items[i].action == f.Vodorovn1) {
        SESSION_CHECK(s.hatch == bsHorizontal);
    }
    if (items[i].action == f.Diagonln1) {
        SESSION_CHECK(s.hatch == bsFDiagonal);
    }
    if (items[i].action == f.dn1) {
        SESSION_CHECK(s.hatch == bsClear);
    }
    if (items[i].action == f.Resetpltna1) {
        SESSION_CHECK(pixel(f.canvas(), 100, 100) == 0u && pixel(f.canvas(), 700, 650) == 0u);
        SESSION_CHECK(pixel(f.canvas(), 100, 360) == drawn(clBtnFace));
    }
    if (items[i].action == f.Souadnicovosy1) {
        SESSION_CHECK(pixel(f.canvas(), 100, 360) == drawn(clBtnFace) &&
                      pixel(f.canvas(), 509, 100) == drawn(clBtnFace));
    }
}

// An index dialog answered with a hostile text, a good number, Cancel, or the offered text.
void Session::indexDialog(bool first) {
    Form& f = *win_->form;
    const Scene& s = f.scene();
    const double& index = first ? s.n1 : s.n2;
    const double other = first ? s.n2 : s.n1;
    const double old = index;
    const int kind = std::uniform_int_distribution<int>(0, 19)(rng_);
    std::optional<QString> answer;
    std::optional<double> value;
    QString told;
    if (kind < 10) {
        const auto& list = hostileTexts();
        const HostileText& h = list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(rng_)];
        answer = h.text;
        value = h.in(options_.notation);
        told = QStringLiteral("%1 (%2)").arg(shown(h.text), QLatin1String(h.label));
    } else if (kind < 14) {
        const SaneNumber n = saneNumber(rng_, options_.notation, 1, 3);
        answer = n.text;
        value = n.value;
        told = shown(n.text);
    } else if (kind < 17) {
        told = QStringLiteral("Cancel");
    } else {
        told = QStringLiteral("OK on the offered text");
    }
    // The dialog's own event loop goes on delivering the sweep's ticks; one that comes while the
    // dialog is open uses the index from before it.
    std::optional<Outcome> tick;
    if (f.sweep().running && std::uniform_int_distribution<int>(0, 1)(rng_) == 0) {
        tick = nextTick();
        win_->whileDialogOpen = [this] { deliverTick(); };
    }
    begin(QStringLiteral("menu Index lomu %1, answered %2%3")
              .arg(first ? 1 : 2)
              .arg(told, tick ? QStringLiteral(", a sweep tick while it is open") : QString()));
    if (kind < 14) win_->rec.dialog->answers.push_back(answer);
    if (kind >= 14 && kind < 17) win_->rec.dialog->answers.push_back(std::nullopt);

    const Snapshot before = snap();
    choose(first ? f.Indexlomun11 : f.Indexlomun21);
    win_->whileDialogOpen = nullptr;
    const auto& asked = win_->rec.dialog->asked;
    SESSION_CHECK(asked.size() == before.asked + 1 && win_->rec.dialog->answers.empty());
    if (failed()) return;
    const auto& q = asked.back();
    SESSION_CHECK(q.caption == (first ? QStringLiteral("Index lomu n1") : QStringLiteral("Index lomu n2")));
    bool ok = false;
    const double offered = QLocale().toDouble(q.text, &ok);
    SESSION_CHECK(ok && std::fabs(offered - old) <= 1e-7 * std::fabs(old))
        << "offered " << qPrintable(q.text) << " for " << old;
    SESSION_CHECK((first ? s.n2 : s.n1) == other);

    // The index, and the report of a refused text.
    std::optional<QString> refusal;
    if (kind >= 14 && kind < 17) {  // Cancel: no value in the list has more than 8 digits
        SESSION_CHECK(index == old) << index;
    } else if (kind >= 17) {
        SESSION_CHECK(index == offered) << index;
    } else if (!value) {
        SESSION_CHECK(index == old);
        refusal = QStringLiteral("Zadejte reálné číslo!");
    } else if (*value < 1.0) {
        SESSION_CHECK(index == old);
        refusal = QStringLiteral("Zadejte reálné číslo větší nebo rovno 1!");
    } else {
        SESSION_CHECK(index == *value) << index << " for " << *value;
    }
    if (tick) {
        // A refusal sounds its tone after the dialog has closed, on top of what the tick did.
        Snapshot atTick = before;
        if (refusal) ++atTick.tones;
        expectTick(atTick, *tick);
        ++tally_.ticksInDialogs;
    } else {
        expectGrowth(before, 0, 0, 0);
        expectNoErrorBox(before);
    }
    // The status line: the refusal, or what the tick reported, or nothing new.
    const QString title = f.StatusBar1->panelText(0), message = f.StatusBar1->panelText(1);
    if (refusal) {
        SESSION_CHECK(title == QStringLiteral("Chyba!") && message == *refusal) << qPrintable(message);
        SESSION_CHECK(win_->rec.tone->tones.size() == before.tones + 1);
    } else {
        if (tick && tick->last) {
            SESSION_CHECK(title == tick->last->title && message == tick->last->message)
                << qPrintable(message);
        } else {
            SESSION_CHECK(title == before.title && message == before.message) << qPrintable(message);
        }
        SESSION_CHECK(win_->rec.tone->tones.size() == before.tones);
    }
}

}  // namespace lumera::test
