#pragma once
// The scene: points, direction vectors, lines (rays) and circles in world coordinates
// (doubles; x to the right, y upward, origin at the centre of the canvas, one unit a pixel),
// the three lists that own them, the scratch slots through which the commands and the
// refraction hand objects to each other, and the four settings.

#include "canvas.h"
#include "colors.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace lumera {

// Counts how many objects of T were made and destroyed, so that tests can prove each scene
// object is destroyed exactly once. Two integer increments: nothing else is kept.
template <typename T>
struct LifeCount {
    static inline long long made = 0;
    static inline long long destroyed = 0;
    static long long alive() { return made - destroyed; }
    LifeCount() { ++made; }
    LifeCount(const LifeCount&) { ++made; }
    ~LifeCount() { ++destroyed; }
};

// Where the scene's small objects live: one free list per 16-byte size class, fed from 64 KiB
// blocks that are kept for reuse, so that making and dropping a point, a direction or a line
// (a click makes about a thousand) costs a few instructions. The scene is made and changed on
// the GUI thread only, and so is its storage. Under the address sanitizer each object comes
// from the heap on its own, so that every use after release is still seen.
namespace storage {
void* allocate(std::size_t size);
void release(void* p, std::size_t size) noexcept;
}  // namespace storage

template <typename T>
struct Pooled {
    static void* operator new(std::size_t size) { return storage::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { storage::release(p, size); }
};

// A point. `color` is the colour of its cross and label and of every line drawn from it.
struct Tbod : LifeCount<Tbod>, Pooled<Tbod> {
    Tbod(double x, double y, TColor color, QString name)
        : x(x), y(y), color(color), name(std::move(name)) {}
    double x;
    double y;
    TColor color;
    QString name;
};

// A direction, not normalised: its length matters where it is drawn.
struct Tvector : LifeCount<Tvector>, Pooled<Tvector> {
    Tvector(double dx, double dy) : dx(dx), dy(dy) {}
    double dx;
    double dy;
};

// A line through `point` along `direction`; as a ray, it starts at `point`. The line owns its
// direction. Its point is either an element of Points (shared with other lines, owned there)
// or an intersection point made for this line alone, which the line then owns.
class Tline : public LifeCount<Tline>, public Pooled<Tline> {
public:
    Tline(Tbod* point, std::unique_ptr<Tvector> direction)
        : point(point), direction(direction.get()), direction_(std::move(direction)) {}
    Tline(std::unique_ptr<Tbod> ownPoint, std::unique_ptr<Tvector> direction)
        : point(ownPoint.get()),
          direction(direction.get()),
          point_(std::move(ownPoint)),
          direction_(std::move(direction)) {}
    Tline(const Tline&) = delete;
    Tline& operator=(const Tline&) = delete;

    Tbod* const point;
    Tvector* const direction;

private:
    std::unique_ptr<Tbod> point_;
    std::unique_ptr<Tvector> direction_;
};

// A circular boundary: centre (m, n), radius r. Inside is the medium of index n2, outside n1.
struct Tcircle : LifeCount<Tcircle> {
    Tcircle(double m, double n, double r) : m(m), n(n), r(r) {}
    double m;
    double n;
    double r;
};

// Everything the program shares: one object, owned by the window, handed down by reference.
struct Scene {
    // The lists own their elements; they only ever grow, until the window closes.
    std::vector<std::unique_ptr<Tbod>> Points;
    std::vector<std::unique_ptr<Tline>> Lines;
    std::vector<std::unique_ptr<Tcircle>> Circles;

    // Refers to the direction of the ray last started or made; owns nothing.
    Tvector* CurrentVector = nullptr;
    // The refraction's working slots; they own what they hold (see optics/refraction.h).
    std::unique_ptr<Tvector> NormalVector;
    std::unique_ptr<Tbod> HitPoint1;
    std::unique_ptr<Tbod> HitPoint2;

    double n1 = 1.0;
    double n2 = 1.33167;
    TBrushStyle HatchStyle = bsVertical;
    bool FullLines = false;

    // Empties Points, then Lines, then Circles, each from its first element to its last.
    void clear();
};

// What the lower layers need of the window: the status line and the point chooser's items.
class Port {
public:
    virtual ~Port() = default;
    virtual void ShowStatus(const QString& title, const QString& message) = 0;
    // Appends a point's name to the items of the point chooser (ComboBoxBody).
    virtual void addPointName(const QString& name) = 0;
};

// The scene together with the canvas it is drawn on and the window it reports to.
struct Stage {
    Scene& scene;
    Canvas& canvas;
    Port& port;
};

}  // namespace lumera
