// The live window's message line: what a failed save says, seen whole (in the tooltip and the
// accessible description) and heard once, in a line that keeps its size so that no control of
// the window moves whatever it says. (Qt hands accessibility events to no one on the offscreen
// platform, which has no screen reader: what the line announces is what its `announced` signal
// carries, sent with each NameChanged.)

#include <QAccessible>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <map>
#include <vector>

#include "app/messageline.h"
#include "tests/live/livewindow.h"

namespace lumera::test {
namespace {

// Every widget of the window's content and its place in it ("x,y wxh").
std::map<std::string, std::string> geometries(LiveExperiment* live) {
    std::map<std::string, std::string> places;
    QWidget* content = live->findChild<QWidget*>(u"liveContent"_s);
    for (QWidget* widget : content->findChildren<QWidget*>()) {
        // Qt's own parts (of the chart, of the spin boxes) under the named ones.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"_s)) continue;
        const QRect r(widget->mapTo(content, QPoint(0, 0)), widget->size());
        places[widget->objectName().toStdString()] = QStringLiteral("%1,%2 %3x%4")
                                                         .arg(r.x())
                                                         .arg(r.y())
                                                         .arg(r.width())
                                                         .arg(r.height())
                                                         .toStdString();
    }
    return places;
}

// A save under a 300-byte name fails; the reason is longer than the line. The line, the view,
// the plot and every control stay where they were; the sentence is whole in the tooltip and
// for a screen reader, which hears it once.
TEST_F(LiveWindow, ALongFailureLeavesEveryControlInPlaceAndIsWholeForTheReader) {
    auto* line = part<MessageLine>(live, u"liveNote"_s);
    QCoreApplication::processEvents();
    const std::map<std::string, std::string> before = geometries(live);
    ASSERT_GE(before.size(), 15u);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), u"Zpráva"_s) << "named while it has nothing to say";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString(296, u'a') + u".png"_s);
    w.rec.saveDialog->answers = {path};
    QSignalSpy announced(line, &MessageLine::announced);
    QTest::mouseClick(part<QPushButton>(live, u"liveSaveButton"_s), Qt::LeftButton);
    QCoreApplication::processEvents();

    const QString said = line->message();
    EXPECT_TRUE(said.startsWith(u"Soubor %1 nelze uložit: "_s.arg(QDir::toNativeSeparators(path))))
        << said.toStdString();
    ASSERT_GT(line->fontMetrics().horizontalAdvance(said), line->width())
        << "the sentence must not fit for this test";
    EXPECT_EQ(geometries(live), before);
    EXPECT_EQ(line->toolTip(), said);
    EXPECT_EQ(a->text(QAccessible::Name), said);
    EXPECT_EQ(a->text(QAccessible::Description), said);
    EXPECT_EQ(announced.size(), 1);
}

// The line alone, under a layout that would follow its size hint.
struct MessageCase {
    const char* name;
    std::vector<const char16_t*> turns;  // a message posted per turn of the event loop, or
                                         // several separated by '|' within one turn
    int announced;                       // announcements in all
    const char16_t* last;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

const MessageCase kMessages[] = {
    {"OneMessage", {u"Obrázek uložen: /tmp/a.png"}, 1, u"Obrázek uložen: /tmp/a.png"},
    {"ManyInOneTurnHeardOnce", {u"první|druhá|třetí"}, 1, u"třetí"},
    {"EachTurnHeard", {u"první", u"druhá"}, 2, u"druhá"},
    {"SameAgainNotHeard", {u"první", u"první"}, 1, u"první"},
    {"ChangedAndBackInOneTurn", {u"první", u"druhá|první"}, 1, u"první"},
    {"Cleared", {u"první", u""}, 2, u""},
    {"VeryLong",
     {u"Soubor /tmp/ooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo"
      u"oooooooooooooooooooooooooooooooooooooooooooooooooo.png nelze uložit: "
      u"název souboru je příliš dlouhý."},
     1,
     u"Soubor /tmp/ooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo"
     u"oooooooooooooooooooooooooooooooooooooooooooooooooo.png nelze uložit: "
     u"název souboru je příliš dlouhý."},
};

class MessageLineMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageLineMessages, KeepTheirSizeAndAreHeardOncePerTurn) {
    const MessageCase& c = GetParam();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* line = new MessageLine(&window);
    line->setAccessibleName(u"Zpráva"_s);
    layout->addWidget(line);
    window.resize(300, 60);
    window.show();
    QCoreApplication::processEvents();
    const QSize hint = line->sizeHint();
    const QSize least = line->minimumSizeHint();
    const QRect place = line->geometry();

    QSignalSpy announced(line, &MessageLine::announced);
    for (const char16_t* turn : c.turns) {
        for (const QString& message : QString::fromUtf16(turn).split(u'|'))
            line->showMessage(message);
        QCoreApplication::processEvents();
    }
    const QString last = QString::fromUtf16(c.last);
    EXPECT_EQ(line->message(), last);
    EXPECT_EQ(line->toolTip(), last);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(line);
    EXPECT_EQ(a->text(QAccessible::Name), last.isEmpty() ? u"Zpráva"_s : last);
    EXPECT_EQ(a->text(QAccessible::Description), last);
    EXPECT_EQ(announced.size(), c.announced);
    if (!announced.isEmpty()) {
        EXPECT_EQ(announced.last().at(0).toString(), last);
    }
    EXPECT_EQ(line->sizeHint(), hint);
    EXPECT_EQ(line->minimumSizeHint(), least);
    EXPECT_EQ(line->geometry(), place);
}

INSTANTIATE_TEST_SUITE_P(Lines, MessageLineMessages, ::testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.name); });

// A message wider than the line is drawn within it, elided: the line's last pixel columns stay
// the background, which a message cut at the edge would cover.
TEST(MessageLinePicture, ALongMessageIsElidedWithinTheLine) {
    QWidget window;
    auto* line = new MessageLine(&window);
    line->setGeometry(0, 0, 200, line->sizeHint().height());
    window.show();
    line->showMessage(QString(200, u'M'));
    const QImage image = line->grab().toImage();
    const QColor background = line->palette().color(QPalette::Window);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        EXPECT_EQ(image.pixelColor(image.width() - 1, y), background) << y;
        for (int x = 0; x < image.width(); ++x) inked += image.pixelColor(x, y) != background;
    }
    EXPECT_GT(inked, 0) << "something is drawn";
}

}  // namespace
}  // namespace lumera::test
