/*
 * Turns a setter's call into a value within its range, a new trace and one `changed`, or into
 * nothing when the value kept equals the one held. The trace is replaced before the signal goes
 * out, so a slot finds setup and trace that belong together.
 */
#include "app/live/livemodel.h"

#include <algorithm>

namespace lumera {

// setup_ is declared before trace_ and so already has its defaults when the first trace is made.
LiveModel::LiveModel(QObject* parent) : QObject(parent), trace_(traceExperiment(setup_)) {
    setObjectName(QStringLiteral("liveModel"));
}

template <typename T>
void LiveModel::update(T& field, T value) {
    if (field == value) return;
    field = value;
    trace_ = traceExperiment(setup_);
    Q_EMIT changed();
}

void LiveModel::setLensX(double x) {
    update(setup_.lensX, std::clamp(x, -kMaxLensX, kMaxLensX));
}

void LiveModel::setRadius(double r) {
    update(setup_.radius, std::clamp(r, kMinRadius, kMaxRadius));
}

void LiveModel::setPointSource(optics::Vec2 p) {
    const optics::Vec2 kept{std::clamp(p.x, -kWorldHalfWidth, kWorldHalfWidth),
                            std::clamp(p.y, -kWorldHalfHeight, kWorldHalfHeight)};
    // Compared after clamping, so dragging further outside the world's corner causes no new trace.
    if (kept.x == setup_.pointSource.x && kept.y == setup_.pointSource.y) return;
    setup_.pointSource = kept;
    trace_ = traceExperiment(setup_);
    Q_EMIT changed();
}

void LiveModel::setSourceKind(SourceKind kind) {
    update(setup_.source, kind);
    // A beam has no source point to move. The change of source is signalled first, the change of
    // selection after it.
    if (kind == SourceKind::Beam && selected_ == LiveItem::Source) select(LiveItem::Lens);
}

void LiveModel::setHalfHeight(double h) {
    update(setup_.halfHeight, std::clamp(h, kMinHalfHeight, kMaxHalfHeight));
}

void LiveModel::setRays(int n) {
    update(setup_.rays, std::clamp(n, 1, kMaxRays));
}

void LiveModel::setN1(double n) {
    update(setup_.n1, std::clamp(n, kMinIndex, kMaxIndex));
}

void LiveModel::setN2(double n) {
    update(setup_.n2, std::clamp(n, kMinIndex, kMaxIndex));
}

void LiveModel::setMaterial(optics::Material material) {
    update(setup_.material, material);
}

void LiveModel::setWhiteLight(bool on) {
    update(setup_.whiteLight, on);
}

void LiveModel::setSpectrum(bool on) {
    update(setup_.spectrum, on);
}

void LiveModel::select(LiveItem item) {
    if (item == LiveItem::Source && setup_.source != SourceKind::Point) item = LiveItem::Lens;
    if (item == selected_) return;
    selected_ = item;
    Q_EMIT selectionChanged(item);
}

}  // namespace lumera
