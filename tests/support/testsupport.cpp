/*
 * Runs the main window under test with its outside effects replaced, and reads back what it and
 * the aberration plot show. The services handed to the window log each request and answer from
 * queues the test fills, so no dialog waits for a user and no tone sounds. The form then finds the
 * window's widgets and actions by object name once the base class has built them. The plot readers
 * all go through the chart, found by name too; a missing object is recorded as a test failure, not
 * thrown, so callers still get a null or empty result.
 */
#include "support/testsupport.h"

#include "app/aberrationplot.h"
#include "app/canvasview.h"
#include "app/statusline.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace lumera::test {

namespace {
// Stands in for the tone output: each beep becomes a (frequency, duration) pair in the log. The
// log is shared, so the test can still read it although the tone itself belongs to the window's
// services.
class RecordingTone : public Tone {
public:
    explicit RecordingTone(std::shared_ptr<ToneLog> log) : log_(std::move(log)) {}
    void beep(int frequencyHz, int durationMs) override {
        log_->tones.emplace_back(frequencyHz, durationMs);
    }

private:
    std::shared_ptr<ToneLog> log_;
};
}  // namespace

// Each box captures a pointer to its script, not the script's contents, so answers a test queues
// after the window is built are still found. One answer is used up per box, in the order queued.
Services Recorders::services() const {
    Services s;
    s.tone = std::make_unique<RecordingTone>(tone);
    s.errorBox = [log = errors](const QString& message) { log->messages << message; };
    s.inputBox = [script = dialog](const QString& caption, const QString& prompt,
                                   const QString& text) -> std::optional<QString> {
        script->asked.push_back({caption, prompt, text});
        // With nothing queued the box is accepted with its text unchanged.
        if (script->answers.empty()) return text;
        // Both values are taken before pop_front destroys the entry. A queued nullopt means
        // Cancel, which differs from an accepted empty string: with "5" and nullopt queued, the
        // first box returns "5", the second cancels and a third returns its own text.
        const bool cancel = !script->answers.front().has_value();
        const QString answer = script->answers.front().value_or(QString());
        script->answers.pop_front();
        if (cancel) return std::nullopt;
        return answer;
    };
    s.saveFileBox = [script = saveDialog](const QString& caption, const QString& path,
                                          const QString& filter) -> std::optional<QString> {
        script->asked.push_back({caption, path, filter});
        // Unlike the input box, an unscripted file box counts as cancelled, so a test that wants a
        // file must queue its path.
        if (script->answers.empty()) return std::nullopt;
        const std::optional<QString> answer = script->answers.front();
        script->answers.pop_front();
        return answer;
    };
    s.openFileBox = [script = openDialog](const QString&, const QString& folder,
                                          const QString&) -> std::optional<QString> {
        script->asked.push_back(folder);
        if (script->answers.empty()) return std::nullopt;
        const std::optional<QString> answer = script->answers.front();
        script->answers.pop_front();
        return answer;
    };
    s.askUnsaved = [script = unsaved](const QString&, const QString& question) {
        script->asked.push_back(question);
        // Unscripted, the question is answered with Cancel.
        if (script->answers.empty()) return Services::Unsaved::Cancel;
        const Services::Unsaved answer = script->answers.front();
        script->answers.pop_front();
        return answer;
    };
    return s;
}

// Searches the whole tree below the window and matches type as well as name, so an object of
// another type counts as missing. The failure is not fatal: the constructor goes on and reports
// every missing name in one run, leaving those members null.
template <typename T>
T* Form::named(const char* objectName) const {
    T* found = findChild<T*>(QLatin1String(objectName));
    if (!found) ADD_FAILURE() << "the window has no " << objectName;
    return found;
}

