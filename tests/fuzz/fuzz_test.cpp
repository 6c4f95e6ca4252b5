// Every text the program reads from outside, fuzzed: a seeded mutation loop per reader, run a
// bounded number of times (a few seconds in all), each with the invariant it must keep:
//   - parseReal (the entry panel's and the index dialogs' numbers), in a locale with a decimal
//     point and in one with a decimal comma;
//   - the live window's spin boxes (DecimalSpinBox), which take either mark;
//   - the language asked for by `--lang` and LUMERA_LANG;
//   - the tone helper's lines in both directions, and the helper program reading a stream of
//     them.
// The seed is fixed, so a run repeats; LUMERA_SEED gives another, LUMERA_FUZZ_SCALE multiplies
// the executions (a longer run by hand). Each suite prints its executions.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/live/decimalspinbox.h"
#include "app/translations.h"
#include "platform/errors.h"
#include "platform/numtext.h"
#include "sound/tone.h"
#include "sound/toneprotocol.h"

namespace lumera::test {
namespace {

using namespace Qt::StringLiterals;

std::uint64_t seed() {
    bool ok = false;
    const qulonglong s = qEnvironmentVariable("LUMERA_SEED").toULongLong(&ok);
    return ok ? s : 20270103;
}

long executions(long base) {
    bool ok = false;
    const long scale = qEnvironmentVariable("LUMERA_FUZZ_SCALE").toLong(&ok);
    return ok && scale > 0 ? base * scale : base;
}

void reportExecutions(const char* what, long n) {
    std::printf("[ fuzz     ] %s: %ld executions, seed %llu\n", what, n,
                static_cast<unsigned long long>(seed()));
    testing::Test::RecordProperty("executions", std::to_string(n));
}

// Byte-level mutations of seed texts, the ones that break readers: characters that look like
// parts of a number, blanks of every kind, signs, exponents, words, bytes that are no UTF-8,
// and cuts, copies and splices of the seeds.
class Mutator {
  public:
    Mutator(std::vector<std::string> seeds, std::uint64_t salt)
        : seeds_(std::move(seeds)), random_(seed() ^ salt) {}

    std::string next() {
        std::string s = pick(seeds_);
        const int edits = int(below(5)) + 1;
        for (int k = 0; k < edits; ++k) edit(s);
        if (s.size() > 600) s.resize(600);
        return s;
    }
    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    std::mt19937_64& random() { return random_; }

  private:
    template <typename T>
    const T& pick(const std::vector<T>& v) {
        return v[below(v.size())];
    }

    void edit(std::string& s) {
        static const std::vector<std::string> pieces = {"0",
                                                        "1",
                                                        "9",
                                                        "5",
                                                        ".",
                                                        ",",
                                                        "-",
                                                        "+",
                                                        "e",
                                                        "E",
                                                        "e-",
                                                        "e+",
                                                        "E308",
                                                        "e309",
                                                        "e-400",
                                                        " ",
                                                        "\t",
                                                        "\n",
                                                        "\r",
                                                        "\xC2\xA0",
                                                        "\xE2\x80\xAF",
                                                        "\xE2\x88\x92",
                                                        "inf",
                                                        "nan",
                                                        "NaN",
                                                        "Infinity",
                                                        "0x",
                                                        "1e",
                                                        "..",
                                                        ",,",
                                                        "\xFF",
                                                        "\xC3",
                                                        "\x00",
                                                        "mm",
                                                        " mm",
                                                        "cs",
                                                        "en",
                                                        "--lang",
                                                        "=",
                                                        "beep",
                                                        "counts",
                                                        "9223372036854775807",
                                                        "9223372036854775808",
                                                        "-2147483648",
                                                        "2147483648",
                                                        "00000000000000000000001",
                                                        "\xF0\x9F\x98\x80",
                                                        "1\xC2\xA0"
                                                        "000",
                                                        "1 000",
                                                        "\xD9\xA3"};
        const std::size_t at = s.empty() ? 0 : below(s.size() + 1);
        switch (below(7)) {
            case 0:
                s.insert(at, pick(pieces));
                break;
            case 1:
                if (!s.empty()) s.erase(below(s.size()), below(4) + 1);
                break;
            case 2:
                if (!s.empty()) s[below(s.size())] = char(below(256));
                break;
            case 3: {  // a copy of a stretch of itself
                if (s.empty()) break;
                const std::size_t from = below(s.size());
                s.insert(at, s.substr(from, below(8) + 1));
                break;
            }
            case 4: {  // a splice with another seed
                const std::string& other = pick(seeds_);
                s = s.substr(0, at) + other.substr(std::min(at, other.size()));
                break;
            }
            case 5:
                s.resize(at);
                break;
            default:
                s.insert(at, std::string(below(3) + 1, pick(pieces).front()));
                break;
        }
    }

