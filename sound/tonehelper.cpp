// lumera-tone: the error tone's helper process (helpertone.cpp says why there is one).
//
// Reads tone requests from its standard input, one a line, plays them through the default audio
// output (ToneOutput) and writes a line of counts to its standard output whenever they change
// (toneprotocol.h). Its count of beeps is the requests its output has taken: the program sends
// the next ones only as these are taken (helpertone.cpp). It is started by the program, found in
// the program's own folder, and is not meant to be run by hand.
//
// It never runs exit handlers: Qt Multimedia's would wait on a sound server that hangs. It ends
// with _exit when its input ends (the program closed it, or ended without closing it), with
// SIGKILL from the program, or with the program's death (PR_SET_PDEATHSIG, and at its start
// when the program named by --parent is no longer its parent).

#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "sound/toneoutput.h"
#include "sound/toneprotocol.h"

namespace {

// Writes all of `line` to the standard output; a program that has gone ends this process with
// SIGPIPE.
void writeOut(const std::string& line) {
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(0);
        rest.remove_prefix(std::size_t(n));
    }
}

// Reads the standard input to its end on a thread of its own, posting each request to `take`
// on the main thread; then ends the process. Lines that are no request are skipped, a line too
// long to be one of ours whole, to its newline (not kept: what is kept never exceeds a line).
void readRequests(const std::function<void(const lumera::ToneRequest&)>& take) {
    std::string pending;
    bool overlong = false;  // the line under way is too long: skipped to its end
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(0);
        pending.append(buffer, std::size_t(n));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const auto request =
                overlong ? std::nullopt
                         : lumera::parseToneRequest(std::string_view(pending).substr(0, end));
            pending.erase(0, end + 1);
            overlong = false;
            if (request)
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [&take, r = *request] { take(r); },
                    Qt::QueuedConnection);
        }
        if (pending.size() >= lumera::kToneLineMax) {
            pending.clear();
            overlong = true;
        }
    }
}

// The counts line as the helper writes it: the output's counts, with beeps the requests handed
// to the output so far. Written when it differs from the line written last. Main thread only.
class Reporter {
  public:
    void outputCounts(const lumera::ToneCounts& c) {
        output_ = c;
        write();
    }
    void taken() { ++taken_; }
    void write() {
        lumera::ToneCounts c = output_;
        c.beeps = taken_;
        if (c == written_) return;
        written_ = c;
        writeOut(lumera::toneCountsLine(c));
    }

  private:
    lumera::ToneCounts output_;
    lumera::ToneCounts written_;
    long taken_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // Ends with the thread that started it (the program's GUI thread), however the program ends;
    // `--parent PID` names the program, so that one that has ended already is noticed too.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc == 3 && std::string_view(argv[1]) == "--parent" &&
        std::to_string(::getppid()) != argv[2])
        ::_exit(0);
    QCoreApplication app(argc, argv);
    Reporter reporter;
    lumera::ToneOutput output(
        [&reporter](const lumera::ToneCounts& c) { reporter.outputCounts(c); });
    const std::function<void(const lumera::ToneRequest&)> take =
        [&reporter, &output](const lumera::ToneRequest& r) {
            reporter.taken();
            output.beep(r);
            reporter.write();
        };
    std::thread(readRequests, std::cref(take)).detach();
    QCoreApplication::exec();
    ::_exit(0);
}
