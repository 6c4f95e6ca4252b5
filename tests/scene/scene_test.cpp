// Scene objects and lists: what each list holds and owns. That every object is destroyed
// exactly once, by its owner, is proven by the sanitizer build, where a leak or a second release
// fails the test program.

#include "scene/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lumera::test {
namespace {

TEST(SceneLists, StartEmptyWithTheDefaults) {
    const Scene scene;
    EXPECT_EQ(scene.Points.size(), 0u);
    EXPECT_EQ(scene.Lines.size(), 0u);
    EXPECT_EQ(scene.Circles.size(), 0u);
    EXPECT_EQ(int(scene.Points.size()) - 1, -1) << "last index of an empty list";
    EXPECT_EQ(scene.CurrentVector, nullptr);
    EXPECT_EQ(scene.n1, 1.0);
    EXPECT_EQ(scene.n2, 1.33167);
    EXPECT_EQ(scene.HatchStyle, bsVertical);
    EXPECT_FALSE(scene.FullLines);
}

TEST(SceneLists, ClearingAnEmptySceneLeavesItEmpty) {
    Scene scene;
    scene.clear();
    EXPECT_TRUE(scene.Points.empty() && scene.Lines.empty() && scene.Circles.empty());
}

TEST(SceneOwnership, FifteenLinesSharingOneStartPoint) {
    Scene scene;
    scene.Points.push_back(std::make_unique<Point>(-450, 0, clRed, QStringLiteral("bod0")));
    Point* source = scene.Points.back().get();
    for (int i = -7; i <= 7; ++i) {
        auto direction = std::make_unique<Vector>(100, 4 * i);
        scene.CurrentVector = direction.get();
        scene.Lines.push_back(std::make_unique<Line>(source, std::move(direction)));
    }
    ASSERT_EQ(scene.Lines.size(), 15u);
    for (const auto& line : scene.Lines) EXPECT_EQ(line->point, source);
    EXPECT_EQ(scene.Lines[3]->direction->dy, -16);
    EXPECT_EQ(scene.CurrentVector, scene.Lines.back()->direction);
    // The shared point goes once, with Points; each direction with its line.
    scene.clear();
    EXPECT_TRUE(scene.Points.empty());
    EXPECT_TRUE(scene.Lines.empty());
}

TEST(SceneOwnership, ALineOwnsAnIntersectionPointThatStartsIt) {
    auto hit = std::make_unique<Point>(-100, 50, clRed, QStringLiteral("p1"));
    Point* hitPoint = hit.get();
    const Line ray(std::move(hit), std::make_unique<Vector>(50, -3));
    EXPECT_EQ(ray.point, hitPoint);
    EXPECT_EQ(ray.point->name, QStringLiteral("p1"));
    EXPECT_EQ(ray.direction->dx, 50);
    EXPECT_EQ(ray.direction->dy, -3);
}

TEST(SceneOwnership, ClearEmptiesEveryListWhateverOwnsTheStartPoints) {
    Scene scene;
    scene.Points.push_back(std::make_unique<Point>(-400, 10, clRed, QStringLiteral("bod0")));
    scene.Circles.push_back(std::make_unique<Circle>(0, 0, 100));
    scene.Lines.push_back(
        std::make_unique<Line>(scene.Points[0].get(), std::make_unique<Vector>(100, 0)));
    // The refraction's two continuations, each from an intersection point of its own.
    for (const char* name : {"p1", "p2"}) {
        auto start = std::make_unique<Point>(-99, 10, clRed, QString::fromLatin1(name));
        scene.Lines.push_back(std::make_unique<Line>(std::move(start),
                                                      std::make_unique<Vector>(50, -1)));
    }
    scene.CurrentVector = scene.Lines.back()->direction;
    scene.clear();
    EXPECT_TRUE(scene.Points.empty() && scene.Lines.empty() && scene.Circles.empty());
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