// The pointers are looked up once and own nothing; the objects belong to the window. Renaming an
// object in the window breaks the lookup here at run time, not at compile time.
Form::Form(Services services) : MainWindow(std::move(services)) {
    ClientScroll = named<QScrollArea>("ClientScroll");
    Client = named<QWidget>("Client");
    platno = named<CanvasView>("platno");
    Label12 = named<QLabel>("Label12");
    Memo1 = named<QPlainTextEdit>("Memo1");
    Button7 = named<QPushButton>("Button7");
    Button3 = named<QPushButton>("Button3");
    Button5 = named<QPushButton>("Button5");
    Button4 = named<QPushButton>("Button4");
    TrackBar1 = named<QSlider>("TrackBar1");
    PageControl1 = named<QTabWidget>("PageControl1");
    TabSheet1 = named<QWidget>("TabSheet1");
    TabSheet2 = named<QWidget>("TabSheet2");
    TabSheet3 = named<QWidget>("TabSheet3");
    EditBX = named<QLineEdit>("EditBX");
    EditBY = named<QLineEdit>("EditBY");
    ColorBox1 = named<QComboBox>("ColorBox1");
    ButtonBodCursor = named<QPushButton>("ButtonBodCursor");
    ButtonBodAdd = named<QPushButton>("ButtonBodAdd");
    EditVX = named<QLineEdit>("EditVX");
    EditVY = named<QLineEdit>("EditVY");
    ComboBoxBody = named<QComboBox>("ComboBoxBody");
    ButtonLineAdd = named<QPushButton>("ButtonLineAdd");
    Button2 = named<QPushButton>("Button2");
    EditCM = named<QLineEdit>("EditCM");
    EditCN = named<QLineEdit>("EditCN");
    EditCR = named<QLineEdit>("EditCR");
    ButtonCircleCursor = named<QPushButton>("ButtonCircleCursor");
    ButtonCircleAdd = named<QPushButton>("ButtonCircleAdd");
    StatusBar1 = named<StatusLine>("StatusBar1");
    Timer1 = named<QTimer>("Timer1");
    Vykreslit1 = named<QMenu>("Vykreslit1");
    Objekty1 = named<QMenu>("Objekty1");
    Nastaven1 = named<QMenu>("Nastaven1");
    Pmky2 = named<QMenu>("Pmky2");
    rafy1 = named<QMenu>("rafy1");
    Souadnicovosy1 = named<QAction>("Souadnicovosy1");
    Resetpltna1 = named<QAction>("Resetpltna1");
    Body1 = named<QAction>("Body1");
    Pmky1 = named<QAction>("Pmky1");
    Krunice1 = named<QAction>("Krunice1");
    Ve1 = named<QAction>("Ve1");
    Cel1 = named<QAction>("Cel1");
    Polo1 = named<QAction>("Polo1");
    Svisl1 = named<QAction>("Svisl1");
    Vodorovn1 = named<QAction>("Vodorovn1");
    Diagonln1 = named<QAction>("Diagonln1");
    dn1 = named<QAction>("dn1");
    Indexlomun21 = named<QAction>("Indexlomun21");
    Indexlomun11 = named<QAction>("Indexlomun11");
    toolsMenu = named<QMenu>("toolsMenu");
    aberrationPlotAction = named<QAction>("aberrationPlotAction");
    saveImageAction = named<QAction>("saveImageAction");
    copyImageAction = named<QAction>("copyImageAction");
    entryPanelAction = named<QAction>("entryPanelAction");
    quitAction = named<QAction>("quitAction");
    model = named<SceneModel>("sceneModel");
}

Canvas& Form::canvas() const { return platno->canvas(); }

TColor Form::selectedColor() const { return ColorBox1->currentData().value<TColor>(); }

// rec has to be declared before form in the class: members are initialised in declaration order,
// and services() reads rec.
Window::Window() : form(std::make_unique<Form>(rec.services())) {}

