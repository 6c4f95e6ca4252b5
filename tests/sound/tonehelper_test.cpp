// The error tone's helper process: the lines between the program and the helper, the helper
// program itself without a sound server, and the program's side with helpers that misbehave
// (missing, ending, hanging). No sound server is reachable here: PULSE_SERVER names a socket
// that does not exist, so every tone is silent.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <functional>
#include <string>
#include <thread>

#include "sound/tone.h"
#include "sound/toneprotocol.h"
#include "support/testenv.h"

namespace lumera {

// For gtest's messages, found by argument-dependent lookup.
void PrintTo(const ToneCounts& c, std::ostream* os) {
    *os << toneCountsLine(c);
}

namespace {

// --- the lines -------------------------------------------------------------------------------

struct RequestCase {
    const char* name;
    ToneRequest request;
};

class ToneRequestLine : public testing::TestWithParam<RequestCase> {};

TEST_P(ToneRequestLine, ReadsBackWhatWasWritten) {
    const ToneRequest& r = GetParam().request;
    const std::string line = toneRequestLine(r);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    EXPECT_LT(line.size(), kToneLineMax);
    EXPECT_EQ(parseToneRequest(std::string_view(line).substr(0, line.size() - 1)), r);
}

// Out of range values go through as they are: the helper refuses them and counts them so.
INSTANTIATE_TEST_SUITE_P(
    Requests, ToneRequestLine,
    testing::Values(RequestCase{"ErrorTone", {400, 100, 123456789}},
                    RequestCase{"ZeroHz", {0, 100, 0}},
                    RequestCase{"NegativeValues", {-400, -100, -5}},
                    RequestCase{"Extremes", {2147483647, -2147483647 - 1, 9223372036854775807}}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST(ToneCountsLine, ReadsBackEveryCounterInPlace) {
    ToneCounts c;
    long value = 1;
    for (const auto counter : kToneCounters) c.*counter = value++ * 1000003L;
    const std::string line = toneCountsLine(c);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_LT(line.size(), kToneLineMax);
    EXPECT_EQ(parseToneCounts(std::string_view(line).substr(0, line.size() - 1)), c);
}

struct BadLine {
    const char* name;
    const char* line;
};

class NotARequest : public testing::TestWithParam<BadLine> {};

TEST_P(NotARequest, IsRefused) {
    EXPECT_FALSE(parseToneRequest(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NotARequest,
    testing::Values(
        BadLine{"Empty", ""}, BadLine{"WordAlone", "beep"}, BadLine{"TooFew", "beep 400 100"},
        BadLine{"TooMany", "beep 400 100 5 6"}, BadLine{"TwoSpaces", "beep  400 100 5"},
        BadLine{"TrailingSpace", "beep 400 100 5 "}, BadLine{"CarriageReturn", "beep 400 100 5\r"},
        BadLine{"NotANumber", "beep 400 hundred 5"}, BadLine{"Fraction", "beep 400.5 100 5"},
        BadLine{"IntOverflow", "beep 2147483648 100 5"}, BadLine{"OtherWord", "boop 400 100 5"},
        BadLine{"CountsLine", "counts 0 0 0 0 0 0 0 0 0"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

class NotCounts : public testing::TestWithParam<BadLine> {};

TEST_P(NotCounts, IsRefused) {
    EXPECT_FALSE(parseToneCounts(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Lines, NotCounts,
                         testing::Values(BadLine{"TooFew", "counts 0 0 0 0 0 0 0 0"},
                                         BadLine{"TooMany", "counts 0 0 0 0 0 0 0 0 0 0"},
                                         BadLine{"Negative", "counts 0 0 0 0 0 -1 0 0 0"},
                                         BadLine{"NotANumber", "counts 0 0 0 0 0 x 0 0 0"},
                                         BadLine{"OtherWord", "count 0 0 0 0 0 0 0 0 0"},
                                         BadLine{"RequestLine", "beep 400 100 5"}),
                         [](const testing::TestParamInfo<BadLine>& info) {
                             return std::string(info.param.name);
                         });

TEST(ToneLines, ALineTooLongIsRefused) {
    const std::string longRequest = "beep 400 100 " + std::string(kToneLineMax, '1');
    EXPECT_FALSE(parseToneRequest(longRequest));
}

// --- waiting ---------------------------------------------------------------------------------

// Runs the event loop until `done` holds, at most 10 s (a hang guard, not a timing goal).
bool eventually(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// Whether process `pid` runs (not gone, not a zombie waiting to be reaped).
bool running(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype at = line.lastIndexOf(')');
    return at >= 0 && at + 2 < line.size() && line[at + 2] != 'Z';
}

// --- the helper program ------------------------------------------------------------------------

const QString kHelper = QStringLiteral(LUMERA_TONE_HELPER_PATH);

TEST(ToneHelperProgram, AnswersEachRequestWithItsCountsAndEndsWithItsInput) {
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(kHelper, {});
    ASSERT_TRUE(helper.waitForStarted(10000));
    const std::string lines = "hello\n" + toneRequestLine({400, 100, steadyClockMs()}) +
                              "beep 1 2\n" + toneRequestLine({400, 100, steadyClockMs()});
    helper.write(lines.data(), qint64(lines.size()));
    // Each request is silent (no server); the lines that are none are skipped. Its beeps are
    // the requests it has taken.
    std::optional<ToneCounts> last;
    ASSERT_TRUE(eventually([&] {
        while (helper.canReadLine()) {
            const QByteArray line = helper.readLine().trimmed();
            last = parseToneCounts(std::string_view(line.constData(), line.size()));
            EXPECT_TRUE(last) << line.constData();
        }
        return last && last->silent == 2;
    }));
    EXPECT_EQ(*last, (ToneCounts{.beeps = 2, .silent = 2}));

    helper.closeWriteChannel();
    ASSERT_TRUE(helper.waitForFinished(10000)) << "the helper did not end with its input";
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0);
}

// A line longer than any of ours is skipped whole, to its newline, however it comes in: here
// its first 1024 bytes (one read of the helper's) apart from the rest, which alone would read
// as a request.
TEST(ToneHelperProgram, SkipsALineTooLongToItsEnd) {
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(kHelper, {});
    ASSERT_TRUE(helper.waitForStarted(10000));
    const std::string padding(1024, 'x');
    helper.write(padding.data(), qint64(padding.size()));
    ASSERT_TRUE(helper.waitForBytesWritten(10000));
    QThread::msleep(200);  // the helper reads the padding on its own (not a timing goal)
    const std::string rest =
        toneRequestLine({400, 100, steadyClockMs()}) + toneRequestLine({400, 100, steadyClockMs()});
    helper.write(rest.data(), qint64(rest.size()));
    std::optional<ToneCounts> last;
    ASSERT_TRUE(eventually([&] {
        while (helper.canReadLine()) {
            const QByteArray line = helper.readLine().trimmed();
            last = parseToneCounts(std::string_view(line.constData(), line.size()));
        }
        return last && last->silent >= 1;
    }));
    QThread::msleep(200);
    QCoreApplication::processEvents();
    while (helper.canReadLine()) {
        const QByteArray line = helper.readLine().trimmed();
        last = parseToneCounts(std::string_view(line.constData(), line.size()));
    }
    EXPECT_EQ(*last, (ToneCounts{.beeps = 1, .silent = 1})) << "only the second line is a request";
    helper.kill();
    helper.waitForFinished(10000);
}

TEST(ToneHelperProgram, EndsWithTheProcessThatStartedIt) {
    // A shell starts the helper and is killed: the helper must not stay behind, though its
    // input (a FIFO this test keeps open) does not end.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pidFile = dir.filePath(QStringLiteral("helper.pid"));
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("input")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const int input = ::open(fifo.constData(), O_RDWR);
    ASSERT_GE(input, 0);
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("\"$0\" --parent $$ < \"$1\" & echo $! > \"$2\"; wait"), kHelper,
                 QFile::decodeName(fifo), pidFile});
    ASSERT_TRUE(shell.waitForStarted(10000));
    qint64 pid = 0;
    ASSERT_TRUE(eventually([&] {
        QFile f(pidFile);
        if (!f.open(QIODevice::ReadOnly)) return false;
        pid = f.readAll().trimmed().toLongLong();
        return pid > 0 && running(pid);
    }));
    // Under way once it has answered a request (its counts come out on the shell's output).
    const std::string request = toneRequestLine({400, 100, steadyClockMs()});
    ASSERT_EQ(::write(input, request.data(), request.size()), ssize_t(request.size()));
    ASSERT_TRUE(eventually([&] { return shell.canReadLine(); }));
    shell.kill();
    ASSERT_TRUE(shell.waitForFinished(10000));
    EXPECT_TRUE(eventually([&] { return !running(pid); }))
        << "the helper outlived the process that started it";
    if (running(pid)) ::kill(pid_t(pid), SIGKILL);
    ::close(input);
}

// --- the program's side --------------------------------------------------------------------

// A stand-in helper: a shell script in a folder of its own.
class FakeHelper {
  public:
    explicit FakeHelper(const QString& script) {
        path_ = dir_.filePath(QStringLiteral("lumera-tone"));
        QFile f(path_);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.write(script.toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString path() const { return path_; }
    QString file(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // The lines of a file the script writes.
    QStringList lines(const char* name) const {
        QFile f(file(name));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

  private:
    QTemporaryDir dir_;
    QString path_;
};

TEST(HelperTone, SoundsThroughTheRealHelperFromAnyThread) {
    auto tone = makeAudioTone(kHelper);
    tone->beep(400, 100);
    std::thread([&] { tone->beep(400, 100); }).join();
    tone->beep(400, 100);
    ASSERT_TRUE(eventually([&] { return tone->counts().silent == 3; })) << tone->counts().silent;
    EXPECT_EQ(tone->counts(), (ToneCounts{.beeps = 3, .silent = 3}));
}

TEST(HelperTone, WithoutItsHelperEveryCallIsSilent) {
    QTemporaryDir dir;
    auto tone = makeAudioTone(dir.filePath(QStringLiteral("lumera-tone")));
    for (int k = 0; k < 3; ++k) tone->beep(400, 100);
    ASSERT_TRUE(eventually([&] { return tone->counts().silent == 3; })) << tone->counts().silent;
    EXPECT_EQ(tone->counts(), (ToneCounts{.beeps = 3, .silent = 3}));
}

TEST(HelperTone, EndsAHelperThatIgnoresItsInputAndSigterm) {
    const FakeHelper helper(
        QStringLiteral("echo $$ > \"$(dirname \"$0\")/pid\"\n"
                       "trap '' TERM\n"
                       "exec sleep 1000\n"));
    auto tone = makeAudioTone(helper.path());
    tone->beep(400, 100);
    qint64 pid = 0;
    ASSERT_TRUE(eventually([&] {
        const QStringList l = helper.lines("pid");
        pid = l.isEmpty() ? 0 : l.first().toLongLong();
        return pid > 0 && running(pid);
    }));
    QElapsedTimer destroying;
    destroying.start();
    tone.reset();
    EXPECT_LT(destroying.elapsed(), 10000);
    EXPECT_FALSE(running(pid)) << "the helper is still running";
    EXPECT_EQ(::kill(pid_t(pid), 0), -1) << "the helper was not reaped";
    if (running(pid)) ::kill(pid_t(pid), SIGKILL);
}

// Calls made while the helper has not taken the ones before (here: in a row, the event loop not
// turning, so no count comes back in between) wait for it eight at most; the rest are dropped
// for a full queue. Once it has answered, calls go through again.
TEST(HelperTone, AtMostEightCallsWaitForTheHelper) {
    auto tone = makeAudioTone(kHelper);
    for (int k = 0; k < 20; ++k) tone->beep(400, 100);
    EXPECT_EQ(tone->counts(), (ToneCounts{.beeps = 20, .droppedFull = 12}));
    ASSERT_TRUE(eventually([&] { return tone->counts().silent == 8; })) << tone->counts().silent;
    tone->beep(400, 100);
    ASSERT_TRUE(eventually([&] { return tone->counts().silent == 9; })) << tone->counts().silent;
    EXPECT_EQ(tone->counts(), (ToneCounts{.beeps = 21, .droppedFull = 12, .silent = 9}));
}

// A helper that reads nothing for a while (stopped, say) is sent eight requests, not the
// thousands asked for meanwhile: those are not kept to be written later.
TEST(HelperTone, AHelperThatDoesNotReadIsSentEightRequests) {
    const FakeHelper helper(
        QStringLiteral("dir=$(dirname \"$0\")\n"
                       "while [ ! -e \"$dir/go\" ]; do sleep 0.02; done\n"
                       "timeout 1 cat > \"$dir/got.part\"\n"
                       "mv \"$dir/got.part\" \"$dir/got\"\n"
                       "exec sleep 1000\n"));
    auto tone = makeAudioTone(helper.path());
    for (int k = 0; k < 10000; ++k) {
        tone->beep(400, 100);
        if (k % 1000 == 0) QCoreApplication::processEvents();
    }
    EXPECT_EQ(tone->counts(), (ToneCounts{.beeps = 10000, .droppedFull = 10000 - 8}));
    QFile go(helper.file("go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    ASSERT_TRUE(eventually([&] { return QFile::exists(helper.file("got")); }));
    const QStringList got = helper.lines("got");
    EXPECT_EQ(got.size(), 8);
    for (const QString& line : got)
        EXPECT_TRUE(line.startsWith(u"beep 400 100 ")) << line.toStdString();
}

// What a helper writes is read line by line, a line too long to be one of ours skipped whole
// (here its tail alone would read as counts), and a helper that claims to have taken more
// requests than it was sent still gets eight at most while it takes none.
TEST(HelperTone, ReadsOnlyWholeLinesOfItsHelperAndBelievesNoMoreThanItSent) {
    const FakeHelper helper(
        QStringLiteral("printf 'counts 1000000 0 0 0 0 0 5 0 0\\n'\n"
                       "printf '%300s' ''\n"
                       "printf 'counts 0 0 0 0 0 0 7 0 0\\n'\n"
                       "echo done > \"$(dirname \"$0\")/written\"\n"
                       "exec sleep 1000\n"));
    auto tone = makeAudioTone(helper.path());
    ASSERT_TRUE(eventually(
        [&] { return QFile::exists(helper.file("written")) && tone->counts().silent > 0; }));
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(tone->counts().silent, 5) << "the tail of the long line was read as counts";
    for (int k = 0; k < 20; ++k) tone->beep(400, 100);
    EXPECT_EQ(tone->counts().droppedFull, 12);
}

// A helper that ends is started again at a later call, and the counts of the one that ended
// still count.
TEST(HelperTone, AHelperThatEndsIsStartedAgainAndItsCountsKept) {
    const FakeHelper helper(
        QStringLiteral("echo started >> \"$(dirname \"$0\")/starts\"\n"
                       "read line\n"
                       "echo 'counts 0 1 1 0 0 0 0 0 1'\n"
                       "read line\n"));
    auto tone = makeAudioTone(helper.path());
    tone->beep(400, 100);
    tone->beep(400, 100);
    // The helper has read both and ended: its counts stay, and the call after it is silent.
    ASSERT_TRUE(eventually([&] { return tone->counts().started == 1; }));
    QThread::msleep(200);
    QCoreApplication::processEvents();
    tone->beep(400, 100);
    ASSERT_TRUE(eventually([&] { return tone->counts().silent == 1; }));
    EXPECT_EQ(
        tone->counts(),
        (ToneCounts{.beeps = 3, .started = 1, .finished = 1, .silent = 1, .outputsOpened = 1}));
    EXPECT_EQ(helper.lines("starts").size(), 1);

    // Some seconds later a call starts a new one.
    QThread::sleep(3);
    tone->beep(400, 100);
    ASSERT_TRUE(eventually([&] { return helper.lines("starts").size() == 2; }));
    ASSERT_TRUE(eventually([&] { return tone->counts().started == 2; }));
    EXPECT_EQ(
        tone->counts(),
        (ToneCounts{.beeps = 4, .started = 2, .finished = 2, .silent = 1, .outputsOpened = 2}));
}

}  // namespace
}  // namespace lumera

int main(int argc, char** argv) {
    lumera::test::useTestEnvironment();
    // No sound server, whatever the machine runs.
    qputenv("PULSE_SERVER", "unix:" LUMERA_TEST_NO_SERVER);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
