#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <ios>
#include <string>

#include "console/console.h"
#include "console/key_queue.h"
#include "console/random_source.h"
#include "key_script.h"
#include "scripted_terminal.h"
#include "test_game.h"
#include "virtual_clock.h"

namespace arenatown::testing {
namespace {

TEST(PollKey, ReturnsAtOnceWithTheOldestKeyAsText) {
    TestGame t;
    EXPECT_EQ(t.console.PollKey(), "");
    Script(t.terminal, "a{Esc}{Up}{AltA}\r");
    EXPECT_EQ(t.console.PollKey(), "a");
    EXPECT_EQ(t.console.PollKey(), "\x1b");
    EXPECT_EQ(t.console.PollKey(), std::string("\0H", 2));
    EXPECT_EQ(t.console.PollKey(), std::string("\0\x1e", 2));
    EXPECT_EQ(t.console.PollKey(), "\r");
    EXPECT_EQ(t.console.PollKey(), "");
    EXPECT_EQ(t.clock.Now(), 0);
}

TEST(PollKey, DoesNotWaitForAKeyStillToCome) {
    TestGame t;
    t.terminal.Type("z", 500);
    EXPECT_EQ(t.console.PollKey(), "");
    EXPECT_EQ(t.clock.Now(), 0);
    EXPECT_EQ(t.console.WaitKey(kAnyKey), "z");
    EXPECT_EQ(t.clock.Now(), 500);
}

TEST(Pause, AKeyDuringThePauseEndsItAndStaysQueued) {
    TestGame t;
    t.terminal.Type("x", 1000);
    t.console.Pause(2);
    EXPECT_EQ(t.clock.Now(), 1000);
    EXPECT_EQ(t.console.PollKey(), "x");
}

TEST(Pause, KeysAlreadyWaitingDoNotShortenIt) {
    // One key already in the console's queue, one still with the terminal:
    // both were pressed before the pause began.
    TestGame t;
    t.terminal.Type("a");
    t.console.Pause(0);  // takes "a" from the terminal
    ASSERT_EQ(t.console.QueuedKeys(), 1u);
    t.terminal.Type("b");
    t.console.Pause(2);
    EXPECT_EQ(t.clock.Now(), 2000);
    EXPECT_EQ(t.console.PollKey(), "a");
    EXPECT_EQ(t.console.PollKey(), "b");
}

TEST(Pause, LastsItsSecondsWithNoKeyAndShowsTheScreen) {
    TestGame t;
    t.console.PrintText(" Outcome");
    t.console.Pause(1);
    EXPECT_EQ(t.clock.Now(), 1000);
    EXPECT_EQ(t.terminal.Presented().TrimmedRow(1), " Outcome");
    t.terminal.Type("k", 3500);  // after the second pause has ended
    t.console.Pause(2);
    EXPECT_EQ(t.clock.Now(), 3000);
    EXPECT_EQ(t.console.PollKey(), "");
}

TEST(Pause, AKeyThatFindsTheQueueFullStillEndsIt) {
    TestGame t;
    t.terminal.Type(std::string(KeyQueue::kCapacity, 'q'));
    t.terminal.Type("x", 700);
    t.console.Pause(2);
    EXPECT_EQ(t.clock.Now(), 700);
    EXPECT_EQ(t.console.QueuedKeys(), KeyQueue::kCapacity);
    for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) ASSERT_EQ(t.console.PollKey(), "q") << i;
    EXPECT_EQ(t.console.PollKey(), "x");
}

TEST(Pause, KeysHeldBackBeforeItBeganDoNotShortenIt) {
    TestGame t;
    t.terminal.Type(std::string(KeyQueue::kCapacity + 5, 'q'));
    t.console.Pause(0);
    ASSERT_EQ(t.console.QueuedKeys(), KeyQueue::kCapacity);
    t.console.Pause(2);
    EXPECT_EQ(t.clock.Now(), 2000);
}

// The queue's bound holds however much is typed ahead, and nothing is lost
// or reordered: the terminal keeps what has no room until keys are taken.
TEST(KeyQueue, AFloodReachesTheGameWholeAndInOrderWithinTheBound) {
    TestGame t;
    const auto keyFor = [](std::size_t i) { return std::string(1, static_cast<char>('a' + i * 7 % 26)); };
    constexpr std::size_t kFlood = 20'000;
    std::string flood;
    for (std::size_t i = 0; i < kFlood; ++i) flood += keyFor(i);
    t.terminal.Type(flood);
    for (std::size_t i = 0; i < kFlood; ++i) {
        ASSERT_EQ(t.console.PollKey(), keyFor(i)) << i;
        ASSERT_LT(t.console.QueuedKeys(), KeyQueue::kCapacity) << i;
    }
    EXPECT_EQ(t.console.PollKey(), "");
}

// Front-ends that report or echo the wait (a line terminal, a bot) rely on
// each wait announcing itself when the screen is presented.
TEST(Present, TellsTheTerminalWhatTheGameWaitsFor) {
    TestGame t;
    t.terminal.Type("x", 10);
    t.console.Pause(2);
    Wait pause{Wait::Kind::Pause, 2};
    pause.accepts = kAnyKey;
    EXPECT_EQ(t.terminal.PresentedWait(), pause);
    EXPECT_EQ(t.console.WaitKey(kAnyKey), "x");
    t.terminal.Type("y", 10);
    constexpr Accepts kYesNo = Accepts::Listed("yn");
    EXPECT_EQ(t.console.WaitKey(kYesNo), "y");
    // The key wait of "y", after "x" was taken.
    Wait key{Wait::Kind::Key};
    key.accepts = kYesNo;
    key.keys = 1;
    EXPECT_EQ(t.terminal.PresentedWait(), key);
    t.terminal.Type("7", 10).Type("\r", 10);
    EXPECT_EQ(t.console.ReadNumber(" Amount"), 7);
    // The wait before Enter: the editor holds "7".
    const Wait number = t.terminal.PresentedWait();
    EXPECT_EQ(number.kind, Wait::Kind::Number);
    EXPECT_EQ(number.accepts.kind, Accepts::Kind::Number);
    EXPECT_EQ(number.keys, 3u);
    EXPECT_EQ(number.typed.position, 1u);
}

TEST(KeyQueue, KeepsOrderAndDropsWhatComesPastItsCapacity) {
    KeyQueue queue;
    const auto keyFor = [](std::size_t i) { return Key::Char(static_cast<char>('a' + i % 26)); };
    const std::size_t flood = KeyQueue::kCapacity + 904;
    for (std::size_t i = 0; i < flood; ++i) queue.Push(keyFor(i));
    EXPECT_EQ(queue.Size(), KeyQueue::kCapacity);
    EXPECT_EQ(queue.Arrivals(), flood);
    // Half out, then a new key: it goes in after the old ones, across the wrap.
    for (std::size_t i = 0; i < KeyQueue::kCapacity / 2; ++i) ASSERT_EQ(queue.Pop(), keyFor(i)) << i;
    queue.Push(Key::Extended(scan::Up));
    for (std::size_t i = KeyQueue::kCapacity / 2; i < KeyQueue::kCapacity; ++i)
        ASSERT_EQ(queue.Pop(), keyFor(i)) << i;
    EXPECT_EQ(queue.Pop(), Key::Extended(scan::Up));
    EXPECT_EQ(queue.Pop(), std::nullopt);
    EXPECT_TRUE(queue.Empty());
}

// The fight tests script "just below 1" as the top roll of every range; this
// is where the generator's own largest value lands, and no bit pattern gets
// closer to 1.
TEST(Random, TwentyFourBitsSpreadEvenlyFromZeroToJustBelowOne) {
    const struct {
        std::uint32_t bits;
        float value;
    } cases[] = {
        {0, 0.0f},
        {1, 1.0f / 16777216.0f},
        {0x800000, 0.5f},
        {0xFFFFFF, std::nextafter(1.0f, 0.0f)},
        {0xFFFFFFFF, std::nextafter(1.0f, 0.0f)},  // only the low 24 bits count
    };
    for (const auto& c : cases) EXPECT_EQ(UnitFromBits(c.bits), c.value) << std::hex << c.bits;
}

TEST(Random, ValuesSpreadEvenlyOverTheUnitInterval) {
    MixedRandom random;
    random.Seed(0);
    int buckets[8] = {};
    constexpr int kDraws = 80000;
    for (int i = 0; i < kDraws; ++i) {
        const float value = random.Next();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        ++buckets[static_cast<int>(value * 8)];
    }
    for (int count : buckets) {
        EXPECT_GT(count, kDraws / 8 * 9 / 10);
        EXPECT_LT(count, kDraws / 8 * 11 / 10);
    }
}

TEST(SeedRandom, SeedingsMillisecondsApartGiveUnrelatedRolls) {
    // The first roll after each of 2000 seedings one millisecond apart: a
    // coarse seed would repeat it, a weak hash would make neighbours follow
    // each other.
    VirtualClock clock;
    ScriptedTerminal terminal(clock);
    MixedRandom random;
    Console console(terminal, clock, random);
    constexpr int kSeedings = 2000;
    int buckets[4] = {};
    int repeats = 0;
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0, sumYY = 0;
    float previous = -1.0f;
    for (int i = 0; i < kSeedings; ++i) {
        console.SeedRandom();
        const float roll = console.Random();
        ++buckets[static_cast<int>(std::floor(roll * 4))];
        if (roll == previous) ++repeats;
        if (i > 0) {
            sumX += previous;
            sumY += roll;
            sumXY += previous * roll;
            sumXX += previous * previous;
            sumYY += roll * roll;
        }
        previous = roll;
        clock.Advance(1);
    }
    EXPECT_EQ(repeats, 0);
    for (int count : buckets) {
        EXPECT_GT(count, kSeedings / 4 * 8 / 10);
        EXPECT_LT(count, kSeedings / 4 * 12 / 10);
    }
    const double n = kSeedings - 1;
    const double correlation =
        (sumXY - sumX * sumY / n) / std::sqrt((sumXX - sumX * sumX / n) * (sumYY - sumY * sumY / n));
    EXPECT_LT(std::fabs(correlation), 0.1);
}

TEST(SeedRandom, TheSameMomentGivesTheSameRolls) {
    VirtualClock clock;
    ScriptedTerminal terminal(clock);
    MixedRandom random;
    Console console(terminal, clock, random);
    console.SeedRandom();
    const float first[3] = {console.Random(), console.Random(), console.Random()};
    console.SeedRandom();
    for (float value : first) EXPECT_EQ(console.Random(), value);
}

// Seconds since local midnight by the C library, for comparison.
std::uint64_t LocalSecondsOfDay(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return static_cast<std::uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

TEST(SystemClock, TimeOfDayIsTheLocalTimeToTheNanosecond) {
    SystemClock clock;
    // The fine wall clock on both sides: time() reads a coarser one, which
    // lags it by up to a few milliseconds and so can stand a second behind.
    timespec before{}, after{};
    clock_gettime(CLOCK_REALTIME, &before);
    const std::uint64_t nanos = clock.TimeOfDayNanos();
    clock_gettime(CLOCK_REALTIME, &after);
    const std::uint64_t seconds = nanos / 1'000'000'000ULL;
    const std::uint64_t first = LocalSecondsOfDay(before.tv_sec), last = LocalSecondsOfDay(after.tv_sec);
    // Midnight may pass between the readings.
    if (first <= last) {
        EXPECT_GE(seconds, first);
        EXPECT_LE(seconds, last);
    } else {
        EXPECT_TRUE(seconds >= first || seconds <= last) << seconds;
    }
    // Seeds taken a few milliseconds apart must differ, so the clock must
    // see more than whole milliseconds.
    bool finerThanMilliseconds = false;
    for (int i = 0; i < 100 && !finerThanMilliseconds; ++i)
        finerThanMilliseconds = clock.TimeOfDayNanos() % 1'000'000 != 0;
    EXPECT_TRUE(finerThanMilliseconds);
}

}  // namespace
}  // namespace arenatown::testing