// Leaves the panel open with no cursor pick pending. A pick that is armed is used up by a click on
// the canvas, then the fields are emptied and the report set to Ready, so the test doesn't start
// from what that click left behind.
void Window::openEntryPanel() {
    Form& f = *form;
    // Triggering a checkable action toggles it, so an open panel would be closed without this
    // test.
    if (!f.entryPanelAction->isChecked()) f.entryPanelAction->trigger();
    const auto armed = [](const QPushButton* pick) {
        // This attribute marks a widget disabled in its own right; isEnabled() would also be false
        // when only a parent is disabled.
        return pick->testAttribute(Qt::WA_ForceDisabled);
    };
    if (armed(f.ButtonBodCursor) || armed(f.ButtonCircleCursor)) {
        QTest::mousePress(f.platno, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseRelease(f.platno, Qt::LeftButton, {}, QPoint(100, 100));
        for (QLineEdit* filled : {f.EditBX, f.EditBY, f.EditCM, f.EditCN}) filled->clear();
        f.showReport(Report::info(QStringLiteral("Ready"), QString()));
    }
}

TColor barColor(StatusLine* line) {
    // Above the panels' borders the bar shows its background.
    const QRgb painted = line->grab(QRect(0, 0, 1, 1)).toImage().pixel(0, 0) & 0xFFFFFFu;
    // Compared as drawn, without alpha, so that tests can expect the named constant even where it
    // stands for a palette colour. Any other colour comes back as its 0xRRGGBB number.
    for (const TColor known : {clRed, clBtnFace})
        if ((resolveColor(known).rgb() & 0xFFFFFFu) == painted) return known;
    return painted;
}

namespace {
QChart* chartOf(const AberrationPlot* plot) {
    const auto* view = plot->findChild<QChartView*>(QStringLiteral("aberrationChart"));
    if (!view) ADD_FAILURE() << "the plot has no chart";
    return view ? view->chart() : nullptr;
}

template <typename T>
T* inPlot(const AberrationPlot* plot, const char* objectName) {
    const QChart* chart = chartOf(plot);
    T* found = chart ? chart->findChild<T*>(QLatin1String(objectName)) : nullptr;
    if (!found) ADD_FAILURE() << "the plot has no " << objectName;
    return found;
}

// The chart's series of that objectName, in the chart's order.
template <typename T>
QList<T*> seriesNamed(const AberrationPlot* plot, const char* objectName) {
    // Curves share object names, so a series is told apart only by its position. An empty result
    // is no failure in itself, which lets curveCount return 0.
    QList<T*> found;
    if (const QChart* chart = chartOf(plot))
        for (QAbstractSeries* s : chart->series())
            if (s->objectName() == QLatin1String(objectName))
                if (auto* t = qobject_cast<T*>(s)) found << t;
    return found;
}

// The index is zero-based and counts only series of this name: with two of them, 0 and 1 are valid
// and 2 fails with null. Index k means the same curve under every name only while the plot adds
// one series of each name per curve, in the same order.
template <typename T>
T* ofCurve(const AberrationPlot* plot, const char* objectName, int curve) {
    const QList<T*> all = seriesNamed<T>(plot, objectName);
    if (curve < 0 || curve >= all.size()) {
        ADD_FAILURE() << "the plot has no " << objectName << " " << curve;
        return nullptr;
    }
    return all[curve];
}
}  // namespace

int curveCount(const AberrationPlot* plot) {
    return int(seriesNamed<QLineSeries>(plot, "curveSeries").size());
}
QLineSeries* curveSeries(const AberrationPlot* plot, int curve) {
    return ofCurve<QLineSeries>(plot, "curveSeries", curve);
}
QScatterSeries* realPoints(const AberrationPlot* plot, int curve) {
    return ofCurve<QScatterSeries>(plot, "realPointSeries", curve);
}
QScatterSeries* virtualPoints(const AberrationPlot* plot, int curve) {
    return ofCurve<QScatterSeries>(plot, "virtualPointSeries", curve);
}
QLineSeries* focusSeries(const AberrationPlot* plot, int curve) {
    return ofCurve<QLineSeries>(plot, "focusSeries", curve);
}
QValueAxis* heightAxis(const AberrationPlot* plot) { return inPlot<QValueAxis>(plot, "heightAxis"); }
QValueAxis* crossingAxis(const AberrationPlot* plot) {
    return inPlot<QValueAxis>(plot, "crossingAxis");
}
// Entries the legend hides are left out, so the result can be shorter than the list of series.
QStringList legendTexts(const AberrationPlot* plot) {
    QStringList texts;
    // The legend settles which entries it shows when it lays itself out, as it does before it is
    // painted; only the layout requests are delivered, no timer ticks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (const QChart* chart = chartOf(plot))
        for (const QLegendMarker* m : chart->legend()->markers())
            if (m->isVisible()) texts << m->label();
    return texts;
}
// Gives the title's lines without their wrapper: "<div>A<br>B</div>" becomes "A", "B". An empty
// title gives one empty line, a missing chart no lines.
QStringList plotTitle(const AberrationPlot* plot) {
    const QChart* chart = chartOf(plot);
    if (!chart) return {};
    QString title = chart->title();
    title.remove(QRegularExpression(QStringLiteral("</?div[^>]*>")));
    return title.split(QStringLiteral("<br>"));
}
QString plotNote(const AberrationPlot* plot) {
    return plot->findChild<QLabel*>(QStringLiteral("aberrationNote"))->text();
}
// Pending layout requests are delivered first, since the area is only settled by the layout. The
// chart reports it in its own coordinates, hence the mapping to the scene's.
QRectF plotArea(const AberrationPlot* plot) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QChart* chart = chartOf(plot);
    return chart ? chart->mapRectToScene(chart->plotArea()) : QRectF();
}
QLocale plotLocale(const AberrationPlot* plot) {
    const QChart* chart = chartOf(plot);
    return chart ? chart->locale() : QLocale();
}

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Fires the action without opening its menu. A disabled action does nothing, and a checkable one
// changes state each time.
void choose(QAction* action) { action->trigger(); }

}  // namespace lumera::test
