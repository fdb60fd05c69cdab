/*
 * Checks how launch arguments become an output mode and a session seed, first through the free
 * functions and then through an application object built from the same kind of arguments. The
 * tables pair an argument list with its expected result and print the arguments on failure. The
 * closing test feeds random text to both parsers and only asks that they return.
 */
#include "core/launch_args.h"
#include "shell/bible_kelvora_app.h"

#include <gtest/gtest.h>

#include <random>

using namespace bk;

TEST(LaunchArgs, OutputMode) {
    // The rows fix the rules: case and surrounding blanks do not matter, an unknown or empty value
    // gives Full, the first of two matching arguments wins, and in "a=b=timer" the word after the
    // last equals sign counts.
    const std::pair<QStringList, NdiOutputMode> cases[] = {
        {{}, NdiOutputMode::Full},
        {{"--BK-OUTPUT=  lowerThird "}, NdiOutputMode::LowerThird},
        {{"--bk-output=full"}, NdiOutputMode::Full},
        {{"--bk-output=projector"}, NdiOutputMode::Full},
        {{"--bk-output="}, NdiOutputMode::Full},
        {{"--bk-output=a=b=timer"}, NdiOutputMode::Timer},
        {{"--bk-output=answers", "--bk-output=timer"}, NdiOutputMode::Answers},
        {{"other", "--bk-output=contestant"}, NdiOutputMode::Contestant},
        {{"--bk-output=QUESTION"}, NdiOutputMode::Question},
        {{"--bk-outputs=timer"}, NdiOutputMode::Full},
    };
    for (const auto &[args, mode] : cases)
        EXPECT_EQ(parseOutputMode(args), mode) << args.join(' ').toStdString();
}

TEST(LaunchArgs, Seed) {
    // Here -1 stands for no usable seed, which covers missing, empty, non-numeric and too large
    // values, while 0 and -5 pass through as given. The 0x prefix is read as hexadecimal, so 0x10
    // gives 16.
    const std::pair<QStringList, int64_t> cases[] = {
        {{}, -1},
        {{"--bk-seed=1234"}, 1234},
        {{"--BK-SEED= 42 "}, 42},
        {{"--bk-seed=0"}, 0},
        {{"--bk-seed=-5"}, -5},
        {{"--bk-seed=abc"}, -1},
        {{"--bk-seed=0x10"}, 16},
        {{"--bk-seed="}, -1},
        {{"--bk-seed=7", "--bk-seed=8"}, 7},
        {{"--bk-seed=99999999999999999999999"}, -1},
    };
    for (const auto &[args, seed] : cases)
        EXPECT_EQ(parseSeed(args), seed) << args.join(' ').toStdString();
}

TEST(LaunchArgs, SessionSeedAndNames) {
    // The value is wider than 31 bits on purpose: masked with 0x7FFFFFFF it leaves 0x56789ABC.
    const int64_t now = 0x1234'5678'9ABCll;
    EXPECT_EQ(sessionSeedForMode(NdiOutputMode::Full, -1, now), now & 0x7FFFFFFF);
    EXPECT_EQ(sessionSeedForMode(NdiOutputMode::Full, 0, now), now & 0x7FFFFFFF);
    EXPECT_EQ(sessionSeedForMode(NdiOutputMode::Full, -5, now), now & 0x7FFFFFFF);
    EXPECT_EQ(sessionSeedForMode(NdiOutputMode::Full, 42, now), 42);
    // Outside Full the given seed comes back unchanged, even -1 or 0, and the time is not used.
    EXPECT_EQ(sessionSeedForMode(NdiOutputMode::Answers, -1, now), -1);
    EXPECT_EQ(sessionSeedForMode(NdiOutputMode::Timer, 0, now), 0);

    const char *sources[] = {"BibleKelvora-FULL",    "BibleKelvora-CONTESTANT", "BibleKelvora-QUESTION",
                             "BibleKelvora-ANSWERS", "BibleKelvora-TIMER",      "BibleKelvora-LOWERTHIRD"};
    const char *words[] = {"full", "contestant", "question", "answers", "timer", "lowerthird"};
    // The index is cast to the enum, so both arrays must keep the enum's order and the bound must
    // match their length.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ndiSourceName(NdiOutputMode(i)), sources[i]);
        EXPECT_EQ(outputModeWord(NdiOutputMode(i)), words[i]);
        EXPECT_EQ(parseOutputMode({QStringLiteral("--bk-output=") + words[i]}), NdiOutputMode(i));
    }
}

TEST(LaunchArgs, RootOfTheWindow) {
    // The ll suffix makes the sum 64 bits wide. It is 0x80000004, and the mask drops the top bit,
    // which leaves the expected seed 4.
    const BibleKelvoraApp host({}, 0x7FFFFFFF + 5ll);
    EXPECT_TRUE(host.isHostWindow());
    EXPECT_EQ(host.ndiSourceNameText(), "BibleKelvora-FULL");
    EXPECT_EQ(host.sessionSeed(), 4);
    const BibleKelvoraApp timer({"--bk-output=timer", "--bk-seed=1234"}, 99);
    EXPECT_EQ(timer.mode(), NdiOutputMode::Timer);
    EXPECT_EQ(timer.sessionSeed(), 1234);
    const BibleKelvoraApp lower({"--bk-output=lowerthird"}, 99);
    EXPECT_EQ(lower.mode(), NdiOutputMode::LowerThird);
    EXPECT_EQ(lower.sessionSeed(), -1);
}

TEST(LaunchArgs, AnyBytesNeverCrash) {
    // The fixed seed repeats the same 2000 inputs on each run, so a failure can be reproduced.
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i) {
        QByteArray bytes;
        const int n = int(rng() % 40);
        for (int k = 0; k < n; ++k)
            bytes += char(rng() % 256);
        const QString arg = (i % 2 ? QStringLiteral("--bk-seed=") : QStringLiteral("--bk-output=")) +
                            QString::fromUtf8(bytes);
        (void)parseOutputMode({arg});
        (void)parseSeed({arg});
    }
    SUCCEED();
}
