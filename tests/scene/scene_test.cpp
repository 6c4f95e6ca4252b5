// Scene objects and lists: who destroys what, counted with the LifeCount counters.

#include "scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace lumera::test {
namespace {

// The counters of the four classes at one moment.
struct Counts {
    long long bodMade = LifeCount<Tbod>::made, bodGone = LifeCount<Tbod>::destroyed;
    long long vecMade = LifeCount<Tvector>::made, vecGone = LifeCount<Tvector>::destroyed;
    long long lineMade = LifeCount<Tline>::made, lineGone = LifeCount<Tline>::destroyed;
    long long circMade = LifeCount<Tcircle>::made, circGone = LifeCount<Tcircle>::destroyed;
};

// What was made and destroyed since `before`.
struct Delta {
    long long bodMade, bodGone, vecMade, vecGone, lineMade, lineGone, circMade, circGone;
};

Delta since(const Counts& before) {
    const Counts now;
    return {now.bodMade - before.bodMade,   now.bodGone - before.bodGone,
            now.vecMade - before.vecMade,   now.vecGone - before.vecGone,
            now.lineMade - before.lineMade, now.lineGone - before.lineGone,
            now.circMade - before.circMade, now.circGone - before.circGone};
}

TEST(SceneLists, StartEmptyWithEmptySlotsAndTheDefaults) {
    const Scene scene;
    EXPECT_EQ(scene.Points.size(), 0u);
    EXPECT_EQ(scene.Lines.size(), 0u);
    EXPECT_EQ(scene.Circles.size(), 0u);
    EXPECT_EQ(int(scene.Points.size()) - 1, -1) << "last index of an empty list";
    EXPECT_EQ(scene.CurrentVector, nullptr);
    EXPECT_EQ(scene.NormalVector, nullptr);
    EXPECT_EQ(scene.HitPoint1, nullptr);
    EXPECT_EQ(scene.HitPoint2, nullptr);
    EXPECT_EQ(scene.n1, 1.0);
    EXPECT_EQ(scene.n2, 1.33167);
    EXPECT_EQ(scene.HatchStyle, bsVertical);
    EXPECT_FALSE(scene.FullLines);
}

TEST(SceneLists, ClearingAnEmptySceneDestroysNothing) {
    const Counts before;
    Scene scene;
    scene.clear();
    const Delta d = since(before);
    EXPECT_EQ(d.bodGone + d.vecGone + d.lineGone + d.circGone, 0);
}

TEST(SceneOwnership, FifteenLinesSharingOneStartPoint) {
    const Counts before;
    {
        Scene scene;
        scene.Points.push_back(std::make_unique<Tbod>(-450, 0, clRed, QStringLiteral("bod0")));
        Tbod* source = scene.Points.back().get();
        for (int i = -7; i <= 7; ++i) {
            auto direction = std::make_unique<Tvector>(100, 4 * i);
            scene.CurrentVector = direction.get();
            scene.Lines.push_back(std::make_unique<Tline>(source, std::move(direction)));
        }
        ASSERT_EQ(scene.Lines.size(), 15u);
        for (const auto& line : scene.Lines) EXPECT_EQ(line->point, source);
        EXPECT_EQ(scene.Lines[3]->direction->dy, -16);

        scene.clear();
        const Delta d = since(before);
        EXPECT_EQ(d.bodMade, 1);
        EXPECT_EQ(d.bodGone, 1) << "the shared point is destroyed once, by Points";
        EXPECT_EQ(d.vecMade, 15);
        EXPECT_EQ(d.vecGone, 15) << "each direction once, by its line";
        EXPECT_EQ(d.lineGone, 15);
        EXPECT_TRUE(scene.Points.empty());
        EXPECT_TRUE(scene.Lines.empty());
    }
    const Delta after = since(before);
    EXPECT_EQ(after.bodGone, 1) << "nothing destroyed a second time when the scene goes";
    EXPECT_EQ(after.vecGone, 15);
}

TEST(SceneOwnership, ALineOwnsAnIntersectionPointThatStartsIt) {
    const Counts before;
    {
        auto hit = std::make_unique<Tbod>(-100, 50, clRed, QStringLiteral("p1"));
        Tbod* hitPoint = hit.get();
        const Tline ray(std::move(hit), std::make_unique<Tvector>(50, -3));
        EXPECT_EQ(ray.point, hitPoint);
        EXPECT_EQ(ray.point->name, QStringLiteral("p1"));
        EXPECT_EQ(since(before).bodGone, 0);
    }
    const Delta d = since(before);
    EXPECT_EQ(d.bodMade, 1);
    EXPECT_EQ(d.bodGone, 1);
    EXPECT_EQ(d.vecGone, 1);
    EXPECT_EQ(d.lineGone, 1);
}

TEST(SceneOwnership, ClearDestroysEveryObjectOnceWhateverItsOwner) {
    const Counts before;
    Scene scene;
    scene.Points.push_back(std::make_unique<Tbod>(-400, 10, clRed, QStringLiteral("bod0")));
    scene.Circles.push_back(std::make_unique<Tcircle>(0, 0, 100));
    scene.Lines.push_back(
        std::make_unique<Tline>(scene.Points[0].get(), std::make_unique<Tvector>(100, 0)));
    // The refraction's two continuations, each from an intersection point of its own.
    for (const char* name : {"p1", "p2"}) {
        auto start = std::make_unique<Tbod>(-99, 10, clRed, QString::fromLatin1(name));
        scene.Lines.push_back(std::make_unique<Tline>(std::move(start),
                                                      std::make_unique<Tvector>(50, -1)));
    }
    scene.CurrentVector = scene.Lines.back()->direction;
    scene.NormalVector = std::make_unique<Tvector>(-99, 10);

    scene.clear();
    const Delta d = since(before);
    EXPECT_EQ(d.bodGone, 3);
    EXPECT_EQ(d.vecGone, 3) << "the normal stays with its slot";
    EXPECT_EQ(d.lineGone, 3);
    EXPECT_EQ(d.circGone, 1);

    scene.NormalVector.reset();
    EXPECT_EQ(since(before).vecGone, 4);
}

TEST(SceneOwnership, SlotsOwnWhatTheyHoldAndCurrentVectorNothing) {
    const Counts before;
    {
        Scene scene;
        scene.NormalVector = std::make_unique<Tvector>(1, 0);
        scene.NormalVector = std::make_unique<Tvector>(0, 1);
        EXPECT_EQ(since(before).vecGone, 1) << "setting the normal anew destroys the previous one";
        scene.HitPoint1 = std::make_unique<Tbod>(1, 2, clRed, QStringLiteral("p1"));
        scene.HitPoint2 = std::make_unique<Tbod>(3, 4, clRed, QStringLiteral("p2"));
        Tvector loose(5, 6);
        scene.CurrentVector = &loose;
        scene.CurrentVector = nullptr;
        EXPECT_EQ(since(before).vecGone, 1) << "emptying CurrentVector destroys nothing";
    }
    const Delta d = since(before);
    EXPECT_EQ(d.vecGone, d.vecMade);
    EXPECT_EQ(d.bodGone, 2);
}

TEST(SceneObjects, ConstructorsStoreTheirArgumentsInOrder) {
    const Tbod p(1.5, -2.5, clYellow, QStringLiteral("bod12"));
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.y, -2.5);
    EXPECT_EQ(p.color, clYellow);
    EXPECT_EQ(p.name, QStringLiteral("bod12"));
    const Tcircle c(100, 50, 25);
    EXPECT_EQ(c.m, 100);
    EXPECT_EQ(c.n, 50);
    EXPECT_EQ(c.r, 25);
}

