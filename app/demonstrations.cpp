/*
 * Builds the demonstration controls on the client widget and joins them to the scene model. Button
 * clicks go to the model through guarded slots; the model answers with signals that fill or clear
 * the readout and start or stop the sweep timer. A timer tick asks the model for one sweep step,
 * unless the model is redrawing, when the tick is held in a flag and made up for afterwards. The
 * model and the error box are held by reference and must outlive this object.
 */
#include "app/demonstrations.h"

#include "app/scenemodel.h"
#include "platform/colors.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace lumera {

namespace {

constexpr int kSweepIntervalMs = 50;

}  // namespace

Demonstrations::Demonstrations(SceneModel& model, const ErrorBox& errorBox, QWidget* client)
    : QObject(client),
      model_(model),
      errorBox_(errorBox),
      readoutLabel_(new QLabel(tr("f [mm]"), client)),
      readout_(new QPlainTextEdit(client)),
      sweepTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("demonstrations"));

    readoutLabel_->setObjectName(QStringLiteral("Label12"));
    readoutLabel_->setGeometry(9, 13, 34, 17);
    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPixelSize(18);
    readoutLabel_->setFont(labelFont);
    readoutLabel_->setAttribute(Qt::WA_TranslucentBackground);
    QPalette labelPalette = readoutLabel_->palette();
    labelPalette.setColor(QPalette::WindowText, resolveColor(clWindow));
    readoutLabel_->setPalette(labelPalette);
    // Replaces the 34 by 17 size set above with the one the 18 pixel font needs, so it has to come
    // after setFont; the position stays.
    readoutLabel_->adjustSize();

    readout_->setObjectName(QStringLiteral("Memo1"));
    readout_->setGeometry(6, 35, 91, 230);
    readout_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    readout_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Without this the editor would take the Tab key as text and the keyboard order set below
    // would stop here.
    readout_->setTabChangesFocus(true);
    readout_->setAccessibleName(readoutLabel_->text());
    readoutLabel_->setBuddy(readout_);

    // Each button where it stands, with what it says and what it does.
    const auto button = [&](const char* objectName, const QString& caption, const QRect& geometry,
                            auto command) {
        auto* b = new QPushButton(caption, client);
        b->setObjectName(QLatin1String(objectName));
        b->setGeometry(geometry);
        connect(b, &QPushButton::clicked, this, guarded(errorBox_, command));
        return b;
    };
    sweepButton_ = button("Button7", tr("Projet shora"), {803, 8, 75, 25},
                          [this] { model_.toggleSweep(); });
    pointSourceButton_ = button("Button3", tr("Bodovy bez krokovani"), {884, 8, 126, 25},
                                [this] { model_.addPointSource(); });
    parallelBeamButton_ = button("Button5", tr("Plosny bez krokovani"), {884, 35, 126, 25},
                                 [this] { model_.addParallelBeam(); });
    // The slider does not exist yet at this point; the command reads it through `this` at the
    // click, so its position at that moment counts.
    twoLensesButton_ = button("Button4", tr("Dvě čočky"), {884, 66, 126, 25},
                              [this] { model_.addTwoLenses(lensSlider_->value()); });

    lensSlider_ = new QSlider(Qt::Horizontal, client);
    lensSlider_->setObjectName(QStringLiteral("TrackBar1"));
    lensSlider_->setGeometry(877, 93, 137, 45);
    lensSlider_->setRange(0, 150);
    lensSlider_->setTickInterval(20);
    lensSlider_->setTickPosition(QSlider::TicksBelow);
    lensSlider_->setValue(0);
    lensSlider_->setAccessibleName(tr("Poloha druhé čočky"));

    sweepTimer_->setObjectName(QStringLiteral("Timer1"));
    sweepTimer_->setInterval(kSweepIntervalMs);
    sweepTimer_->setTimerType(Qt::PreciseTimer);
    // A tick that falls due while "Vše" draws waits until the drawing has ended, then comes
    // once however many fell due (as a timer's message waits for a busy program).
    const auto tick = guarded(errorBox_, [this] {
        // Cleared before the step, so an error in stepSweep does not leave the tick held. The
        // sweep may have been stopped while the tick waited, hence the test of `running`.
        tickHeld_ = false;
        if (model_.sweep().running) model_.stepSweep();
    });
    connect(sweepTimer_, &QTimer::timeout, this, [this, tick] {
        if (model_.redrawing())
            tickHeld_ = true;
        else
            tick();
    });
    // Queued, so the held tick runs from the event loop and not inside the model's signal. Another
    // redraw may have begun by then; the tick then stays held until that one finishes.
    connect(
        &model_, &SceneModel::redrawFinished, this,
        [this, tick] {
            if (tickHeld_ && !model_.redrawing()) tick();
        },
        Qt::QueuedConnection);

    connect(&model_, &SceneModel::sweepChanged, this, &Demonstrations::followSweep);
    connect(&model_, &SceneModel::readoutLineAdded, readout_, &QPlainTextEdit::appendPlainText);
    connect(&model_, &SceneModel::readoutCleared, readout_, &QPlainTextEdit::clear);

    // The keyboard order of the demonstrations as they are seen, after the entry panel: the
    // readout at the left, then the buttons at the right row by row, the slider under them.
    QWidget::setTabOrder(readout_, sweepButton_);
    QWidget::setTabOrder(sweepButton_, pointSourceButton_);
    QWidget::setTabOrder(pointSourceButton_, parallelBeamButton_);
    QWidget::setTabOrder(parallelBeamButton_, twoLensesButton_);
    QWidget::setTabOrder(twoLensesButton_, lensSlider_);
}

QWidget* Demonstrations::firstControl() const { return readout_; }

const QWidget* Demonstrations::readout() const { return readout_; }

void Demonstrations::followSweep(const SweepProgress& progress) {
    // start() on an active timer would begin its interval anew, so progress reports during a
    // running sweep leave it alone.
    if (progress.running && !sweepTimer_->isActive()) sweepTimer_->start();
    if (!progress.running && sweepTimer_->isActive()) sweepTimer_->stop();
}

}  // namespace lumera
