#pragma once
// The live experiment's one state, its setup and the trace that follows from it, and which of
// its items (the lens, the lens's rim, the point source) the mouse or the keyboard moves. Every
// change goes through here: the value is kept within its range, the experiment traced again
// and `changed` signalled, so the view and the plot follow every step of a drag.

#include <QObject>

#include "experiment/livetrace.h"

namespace lumera {

enum class LiveItem { Lens, Rim, Source };

class LiveModel : public QObject {
    Q_OBJECT
  public:
    explicit LiveModel(QObject* parent = nullptr);

    const LiveSetup& setup() const { return setup_; }
    const LiveTrace& trace() const { return trace_; }
    LiveItem selected() const { return selected_; }

    // Lengths in world units (4 to the millimetre).
    void setLensX(double x);              // within +-kMaxLensX
    void setRadius(double r);             // within kMinRadius .. kMaxRadius
    void setPointSource(optics::Vec2 p);  // within the world
    void setSourceKind(SourceKind kind);
    void setHalfHeight(double h);  // within kMinHalfHeight .. kMaxHalfHeight
    void setRays(int n);           // 1 .. kMaxRays
    void setN1(double n);          // kMinIndex .. kMaxIndex
    void setN2(double n);
    void setMaterial(optics::Material material);
    void setWhiteLight(bool on);
    // White light as a spectrum (kSpectralLines wavelengths) in place of C, d and F.
    void setSpectrum(bool on);
    // The point source can be chosen only while it is the source; choosing it otherwise
    // chooses the lens.
    void select(LiveItem item);

  Q_SIGNALS:
    void changed();
    void selectionChanged(lumera::LiveItem item);

  private:
    template <typename T>
    void update(T& field, T value);

    LiveSetup setup_;
    LiveTrace trace_;
    LiveItem selected_ = LiveItem::Lens;
};

}  // namespace lumera