    std::vector<std::string> seeds_;
    std::mt19937_64 random_;
};

QString text(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// --- parseReal ---------------------------------------------------------------------------

// Qt reads the typographic minus sign (U+2212) as a minus in every locale; so does the program.
constexpr char16_t kMinusSign = u'\u2212';

// The number a plain decimal text writes ("-1.5e3", with '.' as the mark), correctly rounded
// (std::from_chars): the reference the reader is held to.
std::optional<double> reference(const std::string& plain) {
    const char* begin = plain.data();
    const char* end = begin + plain.size();
    if (begin != end && *begin == '+') ++begin;  // from_chars takes no plus
    if (begin != end && *begin == '+') return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

struct NumberLocale {
    const char* name;
    QLocale locale;
};

const NumberLocale kNumberLocales[] = {
    {"Point", QLocale::c()},
    {"Comma", QLocale(QLocale::Czech, QLocale::CzechRepublic)},
};

// Invariants: parseReal raises nothing but EConvertError; a value it gives is finite; a text
// it takes is a plain decimal number in the locale's notation with blanks around it (digits,
// one mark, a sign, an exponent), and its value is that number correctly rounded; and the
// program's own writing of any value it gives (formatGeneral, 17 digits) reads back exactly.
TEST(FuzzParseReal, TakesOnlyNumbersAndReadsThemExactly) {
    const QLocale before;
    Mutator mutator({"1.5", "1,5", "-2.75", " 3 ", "1e10", "1.7976931348623157e308", "4.9e-324",
                     "0", "-0", "+7", ".5", "5.", "1,000", "12345678901234567890",
                     "2.2250738585072014e-308", "1.33167", "  -0,001  "},
                    1);
    const long n = executions(200000);
    long taken = 0;
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        const QChar mark = l.locale.decimalPoint().front();
        const QRegularExpression plain(
            QStringLiteral("^[+−-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+−-]?[0-9]+)?$")
                .arg(QRegularExpression::escape(QString(mark))));
        for (long k = 0; k < n / 2; ++k) {
            const std::string bytes = mutator.next();
            const QString typed = text(bytes);
            double value = 0;
            try {
                value = parseReal(typed);
            } catch (const EConvertError&) {
                continue;
            } catch (...) {
                ADD_FAILURE() << l.name << ": not a conversion error for \"" << bytes << "\"";
                continue;
            }
            ++taken;
            ASSERT_TRUE(std::isfinite(value)) << l.name << ": \"" << bytes << "\"";
            const QString trimmed = typed.trimmed();
            ASSERT_TRUE(plain.match(trimmed).hasMatch())
                << l.name << ": took \"" << bytes << "\" as " << value;
            QString asPoint = trimmed;
            asPoint.replace(mark, u'.');
            asPoint.replace(kMinusSign, u'-');
            const auto exact = reference(asPoint.toStdString());
            ASSERT_TRUE(exact) << l.name << ": \"" << bytes << "\"";
            ASSERT_EQ(value, *exact) << l.name << ": \"" << bytes << "\"";
            const QString written = formatGeneral(value, 17, 0);
            ASSERT_EQ(parseReal(written), value) << l.name << ": " << written.toStdString();
        }
    }
    QLocale::setDefault(before);
    reportExecutions("parseReal", n);
    EXPECT_GT(taken, n / 100) << "the mutations reach the numbers it takes";
}

// --- the live window's spin boxes -----------------------------------------------------------

struct BoxSetup {
    const char* name;
    double minimum;
    double maximum;
    int decimals;
    const char* suffix;
};

// As the live window sets them up: the indices and the beam's half height.
const BoxSetup kBoxes[] = {
    {"Index", 1.0, 2.5, 3, ""},
    {"HalfHeight", 0.25, 37.5, 2, " mm"},
};

// Invariants, in a locale with a decimal point and in one with a comma: validate and fixup
// never fail, whatever is typed; a text the box takes as Acceptable reads as a finite value in
// its range, the number it writes with either mark (correctly rounded, to the box's decimals);
// a number written with a point and with a comma reads the same; and what the box shows for
// the value it holds reads back as that value.
TEST(FuzzDecimalSpinBox, TakesEitherMarkAndNothingOutOfRange) {
    const long n = executions(40000);
    Mutator mutator({"1.5", "1,5", "2.500", "1,000", "2.5001", "0.999", "25.00 mm", "0,25 mm",
                     "37.5 mm", "1.33167", " 1.2 ", "-1.5", "1e0", "2,"},
                    2);
    long acceptable = 0;
    for (const BoxSetup& b : kBoxes) {
        for (const NumberLocale& l : kNumberLocales) {
            DecimalSpinBox box;
            box.setLocale(l.locale);
            box.setRange(b.minimum, b.maximum);
            box.setDecimals(b.decimals);
            box.setSuffix(QString::fromUtf8(b.suffix));
            for (long k = 0; k < n / 4; ++k) {
                const std::string bytes = mutator.next();
                QString typed = text(bytes);
                int pos = int(typed.size());
                QString copy = typed;
                const QValidator::State state = box.validate(copy, pos);
                QString fixed = typed;
                box.fixup(fixed);
                if (state != QValidator::Acceptable) continue;
                ++acceptable;
                const double value = box.valueFromText(typed);
                ASSERT_TRUE(std::isfinite(value)) << b.name << "/" << l.name << ": " << bytes;
                ASSERT_GE(value, b.minimum) << b.name << "/" << l.name << ": " << bytes;
                ASSERT_LE(value, b.maximum) << b.name << "/" << l.name << ": " << bytes;
                QString plain = typed.trimmed();
                if (plain.endsWith(box.suffix().trimmed()))
                    plain.chop(box.suffix().trimmed().size());
                plain = plain.trimmed();
                plain.replace(u',', u'.');
                plain.replace(kMinusSign, u'-');
                const auto exact = reference(plain.toStdString());
                ASSERT_TRUE(exact) << b.name << "/" << l.name << ": took \"" << bytes << "\"";
                ASSERT_EQ(value, *exact) << b.name << "/" << l.name << ": " << bytes;
            }
            // Numbers of the box's range, written with either mark.
            std::uniform_real_distribution<double> in(b.minimum, b.maximum);
            for (long k = 0; k < n / 4; ++k) {
                const double v = in(mutator.random());
                const QString written = QString::number(v, 'f', b.decimals);
                const auto exact = reference(written.toStdString());
                ASSERT_TRUE(exact);
                if (*exact < b.minimum || *exact > b.maximum) continue;
                for (const QChar mark : {u'.', u','}) {
                    QString typed = written;
                    typed.replace(u'.', mark);
                    typed += box.suffix();
                    int pos = int(typed.size());
                    QString copy = typed;
                    ASSERT_EQ(box.validate(copy, pos), QValidator::Acceptable)
                        << b.name << "/" << l.name << ": " << typed.toStdString();
                    ASSERT_EQ(box.valueFromText(typed), *exact)
                        << b.name << "/" << l.name << ": " << typed.toStdString();
                }
                box.setValue(*exact);
                ASSERT_EQ(box.valueFromText(box.text()), box.value())
                    << b.name << "/" << l.name << ": " << box.text().toStdString();
            }
        }
    }
    reportExecutions("DecimalSpinBox", n);
    EXPECT_GT(acceptable, 0);
}

// --- the language asked for -------------------------------------------------------------------

// What the command line and LUMERA_LANG ask for, as the program's help promises it: the value
// of the last `--lang X` or `--lang=X` (the program's own name, argument 0, is none), else the
// variable where it is set; "cs" Czech, "en" English; anything else refused with a sentence that
// quotes it.
struct Asked {
    std::optional<QString> value;
};
Asked askedFor(const QStringList& arguments, const QString& environment) {
    Asked asked;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--lang"_s && i + 1 < arguments.size())
            asked.value = arguments[++i];
        else if (arguments[i].startsWith(u"--lang="_s))
            asked.value = arguments[i].mid(7);
    }
    if (!asked.value && !environment.isEmpty()) asked.value = environment;
    return asked;
}

// Invariants: requestedLanguage never fails otherwise than with its sentence; it names a
// language exactly where "cs" or "en" was asked for, none where nothing was, and its sentence
// quotes whatever else was asked.
TEST(FuzzLanguage, NamesALanguageOnlyWhereOneWasAsked) {
    const long n = executions(100000);
    Mutator argument({"--lang", "--lang=en", "--lang=cs", "cs", "en", "--lang=", "-lang",
                      "--langen", "--LANG", "EN", "cs_CZ", "en-GB", "", "lumera", "--lang=en=cs"},
                     3);
    Mutator environment({"", "cs", "en", "EN", "cs.UTF-8", "en_GB", " en", "\xC3\xA9"}, 4);
    for (long k = 0; k < n; ++k) {
        QStringList arguments{u"lumera"_s};
        const std::size_t count = argument.below(5);
        for (std::size_t a = 0; a < count; ++a) {
            // Half of them as they are, half mutated.
            const std::string bytes = argument.below(2) ? argument.next() : std::string("--lang");
            arguments << QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
        }
        const std::string env = environment.below(3) ? environment.next() : std::string();
        const QString variable = QString::fromLocal8Bit(env.data(), qsizetype(env.size()));
        const Asked asked = askedFor(arguments, variable);
        const auto result = requestedLanguage(arguments, variable);
        const QString what = arguments.join(u" | "_s) + u" / "_s + variable;
        if (!asked.value) {
            ASSERT_TRUE(result.ok() && !result.value()) << what.toStdString();
        } else if (*asked.value == u"cs"_s || *asked.value == u"en"_s) {
            ASSERT_TRUE(result.ok() && result.value()) << what.toStdString();
            EXPECT_EQ(result.value()->language(),
                      *asked.value == u"en"_s ? QLocale::English : QLocale::Czech);
        } else {
            ASSERT_FALSE(result.ok()) << what.toStdString();
            ASSERT_TRUE(result.reason().contains(*asked.value)) << what.toStdString();
        }
    }
    reportExecutions("requestedLanguage", n);
}

// --- the tone helper's lines ------------------------------------------------------------------

// A line of words of digits and minus signs between single spaces: the only lines either side
// writes.
bool wellFormed(std::string_view line, std::size_t words) {
    if (line.empty() || line.size() >= kToneLineMax) return false;
    std::size_t count = 1;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == ' ') {
            if (i == 0 || i + 1 == line.size() || line[i + 1] == ' ') return false;
            ++count;
        }
    return count == words;
}

// Invariants: neither reader fails on any line; a line either takes is well formed (single
// spaces, the right word count, no longer than a line of ours), counts are never negative, and
// what it reads, written again, reads back the same.
TEST(FuzzToneLines, ReadOnlyTheirOwnLinesAndRoundTrip) {
    const long n = executions(300000);
    Mutator mutator(
        {"beep 400 100 123456789", "beep 0 0 0", "beep -400 -100 -5",
         "beep 2147483647 -2147483648 9223372036854775807", "counts 0 1 1 0 0 0 0 0 1",
         "counts 9 8 7 6 5 4 3 2 1", "counts 0 0 0 0 0 0 0 0 0", "beep  400 100 5", "counts 1 2 3"},
        5);
    long requests = 0;
    long counts = 0;
    for (long k = 0; k < n; ++k) {
        const std::string line = mutator.next();
        if (const auto r = parseToneRequest(line)) {
            ++requests;
            ASSERT_TRUE(wellFormed(line, 4) && line.starts_with("beep ")) << line;
            const std::string again = toneRequestLine(*r);
            ASSERT_LT(again.size(), kToneLineMax);
            ASSERT_EQ(parseToneRequest(std::string_view(again).substr(0, again.size() - 1)), r)
                << line;
        }
        if (const auto c = parseToneCounts(line)) {
            ++counts;
            ASSERT_TRUE(wellFormed(line, kToneCounters.size() + 1) && line.starts_with("counts "))
                << line;
            for (const auto counter : kToneCounters) ASSERT_GE((*c).*counter, 0) << line;
            const std::string again = toneCountsLine(*c);
            ASSERT_LT(again.size(), kToneLineMax);
            ASSERT_EQ(parseToneCounts(std::string_view(again).substr(0, again.size() - 1)), c)
                << line;
        }
    }
    reportExecutions("tone lines", n);
    EXPECT_GT(requests, 0);
    EXPECT_GT(counts, 0);
}

// The helper program reading a stream of mutated lines (cut anywhere, without newlines, with
// stray bytes): it takes exactly the lines that are requests, answers only with counts lines,
// and ends with its input. (No sound server here: each request it takes is silent.)
TEST(FuzzToneLines, TheHelperTakesExactlyTheRequestsInAStream) {
    const long n = executions(20000);
    Mutator mutator({"beep 400 100 0", "beep 400 100 5", "beep 1 1 1", "counts 0 0 0 0 0 0 0 0 0",
                     "beep 400 100", "hello"},
                    6);
    std::string stream;
    long requests = 0;
    std::string pending;
    for (long k = 0; k < n; ++k) {
        std::string line = mutator.next();
        // Lines as the helper splits them: at each newline, a longer one thrown away.
        line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
        // Now and then a line too long to be one of ours, padded at either end.
        if (mutator.below(20) == 0) {
            const std::string padding(kToneLineMax + mutator.below(2000), 'x');
            line = mutator.below(2) ? line + padding : padding + line;
        }
        const bool request = line.size() < kToneLineMax && parseToneRequest(line).has_value();
        requests += request;
        stream += line + '\n';
    }
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QStringLiteral(LUMERA_TONE_HELPER_PATH), {});
    ASSERT_TRUE(helper.waitForStarted(10000));
    helper.write(stream.data(), qint64(stream.size()));
    // Its input kept open until it has taken as many requests as were sent (it ends at once
    // when its input ends, with what it had not yet taken), or for at most 20 s; then a moment
    // more, for any it should not have taken.
    std::optional<ToneCounts> last;
    const auto readCounts = [&] {
        while (helper.canReadLine()) {
            const QByteArray line = helper.readLine().chopped(1);
            last = parseToneCounts(std::string_view(line.constData(), std::size_t(line.size())));
            ASSERT_TRUE(last) << line.constData();
        }
    };
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && !(last && last->beeps >= requests)) {
        helper.waitForReadyRead(100);
        readCounts();
    }
    helper.waitForReadyRead(300);
    readCounts();
    helper.closeWriteChannel();
    ASSERT_TRUE(helper.waitForFinished(10000)) << "the helper did not end with its input";
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    readCounts();
    // Each taken request is counted as taken and as what became of it (silent, or late: the
    // requests ask at moment 0..5, long gone).
    ASSERT_TRUE(last || requests == 0);
    if (last) {
        EXPECT_EQ(last->beeps, requests);
        EXPECT_EQ(
            last->silent + last->droppedLate + last->refused + last->started + last->droppedFull,
            requests);
    }
    reportExecutions("tone helper stream lines", n);
    std::printf("[ fuzz     ] of them requests: %ld\n", requests);
}

