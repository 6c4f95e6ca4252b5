/*
 * Builds the live window and keeps its controls, its view and its plot in step with one LiveModel.
 * A control's signal calls a setter of the model, the model traces the experiment again, and its
 * `changed` runs showSetup(), which writes the model's values back into the controls with their
 * signals blocked, so the loop ends there. The exposure takes another path: it lives in its slider
 * and check box and goes straight to the view through showExposure(). The constructor fills the
 * controls before it connects them, so that building the window changes nothing in the model.
 */
#include "app/live/liveexperiment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/live/decimalspinbox.h"
#include "app/live/livemodel.h"
#include "app/live/liveplot.h"
#include "app/live/liveview.h"
#include "app/messageline.h"
#include "app/pngfile.h"
#include "app/screenplacement.h"
#include "app/subwindow.h"

namespace lumera {

namespace {

// The materials' names as the list offers them, in the order of optics::kMaterials.
const char* const kMaterialNames[] = {QT_TRANSLATE_NOOP("lumera::LiveExperiment", "vlastní n"),
                                      "BK7", "F2",
                                      QT_TRANSLATE_NOOP("lumera::LiveExperiment", "voda"),
                                      QT_TRANSLATE_NOOP("lumera::LiveExperiment", "diamant")};

// A slider holds whole numbers, so an index of 1.517 is 1517 on it, as fine as the three decimals
// of the box.
constexpr int kIndexScale = 1000;   // slider steps per unit of index
// A slider value of 6 means 2^(6/4), about 2.83 times the exposure of factor 1.
constexpr int kExposureSteps = 4;   // slider steps per doubling of the exposure
constexpr int kExposureRange = 40;  // steps each way: 1/1024 .. 1024 times

// Shows `value` in the box unless it holds it already.
void showValue(QSpinBox* box, int value) {
    // Setting an equal value could still rewrite text that the user is typing. The double boxes go
    // to the overload of decimalspinbox.h; the box's type picks between the two.
    if (box->value() != value) box->setValue(value);
}

}  // namespace

LiveExperiment::LiveExperiment(const Services& services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      model_(new LiveModel(this)) {
    setObjectName(QStringLiteral("liveExperiment"));
    setWindowTitle(tr("Živý pokus"));
    setAttribute(Qt::WA_QuitOnClose, false);
    makeSubWindow(*this);
    // Handed over as a callback: the layout whose size hint fitScreen() uses is built only further
    // down.
    fitWhenShownAndFramed(*this, [this] { fitScreen(); });

    // Has no parent until scroll->setWidget() below takes it over; the controls are its children
    // and move along with it.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("liveContent"));
    // The view gets the model itself, the plot only what showSetup() passes to present().
    view_ = new LiveView(*model_, content);
    plot_ = new LivePlot(content);

    sourceBox_ = new QComboBox(content);
    sourceBox_->setObjectName(QStringLiteral("liveSourceBox"));
    // The order counts: index 1 is the point source, both in the connection below and in
    // showSetup().
    sourceBox_->addItems({tr("rovnoběžný svazek"), tr("bodový zdroj")});
    sourceBox_->setAccessibleName(tr("Zdroj světla"));

    raysBox_ = new QSpinBox(content);
    raysBox_->setObjectName(QStringLiteral("liveRaysBox"));
    raysBox_->setRange(1, kMaxRays);
    raysBox_->setAccessibleName(tr("Počet paprsků"));

    heightBox_ = new DecimalSpinBox(content);
    heightBox_->setObjectName(QStringLiteral("liveHeightBox"));
    // The model counts in world units, 4 to the millimetre, and the box in millimetres: a half
    // height of 40 units shows as 10.00 mm. The connection below multiplies by the same factor on
    // the way back.
    heightBox_->setRange(kMinHalfHeight / kUnitsPerMm, kMaxHalfHeight / kUnitsPerMm);
    heightBox_->setDecimals(2);
    heightBox_->setSingleStep(1.0);
    heightBox_->setSuffix(tr(" mm"));

    // Makes the slider and the box of one index and stores them in the members passed by
    // reference, so that n1 and n2 share their range and steps.
    auto makeIndex = [&](const QString& name, QSlider*& slider, QDoubleSpinBox*& box) {
        slider = new QSlider(Qt::Horizontal, content);
        slider->setObjectName(QStringLiteral("live%1Slider").arg(name));
        slider->setRange(int(kMinIndex * kIndexScale), int(kMaxIndex * kIndexScale));
        // A page step of 50 is 0.05 of index; a single step of the box, 0.001, equals one slider
        // step.
        slider->setPageStep(50);
        slider->setAccessibleName(tr("Index lomu %1, posuvník").arg(name));
        box = new DecimalSpinBox(content);
        box->setObjectName(QStringLiteral("live%1Box").arg(name));
        box->setRange(kMinIndex, kMaxIndex);
        box->setDecimals(3);
        box->setSingleStep(0.001);
        box->setAccessibleName(tr("Index lomu %1").arg(name));
    };
    makeIndex(QStringLiteral("n1"), n1Slider_, n1Box_);
    makeIndex(QStringLiteral("n2"), n2Slider_, n2Box_);

    materialBox_ = new QComboBox(content);
    materialBox_->setObjectName(QStringLiteral("liveMaterialBox"));
    // tr() looks up here the names that QT_TRANSLATE_NOOP only marked for translation; BK7 and F2
    // are not marked and show as they stand.
    for (const char* name : kMaterialNames) materialBox_->addItem(tr(name));
    materialBox_->setAccessibleName(tr("Materiál čočky"));

    whiteLightBox_ = new QCheckBox(tr("Bílé světlo"), content);
    whiteLightBox_->setObjectName(QStringLiteral("liveWhiteLightBox"));
    whiteLightBox_->setAccessibleName(tr("Bílé světlo"));
    whiteLightKindBox_ = new QComboBox(content);
    whiteLightKindBox_->setObjectName(QStringLiteral("liveWhiteLightKindBox"));
    whiteLightKindBox_->addItems({tr("C, d, F"), tr("Spektrum")});
    whiteLightKindBox_->setAccessibleName(tr("Složení bílého světla"));
    whiteLightKindBox_->setToolTip(
        tr("Bílé světlo jako tři Fraunhoferovy čáry C, d, F, nebo jako spektrum %1 vlnových "
           "délek od 400 do 700 nm, každá ve své barvě")
            .arg(kSpectralLines));

    selectedBox_ = new QComboBox(content);
    selectedBox_->setObjectName(QStringLiteral("liveSelectedBox"));
    // In the order of LiveItem (Lens, Rim, Source), because the index is cast to it and back
    // without a table.
    selectedBox_->addItems({tr("čočka"), tr("okraj čočky"), tr("zdroj")});
    selectedBox_->setAccessibleName(tr("Šipkami posouvat"));

    saveButton_ = new QPushButton(tr("Uložit obrázek…"), content);
    saveButton_->setObjectName(QStringLiteral("liveSaveButton"));
    saveButton_->setAccessibleName(tr("Uložit obrázek…"));
    note_ = new MessageLine(content);
    note_->setObjectName(QStringLiteral("liveNote"));
    note_->setAccessibleName(tr("Zpráva"));

    exposureSlider_ = new QSlider(Qt::Horizontal, content);
    exposureSlider_->setObjectName(QStringLiteral("liveExposureSlider"));
    exposureSlider_->setRange(-kExposureRange, kExposureRange);
    exposureSlider_->setPageStep(kExposureSteps);
    // Matches the automatic box, which starts checked: its toggled signal is not connected yet and
    // so cannot set this state.
    exposureSlider_->setEnabled(false);
    exposureSlider_->setAccessibleName(tr("Expozice"));
    exposureSlider_->setToolTip(
        tr("Jak jasně se kreslí světlo paprsků: doprava jasněji, čtyři kroky na dvojnásobek"));
    exposureAutoBox_ = new QCheckBox(tr("automaticky"), content);
    exposureAutoBox_->setObjectName(QStringLiteral("liveExposureAutoBox"));
    exposureAutoBox_->setChecked(true);
    exposureAutoBox_->setAccessibleName(tr("Automatická expozice"));
    exposureAutoBox_->setToolTip(
        tr("Expozice zvolená tak, aby nejjasnější 1 % osvětlených bodů teprve začínalo bělet"));

    // The buddy takes the focus when the letter marked with & is pressed together with Alt, so a
    // control can be reached without the mouse.
    auto label = [&](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, content);
        l->setBuddy(buddy);
        return l;
    };
    auto* controls = new QGridLayout;
    controls->addWidget(label(tr("&Zdroj:"), sourceBox_), 0, 0);
    controls->addWidget(sourceBox_, 0, 1);
    controls->addWidget(label(tr("&Paprsků:"), raysBox_), 0, 2);
    controls->addWidget(raysBox_, 0, 3);
    // Empty for now: showSetup() writes the text, which depends on the kind of source.
    heightLabel_ = label(QString(), heightBox_);
    controls->addWidget(heightLabel_, 0, 4);
    controls->addWidget(heightBox_, 0, 5);
    controls->addWidget(label(tr("Šipkami &posouvat:"), selectedBox_), 0, 6);
    controls->addWidget(selectedBox_, 0, 7);
    controls->addWidget(label(tr("n&1:"), n1Box_), 1, 0);
    controls->addWidget(n1Slider_, 1, 1, 1, 2);
    controls->addWidget(n1Box_, 1, 3);
    controls->addWidget(label(tr("n&2:"), n2Box_), 1, 4);
    controls->addWidget(n2Slider_, 1, 5, 1, 2);
    controls->addWidget(n2Box_, 1, 7);
    controls->addWidget(label(tr("&Materiál čočky:"), materialBox_), 2, 0);
    controls->addWidget(materialBox_, 2, 1);
    controls->addWidget(whiteLightBox_, 2, 2);
    controls->addWidget(whiteLightKindBox_, 2, 3);
    controls->addWidget(note_, 2, 4, 1, 3);
    controls->addWidget(saveButton_, 2, 7);
    controls->addWidget(label(tr("&Expozice:"), exposureSlider_), 3, 0);
    controls->addWidget(exposureSlider_, 3, 1, 1, 2);
    controls->addWidget(exposureAutoBox_, 3, 3);
    // The spare width goes to columns 1 and 5, where the three sliders begin, so a wider window
    // gives finer dragging.
    controls->setColumnStretch(1, 1);
    controls->setColumnStretch(5, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(view_, 3);
    top->addWidget(plot_, 2);
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(top, 1);
    layout->addLayout(controls);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("liveScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the window; it scrolls only once the window is smaller than the
    // minimum set below.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // Needs the finished layout for its hint. The bound works on width and height apart: a hint of
    // 1000 by 500 gives a minimum of 900 by 500.
    content->setMinimumSize(content->sizeHint().boundedTo(QSize(900, 560)));

    // The tab chain in the order the controls are seen, row by row; the scroll area and the
    // plot, which do nothing with the keyboard, are no stops of it.
    scroll->setFocusPolicy(Qt::NoFocus);
    // findChildren() goes down through all levels, so the chart view inside the plot and its
    // viewport are reached too.
    for (QWidget* inPlot : plot_->findChildren<QWidget*>()) inPlot->setFocusPolicy(Qt::NoFocus);
    QWidget* const chain[] = {view_,        sourceBox_,      raysBox_,        heightBox_,
                              selectedBox_, n1Slider_,       n1Box_,          n2Slider_,
                              n2Box_,       materialBox_,    whiteLightBox_,  whiteLightKindBox_,
                              saveButton_,  exposureSlider_, exposureAutoBox_};
    // Links neighbours pairwise, hence the stop one short of the end: 15 widgets make 14 links.
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    // Has to come before the connections: setRange(1, kMaxRays) alone has moved the ray box from 0
    // to 1, and the controls would otherwise pass such starting values on to the model.
    showSetup();

    connect(sourceBox_, &QComboBox::currentIndexChanged, model_, [this](int index) {
        model_->setSourceKind(index == 1 ? SourceKind::Point : SourceKind::Beam);
    });
    connect(raysBox_, &QSpinBox::valueChanged, model_, &LiveModel::setRays);
    connect(heightBox_, &QDoubleSpinBox::valueChanged, model_,
            [this](double mm) { model_->setHalfHeight(mm * kUnitsPerMm); });
    // Each index by its slider (in thousandths) or its box.
    connect(n1Slider_, &QSlider::valueChanged, model_,
            [this](int value) { model_->setN1(double(value) / kIndexScale); });
    // Slider and box meet only in the model: dragging the slider to 1517 sets 1.517 there, and
    // showSetup() then brings the box along. A typed value moves the slider the same way.
    connect(n1Box_, &QDoubleSpinBox::valueChanged, model_, &LiveModel::setN1);
    connect(n2Slider_, &QSlider::valueChanged, model_,
            [this](int value) { model_->setN2(double(value) / kIndexScale); });
    connect(n2Box_, &QDoubleSpinBox::valueChanged, model_, &LiveModel::setN2);
    connect(materialBox_, &QComboBox::currentIndexChanged, model_,
            [this](int index) { model_->setMaterial(optics::kMaterials[std::size_t(index)]); });
    connect(whiteLightBox_, &QCheckBox::toggled, model_, &LiveModel::setWhiteLight);
    connect(whiteLightKindBox_, &QComboBox::currentIndexChanged, model_,
            [this](int index) { model_->setSpectrum(index == 1); });
    connect(selectedBox_, &QComboBox::currentIndexChanged, model_,
            [this](int index) { model_->select(LiveItem(index)); });
    // The selection's own signal also leads to the full refresh; the other controls are then shown
    // the values they already have.
    connect(model_, &LiveModel::selectionChanged, this, &LiveExperiment::showSetup);
    connect(model_, &LiveModel::changed, this, &LiveExperiment::showSetup);
    connect(view_, &LiveView::message, note_, &MessageLine::showMessage);
    // Manual from the exposure the automatic one had chosen, so that the picture stays.
    connect(exposureAutoBox_, &QCheckBox::toggled, this, [this](bool automatic) {
        // Runs on both switches: the slider is usable only while the exposure is manual.
        exposureSlider_->setEnabled(!automatic);
        if (!automatic) {
            // Blocked so that showExposure() runs once, at the end, and not for the slider's move
            // as well.
            const QSignalBlocker block(exposureSlider_);
            // The inverse of showExposure(): an exposure of 2.83 gives 4 * log2(2.83), rounded to
            // 6. The lower bound keeps log2 away from zero; 1e-6 comes out near -80, which the
            // slider cuts to -40.
            exposureSlider_->setValue(
                int(std::lround(kExposureSteps * std::log2(std::max(view_->exposure(), 1e-6f)))));
        }
        // Called explicitly because the slider may have kept its value or had its signal blocked,
        // and the view still has to learn of the new mode.
        showExposure();
    });
    connect(exposureSlider_, &QSlider::valueChanged, this, &LiveExperiment::showExposure);
    connect(saveButton_, &QPushButton::clicked, this,
            guarded(services_.errorBox, [this] { saveView(); }));
}

// Every control shows the model's value (the signals held back: showing a value sets nothing),
// and the plot follows the trace. A catalogue material shows its n_d in n2, whose own value
// waits for the return to "vlastní n".
void LiveExperiment::showSetup() {
    const LiveSetup& setup = model_->setup();
    const bool custom = setup.material == optics::Material::Custom;
    const double n2 = custom ? setup.n2 : optics::refractiveIndex(setup.material, optics::kLineD);
    // The blockers hold until the function returns. Without them, showing the n_d of BK7 in the n2
    // controls would store it in the model over the user's own n2, which must survive the change
    // of material.
    const QSignalBlocker blocks[] = {QSignalBlocker(sourceBox_),     QSignalBlocker(raysBox_),
                                     QSignalBlocker(heightBox_),     QSignalBlocker(n1Slider_),
                                     QSignalBlocker(n1Box_),         QSignalBlocker(n2Slider_),
                                     QSignalBlocker(n2Box_),         QSignalBlocker(materialBox_),
                                     QSignalBlocker(whiteLightBox_), QSignalBlocker(selectedBox_)};
    const QSignalBlocker kindBlock(whiteLightKindBox_);
    sourceBox_->setCurrentIndex(setup.source == SourceKind::Point ? 1 : 0);
    showValue(raysBox_, setup.rays);
    showValue(heightBox_, setup.halfHeight / kUnitsPerMm);
    // The point source's aperture: where its outermost rays' lines pass the lens centre.
    const bool beam = setup.source == SourceKind::Beam;
    // The same number means two things, so label, accessible name and tooltip change together with
    // the source.
    heightLabel_->setText(beam ? tr("Poloviční &výška svazku:") : tr("&Výška okrajového paprsku:"));
    heightBox_->setAccessibleName(beam ? tr("Poloviční výška svazku")
                                       : tr("Výška okrajového paprsku u středu čočky"));
    heightBox_->setToolTip(beam ? tr("Okrajové paprsky svazku jsou v této výšce nad a pod osou.")
                                : tr("Clona bodového zdroje: přímky jeho okrajových paprsků "
                                     "míjejí střed čočky v této vzdálenosti (nejvýše poloměr)."));
    showValue(n1Box_, setup.n1);
    // Set directly, since a slider has no half-typed text to protect. lround picks the nearest
    // step, where a plain cast would turn 1516.8 into 1516.
    n1Slider_->setValue(int(std::lround(setup.n1 * kIndexScale)));
    showValue(n2Box_, n2);
    n2Slider_->setValue(int(std::lround(n2 * kIndexScale)));
    // While a catalogue material is chosen its index is fixed, so both n2 controls only display
    // it.
    n2Box_->setEnabled(custom);
    n2Slider_->setEnabled(custom);
    // Goes the way of the material connection backwards, from the material to its place in
    // kMaterials, which is also its place in the list.
    materialBox_->setCurrentIndex(
        int(std::find(optics::kMaterials.begin(), optics::kMaterials.end(), setup.material) -
            optics::kMaterials.begin()));
    whiteLightBox_->setChecked(setup.whiteLight);
    whiteLightKindBox_->setCurrentIndex(setup.spectrum ? 1 : 0);
    selectedBox_->setCurrentIndex(int(model_->selected()));
    // The trace already fits the setup shown above: the model replaces it before it signals.
    plot_->present(model_->trace(), setup.whiteLight, setup.source == SourceKind::Point,
                   setup.spectrum);
}

// The view draws with the exposure the controls give.
void LiveExperiment::showExposure() {
    // A slider value of -8 gives 2^-2 = 0.25. The conversion to double keeps the quarter steps;
    // with whole numbers 6 / 4 would be 1. The slider's factor goes along in automatic mode too,
    // next to the flag.
    view_->setExposure({exposureAutoBox_->isChecked(),
                        float(std::exp2(double(exposureSlider_->value()) / kExposureSteps))});
}

// The view is grabbed while the arguments are prepared, before savePictureAs() starts, so the
// picture is the one on screen at the click and has the view's present size.
void LiveExperiment::saveView() {
    const std::optional<SavedPicture> saved = savePictureAs(
        services_, view_->grab().toImage(), tr("Uložit obrázek"),
        //: The file name that the save dialog offers, in the user's language
        tr("zivy-pokus.png"));
    // Without a result there is nothing to report, and the note keeps its last text.
    if (!saved) return;
    note_->showMessage(saved->outcome ? tr("Obrázek uložen: %1").arg(saved->shownPath)
                                      : saved->failure());
}

// As large as the content asks where the screen allows, otherwise the screen's available area,
// the content scrolling; centred on the screen. Where the screen is too low for it and the main
// window's status line (StatusBar1) both, it keeps above the line, whose reports stay in view.
void LiveExperiment::fitScreen() {
    // An invalid size means that the room is not known; the window then keeps its size and place.
    const QSize room = roomOnScreen(*this);
    if (!room.isValid()) return;
    // The bound comes last, so the screen wins over the wished minimum: a hint of 900 by 700 grows
    // to 1180 by 700 and, in a room of 1024 by 600, ends as 1024 by 600.
    resize(sizeHint().expandedTo(QSize(1180, 640)).boundedTo(room));
    // No larger than the screen shows: the window's pictures grow with it (the view's is bounded
    // by the screen on its own as well).
    setMaximumSize(room);
    // Centring depends on the final size and so follows the resizing; keeping clear of the status
    // line corrects the centred position and so has to follow it.
    centreOnScreen(*this);
    if (parentWidget())
        keepClearOf(*this, parentWidget()->findChild<QWidget*>(QStringLiteral("StatusBar1")));
}

}  // namespace lumera
