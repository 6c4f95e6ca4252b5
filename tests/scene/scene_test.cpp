// Scene objects and lists: what each list holds and owns. That every object is destroyed
// exactly once, by its owner, is proven by the sanitizer build, where a leak or a second release
// fails the test program.

#include "scene/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lumera::test {
namespace {

// Builds scenes by hand and checks their defaults, what the lists hold and who owns the start
// points. A line given a raw pointer borrows a point that the scene's list owns, while a line
// given a unique_ptr owns its point itself; in both forms it is read through the same member. The
// tests mix the two forms and then clear the scene, so a wrong owner shows up as a double release
// or a leak.
TEST(SceneLists, StartEmptyWithTheDefaults) {
    const Scene scene;
    EXPECT_EQ(scene.points.size(), 0u);
    EXPECT_EQ(scene.lines.size(), 0u);
    EXPECT_EQ(scene.circles.size(), 0u);
    // The cast comes first because the size is unsigned: subtracting 1 from an unsigned 0 would
    // wrap to a huge number.
    EXPECT_EQ(int(scene.points.size()) - 1, -1) << "last index of an empty list";
    EXPECT_EQ(scene.n1, 1.0);
    EXPECT_EQ(scene.n2, 1.33167);
    EXPECT_EQ(scene.hatch, bsVertical);
    EXPECT_FALSE(scene.fullLines);
}

TEST(SceneLists, ClearingAnEmptySceneLeavesItEmpty) {
    Scene scene;
    scene.clear();
    EXPECT_TRUE(scene.points.empty() && scene.lines.empty() && scene.circles.empty());
}

TEST(SceneOwnership, FifteenLinesSharingOneStartPoint) {
    Scene scene;
    scene.points.push_back(std::make_unique<Point>(-450, 0, clRed, QStringLiteral("bod0")));
    // Stays valid while the list grows, since the vector moves the unique_ptr and not the point.
    Point* source = scene.points.back().get();
    for (int i = -7; i <= 7; ++i) {
        auto direction = std::make_unique<Vector>(100, 4 * i);
        scene.lines.push_back(std::make_unique<Line>(source, std::move(direction)));
    }
    ASSERT_EQ(scene.lines.size(), 15u);
    for (const auto& line : scene.lines) EXPECT_EQ(line->point, source);
    // Index 3 holds i = -7 + 3 = -4, so dy is 4 * -4 = -16.
    EXPECT_EQ(scene.lines[3]->direction->dy, -16);
    // The shared point goes once, with Points; each direction with its line.
    scene.clear();
    EXPECT_TRUE(scene.points.empty());
    EXPECT_TRUE(scene.lines.empty());
}

TEST(SceneOwnership, ALineOwnsAnIntersectionPointThatStartsIt) {
    auto hit = std::make_unique<Point>(-100, 50, clRed, QStringLiteral("p1"));
    // Taken before the move, which leaves hit null.
    Point* hitPoint = hit.get();
    const Line ray(std::move(hit), std::make_unique<Vector>(50, -3));
    EXPECT_EQ(ray.point, hitPoint);
    EXPECT_EQ(ray.point->name, QStringLiteral("p1"));
    EXPECT_EQ(ray.direction->dx, 50);
    EXPECT_EQ(ray.direction->dy, -3);
}

// One line borrows its point from the scene's list and two own theirs, so clearing must release
// three points once each.
TEST(SceneOwnership, ClearEmptiesEveryListWhateverOwnsTheStartPoints) {
    Scene scene;
    scene.points.push_back(std::make_unique<Point>(-400, 10, clRed, QStringLiteral("bod0")));
    scene.circles.push_back(std::make_unique<Circle>(0, 0, 100));
    scene.lines.push_back(
        std::make_unique<Line>(scene.points[0].get(), std::make_unique<Vector>(100, 0)));
    // The refraction's two continuations, each from an intersection point of its own.
    for (const char* name : {"p1", "p2"}) {
        auto start = std::make_unique<Point>(-99, 10, clRed, QString::fromLatin1(name));
        scene.lines.push_back(std::make_unique<Line>(std::move(start),
                                                      std::make_unique<Vector>(50, -1)));
    }
    scene.clear();
    EXPECT_TRUE(scene.points.empty() && scene.lines.empty() && scene.circles.empty());
}

TEST(SceneObjects, ConstructorsStoreTheirArgumentsInOrder) {
    const Point p(1.5, -2.5, clYellow, QStringLiteral("bod12"));
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.y, -2.5);
    EXPECT_EQ(p.color, clYellow);
    EXPECT_EQ(p.name, QStringLiteral("bod12"));
    const Circle c(100, 50, 25);
    EXPECT_EQ(c.m, 100);
    EXPECT_EQ(c.n, 50);
    EXPECT_EQ(c.r, 25);
}

// The constructors do not check their values, so code that divides by a vector's length or uses a
// radius cannot count on a positive number.
TEST(SceneObjects, ZeroVectorAndNonPositiveRadiusCanBeConstructed) {
    const Vector zero(0, 0);
    EXPECT_EQ(zero.dx, 0);
    EXPECT_EQ(zero.dy, 0);
    const Circle point(0, 0, 0);
    EXPECT_EQ(point.r, 0);
    const Circle negative(10, -20, -5);
    EXPECT_EQ(negative.r, -5);
    EXPECT_EQ(negative.n, -20);
}

}  // namespace
}  // namespace lumera::test