// The program reading a stream of mutated lines from a stand-in helper (which then reads
// nothing): what it counts is what the last whole line of ours says (a line is ours when it is
// no longer than kToneLineMax with its newline, and reads as counts once trimmed), whatever came
// before; and a helper that claims to have taken more than it was sent gets eight requests.
TEST(FuzzToneLines, TheProgramBelievesOnlyWholeCountLines) {
    const long n = executions(20000);
    Mutator mutator({"counts 0 1 1 0 0 0 0 0 1", "counts 9 8 7 6 5 4 3 2 1",
                     "counts 1000000 0 0 0 0 0 5 0 0", "counts 0 0 0", "beep 400 100 5"},
                    7);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string stream;
    std::optional<ToneCounts> expected;
    for (long k = 0; k < n; ++k) {
        std::string line = mutator.next();
        line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
        if (mutator.below(20) == 0) {
            const std::string padding(kToneLineMax + mutator.below(2000), ' ');
            line = mutator.below(2) ? line + padding : padding + line;
        }
        stream += line + '\n';
        if (line.size() + 1 > kToneLineMax) continue;
        const QByteArray trimmed = QByteArray::fromStdString(line).trimmed();
        if (const auto c =
                parseToneCounts(std::string_view(trimmed.constData(), std::size_t(trimmed.size()))))
            expected = c;
    }
    QFile out(dir.filePath(u"out"_s));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(stream.data(), qint64(stream.size()));
    out.close();
    const QString script = dir.filePath(u"lumera-tone"_s);
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "#!/bin/sh\ndir=$(dirname \"$0\")\ncat \"$dir/out\"\n"
        "echo done > \"$dir/written\"\nexec sleep 1000\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(expected) << "the mutations keep some counts lines whole";

    auto tone = makeAudioTone(script);
    ToneCounts want = *expected;
    want.beeps = 0;  // the calls made here: none yet
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() &&
           !(QFile::exists(dir.filePath(u"written"_s)) && tone->counts() == want))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(toneCountsLine(tone->counts()), toneCountsLine(want));
    for (int k = 0; k < 20; ++k) tone->beep(400, 100);
    EXPECT_EQ(tone->counts().droppedFull, want.droppedFull + 12);
    reportExecutions("tone lines read by the program", n);
}

}  // namespace
}  // namespace lumera::test