TEST(SceneObjects, ZeroVectorAndNonPositiveRadiusCanBeConstructed) {
    const Tvector zero(0, 0);
    EXPECT_EQ(zero.dx, 0);
    EXPECT_EQ(zero.dy, 0);
    const Tcircle point(0, 0, 0);
    EXPECT_EQ(point.r, 0);
    const Tcircle negative(10, -20, -5);
    EXPECT_EQ(negative.r, -5);
    EXPECT_EQ(negative.n, -20);
}

// Points, directions and lines released and made again in turns, as clicks and scene resets
// do: every live object keeps its own storage and its values, whatever was reused.
TEST(SceneObjects, ReleasedStorageIsReusedWithoutTouchingLiveObjects) {
    std::vector<std::unique_ptr<Tbod>> points;
    std::vector<std::unique_ptr<Tline>> lines;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; ++i) {
            points.push_back(std::make_unique<Tbod>(i, -i, clRed, QStringLiteral("p%1").arg(i)));
            lines.push_back(
                std::make_unique<Tline>(points.back().get(), std::make_unique<Tvector>(i, 2 * i)));
        }
        // Every other object released, then as many made again into the freed storage.
        for (std::size_t i = 0; i < points.size(); i += 2) {
            lines[i].reset();
            points[i].reset();
        }
        for (std::size_t i = 0; i < points.size(); i += 2) {
            const int k = int(i % 3000);
            points[i] = std::make_unique<Tbod>(k, -k, clRed, QStringLiteral("p%1").arg(k));
            lines[i] = std::make_unique<Tline>(points[i].get(), std::make_unique<Tvector>(k, 2 * k));
        }
        std::set<const void*> seen;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const int k = int(i % 3000);
            ASSERT_EQ(points[i]->x, k) << i;
            ASSERT_EQ(points[i]->y, -k) << i;
            ASSERT_EQ(points[i]->name, QStringLiteral("p%1").arg(k)) << i;
            ASSERT_EQ(lines[i]->point, points[i].get());
            ASSERT_EQ(lines[i]->direction->dx, k);
            ASSERT_EQ(lines[i]->direction->dy, 2 * k);
            for (const void* p : {static_cast<const void*>(points[i].get()),
                                  static_cast<const void*>(lines[i].get()),
                                  static_cast<const void*>(lines[i]->direction)})
                ASSERT_TRUE(seen.insert(p).second) << "two live objects share storage at " << i;
        }
    }
}

}  // namespace
}  // namespace lumera::test
