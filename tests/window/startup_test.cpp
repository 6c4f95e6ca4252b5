#include "canvasview.h"
#include "statusline.h"
#include "testsupport.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace lumera::test {
namespace {

TEST(Startup, WindowStartsReadyWithEmptyScene) {
    Window w;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumera - Zobrazení lomem"));
    EXPECT_EQ(w->StatusBar1->panelText(0), QStringLiteral("Ready"));
    EXPECT_EQ(w->StatusBar1->panelText(1), QString());
    EXPECT_EQ(w->StatusBar1->panelText(2), QString());
    EXPECT_EQ(w->StatusBar1->color(), clBtnFace);
    EXPECT_TRUE(w.rec.tone->tones.empty());
    EXPECT_EQ(w->scene().n1, 1.0);
    EXPECT_EQ(w->scene().n2, 1.33167);
    EXPECT_TRUE(w->scene().Points.empty());
    EXPECT_EQ(pixel(w->canvas(), 100, 100), 0u);
    EXPECT_EQ(pixel(w->canvas(), 100, 360), drawn(clBtnFace));
}

TEST(Startup, DemonstrationButtonRunsThroughRealClick) {
    Window w;
    w->show();
    click(w->Button3);
    EXPECT_EQ(w->scene().Points.size(), 1u);
    EXPECT_EQ(w->scene().Lines.size(), 45u);
}

}  // namespace
}  // namespace lumera::test
